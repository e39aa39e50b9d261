#pragma once
// Structural check of a produced SPED text file, independent of the writer that made it: the line
// form, each line's field count against the published layout tables, each block's opener and closer
// with its line count, and block 9 against the lines actually in the file.
//
//   SpedFileCheck check(SpedKind::EfdIcmsIpi);
//   check.AllowFields("0220", 4);               // where the system's own count differs
//   const QStringList faults = check.Check(bytes);
//   EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
//
// The ECD besides: blocks 0, I, J, K and 9 in this order (K only from layout 6.00, read from I010's
// COD_VER_LC; any K accepted when the file has no I010), the line counts of I030 and J900 equal to
// 9999's and I990's to block I's, no line-count placeholder left in those fields or in 9900, I550
// and I555 with one field per I510 line before them, and J801 read as one record over the physical
// lines its document spans (counts are of records, line numbers in faults are physical).
//
// The ECF besides: its blocks in their order, blocks 0, J, K, L, M, V, W, Y and 9 present, the 9900
// lines in the layout's register order; a file of an older layout (0000's COD_VER) with that layout's
// own counts where they differ (0001 to 0006: 0010 in 14 fields (15 in 0001 and 0002), 0020 in 33 (32 in
// 0003, 31 in 0001 and 0002), block M optional; 0001 to 0004: K156 in 4, L100 in 11, no block Y; no
// block V before 0004, no W before 0003).
//
// The EFD ICMS/IPI besides: the layout named by 0000's COD_VER (or the one asked for, which COD_VER must
// then equal) gives each register's parent and field count (EfdRegisters): every register of that
// layout, every child under a line of its parent.
//
// Every file: no byte that Windows-1252 leaves undefined, CR LF at the end of every line.
//
// Then, unless SkipCrossChecks() is called, the cross-reference checks of the file's kind
// (SpedCrossCheck.h).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace korva::test {

enum class SpedKind {
  EfdIcmsIpi,       // tables efd_icms_ipi_019, then efd_icms_ipi_014
  EfdContribuicoes, // efd_contribuicoes_006
  Ecd,              // ecd_9
  Ecf,              // ecf_9, its gaps from ecf_10 (M990) and 9990 in two fields
};

// Folder of the published tables kept in the repository (tests/data/sped-layouts): under
// $KORVA_SOURCE_DIR, else under the source tree this was built from.
QString SpedLayoutsDir();

// Fields per register of one published table folder (REG counts as field 1; rows that name a rule
// instead of a field are not fields). Raises std::runtime_error when the table is missing or empty,
// so that a test never passes without it.
QHash<QString, int> PublishedFieldCounts(const QString& folder);

// The registers of one EFD ICMS/IPI layout, from tests/data/efd_icms_ipi_registros/<code>.csv (one row
// per register: its code, its parent, empty at the top of its block, and its field count, several split
// by '/'; 017 is read from 018's). A count left empty is the published tables' (layout 014: its own
// table; 017 and 018: those of 019 and 014, and their registers that the layout's file leaves out,
// without a parent). Raises std::runtime_error when the code has no table or a row is faulty.
struct EfdRegisters {
  QString Code;
  QHash<QString, QString> Parent;   // registers whose parent is known
  QHash<QString, QSet<int>> Fields; // every register of the layout
};
const EfdRegisters& EfdRegistersOf(const QString& code);
// Whether a table of the code exists.
bool EfdHasRegisters(const QString& code);

class SpedFileCheck {
public:
  explicit SpedFileCheck(SpedKind kind);

  // Accepts `fields` for `code` besides the published counts (the system's own count where the
  // published tables differ from it).
  void AllowFields(const QString& code, int fields);
  // The ECD registers whose count in this system differs from the published 9.00 table: I155 (9),
  // I200 (6), I250 (9), I310 (5), I355 (5), which leave out the functional-currency values.
  void AllowSystemEcdCounts();
  // Registers whose field count is not checked (a register the published tables lack).
  void SkipFields(const QString& code);
  // ECD: blocks that may be missing from the file although its layout has them (a writer that does
  // not write them yet).
  void AllowAbsentBlocks(const QString& blocks);
  // Leaves out the cross-reference checks (SpedCrossCheck.h), which are on by default: for a
  // fragment of a file made to show one structural rule.
  void SkipCrossChecks();
  // EFD ICMS/IPI: checks the file as a file of layout `code`, whose COD_VER it must carry (by default the
  // layout is the one 0000 names).
  void ExpectLayout(const QString& code);

  // Every fault found, one text each; empty when the file is sound. `bytes` is the file as written
  // (Windows-1252, CR LF).
  QStringList Check(const QByteArray& bytes) const;

private:
  SpedKind kind_;
  QList<QHash<QString, int>> published_;
  QHash<QString, QSet<int>> allowed_;
  QSet<QString> skipped_;
  QString absent_;
  bool cross_ = true;
  QString layout_;
};

// The ECD counts of AllowSystemEcdCounts, by register.
QHash<QString, int> SystemEcdCounts();

} // namespace korva::test
