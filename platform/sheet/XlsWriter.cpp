// The old binary spreadsheet format (BIFF8): a workbook stream of records, the globals first (code
// page, fonts, number formats, cell formats, the sheet, the shared strings) and then the sheet (column
// widths, rows in blocks of 32 with their cells), inside a compound file.
#include <QFile>
#include <QHash>
#include <QtEndian>
#include <cmath>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/sheet/CompoundFile.h"
#include "platform/sheet/SheetCells.h"
#include "platform/sheet/SheetWriter.h"

namespace korva::sheet {

using namespace detail;

namespace {

constexpr int kMaxRows = 65536;
constexpr int kMaxColumns = 256;
constexpr int kMaxRecordData = 8224;
constexpr int kRowsPerBlock = 32;
constexpr int kFirstCustomFormat = 164;
constexpr quint16 kDefaultXf = 15;
constexpr quint16 kBoldFont = 5; // font index 4 does not exist, the fifth font record is index 5

enum Rec : quint16 {
  kBOF = 0x0809,
  kEOF = 0x000A,
  kCODEPAGE = 0x0042,
  kWINDOW1 = 0x003D,
  kDATEMODE = 0x0022,
  kFONT = 0x0031,
  kFORMAT = 0x041E,
  kXF = 0x00E0,
  kSTYLE = 0x0293,
  kBOUNDSHEET = 0x0085,
  kSST = 0x00FC,
  kCONTINUE = 0x003C,
  kEXTSST = 0x00FF,
  kINDEX = 0x020B,
  kDEFCOLWIDTH = 0x0055,
  kCOLINFO = 0x007D,
  kDIMENSIONS = 0x0200,
  kROW = 0x0208,
  kDBCELL = 0x00D7,
  kLABELSST = 0x00FD,
  kRK = 0x027E,
  kNUMBER = 0x0203,
  kBOOLERR = 0x0205,
  kWINDOW2 = 0x023E,
};

// Little-endian record data.
class Data {
public:
  Data& u8(quint8 v) {
    b_.append(static_cast<char>(v));
    return *this;
  }
  Data& u16(quint16 v) {
    char c[2];
    qToLittleEndian(v, c);
    b_.append(c, 2);
    return *this;
  }
  Data& u32(quint32 v) {
    char c[4];
    qToLittleEndian(v, c);
    b_.append(c, 4);
    return *this;
  }
  Data& f64(double v) {
    char c[8];
    qToLittleEndian(v, c);
    b_.append(c, 8);
    return *this;
  }
  const QByteArray& bytes() const { return b_; }

private:
  QByteArray b_;
};

bool IsLatin1(QStringView s) {
  for (QChar c : s)
    if (c.unicode() > 0xFF) return false;
  return true;
}

// Characters of a text, one byte each when the text is all Latin-1, else UTF-16.
void AppendChars(Data& d, QStringView s, bool latin1) {
  for (QChar c : s) {
    if (latin1) d.u8(static_cast<quint8>(c.unicode()));
    else d.u16(c.unicode());
  }
}

// Text with a 16-bit length (XLUnicodeString).
void AppendText16(Data& d, const QString& s) {
  const bool latin1 = IsLatin1(s);
  d.u16(static_cast<quint16>(s.size())).u8(latin1 ? 0 : 1);
  AppendChars(d, s, latin1);
}

// Text with an 8-bit length (ShortXLUnicodeString).
void AppendText8(Data& d, const QString& s) {
  const bool latin1 = IsLatin1(s);
  d.u8(static_cast<quint8>(s.size())).u8(latin1 ? 0 : 1);
  AppendChars(d, s, latin1);
}

class Stream {
public:
  void Record(quint16 type, const QByteArray& data) {
    char h[4];
    qToLittleEndian(type, h);
    qToLittleEndian(static_cast<quint16>(data.size()), h + 2);
    b_.append(h, 4);
    b_.append(data);
  }
  void Record(quint16 type, const Data& data) { Record(type, data.bytes()); }
  void Record(quint16 type) { Record(type, QByteArray()); }
  quint32 Pos() const { return static_cast<quint32>(b_.size()); }
  void Patch32(quint32 at, quint32 v) { qToLittleEndian(v, b_.data() + at); }
  QByteArray& bytes() { return b_; }

private:
  QByteArray b_;
};

void Bof(Stream& s, quint16 kind) {
  s.Record(kBOF, Data().u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06));
}

// Number formats and cell formats (XF) in use. XF 0..14 are the style formats a workbook must
// have, 15 the default cell format; ours follow.
class Styles {
public:
  quint16 Xf(bool bold, const QString& format) {
    if (!bold && format.isEmpty()) return kDefaultXf;
    const quint16 fmt = Format(format);
    const quint32 key = (bold ? 0x10000u : 0u) | fmt;
    auto it = xfs_.constFind(key);
    if (it != xfs_.constEnd()) return it.value();
    const quint16 index = static_cast<quint16>(16 + order_.size());
    order_.push_back(key);
    xfs_.insert(key, index);
    return index;
  }

