// The ECF's cross-reference checks, for every layout from 0001 to 0009:
// - K155: opening balance + debits - credits = closing balance; the K156 lines after it add up to it
//   (each of the four values, or the closing balance alone where K156 carries only that);
// - K355: the K356 lines after it add up to its balance (from layout 0005: before it, K356 is a
//   previous balance plus the closing date's movement, not the K355 balance mapped);
// - L100 of each L030 period: each line's arithmetic where it carries debits and credits; the assets
//   (codes of group 1) equal the liabilities with equity (group 2, with the period's result that is not
//   closed yet: the other groups' lines) at the period's start and at its end;
// - L100 and L300: every totalling line (IND_CTA "S") equals the sum of the lines under it (the codes
//   that begin with its code and ".", whose nearest line above is it); a totalling line with no line
//   under it totals nothing and is taken as written.
// Amounts are exact: decimals in millionths.
#include "support/SpedCrossCheck.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <optional>

namespace korva::test {

namespace {

using Amount = qint64;  // millionths
constexpr Amount kUnit = 1000000;

std::optional<Amount> parseAmount(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^(\\d+)(?:,(\\d{1,6}))?$"));
  const QRegularExpressionMatch m = form.match(text);
  if (!m.hasMatch() || m.captured(1).size() > 12) return std::nullopt;
  const QString fraction = m.captured(2).leftJustified(6, u'0');
  return m.captured(1).toLongLong() * kUnit + fraction.toLongLong();
}

// The file's own form: comma decimals, no trailing zeros, a minus sign when negative.
QString show(Amount a) {
  const Amount abs = a < 0 ? -a : a;
  QString s = QString::number(abs / kUnit);
  if (const Amount f = abs % kUnit) {
    QString d = QStringLiteral("%1").arg(f, 6, 10, QLatin1Char('0'));
    while (d.endsWith(u'0')) d.chop(1);
    s += u',' + d;
  }
  return a < 0 ? u'-' + s : s;
}

// A balance as the file writes it: the absolute value and its indicator.
QString showBalance(Amount a) { return show(a < 0 ? -a : a) + (a < 0 ? QStringLiteral(" C") : QStringLiteral(" D")); }

// Reads the values of one record, naming each fault.
class Reader {
public:
  Reader(const SpedRecord& r, QStringList& findings) : r_(r), findings_(findings) {}

