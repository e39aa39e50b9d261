#include "platform/rtl/Windows1252.h"

namespace korva::rtl {

namespace {

// Unicode of the bytes 0x80..0x9F; 0 where the code page defines no character.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

inline bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

inline char encodeWide(char16_t u) {
  switch (u) {
  case 0x20AC: return char(0x80);
  case 0x201A: return char(0x82);
  case 0x0192: return char(0x83);
  case 0x201E: return char(0x84);
  case 0x2026: return char(0x85);
  case 0x2020: return char(0x86);
  case 0x2021: return char(0x87);
  case 0x02C6: return char(0x88);
  case 0x2030: return char(0x89);
  case 0x0160: return char(0x8A);
  case 0x2039: return char(0x8B);
  case 0x0152: return char(0x8C);
  case 0x017D: return char(0x8E);
  case 0x2018: return char(0x91);
  case 0x2019: return char(0x92);
  case 0x201C: return char(0x93);
  case 0x201D: return char(0x94);
  case 0x2022: return char(0x95);
  case 0x2013: return char(0x96);
  case 0x2014: return char(0x97);
  case 0x02DC: return char(0x98);
  case 0x2122: return char(0x99);
  case 0x0161: return char(0x9A);
  case 0x203A: return char(0x9B);
  case 0x0153: return char(0x9C);
  case 0x017E: return char(0x9E);
  case 0x0178: return char(0x9F);
  default: return '?';
  }
}

} // namespace

char ToWindows1252(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
  if (u < 0xA0) return '?';
  return encodeWide(u);
}

qsizetype EncodeWindows1252(const char16_t* in, qsizetype count, char* out) {
  const char16_t* const end = in + count;
  char* const start = out;
  while (in != end) {
    const char16_t u = *in++;
    if (u < 0x80) {
      *out++ = char(u);
    } else if (u >= 0xA0 && u <= 0xFF) {
      *out++ = char(u);
    } else if (isHighSurrogate(u)) {
      if (in != end && isLowSurrogate(*in)) ++in;
      *out++ = '?';
    } else {
      *out++ = u < 0xA0 ? '?' : encodeWide(u);
    }
  }
  return out - start;
}

QByteArray ToWindows1252(QStringView text) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  const qsizetype n = EncodeWindows1252(reinterpret_cast<const char16_t*>(text.data()), text.size(),
                                        bytes.data());
  bytes.truncate(n);
  return bytes;
}

QString FromWindows1252(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b < 0xA0) {
      const char16_t u = kHigh[b - 0x80];
      *out++ = QChar(u ? u : char16_t(b));
    } else {
      *out++ = QChar(char16_t(b));
    }
  }
  return text;
}

} // namespace korva::rtl