  void Write(Stream& s) const {
    for (int i = 0; i < formats_.size(); ++i) {
      Data d;
      d.u16(static_cast<quint16>(kFirstCustomFormat + i));
      AppendText16(d, formats_[i]);
      s.Record(kFORMAT, d);
    }
    for (int i = 0; i < 15; ++i) WriteXf(s, 0, 0, 0xFFF5, i == 0 ? 0x00 : 0xF4);
    WriteXf(s, 0, 0, 0x0001, 0x00);
    for (quint32 key : order_) {
      const bool bold = key & 0x10000u;
      const quint16 fmt = static_cast<quint16>(key & 0xFFFF);
      WriteXf(s, bold ? kBoldFont : 0, fmt, 0x0001,
              static_cast<quint8>((fmt ? 0x04 : 0) | (bold ? 0x08 : 0)));
    }
  }

private:
  quint16 Format(const QString& format) {
    if (format.isEmpty()) return 0;
    const int i = formats_.indexOf(format);
    if (i >= 0) return static_cast<quint16>(kFirstCustomFormat + i);
    formats_.push_back(format);
    return static_cast<quint16>(kFirstCustomFormat + formats_.size() - 1);
  }

  static void WriteXf(Stream& s, quint16 font, quint16 fmt, quint16 flags, quint8 used) {
    // Bottom-aligned, no borders, no pattern, automatic colours.
    s.Record(kXF,
             Data().u16(font).u16(fmt).u16(flags).u8(0x20).u8(0).u8(0).u8(used).u32(0).u32(0).u16(
                 0x20C0));
  }

  QStringList formats_;
  QHash<quint32, quint16> xfs_;
  std::vector<quint32> order_;
};

// The shared-string table, split over CONTINUE records as it grows, with the EXTSST index.
class StringTable {
public:
  quint32 Add(const QString& s) {
    ++total_;
    auto it = index_.constFind(s);
    if (it != index_.constEnd()) return it.value();
    const quint32 i = static_cast<quint32>(unique_.size());
    unique_.push_back(s);
    index_.insert(s, i);
    return i;
  }
  quint32 Find(const QString& s) const { return index_.value(s); }