  // The amount in field i (REG is 0).
  Amount Plain(int i, const char* name) {
    const std::optional<Amount> a = parseAmount(r_.Fields.value(i));
    if (!a) {
      fault(QStringLiteral("%1 \"%2\" is not an amount").arg(QLatin1String(name), r_.Fields.value(i)));
      return 0;
    }
    return *a;
  }
  // The amount in field i with its indicator in i + 1: debit positive, credit negative.
  Amount Signed(int i, const char* name) {
    const Amount a = Plain(i, name);
    const QString ind = r_.Fields.value(i + 1);
    if (ind == u"C") return -a;
    if (ind != u"D") fault(QStringLiteral("the indicator of %1 is \"%2\", not D or C").arg(QLatin1String(name), ind));
    return a;
  }
  bool Ok() const { return ok_; }

private:
  void fault(const QString& text) {
    ok_ = false;
    findings_ << QStringLiteral("%1: %2").arg(SpedAt(r_), text);
  }
  const SpedRecord& r_;
  QStringList& findings_;
  bool ok_ = true;
};

// A balance line: opening, debits, credits and closing (debits and credits absent in the short forms).
struct Balance {
  Amount Opening = 0, Debits = 0, Credits = 0, Closing = 0;
  Balance& operator+=(const Balance& b) {
    Opening += b.Opening;
    Debits += b.Debits;
    Credits += b.Credits;
    Closing += b.Closing;
    return *this;
  }
};

// The values a line carries: the closing balance always, the opening balance and the movement in the
// longer forms.
enum Carries { kClosing = 0, kOpening = 1, kMovement = 2, kAll = kOpening | kMovement };

// The differences of `sum` against `line`, in words; empty when they agree.
QStringList differences(const Balance& line, const Balance& sum, int carries) {
  QStringList out;
  auto cmp = [&](const char* what, Amount a, Amount b, bool balance) {
    if (a != b)
      out << QStringLiteral("%1 %2 against %3")
                 .arg(QLatin1String(what), balance ? showBalance(a) : show(a), balance ? showBalance(b) : show(b));
  };
  if (carries & kOpening) cmp("opening", line.Opening, sum.Opening, true);
  if (carries & kMovement) {
    cmp("debits", line.Debits, sum.Debits, false);
    cmp("credits", line.Credits, sum.Credits, false);
  }
  cmp(carries == kClosing ? "value" : "closing", line.Closing, sum.Closing, true);
  return out;
}

// "opening + debits - credits = closing", as a finding when it does not hold.
void checkArithmetic(const SpedRecord& r, const Balance& b, QStringList& findings) {
  const Amount expected = b.Opening + b.Debits - b.Credits;
  if (expected != b.Closing)
    findings << QStringLiteral("%1: opening %2 + debits %3 - credits %4 gives %5, the closing balance says %6")
                    .arg(SpedAt(r), showBalance(b.Opening), show(b.Debits), show(b.Credits), showBalance(expected),
                         showBalance(b.Closing));
}

// K155 (9 fields) and the full K156 (8 fields): opening and closing with indicators around debits and
// credits; the short K156 (4 fields) the closing balance alone.
Balance readK15x(const SpedRecord& r, int first, QStringList& findings, bool* ok, bool* full) {
  Reader rd(r, findings);
  Balance b;
  *full = r.Fields.size() >= first + 6;
  if (*full) {
    b.Opening = rd.Signed(first, "the opening balance");
    b.Debits = rd.Plain(first + 2, "the debits");
    b.Credits = rd.Plain(first + 3, "the credits");
    b.Closing = rd.Signed(first + 4, "the closing balance");
  } else {
    b.Closing = rd.Signed(first, "the closing balance");
  }
  *ok = rd.Ok();
  return b;
}

// ---- Block K ---------------------------------------------------------------------------------------------

void checkBlockK(const QList<SpedRecord>& records, int layout, QStringList& findings) {
  // The K155 or K355 line above, with its value and the sum of its children so far.
  struct Parent {
    const SpedRecord* Line = nullptr;
    Balance Value;
    Balance Children;
    bool Full = true;
    bool Any = false;
    bool Ok = false;
  };
  Parent k155, k355;
  auto close = [&](Parent& p, const char* child) {
    if (p.Line && p.Any && p.Ok) {
      const QStringList d = differences(p.Value, p.Children, p.Full ? kAll : kClosing);
      if (!d.isEmpty())
        findings << QStringLiteral("%1: its %2 lines add up to other values: %3").arg(SpedAt(*p.Line), QLatin1String(child), d.join(QStringLiteral(", ")));
    }
    p = Parent{};
  };
  const bool k356Maps = layout == 0 || layout >= 5;
  for (const SpedRecord& r : records) {
    const QString& reg = r.Fields[0];
    if (!reg.startsWith(u'K')) continue;
    // A child belongs to the parent line right above its run of children.
    if (reg != u"K156") close(k155, "K156");
    if (reg != u"K356") close(k355, "K356");
    if (reg == u"K155") {
      bool full = true;
      k155.Line = &r;
      k155.Value = readK15x(r, 3, findings, &k155.Ok, &full);
      if (k155.Ok) checkArithmetic(r, k155.Value, findings);
    } else if (reg == u"K156" && k155.Line) {
      bool ok = true, full = true;
      const Balance b = readK15x(r, 2, findings, &ok, &full);
      if (ok && full) checkArithmetic(r, b, findings);
      k155.Ok = k155.Ok && ok;
      k155.Full = k155.Full && full;
      k155.Any = true;
      k155.Children += b;
    } else if (reg == u"K355") {
      Reader rd(r, findings);
      k355.Line = &r;
      k355.Value.Closing = rd.Signed(3, "the balance");
      k355.Ok = rd.Ok();
      k355.Full = false;
    } else if (reg == u"K356" && k355.Line) {
      Reader rd(r, findings);
      k355.Children.Closing += rd.Signed(2, "the balance");
      k355.Ok = k355.Ok && rd.Ok();
      k355.Any = k356Maps;
    }
  }
  close(k155, "K156");
  close(k355, "K356");
}

// ---- Block L ---------------------------------------------------------------------------------------------

struct CodeLine {
  const SpedRecord* First = nullptr;  // a code may come on several lines (one per account, "0001" to "0003")
  bool Totalling = false;
  Balance Value;
};

// The code's nearest line above it among `codes`, or an empty text.
QString parentOf(const QString& code, const QMap<QString, CodeLine>& codes) {
  QString c = code;
  for (qsizetype dot = c.lastIndexOf(u'.'); dot > 0; dot = c.lastIndexOf(u'.')) {
    c.truncate(dot);
    if (codes.contains(c)) return c;
  }
  return {};
}

// One register's lines of one L030 period, by code: the totalling rule; returns the lines with no line
// under them.
QList<QString> checkTotals(const QMap<QString, CodeLine>& codes, const char* reg, int carries, QStringList& findings) {
  QMap<QString, Balance> under;
  QHash<QString, bool> hasChildren;
  for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
    const QString p = parentOf(it.key(), codes);
    if (p.isEmpty()) continue;
    under[p] += it->Value;
    hasChildren[p] = true;
  }
  QList<QString> leaves;
  for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
    if (!hasChildren.value(it.key())) {
      leaves << it.key();
      continue;
    }
    if (!it->Totalling) continue;
    const QStringList d = differences(it->Value, under.value(it.key()), carries);
    if (!d.isEmpty())
      findings << QStringLiteral("%1: the totalling line %2 differs from the sum of the %3 lines under it: %4")
                      .arg(SpedAt(*it->First), it.key(), QLatin1String(reg), d.join(QStringLiteral(", ")));
  }
  return leaves;
}

