#include "platform/vcl/StdCtrls.h"

#include <QGridLayout>
#include <QScrollBar>
#include <algorithm>

#include "platform/vcl/Forms.h"

namespace {

// The caption without its accelerator marks ("&Sair" -> "Sair", "&&" -> "&").
QString stripAccelerator(const QString& caption) {
  QString out;
  out.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

Qt::Alignment qtAlignment(TAlignment a) {
  switch (a) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case taLeftJustify: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TLabel::TLabel(QWidget* parent, const QString& name) : TWinControlT<QLabel>(parent, name) {
  setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(const QString& caption) {
  caption_ = caption;
  setText(focusControl_ ? caption : stripAccelerator(caption));
  fit();
}

void TLabel::SetAlignment(TAlignment a) {
  alignment_ = a;
  setAlignment(qtAlignment(a));
}

void TLabel::SetWordWrap(bool w) {
  setWordWrap(w);
  fit();
}

void TLabel::SetAutoSize(bool a) {
  autoSize_ = a;
  fit();
}

void TLabel::SetFocusControl(TControl* c) {
  focusControl_ = c;
  setBuddy(c ? c->Widget() : nullptr);
  SetCaption(caption_);
}

void TLabel::fit() {
  if (autoSize_ && !wordWrap() && Align() == alNone) resize(sizeHint());
}

// ---------------------------------------------------------------------------------------------

TCustomEdit::TCustomEdit(QWidget* parent, const QString& name) : TTextEditT<QLineEdit>(parent, name) {
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!quiet_) Guarded(this, [this] { UserChanged(); });
  });
}

void TCustomEdit::SetText(const QString& t) {
  if (t == text()) return;
  SetTextQuietly(t);
  Changed();
}

void TCustomEdit::SetTextQuietly(const QString& t) {
  if (t == text()) return;
  quiet_ = true;
  setText(t);
  setModified(false);
  quiet_ = false;
}

void TCustomEdit::UserChanged() {
  if (charCase_ != ecNormal) {
    const QString t = charCase_ == ecUpperCase ? text().toUpper() : text().toLower();
    if (t != text()) {
      const int pos = cursorPosition();
      quiet_ = true;
      setText(t);
      setCursorPosition(pos);
      quiet_ = false;
    }
  }
  Changed();
}

void TCustomEdit::SetMaxLength(int n) {
  maxLength_ = n;
  setMaxLength(n > 0 ? n : 32767);
}

void TCustomEdit::SetAlignment(TAlignment a) {
  alignment_ = a;
  setAlignment(qtAlignment(a));
}

void TCustomEdit::KeyPress(QChar& key) { TControl::KeyPress(key); }

// ---------------------------------------------------------------------------------------------

TCustomMemo::TCustomMemo(QWidget* parent, const QString& name) : TTextEditT<QPlainTextEdit>(parent, name) {
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!quiet_) Guarded(this, [this] { UserChanged(); });
  });
}

namespace {

QString lineFeeds(const QString& t) {
  QString s = t;
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace('\r', '\n');
  return s;
}

}  // namespace

QString TCustomMemo::Text() const {
  QString t = toPlainText();
  t.replace('\n', QStringLiteral("\r\n"));
  return t;
}

void TCustomMemo::SetText(const QString& t) {
  if (lineFeeds(t) == toPlainText()) return;
  SetTextQuietly(t);
  Changed();
}

void TCustomMemo::SetTextQuietly(const QString& t) {
  const QString text = lineFeeds(t);
  if (text == toPlainText()) return;
  quiet_ = true;
  setPlainText(text);
  quiet_ = false;
}

void TCustomMemo::UserChanged() { Changed(); }

QStringList TCustomMemo::Lines() const {
  const QString t = toPlainText();
  if (t.isEmpty()) return {};
  return t.split('\n');
}

void TCustomMemo::AddLine(const QString& line) {
  QStringList l = Lines();
  l.append(line);
  SetLines(l);
}

void TCustomMemo::SetLines(const QStringList& lines) { SetText(lines.join('\n')); }

void TCustomMemo::SetScrollBars(TScrollStyle s) {
  setHorizontalScrollBarPolicy(s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TCustomMemo::KeyPress(QChar& key) {
  TControl::KeyPress(key);
  if (key == QChar(13) && !WantReturns) key = QChar();
  setTabChangesFocus(!WantTabsFlag);
}

// ---------------------------------------------------------------------------------------------

TButton::TButton(QWidget* parent, const QString& name) : TWinControlT<QPushButton>(parent, name) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { Guarded(this, [this] { Click(); }); });
}

void TButton::Click() {
  if (ModalResult != mrNone)
    if (TForm* f = ParentForm()) f->SetModalResult(ModalResult);
  TControl::Click();
}

// ---------------------------------------------------------------------------------------------

TSpeedButton::TSpeedButton(QWidget* parent, const QString& name) : TWinControlT<QToolButton>(parent, name) {
  setFocusPolicy(Qt::NoFocus);
  setAutoRaise(true);
  updateStyle();
  connect(this, &QToolButton::clicked, this, [this] { Guarded(this, [this] { Click(); }); });
}

void TSpeedButton::SetCaption(const QString& c) {
  setText(c);
  updateStyle();
}

void TSpeedButton::SetGlyph(const QIcon& icon) {
  setIcon(icon);
  updateStyle();
}

void TSpeedButton::SetLayout(TButtonLayout l) {
  layout_ = l;
  updateStyle();
}