  void Write(Stream& s) const {
    const quint32 perBucket =
        std::max<quint32>(8, (static_cast<quint32>(unique_.size()) + 127) / 128);
    Data ext;
    ext.u16(static_cast<quint16>(perBucket));

    QByteArray rec = Data().u32(total_).u32(static_cast<quint32>(unique_.size())).bytes();
    quint16 type = kSST;
    auto flush = [&]() {
      s.Record(type, rec);
      rec.clear();
      type = kCONTINUE;
    };
    for (qsizetype i = 0; i < unique_.size(); ++i) {
      const QString& str = unique_[i];
      const bool latin1 = IsLatin1(str);
      const int width = latin1 ? 1 : 2;
      // The length and flags never split from the first character.
      if (kMaxRecordData - rec.size() < 3 + width) flush();
      if (i % perBucket == 0) {
        ext.u32(s.Pos() + 4 + static_cast<quint32>(rec.size()));
        ext.u16(static_cast<quint16>(4 + rec.size())).u16(0);
      }
      Data head;
      head.u16(static_cast<quint16>(str.size())).u8(latin1 ? 0 : 1);
      rec += head.bytes();
      qsizetype done = 0;
      while (done < str.size()) {
        const qsizetype room = (kMaxRecordData - rec.size()) / width;
        const qsizetype n = std::min(room, str.size() - done);
        Data chars;
        AppendChars(chars, QStringView(str).mid(done, n), latin1);
        rec += chars.bytes();
        done += n;
        if (done < str.size()) {
          // A text that goes on in a CONTINUE record restates its flags there.
          flush();
          rec.append(static_cast<char>(latin1 ? 0 : 1));
        }
      }
    }
    flush();
    s.Record(kEXTSST, ext);
  }

private:
  quint32 total_ = 0;
  QStringList unique_;
  QHash<QString, quint32> index_;
};

struct RowSpan {
  int row;   // sheet row, header is 0
  int first; // first column with a cell
  int last;  // last column with a cell
};

// The cell of the sheet at (row, column): the header row holds the titles.
Cell SheetCell(const SheetTable& t, int row, int column) {
  if (row == 0) {
    Cell c;
    if (column < t.titles.size() && !t.titles[column].isEmpty()) {
      c.kind = CellKind::Text;
      c.text = t.titles[column];
    }
    return c;
  }
  const QVariantList& r = t.rows[row - 1];
  return column < r.size() ? ReadCell(r[column]) : Cell{};
}

int RowWidth(const SheetTable& t, int row) {
  return static_cast<int>(row == 0 ? t.titles.size() : t.rows[row - 1].size());
}

// RK form of an integral number of 30 bits, else false.
bool ToRk(double v, quint32& rk) {
  if (v != std::floor(v) || v < -536870912.0 || v > 536870911.0) return false;
  const qint32 i = static_cast<qint32>(v);
  rk = (static_cast<quint32>(i) << 2) | 0x02;
  return true;
}

QByteArray BuildWorkbook(const SheetTable& t) {
  const int rowCount = static_cast<int>(t.rows.size()) + 1;
  Styles styles;
  StringTable strings;
  std::vector<RowSpan> spans;

  // First pass: strings, formats and the rows that hold cells.
  for (int r = 0; r < rowCount; ++r) {
    RowSpan span{r, -1, -1};
    const int width = RowWidth(t, r);
    for (int c = 0; c < width; ++c) {
      const Cell cell = SheetCell(t, r, c);
      if (cell.kind == CellKind::Empty) continue;
      if (cell.kind == CellKind::Text) {
        CheckText(t, r, c, cell.text);
        strings.Add(cell.text);
      }
      styles.Xf(r == 0, CellFormat(t, c, cell.kind));
      if (span.first < 0) span.first = c;
      span.last = c;
    }
    if (span.first >= 0) spans.push_back(span);
  }

  Stream s;
  Bof(s, 0x0005);
  s.Record(kCODEPAGE, Data().u16(1200));
  s.Record(
      kWINDOW1,
      Data().u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258));
  s.Record(kDATEMODE, Data().u16(0));
  for (int i = 0; i < 5; ++i) {
    Data d;
    // 10 points; the bold font also sets the old bold bit beside its weight.
    const bool bold = i == 4;
    d.u16(200).u16(bold ? 1 : 0).u16(0x7FFF).u16(bold ? 700 : 400).u16(0).u8(0).u8(0).u8(0).u8(0);
    AppendText8(d, QStringLiteral("Arial"));
    s.Record(kFONT, d);
  }
  styles.Write(s);
  s.Record(kSTYLE, Data().u16(0x8000).u8(0).u8(0xFF));
  const quint32 boundSheet = s.Pos();
  {
    Data d;
    d.u32(0).u8(0).u8(0);
    AppendText8(d, SheetName(t.sheetName));
    s.Record(kBOUNDSHEET, d);
  }
  strings.Write(s);
  s.Record(kEOF);

  // The sheet.
  s.Patch32(boundSheet + 4, s.Pos());
  Bof(s, 0x0010);

