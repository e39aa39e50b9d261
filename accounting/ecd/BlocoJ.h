#pragma once
// The stored document of block J's term of verification (J801) as the ECD file writes it.
#include <QByteArray>
#include <QString>

namespace korva::ecd {

// A stored document as text: decoded by its byte-order mark (UTF-8, UTF-16) or as Windows-1252,
// every line break (CR LF, CR, LF) made CR LF.
QString TextoDocumento(const QByteArray& bytes);

} // namespace korva::ecd
