#pragma once
// The eight ECD writer windows by layout code.
#include <QObject>
#include <QString>

class TF_ExportacaoECDBase;

// Creates the window of the layout ("1.00", "3.00" ... "9.00") into its global (F_exportacaoECD,
// F_ExportacaoECD_30 ... F_ExportacaoECD_90), owned by owner; nullptr for any other code.
TF_ExportacaoECDBase* CriaJanelaEcd(const QString& layout, QObject* owner);