  std::vector<std::pair<size_t, size_t>> blocks; // [begin, end) in spans
  for (size_t i = 0; i < spans.size();) {
    size_t j = i;
    while (j < spans.size() && spans[j].row / kRowsPerBlock == spans[i].row / kRowsPerBlock) ++j;
    blocks.emplace_back(i, j);
    i = j;
  }
  const quint32 firstRow = spans.empty() ? 0 : static_cast<quint32>(spans.front().row);
  const quint32 lastRow = spans.empty() ? 0 : static_cast<quint32>(spans.back().row + 1);
  const quint32 index = s.Pos();
  {
    Data d;
    d.u32(0).u32(firstRow).u32(lastRow).u32(0);
    for (size_t b = 0; b < blocks.size(); ++b) d.u32(0);
    s.Record(kINDEX, d);
  }
  s.Patch32(index + 4 + 12, s.Pos());
  s.Record(kDEFCOLWIDTH, Data().u16(8));
  for (int c = 0; c < t.widths.size() && c < kMaxColumns; ++c) {
    if (!(t.widths[c] > 0)) continue;
    const double units = std::min(t.widths[c], 255.0) * 256.0;
    const quint16 col = static_cast<quint16>(c);
    s.Record(kCOLINFO, Data()
                           .u16(col)
                           .u16(col)
                           .u16(static_cast<quint16>(std::lround(units)))
                           .u16(kDefaultXf)
                           .u16(0)
                           .u16(0));
  }
  {
    int firstCol = 0, lastCol = 0;
    if (!spans.empty()) {
      firstCol = kMaxColumns;
      for (const RowSpan& sp : spans) {
        firstCol = std::min(firstCol, sp.first);
        lastCol = std::max(lastCol, sp.last + 1);
      }
    }
    s.Record(kDIMENSIONS, Data()
                              .u32(firstRow)
                              .u32(lastRow)
                              .u16(static_cast<quint16>(firstCol))
                              .u16(static_cast<quint16>(lastCol))
                              .u16(0));
  }

  for (size_t b = 0; b < blocks.size(); ++b) {
    const quint32 rowsAt = s.Pos();
    for (size_t i = blocks[b].first; i < blocks[b].second; ++i) {
      const RowSpan& sp = spans[i];
      s.Record(kROW, Data()
                         .u16(static_cast<quint16>(sp.row))
                         .u16(static_cast<quint16>(sp.first))
                         .u16(static_cast<quint16>(sp.last + 1))
                         .u16(0x00FF)
                         .u16(0)
                         .u16(0)
                         .u32(0x000F0100));
    }
    std::vector<quint32> cellsAt;
    for (size_t i = blocks[b].first; i < blocks[b].second; ++i) {
      const RowSpan& sp = spans[i];
      cellsAt.push_back(s.Pos());
      const quint16 row = static_cast<quint16>(sp.row);
      for (int c = sp.first; c <= sp.last; ++c) {
        const Cell cell = SheetCell(t, sp.row, c);
        if (cell.kind == CellKind::Empty) continue;
        const quint16 col = static_cast<quint16>(c);
        const quint16 xf = styles.Xf(sp.row == 0, CellFormat(t, c, cell.kind));
        Data d;
        d.u16(row).u16(col).u16(xf);
        quint32 rk;
        switch (cell.kind) {
        case CellKind::Text:
          s.Record(kLABELSST, d.u32(strings.Find(cell.text)));
          break;
        case CellKind::Boolean:
          s.Record(kBOOLERR, d.u8(cell.flag ? 1 : 0).u8(0));
          break;
        default:
          if (ToRk(cell.number, rk)) s.Record(kRK, d.u32(rk));
          else s.Record(kNUMBER, d.f64(cell.number));
          break;
        }
      }
    }
    // Offsets of the block's rows and first cells, for readers that seek.
    const quint32 dbcell = s.Pos();
    Data d;
    d.u32(dbcell - rowsAt);
    for (size_t i = 0; i < cellsAt.size(); ++i)
      d.u16(
          static_cast<quint16>(i == 0 ? cellsAt[0] - (rowsAt + 20) : cellsAt[i] - cellsAt[i - 1]));
    s.Record(kDBCELL, d);
    s.Patch32(index + 4 + 16 + static_cast<quint32>(b) * 4, dbcell);
  }

  // Gridlines, headers and zeros shown, the sheet selected.
  s.Record(kWINDOW2, Data().u16(0x06B6).u16(0).u16(0).u16(64).u16(0).u16(0).u16(0).u32(0));
  s.Record(kEOF);
  return s.bytes();
}

} // namespace

void WriteXls(const SheetTable& table, const QString& path) {
  CheckSize(table, kMaxRows, kMaxColumns, QStringLiteral(".xls"));
  const QByteArray workbook = BuildWorkbook(table);

  korva::rtl::AtomicFile target(path);
  QFile file;
  if (!file.open(target.Handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle) ||
      !WriteCompoundFile(file, QStringLiteral("Workbook"), workbook) || !file.flush())
    throw EInOutError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                          .arg(path, file.errorString()));
  file.close();
  target.Commit();
}

} // namespace korva::sheet
