#pragma once
// Windows-1252, the ANSI code page of the files the system writes. A character that the code page
// does not hold (including the C1 controls U+0080..U+009F and everything past U+00FF except the 27
// letters and signs of 0x80..0x9F) becomes '?'; a surrogate pair is one character, so one '?'.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace korva::rtl {

// Byte of one UTF-16 unit; '?' when the code page has no such character (surrogates included).
char ToWindows1252(char16_t unit);

// Encodes `count` units into `out`, which must have room for `count` bytes. Returns the bytes written
// (fewer than `count` when the text holds surrogate pairs).
qsizetype EncodeWindows1252(const char16_t* in, qsizetype count, char* out);

QByteArray ToWindows1252(QStringView text);
QString FromWindows1252(QByteArrayView bytes);

} // namespace korva::rtl
