#include "support/SpedFileCheck.h"

#include "support/SpedCrossCheck.h"

#include <QFile>
#include <QMap>
#include <QMutex>
#include <QTextStream>
#include <algorithm>
#include <map>
#include <stdexcept>


namespace korva::test {

QString SpedLayoutsDir() {
  QString root = qEnvironmentVariable("KORVA_SOURCE_DIR");
  if (root.isEmpty()) root = QStringLiteral(KORVA_SOURCE_TREE);
  return root + QStringLiteral("/tests/data/sped-layouts");
}

QHash<QString, int> PublishedFieldCounts(const QString& folder) {
  QHash<QString, int> out;
  QFile f(folder + QStringLiteral("/fields.csv"));
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error(("published layout table missing: " + f.fileName()).toStdString());
  QTextStream in(&f);
  in.readLine();
  while (!in.atEnd()) {
    // "register","index","code","type",...: the first four columns never hold commas.
    const QStringList cols = in.readLine().split(u',');
    if (cols.size() < 2) continue;
    QString reg = cols[0], idx = cols[1], code = cols.value(2), type = cols.value(3);
    reg.remove(u'"');
    idx.remove(u'"');
    code.remove(u'"');
    type.remove(u'"');
    // A validation rule listed under a register (9999's REGRA_... rows) is no field of it.
    if (code.startsWith(QLatin1String("REGRA_")) && type.isEmpty()) continue;
    out[reg] = std::max(out.value(reg, 1), idx.toInt());
  }
  if (out.isEmpty()) throw std::runtime_error(("published layout table empty: " + f.fileName()).toStdString());
  return out;
}

namespace {

QString efdRegistersFile(const QString& code) {
  // Layout 017 writes the registers of 018 with their counts.
  const QString nome = code == u"017" ? QStringLiteral("018") : code;
  QString root = qEnvironmentVariable("KORVA_SOURCE_DIR");
  if (root.isEmpty()) root = QStringLiteral(KORVA_SOURCE_TREE);
  return root + QStringLiteral("/tests/data/efd_icms_ipi_registros/") + nome + QStringLiteral(".csv");
}

// The published tables that give the counts a layout's table leaves empty.
QStringList efdPublished(const QString& code) {
  if (code == u"014") return {QStringLiteral("efd_icms_ipi_014")};
  if (code == u"017" || code == u"018") return {QStringLiteral("efd_icms_ipi_019"), QStringLiteral("efd_icms_ipi_014")};
  return {};
}

bool registerCode(const QString& s) {
  if (s.size() != 4) return false;
  for (const QChar c : s)
    if (!(c.isDigit() || (c >= u'A' && c <= u'Z'))) return false;
  return true;
}

EfdRegisters loadEfdRegisters(const QString& code) {
  QFile f(efdRegistersFile(code));
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error(("no register table of layout " + code + ": " + f.fileName()).toStdString());
  EfdRegisters t;
  t.Code = code;
  QList<QHash<QString, int>> published;
  for (const QString& folder : efdPublished(code)) published.append(PublishedFieldCounts(SpedLayoutsDir() + u'/' + folder));
  int number = 0;
  bool header = false;
  for (const QByteArray& raw : f.readAll().split('\n')) {
    ++number;
    const QString row = QString::fromUtf8(raw).trimmed();
    if (row.isEmpty() || row.startsWith(u'#')) continue;
    const auto fault = [&](const char* what) {
      return std::runtime_error(
          QStringLiteral("%1, line %2: %3: %4").arg(f.fileName()).arg(number).arg(QLatin1String(what), row).toStdString());
    };
    if (!header) {
      if (row != u"registro,pai,campos") throw fault("the header is not registro,pai,campos");
      header = true;
      continue;
    }
    const QStringList cols = row.split(u',');
    if (cols.size() != 3 || !registerCode(cols[0]) || (!cols[1].isEmpty() && !registerCode(cols[1])))
      throw fault("not a row of register, parent, count");
    if (t.Fields.contains(cols[0])) throw fault("register listed twice");
    if (!cols[1].isEmpty() && !t.Fields.contains(cols[1])) throw fault("parent not listed before it");
    QSet<int> counts;
    if (!cols[2].isEmpty())
      for (const QString& n : cols[2].split(u'/')) {
        bool ok = false;
        const int v = n.toInt(&ok);
        if (!ok || v < 2) throw fault("not a field count");
        counts.insert(v);
      }
    else
      for (const auto& p : published)
        if (p.contains(cols[0])) counts.insert(p[cols[0]]);
    if (counts.isEmpty()) throw fault("no field count, and no published table gives one");
    t.Parent.insert(cols[0], cols[1]);
    t.Fields.insert(cols[0], counts);
  }
  if (t.Fields.isEmpty()) throw std::runtime_error(("empty register table: " + f.fileName()).toStdString());
  for (const auto& p : published)
    for (auto it = p.cbegin(); it != p.cend(); ++it)
      if (!t.Parent.contains(it.key())) t.Fields[it.key()].insert(it.value());
  return t;
}

} // namespace

bool EfdHasRegisters(const QString& code) {
  // A layout code is three digits: nothing else ever becomes part of a path.
  if (code.size() != 3 || !std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    return false;
  return QFile::exists(efdRegistersFile(code));
}

const EfdRegisters& EfdRegistersOf(const QString& code) {
  static QMutex mutex;
  static std::map<QString, EfdRegisters> loaded;
  QMutexLocker lock(&mutex);
  auto it = loaded.find(code);
  if (it == loaded.end()) it = loaded.emplace(code, loadEfdRegisters(code)).first;
  return it->second;
}

SpedFileCheck::SpedFileCheck(SpedKind kind) : kind_(kind) {
  QStringList folders;
  switch (kind) {
  case SpedKind::EfdIcmsIpi:
    folders = {QStringLiteral("efd_icms_ipi_019"), QStringLiteral("efd_icms_ipi_014")};
    break;
  case SpedKind::EfdContribuicoes:
    folders = {QStringLiteral("efd_contribuicoes_006")};
    break;
  case SpedKind::Ecd:
    folders = {QStringLiteral("ecd_9")};
    break;
  case SpedKind::Ecf: {
    // The 0009 table; its gaps from the 0010 table (M990), 9990 as the file writes it (REG, QTD_LIN).
    QHash<QString, int> ecf = PublishedFieldCounts(SpedLayoutsDir() + QStringLiteral("/ecf_9"));
    const QHash<QString, int> novo = PublishedFieldCounts(SpedLayoutsDir() + QStringLiteral("/ecf_10"));
    for (auto it = novo.cbegin(); it != novo.cend(); ++it)
      if (!ecf.contains(it.key())) ecf.insert(it.key(), it.value());
    if (!ecf.contains(QStringLiteral("9990"))) ecf.insert(QStringLiteral("9990"), 2);
    published_.append(ecf);
    return;
  }
  }
  for (const QString& f : folders) published_.append(PublishedFieldCounts(SpedLayoutsDir() + u'/' + f));
}

void SpedFileCheck::AllowFields(const QString& code, int fields) { allowed_[code].insert(fields); }

void SpedFileCheck::SkipFields(const QString& code) { skipped_.insert(code); }

void SpedFileCheck::AllowAbsentBlocks(const QString& blocks) { absent_ += blocks; }

void SpedFileCheck::SkipCrossChecks() { cross_ = false; }

void SpedFileCheck::ExpectLayout(const QString& code) { layout_ = code; }

QString SpedAt(const SpedRecord& r) { return QStringLiteral("line %1 (%2)").arg(r.Number).arg(r.Fields.value(0)); }

QHash<QString, int> SystemEcdCounts() {
  return {{QStringLiteral("I155"), 9}, {QStringLiteral("I200"), 6}, {QStringLiteral("I250"), 9},
          {QStringLiteral("I310"), 5}, {QStringLiteral("I355"), 5}};
}

void SpedFileCheck::AllowSystemEcdCounts() {
  const QHash<QString, int> proprios = SystemEcdCounts();
  for (auto it = proprios.cbegin(); it != proprios.cend(); ++it) AllowFields(it.key(), it.value());
}

namespace {

using Line = SpedRecord;

QString at(const Line& l) { return SpedAt(l); }

// J801's fields: REG, TIPO_DOC, DESC_RTF, COD_MOT_SUBS, HASH_RTF, the document (which may hold any
// text, "|" and line breaks included) and the end mark. `s` is the record without its first and last "|".
QStringList camposJ801(const QString& s) {
  QStringList out;
  qsizetype i = 0;
  for (int k = 0; k < 5; ++k) {
    const qsizetype j = s.indexOf(u'|', i);
    if (j < 0) return s.split(u'|');
    out << s.mid(i, j - i);
    i = j + 1;
  }
  const qsizetype fim = s.lastIndexOf(u'|');
  if (fim < i) return s.split(u'|');
  out << s.mid(i, fim - i) << s.mid(fim + 1);
  return out;
}

// Blocks of the ECD in their order.
const QString kBlocosEcd = QStringLiteral("0CIJK9");
// Blocks of the ECF in their order, and those its writer always writes.
const QString kBlocosEcf = QStringLiteral("0CEJKLMNPQTUVWXY9");
const QString kBlocosEcfEscritos = QStringLiteral("0JKLMVWY9");

} // namespace

QStringList SpedFileCheck::Check(const QByteArray& bytes) const {
  QStringList faults;
  const bool ecd = kind_ == SpedKind::Ecd;
  if (bytes.isEmpty()) return {QStringLiteral("empty file")};
  if (!bytes.endsWith("\r\n")) faults << QStringLiteral("the last line does not end with CR LF");

  // Records and their fields; a J801 record runs over physical lines up to its end mark.
  QList<Line> lines;
  const QList<QByteArray> raw = bytes.split('\n');
  const int physical = int(raw.size()) - (raw.last().isEmpty() ? 1 : 0);
  auto text = [&](int i) {
    QByteArray t = raw[i];
    if (!t.endsWith('\r')) faults << QStringLiteral("line %1 does not end with CR LF").arg(i + 1);
    else t.chop(1);
    if (t.contains('\r')) faults << QStringLiteral("line %1 holds a bare CR").arg(i + 1);
    // The five bytes Windows-1252 leaves undefined.
    for (const char b : t)
      if (b == '\x81' || b == '\x8D' || b == '\x8F' || b == '\x90' || b == '\x9D') {
        faults << QStringLiteral("line %1 holds the byte %2, no character of Windows-1252")
                      .arg(i + 1)
                      .arg(QStringLiteral("0x") + QString::number(uchar(b), 16).toUpper());
        break;
      }
    return QString::fromLatin1(t);
  };
  for (int i = 0; i < physical; ++i) {
    const int number = i + 1;
    QString s = text(i);
    const bool j801 = ecd && s.startsWith(QLatin1String("|J801|"));
    if (j801) {
      while (!s.endsWith(QLatin1String("|J801FIM|")) && i + 1 < physical) s += QStringLiteral("\r\n") + text(++i);
      if (!s.endsWith(QLatin1String("|J801FIM|")))
        faults << QStringLiteral("line %1 (J801): no end mark J801FIM up to the end of the file").arg(number);
    }
    if (!s.startsWith(u'|') || !s.endsWith(u'|') || s.size() < 2) {
      faults << QStringLiteral("line %1 is not framed by '|': %2").arg(number).arg(s.left(40));
      continue;
    }
    const QString inner = s.mid(1, s.size() - 2);
    lines.append({number, j801 ? camposJ801(inner) : inner.split(u'|')});
  }
  if (lines.isEmpty()) return faults << QStringLiteral("no register line");
  const qint64 records = lines.size();

  // ECF: the older layouts' own counts where they differ from the 0009 table, by 0000's COD_VER.
  const QString ecfVersao = kind_ == SpedKind::Ecf && lines.first().Fields[0] == u"0000" ? lines.first().Fields.value(2)
                                                                                         : QString();
  QHash<QString, int> ecfAntigo;
  // 0001 to 0006 as a number (0 for the others).
  const int ecfNumero = ecfVersao.size() == 4 && ecfVersao.startsWith(u"000") ? ecfVersao.toInt() : 0;
  const int ecfAntiga = ecfNumero >= 1 && ecfNumero <= 6 ? ecfNumero : 0;
  if (ecfAntiga >= 1) {
    ecfAntigo = {{QStringLiteral("0010"), ecfAntiga <= 2 ? 15 : 14},
                 {QStringLiteral("0020"), ecfAntiga <= 2 ? 31 : ecfAntiga == 3 ? 32 : 33}};
  }
  if (ecfAntiga >= 1 && ecfAntiga <= 4) {
    ecfAntigo.insert(QStringLiteral("K156"), 4);
    ecfAntigo.insert(QStringLiteral("L100"), 11);
  }

  // EFD ICMS/IPI: the layout's registers, by the code asked for or by COD_VER.
  const EfdRegisters* efd = nullptr;
  if (kind_ == SpedKind::EfdIcmsIpi) {
    const Line& first = lines.first();
    const QString codVer = first.Fields[0] == u"0000" ? first.Fields.value(1) : QString();
    if (!layout_.isEmpty() && codVer != layout_)
      faults << QStringLiteral("%1: COD_VER \"%2\", the file is checked as layout %3").arg(at(first), codVer, layout_);
    const QString code = layout_.isEmpty() ? codVer : layout_;
    if (EfdHasRegisters(code)) efd = &EfdRegistersOf(code);
    else if (!code.isEmpty()) faults << QStringLiteral("%1: COD_VER \"%2\" names no layout of the check").arg(at(first), code);
  }
  // Layouts without a published table of their own name their registers in their table alone.
  const bool ownTable = efd && efdPublished(efd->Code).isEmpty();

  // Field counts; in the ECD, I550 and I555 have one field per I510 line before them.
  int i510 = 0;
  for (const Line& l : lines) {
    const QString& code = l.Fields[0];
    if (skipped_.contains(code)) continue;
    const int n = int(l.Fields.size());
    if (ecd && code == u"I510") ++i510;
    if (ecd && (code == u"I550" || code == u"I555")) {
      if (i510 == 0) faults << QStringLiteral("%1: no I510 line before it").arg(at(l));
      else if (n != 1 + i510)
        faults << QStringLiteral("%1: %2 fields, expected %3 (one per I510 line)").arg(at(l)).arg(n).arg(1 + i510);
      continue;
    }
    QSet<int> accepted = allowed_.value(code);
    if (ecfAntigo.contains(code)) accepted.insert(ecfAntigo[code]);
    else if (efd) accepted.unite(efd->Fields.value(code));
    else
      for (const auto& table : published_)
        if (table.contains(code)) accepted.insert(table[code]);
    if (accepted.isEmpty() && ownTable) faults << QStringLiteral("%1: register of no table of layout %2").arg(at(l), efd->Code);
    else if (accepted.isEmpty()) faults << QStringLiteral("%1: register in no published table").arg(at(l));
    else if (!accepted.contains(n))
      faults << QStringLiteral("%1: %2 fields, expected %3")
                    .arg(at(l))
                    .arg(n)
                    .arg([&] {
                      QStringList xs;
                      for (int x : accepted) xs << QString::number(x);
                      xs.sort();
                      return xs.join(QStringLiteral(" or "));
                    }());
  }

  // EFD ICMS/IPI: every child under a line of its parent: the registers from the top of the block down
  // to the last line form a path, and a child's parent must be on it.
  if (efd) {
    QStringList path;
    for (const Line& l : lines) {
      const QString& code = l.Fields[0];
      const auto p = efd->Parent.constFind(code);
      if (p == efd->Parent.cend()) continue;
      if (p->isEmpty()) {
        path = {code};
        continue;
      }
      const qsizetype k = path.lastIndexOf(*p);
      if (k < 0) faults << QStringLiteral("%1: not under a line of its parent %2").arg(at(l), *p);
      else path.resize(k + 1);
      path << code;
    }
  }

  // Blocks: contiguous, each opened by X001 (block 0 by 0000 then 0001) and closed by X990 with its
  // own line count; block 9 ends the file.
  if (lines.first().Fields[0] != u"0000") faults << QStringLiteral("the file does not start with 0000");
  QSet<QChar> seen;
  QString order;
  QMap<QString, qint64> perCode;
  for (int i = 0; i < lines.size();) {
    const QChar block = lines[i].Fields[0].at(0);
    if (seen.contains(block)) faults << QStringLiteral("%1: block %2 appears twice").arg(at(lines[i])).arg(block);
    seen.insert(block);
    order += block;
    int j = i;
    while (j < lines.size() && lines[j].Fields[0].at(0) == block) ++j;
    const Line& first = lines[i];
    const Line& last = lines[j - 1];
    const QString opener = QString(block) + QStringLiteral("001");
    const QString closer = QString(block) + QStringLiteral("990");
    const int openerAt = block == u'0' && first.Fields[0] == u"0000" ? i + 1 : i;
    if (openerAt >= j || lines[openerAt].Fields[0] != opener)
      faults << QStringLiteral("%1: block %2 is not opened by %3").arg(at(first)).arg(block).arg(opener);
    if (block == u'9') {
      if (j != lines.size()) faults << QStringLiteral("block 9 is not the last block");
      if (last.Fields[0] != u"9999") faults << QStringLiteral("%1: the file does not end with 9999").arg(at(last));
      else if (last.Fields.value(1).toLongLong() != records)
        faults << QStringLiteral("9999 says %1 lines, the file has %2").arg(last.Fields.value(1)).arg(records);
      const int at9990 = j - 2;
      if (at9990 < i || lines[at9990].Fields[0] != u"9990")
        faults << QStringLiteral("block 9 has no 9990 before 9999");
      else if (lines[at9990].Fields.value(1).toLongLong() != j - i)
        faults << QStringLiteral("9990 says %1 lines, block 9 has %2").arg(lines[at9990].Fields.value(1)).arg(j - i);
    } else if (last.Fields[0] != closer) {
      faults << QStringLiteral("%1: block %2 is not closed by %3").arg(at(last)).arg(block).arg(closer);
    } else if (last.Fields.value(1).toLongLong() != j - i) {
      faults << QStringLiteral("%1 says %2 lines, block %3 has %4").arg(closer, last.Fields.value(1)).arg(block).arg(j - i);
    }
    i = j;
  }
  if (!seen.contains(u'9')) faults << QStringLiteral("the file has no block 9");

  if (ecd) {
    // Block order, and the blocks of the layout (I010 names it).
    qsizetype previous = -1;
    for (const QChar b : order) {
      const qsizetype k = kBlocosEcd.indexOf(b);
      if (k < 0) faults << QStringLiteral("block %1 is no block of the ECD").arg(b);
      else if (k < previous) faults << QStringLiteral("block %1 comes after block %2").arg(b).arg(kBlocosEcd[previous]);
      else previous = k;
    }
    QString version;
    for (const Line& l : lines)
      if (l.Fields[0] == u"I010") version = l.Fields.value(2);
    // Block K (from 6.00) is written for a consolidated bookkeeping only.
    const QString required = QStringLiteral("0IJ9");
    if (!version.isEmpty() && version.toDouble() < 6.0 && seen.contains(u'K'))
      faults << QStringLiteral("block K in a file of layout %1").arg(version);
    for (const QChar b : required)
      if (!seen.contains(b) && !absent_.contains(b)) faults << QStringLiteral("the file has no block %1").arg(b);

    // The counts that the line-total pass fills in.
    struct Total {
      const char* Code;
      int Field;  // from 0 (REG)
      const char* Placeholder;
    };
    static const Total totals[] = {
        {"I030", 4, "QTD_LIN_I030"}, {"J900", 5, "QTD_LIN_J900"}, {"I990", 1, "QTD_LIN_I990"}, {"9900", 2, "QTD_LIN_9900"}};
    for (const Line& l : lines)
      for (const Total& t : totals) {
        if (l.Fields[0] != QLatin1String(t.Code)) continue;
        const QString v = l.Fields.value(t.Field);
        if (v.contains(QLatin1String("QTD_LIN"), Qt::CaseInsensitive))
          faults << QStringLiteral("%1: placeholder %2 left").arg(at(l), v);
        // With the cross-reference checks on, theirs is the one finding of a wrong count.
        else if (!cross_ && (l.Fields[0] == u"I030" || l.Fields[0] == u"J900") && v.toLongLong() != records)
          faults << QStringLiteral("%1 says %2 lines, the file has %3").arg(at(l), v).arg(records);
      }
  }

  if (kind_ == SpedKind::Ecf) {
    qsizetype previous = -1;
    for (const QChar b : order) {
      const qsizetype k = kBlocosEcf.indexOf(b);
      if (k < 0) faults << QStringLiteral("block %1 is no block of the ECF").arg(b);
      else if (k < previous) faults << QStringLiteral("block %1 comes after block %2").arg(b).arg(kBlocosEcf[previous]);
      else previous = k;
    }
    // Layout 0006 writes no block M outside the actual and the arbitrated profit, 0001 to 0005 none at
    // all; no block Y before 0005, no V before 0004, no W before 0003.
    const bool antigo = ecfAntiga >= 1;
    const auto semBloco = [&](QChar b) {
      return (b == u'M' && antigo) || (antigo && ((b == u'Y' && ecfAntiga <= 4) || (b == u'V' && ecfAntiga <= 3) ||
                                                  (b == u'W' && ecfAntiga <= 2)));
    };
    for (const QChar b : kBlocosEcfEscritos)
      if (!seen.contains(b) && !absent_.contains(b) && !semBloco(b))
        faults << QStringLiteral("the file has no block %1").arg(b);
    // The summary lists the codes in the layout's register order (the published list; a block's opener
    // first, its closer last, block 9 by code).
    QHash<QString, int> published;
    {
      QFile f(SpedLayoutsDir() + QStringLiteral("/ecf_9/registers.csv"));
      if (f.open(QIODevice::ReadOnly)) {
        int n = 0;
        for (const QByteArray& row : f.readAll().split('\n')) {
          const QString code = QString::fromUtf8(row.split(',').value(1)).remove(u'"');
          if (!code.isEmpty() && !published.contains(code)) published.insert(code, ++n);
        }
      }
    }
    auto rank = [&](const QString& c) {
      const qint64 block = kBlocosEcf.indexOf(c.left(1)) * 1000000LL;
      if (c.startsWith(u'9')) return block + c.toLongLong();
      if (c == u"0000") return block - 1;
      if (c.endsWith(QLatin1String("001"))) return block;
      if (c.endsWith(QLatin1String("990"))) return block + 999999;
      return block + published.value(c, 500000);
    };
    QStringList listed;
    for (const Line& l : lines)
      if (l.Fields[0] == u"9900") listed << l.Fields.value(1);
    for (qsizetype k = 1; k < listed.size(); ++k)
      if (rank(listed[k]) < rank(listed[k - 1])) {
        faults << QStringLiteral("9900 of %1 comes after 9900 of %2").arg(listed[k], listed[k - 1]);
        break;
      }
  }

  // 9900: one line per register code of the file, with its count.
  for (const Line& l : lines) ++perCode[l.Fields[0]];
  QMap<QString, qint64> declared;
  for (const Line& l : lines) {
    if (l.Fields[0] != u"9900") continue;
    const QString code = l.Fields.value(1);
    if (declared.contains(code)) faults << QStringLiteral("%1: 9900 of %2 twice").arg(at(l), code);
    declared[code] = l.Fields.value(2).toLongLong();
  }
  for (auto it = perCode.cbegin(); it != perCode.cend(); ++it) {
    if (!declared.contains(it.key())) faults << QStringLiteral("no 9900 line for %1").arg(it.key());
    else if (declared[it.key()] != it.value())
      faults << QStringLiteral("9900 of %1 says %2, the file has %3").arg(it.key()).arg(declared[it.key()]).arg(it.value());
  }
  for (auto it = declared.cbegin(); it != declared.cend(); ++it)
    if (!perCode.contains(it.key())) faults << QStringLiteral("9900 of %1, a register the file lacks").arg(it.key());

  if (cross_) {
    switch (kind_) {
    case SpedKind::EfdIcmsIpi: faults << CrossCheckEfdIcmsIpi(lines); break;
    case SpedKind::Ecd: faults << CrossCheckEcd(lines); break;
    case SpedKind::Ecf: faults << CrossCheckEcf(lines); break;
    case SpedKind::EfdContribuicoes: break;
    }
  }
  return faults;
}

} // namespace korva::test
