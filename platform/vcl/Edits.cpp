#include "platform/vcl/Edits.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/vcl/ComponentTexts.h"

namespace {

const QString kDateMask = QStringLiteral("99/99/9999; ");

}  // namespace

QString FormatNumber(double value, int decimals, bool thousands) {
  if (!std::isfinite(value)) return QString::number(value);
  decimals = std::max(0, decimals);
  QString s = QString::number(std::fabs(value), 'f', decimals);
  QString intPart = s;
  QString frac;
  if (const qsizetype dot = s.indexOf('.'); dot >= 0) {
    intPart = s.left(dot);
    frac = s.mid(dot + 1);
  }
  if (thousands)
    for (qsizetype i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, '.');
  QString out = intPart;
  if (!frac.isEmpty()) out += ',' + frac;
  const bool zero = std::none_of(out.begin(), out.end(), [](QChar c) { return c >= '1' && c <= '9'; });
  if (value < 0 && !zero) out.prepend('-');
  return out;
}

QString FormatNumber(double value, const QString& format) {
  if (format.isEmpty()) return FormatNumber(value, 2, true);
  // Only the first section of a "positive;negative;zero" format.
  const QString f = format.section(';', 0, 0);
  const qsizetype dot = f.indexOf('.');
  int decimals = 0;
  if (dot >= 0)
    for (qsizetype i = dot + 1; i < f.size() && (f[i] == '0' || f[i] == '#'); ++i) ++decimals;
  return FormatNumber(value, decimals, f.contains(','));
}

bool ParseNumber(const QString& text, double& value) {
  QString t = text.trimmed();
  if (t.isEmpty()) return false;
  if (t.contains(','))
    t.remove('.').replace(',', '.');
  else if (t.count('.') > 1)
    t.remove('.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok) return false;
  value = v;
  return true;
}

// ---------------------------------------------------------------------------------------------

TDateEdit::TDateEdit(QWidget* parent, const QString& name) : TCustomEdit(parent, name) {
  setInputMask(kDateMask);
  button_ = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  connect(button_, &QAction::triggered, this, [this] { Guarded(this, [this] { ShowCalendar(); }); });
}

QDate TDateEdit::Date() const {
  const QString t = text();
  if (IsEmpty()) return {};
  return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

void TDateEdit::SetDate(const QDate& d) { SetText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString()); }

bool TDateEdit::IsEmpty() const {
  for (QChar c : text())
    if (c.isDigit()) return false;
  return true;
}

void TDateEdit::CheckValidDate() const {
  if (IsEmpty() || Date().isValid()) return;
  throw EConvertError(ComponentText(QStringLiteral("SInvalidDate")).arg(displayText()));
}

void TDateEdit::SetShowButton(bool show) { button_->setVisible(show); }

void TDateEdit::ShowCalendar() {
  if (ReadOnly() || !isEnabled()) return;
  auto* popup = new QFrame(this, Qt::Popup);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  popup->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(popup);
  layout->setContentsMargins(1, 1, 1, 1);
  auto* cal = new QCalendarWidget(popup);
  cal->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  cal->setGridVisible(true);
  if (Date().isValid()) cal->setSelectedDate(Date());
  layout->addWidget(cal);
  connect(cal, &QCalendarWidget::clicked, popup, [this, popup](const QDate& d) {
    popup->close();
    Guarded(this, [this, d] { UserPickedDate(d); });
  });
  popup->move(mapToGlobal(QPoint(0, height())));
  popup->show();
}

void TDateEdit::UserPickedDate(const QDate& d) {
  SetTextQuietly(d.toString(QStringLiteral("dd/MM/yyyy")));
  UserChanged();
}

void TDateEdit::DoExit() {
  try {
    CheckValidDate();
  } catch (...) {
    if (CanFocus()) setFocus(Qt::OtherFocusReason);
    throw;
  }
  TCustomEdit::DoExit();
}

// ---------------------------------------------------------------------------------------------

TNumEdit::TNumEdit(QWidget* parent, const QString& name) : TCustomEdit(parent, name) {
  SetAlignment(taRightJustify);
  ShowValue();
}

void TNumEdit::SetValue(double v) {
  const bool changed = null_ || v != value_;
  SetValueQuietly(v, false);
  if (changed) Changed();
}

void TNumEdit::SetNull() {
  const bool changed = !null_;
  SetValueQuietly(0, true);
  if (changed) Changed();
}

void TNumEdit::SetValueQuietly(double v, bool null) {
  value_ = null ? 0 : v;
  null_ = null;
  ShowValue();
}

void TNumEdit::SetDecimals(int d) {
  decimals_ = std::max(0, d);
  ShowValue();
}

void TNumEdit::SetDisplayFormat(const QString& f) {
  displayFormat_ = f;
  ShowValue();
}

void TNumEdit::SetThousandSeparator(bool t) {
  thousands_ = t;
  ShowValue();
}

QString TNumEdit::DisplayText() const {
  if (null_) return {};
  return displayFormat_.isEmpty() ? FormatNumber(value_, decimals_, thousands_) : FormatNumber(value_, displayFormat_);
}

QString TNumEdit::EditText() const {
  if (null_) return {};
  return FormatNumber(value_, decimals_, false);
}

void TNumEdit::ShowValue() { SetTextQuietly(editing_ ? EditText() : DisplayText()); }

void TNumEdit::KeyPress(QChar& key) {
  TCustomEdit::KeyPress(key);
  if (key.isNull() || key.unicode() < 32) return;
  if (key == '.' || key == ',') {
    key = text().contains(',') && !selectedText().contains(',') ? QChar() : QChar(',');
    return;
  }
  if (key == '-') {
    if (cursorPosition() != 0 || (text().startsWith('-') && !selectedText().startsWith('-'))) key = QChar();
    return;
  }
  if (!key.isDigit()) key = QChar();
}

void TNumEdit::UserChanged() {
  double v = 0;
  const QString t = text().trimmed();
  if (t.isEmpty() || t == QLatin1String("-")) {
    value_ = 0;
    null_ = t.isEmpty();
  } else if (ParseNumber(t, v)) {
    value_ = v;
    null_ = false;
  }
  TCustomEdit::UserChanged();
}

void TNumEdit::focusInEvent(QFocusEvent* e) {
  TCustomEdit::focusInEvent(e);
  if (!editing_ && !ReadOnly()) {
    editing_ = true;
    ShowValue();
    selectAll();
  }
}

void TNumEdit::focusOutEvent(QFocusEvent* e) {
  TCustomEdit::focusOutEvent(e);
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  if (editing_) {
    double v = 0;
    const QString t = text().trimmed();
    if (t.isEmpty() || ParseNumber(t, v) || t == QLatin1String("-")) {
      editing_ = false;
      ShowValue();
    }
  }
}

void TNumEdit::CheckValidNumber() const {
  double v = 0;
  const QString t = text().trimmed();
  if (!t.isEmpty() && t != QLatin1String("-") && !ParseNumber(t, v))
    throw EConvertError(ComponentText(QStringLiteral("SInvalidFloat")).arg(t));
}

void TNumEdit::DoExit() {
  try {
    CheckValidNumber();
  } catch (...) {
    if (CanFocus()) setFocus(Qt::OtherFocusReason);
    throw;
  }
  TCustomEdit::DoExit();
}
