#pragma once
// Compound File Binary container (version 3, 512-byte sectors) holding one stream under the root,
// as the old binary spreadsheet format keeps its "Workbook" stream.
#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace korva::sheet::detail {

// Writes the container with `stream` named `name` (at most 31 characters). A stream shorter than
// the 4096-byte cutoff of the mini stream is padded with zeros up to it, so that it lives in ordinary
// sectors. Returns false when the device refuses a write.
bool WriteCompoundFile(QIODevice& out, const QString& name, const QByteArray& stream);

} // namespace korva::sheet::detail
