#include "accounting/ecd/BlocoJ.h"

namespace korva::ecd {

QString TextoDocumento(const QByteArray& bytes) {
  QString texto;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    texto = QString::fromUtf8(bytes.mid(3));
  } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    const bool le = bytes.at(0) == '\xFF';
    texto.reserve((bytes.size() - 2) / 2);
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
      const uchar a = uchar(bytes.at(i)), b = uchar(bytes.at(i + 1));
      texto += QChar(le ? char16_t(a | (b << 8)) : char16_t((a << 8) | b));
    }
  } else {
    // Windows-1252: Latin-1 but for 0x80 to 0x9F.
    static const char16_t alto[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    texto.reserve(bytes.size());
    for (const char ch : bytes) {
      const uchar c = uchar(ch);
      texto += (c >= 0x80 && c < 0xA0) ? QChar(alto[c - 0x80]) : QChar(c);
    }
  }
  QString saida;
  saida.reserve(texto.size() + texto.size() / 16);
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    if (c == u'\r') {
      if (i + 1 < texto.size() && texto[i + 1] == u'\n') ++i;
      saida += QStringLiteral("\r\n");
    } else if (c == u'\n') {
      saida += QStringLiteral("\r\n");
    } else {
      saida += c;
    }
  }
  return saida;
}

} // namespace korva::ecd
