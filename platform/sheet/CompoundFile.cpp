#include "platform/sheet/CompoundFile.h"

#include <QtEndian>
#include <vector>

namespace korva::sheet::detail {

namespace {

constexpr quint32 kSector = 512;
constexpr quint32 kEntriesPerSector = kSector / 4;
constexpr quint32 kHeaderDifat = 109;
constexpr quint32 kMiniCutoff = 4096;
constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kDifSect = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;

void Put16(QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void Put32(QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }

// One 128-byte directory entry.
QByteArray Entry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
  QByteArray e(128, '\0');
  if (type == 0) {
    Put32(e, 68, kNoStream);
    Put32(e, 72, kNoStream);
    Put32(e, 76, kNoStream);
    return e;
  }
  const QString n = name.left(31);
  for (int i = 0; i < n.size(); ++i) Put16(e, i * 2, n[i].unicode());
  Put16(e, 64, static_cast<quint16>((n.size() + 1) * 2));
  e[66] = static_cast<char>(type);
  e[67] = 1; // black
  Put32(e, 68, kNoStream);
  Put32(e, 72, kNoStream);
  Put32(e, 76, child);
  Put32(e, 116, start);
  Put32(e, 120, size);
  return e;
}

} // namespace

bool WriteCompoundFile(QIODevice& out, const QString& name, const QByteArray& stream) {
  const quint32 size = std::max<quint32>(static_cast<quint32>(stream.size()), kMiniCutoff);
  const quint32 streamSectors = (size + kSector - 1) / kSector;

  // FAT sectors must map every sector, themselves and the DIFAT sectors included.
  quint32 fatSectors = 1, difatSectors = 0;
  for (;;) {
    difatSectors = fatSectors > kHeaderDifat ? (fatSectors - kHeaderDifat + kEntriesPerSector - 2) /
                                                   (kEntriesPerSector - 1)
                                             : 0;
    if (streamSectors + 1 + fatSectors + difatSectors <= fatSectors * kEntriesPerSector) break;
    ++fatSectors;
  }
  const quint32 dirSector = streamSectors;
  const quint32 firstFat = dirSector + 1;
  const quint32 firstDifat = firstFat + fatSectors;

  std::vector<quint32> fatIds(fatSectors);
  for (quint32 i = 0; i < fatSectors; ++i) fatIds[i] = firstFat + i;

  QByteArray header(kSector, '\0');
  static const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  for (int i = 0; i < 8; ++i) header[i] = static_cast<char>(signature[i]);
  Put16(header, 24, 0x003E); // minor version
  Put16(header, 26, 0x0003); // major version
  Put16(header, 28, 0xFFFE); // little-endian
  Put16(header, 30, 9);      // 512-byte sectors
  Put16(header, 32, 6);      // 64-byte mini sectors
  Put32(header, 44, fatSectors);
  Put32(header, 48, dirSector);
  Put32(header, 56, kMiniCutoff);
  Put32(header, 60, kEndOfChain);
  Put32(header, 68, difatSectors ? firstDifat : kEndOfChain);
  Put32(header, 72, difatSectors);
  for (quint32 i = 0; i < kHeaderDifat; ++i)
    Put32(header, static_cast<int>(76 + i * 4), i < fatSectors ? fatIds[i] : kFreeSect);

  QByteArray directory;
  directory += Entry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
  directory += Entry(name, 2, kNoStream, 0, size);
  directory += Entry({}, 0, 0, 0, 0);
  directory += Entry({}, 0, 0, 0, 0);

  QByteArray fat(static_cast<int>(fatSectors * kSector), '\0');
  for (quint32 i = 0; i < fatSectors * kEntriesPerSector; ++i) {
    quint32 v = kFreeSect;
    if (i + 1 < streamSectors) v = i + 1;
    else if (i + 1 == streamSectors || i == dirSector) v = kEndOfChain;
    else if (i >= firstFat && i < firstDifat) v = kFatSect;
    else if (i >= firstDifat && i < firstDifat + difatSectors) v = kDifSect;
    Put32(fat, static_cast<int>(i * 4), v);
  }

  QByteArray difat(static_cast<int>(difatSectors * kSector), '\0');
  for (quint32 s = 0; s < difatSectors; ++s) {
    for (quint32 k = 0; k < kEntriesPerSector - 1; ++k) {
      const quint32 index = kHeaderDifat + s * (kEntriesPerSector - 1) + k;
      Put32(difat, static_cast<int>(s * kSector + k * 4),
            index < fatSectors ? fatIds[index] : kFreeSect);
    }
    Put32(difat, static_cast<int>(s * kSector + (kEntriesPerSector - 1) * 4),
          s + 1 < difatSectors ? firstDifat + s + 1 : kEndOfChain);
  }

  const QByteArray padding(static_cast<int>(streamSectors * kSector - stream.size()), '\0');
  return out.write(header) == header.size() && out.write(stream) == stream.size() &&
         out.write(padding) == padding.size() && out.write(directory) == directory.size() &&
         out.write(fat) == fat.size() && out.write(difat) == difat.size();
}

} // namespace korva::sheet::detail