void TSpeedButton::updateStyle() {
  if (icon().isNull())
    setToolButtonStyle(Qt::ToolButtonTextOnly);
  else if (text().isEmpty())
    setToolButtonStyle(Qt::ToolButtonIconOnly);
  else
    setToolButtonStyle(layout_ == blGlyphTop || layout_ == blGlyphBottom ? Qt::ToolButtonTextUnderIcon
                                                                         : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::Click() { TControl::Click(); }

// ---------------------------------------------------------------------------------------------

TCheckBox::TCheckBox(QWidget* parent, const QString& name) : TWinControlT<QCheckBox>(parent, name) {
  connect(this, &QCheckBox::clicked, this, [this] {
    if (checkState() == last_) return;
    last_ = checkState();
    Guarded(this, [this] { Click(); });
  });
}

TCheckBoxState TCheckBox::State() const {
  switch (checkState()) {
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    case Qt::Unchecked: break;
  }
  return cbUnchecked;
}

void TCheckBox::SetState(TCheckBoxState s) {
  const Qt::CheckState q = s == cbChecked ? Qt::Checked : s == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
  if (q == checkState()) return;
  setCheckState(q);
  last_ = q;
  Click();
}

void TCheckBox::nextCheckState() {
  bool allowed = false;
  Guarded(this, [&] { allowed = CanToggle(); });
  if (allowed) QCheckBox::nextCheckState();
}

// ---------------------------------------------------------------------------------------------

TRadioButton::TRadioButton(QWidget* parent, const QString& name) : TWinControlT<QRadioButton>(parent, name) {
  connect(this, &QRadioButton::clicked, this, [this](bool checked) {
    if (checked) Guarded(this, [this] { Click(); });
  });
}

void TRadioButton::SetChecked(bool c) {
  if (c == isChecked()) return;
  setChecked(c);
  if (c) Click();
}

// ---------------------------------------------------------------------------------------------

TRadioGroup::TRadioGroup(QWidget* parent, const QString& name)
    : TWinControlT<QGroupBox>(parent, name), group_(new QButtonGroup(this)), grid_(new QGridLayout(this)) {
  grid_->setContentsMargins(8, 4, 8, 4);
  connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
    if (id == itemIndex_) return;
    bool allowed = false;
    Guarded(this, [&] { allowed = CanModify(); });
    if (!allowed) {
      select(itemIndex_);
      return;
    }
    itemIndex_ = id;
    Guarded(this, [this] { Click(); });
  });
}

void TRadioGroup::SetItems(const QStringList& items) {
  items_ = items;
  if (itemIndex_ >= int(items_.size())) itemIndex_ = -1;
  rebuild();
}

void TRadioGroup::SetColumns(int n) {
  columns_ = std::max(1, n);
  rebuild();
}

void TRadioGroup::rebuild() {
  for (QRadioButton* b : buttons_) delete b;
  buttons_.clear();
  const int n = int(items_.size());
  const int perColumn = std::max(1, (n + columns_ - 1) / columns_);
  for (int i = 0; i < n; ++i) {
    auto* b = new QRadioButton(items_[i], this);
    group_->addButton(b, i);
    grid_->addWidget(b, i % perColumn, i / perColumn);
    buttons_.append(b);
  }
  select(itemIndex_);
  if (!buttons_.isEmpty()) setFocusProxy(buttons_.value(std::max(0, itemIndex_)));
}

void TRadioGroup::select(int i) {
  group_->setExclusive(false);
  for (int k = 0; k < int(buttons_.size()); ++k) buttons_[k]->setChecked(k == i);
  group_->setExclusive(true);
  if (QRadioButton* b = buttons_.value(i)) setFocusProxy(b);
}

void TRadioGroup::SetItemIndexQuietly(int i) {
  if (i < -1 || i >= int(items_.size())) i = -1;
  itemIndex_ = i;
  select(i);
}

void TRadioGroup::SetItemIndex(int i) {
  if (i < -1) i = -1;
  if (i >= int(items_.size())) i = int(items_.size()) - 1;
  if (i == itemIndex_) return;
  SetItemIndexQuietly(i);
  Click();
}

// ---------------------------------------------------------------------------------------------

TComboBox::TComboBox(QWidget* parent, const QString& name) : TWinControlT<QComboBox>(parent, name) {
  setEditable(false);
  connect(this, qOverload<int>(&QComboBox::activated), this, [this] {
    if (!quiet_) Guarded(this, [this] { UserChanged(); });
  });
}

void TComboBox::SetStyle(TComboBoxStyle s) {
  setEditable(s == csDropDown);
  if (QLineEdit* e = lineEdit())
    connect(e, &QLineEdit::textEdited, this, [this] {
      if (!quiet_) Guarded(this, [this] { UserChanged(); });
    }, Qt::UniqueConnection);
}

QStringList TComboBox::Items() const {
  QStringList l;
  for (int i = 0; i < count(); ++i) l.append(itemText(i));
  return l;
}

void TComboBox::SetItems(const QStringList& items) {
  quiet_ = true;
  const QString current = currentText();
  clear();
  QStringList l = items;
  if (sorted_) l.sort(Qt::CaseInsensitive);
  addItems(l);
  if (isEditable())
    setEditText(current);
  else
    setCurrentIndex(-1);
  quiet_ = false;
}

void TComboBox::SetSorted(bool s) {
  sorted_ = s;
  if (s) SetItems(Items());
}

void TComboBox::SetItemIndex(int i) {
  quiet_ = true;
  setCurrentIndex(i < count() ? i : -1);
  quiet_ = false;
}

void TComboBox::SetText(const QString& t) {
  quiet_ = true;
  if (isEditable())
    setEditText(t);
  else
    setCurrentIndex(findText(t));
  quiet_ = false;
}

void TComboBox::UserChanged() { Fire(OnChange, this); }

// ---------------------------------------------------------------------------------------------

TGroupBox::TGroupBox(QWidget* parent, const QString& name) : TWinControlT<QGroupBox>(parent, name) {}
