#include "support/SpedFileCheck.h"

#include <QFile>
#include <QMap>
#include <QTextStream>
#include <stdexcept>

#include "support/TestEnv.h"

namespace korva::test {

QString SpedLayoutsDir() { return sourceDir() + QStringLiteral("/tests/data/sped-layouts"); }

QHash<QString, int> PublishedFieldCounts(const QString& folder) {
  QHash<QString, int> out;
  QFile f(folder + QStringLiteral("/fields.csv"));
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error(("published layout table missing: " + f.fileName()).toStdString());
  QTextStream in(&f);
  in.readLine();
  while (!in.atEnd()) {
    // "register","index",...: the first two columns never hold commas.
    const QStringList cols = in.readLine().split(u',');
    if (cols.size() < 2) continue;
    QString reg = cols[0], idx = cols[1];
    reg.remove(u'"');
    idx.remove(u'"');
    out[reg] = std::max(out.value(reg, 1), idx.toInt());
  }
  if (out.isEmpty()) throw std::runtime_error(("published layout table empty: " + f.fileName()).toStdString());
  return out;
}

SpedFileCheck::SpedFileCheck(SpedKind kind) {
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
  case SpedKind::Ecf:
    folders = {QStringLiteral("ecf_10"), QStringLiteral("ecf_9")};
    break;
  }
  for (const QString& f : folders) published_.append(PublishedFieldCounts(SpedLayoutsDir() + u'/' + f));
}

void SpedFileCheck::AllowFields(const QString& code, int fields) { allowed_[code].insert(fields); }

void SpedFileCheck::SkipFields(const QString& code) { skipped_.insert(code); }

namespace {

struct Line {
  int Number;  // from 1
  QStringList Fields;  // REG first
};

QString at(const Line& l) { return QStringLiteral("line %1 (%2)").arg(l.Number).arg(l.Fields.value(0)); }

} // namespace

QStringList SpedFileCheck::Check(const QByteArray& bytes) const {
  QStringList faults;
  if (bytes.isEmpty()) return {QStringLiteral("empty file")};
  if (!bytes.endsWith("\r\n")) faults << QStringLiteral("the last line does not end with CR LF");

  // Lines and their fields.
  QList<Line> lines;
  const QList<QByteArray> raw = bytes.split('\n');
  for (int i = 0; i < raw.size(); ++i) {
    if (i == raw.size() - 1 && raw[i].isEmpty()) break;
    QByteArray text = raw[i];
    const int number = i + 1;
    if (!text.endsWith('\r')) faults << QStringLiteral("line %1 does not end with CR LF").arg(number);
    else text.chop(1);
    if (text.contains('\r')) faults << QStringLiteral("line %1 holds a bare CR").arg(number);
    const QString s = QString::fromLatin1(text);
    if (!s.startsWith(u'|') || !s.endsWith(u'|') || s.size() < 2) {
      faults << QStringLiteral("line %1 is not framed by '|': %2").arg(number).arg(s.left(40));
      continue;
    }
    lines.append({number, s.mid(1, s.size() - 2).split(u'|')});
  }
  if (lines.isEmpty()) return faults << QStringLiteral("no register line");

  // Field counts.
  for (const Line& l : lines) {
    const QString& code = l.Fields[0];
    if (skipped_.contains(code)) continue;
    const int n = int(l.Fields.size());
    QSet<int> accepted = allowed_.value(code);
    for (const auto& table : published_)
      if (table.contains(code)) accepted.insert(table[code]);
    if (accepted.isEmpty()) faults << QStringLiteral("%1: register in no published table").arg(at(l));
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

  // Blocks: contiguous, each opened by X001 (block 0 by 0000 then 0001) and closed by X990 with its
  // own line count; block 9 ends the file.
  if (lines.first().Fields[0] != u"0000") faults << QStringLiteral("the file does not start with 0000");
  QSet<QChar> seen;
  QMap<QString, qint64> perCode;
  for (int i = 0; i < lines.size();) {
    const QChar block = lines[i].Fields[0].at(0);
    if (seen.contains(block)) faults << QStringLiteral("%1: block %2 appears twice").arg(at(lines[i])).arg(block);
    seen.insert(block);
    int j = i;
    while (j < lines.size() && lines[j].Fields[0].at(0) == block) ++j;
    const Line& first = lines[i];
    const Line& last = lines[j - 1];
    const QString opener = QString(block) + QStringLiteral("001");
    const QString closer = QString(block) + QStringLiteral("990");
    const int openerAt = block == u'0' ? i + 1 : i;
    if (openerAt >= j || lines[openerAt].Fields[0] != opener)
      faults << QStringLiteral("%1: block %2 is not opened by %3").arg(at(first)).arg(block).arg(opener);
    if (block == u'9') {
      if (j != lines.size()) faults << QStringLiteral("block 9 is not the last block");
      if (last.Fields[0] != u"9999") faults << QStringLiteral("%1: the file does not end with 9999").arg(at(last));
      else if (last.Fields.value(1).toLongLong() != lines.size())
        faults << QStringLiteral("9999 says %1 lines, the file has %2").arg(last.Fields.value(1)).arg(lines.size());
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
  return faults;
}

} // namespace korva::test