// One L030 period: its L100 and L300 lines.
struct Period {
  const SpedRecord* L030 = nullptr;
  QMap<QString, CodeLine> L100, L300;
  bool L100Ok = true, L300Ok = true;
  bool L100Movement = true;
};

void checkPeriod(const Period& p, QStringList& findings) {
  if (!p.L030) return;
  if (p.L300Ok) checkTotals(p.L300, "L300", kClosing, findings);
  if (!p.L100Ok || p.L100.isEmpty()) return;
  const QList<QString> leaves = checkTotals(p.L100, "L100", p.L100Movement ? kAll : kOpening, findings);
  // Assets against liabilities with equity, the result not closed yet counted with them.
  Balance assets, others;
  for (const QString& code : leaves) {
    if (code.section(u'.', 0, 0) == u"1") assets += p.L100[code].Value;
    else others += p.L100[code].Value;
  }
  auto side = [&](const char* when, Amount a, Amount o) {
    if (a != -o)
      findings << QStringLiteral("%1: L100's assets %2 differ from its liabilities with equity %3 at the period's %4")
                      .arg(SpedAt(*p.L030), show(a), show(-o), QLatin1String(when));
  };
  side("start", assets.Opening, others.Opening);
  side("end", assets.Closing, others.Closing);
}

void checkBlockL(const QList<SpedRecord>& records, QStringList& findings) {
  Period p;
  for (const SpedRecord& r : records) {
    const QString& reg = r.Fields[0];
    if (reg == u"L030" || reg == u"L990") {
      checkPeriod(p, findings);
      p = Period{};
      if (reg == u"L030") p.L030 = &r;
      continue;
    }
    if (!p.L030 || (reg != u"L100" && reg != u"L300")) continue;
    Reader rd(r, findings);
    Balance b;
    bool movement = false;
    if (reg == u"L100") {
      // REG, code, description, type, level, nature, parent, then the balances: 13 fields with debits and
      // credits, 11 without.
      movement = r.Fields.size() >= 13;
      b.Opening = rd.Signed(7, "the opening balance");
      if (movement) {
        b.Debits = rd.Plain(9, "the debits");
        b.Credits = rd.Plain(10, "the credits");
        b.Closing = rd.Signed(11, "the closing balance");
      } else {
        b.Closing = rd.Signed(9, "the closing balance");
      }
      if (rd.Ok() && movement) checkArithmetic(r, b, findings);
      p.L100Ok = p.L100Ok && rd.Ok();
      p.L100Movement = p.L100Movement && movement;
    } else {
      b.Closing = rd.Signed(7, "the value");
      p.L300Ok = p.L300Ok && rd.Ok();
    }
    CodeLine& c = (reg == u"L100" ? p.L100 : p.L300)[r.Fields.value(1)];
    if (!c.First) c.First = &r;
    c.Totalling = c.Totalling || r.Fields.value(3) == u"S";
    c.Value += b;
  }
  checkPeriod(p, findings);
}

} // namespace

QStringList CrossCheckEcf(const QList<SpedRecord>& records) {
  QStringList findings;
  // The layout from 0000's COD_VER ("0001" to "0009"); 0 when it cannot be read.
  int layout = 0;
  if (!records.isEmpty() && records.first().Fields.value(0) == u"0000") layout = records.first().Fields.value(2).toInt();
  checkBlockK(records, layout, findings);
  checkBlockL(records, findings);
  return findings;
}

} // namespace korva::test
