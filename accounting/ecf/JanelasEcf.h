#pragma once
// The ECF writer window of a layout code: "0004" to "0009" have one (TF_ExportacaoECF_4 ...); any
// other code none. The application owns the window.
#include <QObject>
#include <QString>

class TF_ExportacaoECF_9;

// The new window, kept in its global, or null for a code without a writer.
TF_ExportacaoECF_9* CriaJanelaEcf(const QString& layout);
