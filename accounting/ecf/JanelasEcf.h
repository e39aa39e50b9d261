#pragma once
// The ECF writer window of a layout code: "0001" to "0009" have one (TF_ExportacaoECF,
// TF_ExportacaoECF_2 ...); any other code none. `dono` (the ledger window) owns the windows of "0001"
// to "0003", the application the others (and those too without `dono`).
#include <QObject>
#include <QString>

class TF_ExportacaoECF_9;

// The new window, kept in its global, or null for a code without a writer.
TF_ExportacaoECF_9* CriaJanelaEcf(const QString& layout, QObject* dono = nullptr);
