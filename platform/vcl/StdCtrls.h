#pragma once
// Standard controls: labels, edit boxes, memos, buttons, speed buttons, check boxes, radio groups,
// combo boxes and group boxes.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/vcl/Control.h"

class QGridLayout;

class TLabel : public TWinControlT<QLabel> {
  Q_OBJECT

public:
  explicit TLabel(QWidget* parent, const QString& name = {});

  // The caption marks an accelerator with & (shown without it).
  QString Caption() const override { return caption_; }
  void SetCaption(const QString& caption) override;
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  bool WordWrap() const { return wordWrap(); }
  void SetWordWrap(bool w);
  // The label takes the size of its text (on by default).
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool a);
  TControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TControl* c);

private:
  void fit();
  QString caption_;
  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = true;
  TControl* focusControl_ = nullptr;
};

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// What the edit boxes share (TCustomEdit, TCustomMemo): the read-only state, which a data-aware box
// extends, and OnChange.
template <class W>
class TTextEditT : public TWinControlT<W> {
public:
  using TWinControlT<W>::TWinControlT;

  bool ReadOnly() const { return readOnly_; }
  virtual void SetReadOnly(bool r) {
    readOnly_ = r;
    ApplyReadOnly();
  }

  TNotifyEvent OnChange;

protected:
  QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
  // The read-only state the box shows (a data-aware box adds its own reasons).
  virtual bool EffectiveReadOnly() const { return readOnly_; }
  void ApplyReadOnly() { this->setReadOnly(EffectiveReadOnly()); }
  // Runs after every change of the text, by the user or by SetText: runs OnChange.
  virtual void Changed() { Fire(OnChange, this); }

  // Set while the text is changed by code, so that the change is not taken as the user's.
  bool quiet_ = false;

private:
  bool readOnly_ = false;
};

// The single-line edit boxes (TEdit, TDBEdit, the date and number edits).
class TCustomEdit : public TTextEditT<QLineEdit> {
  Q_OBJECT

public:
  explicit TCustomEdit(QWidget* parent, const QString& name = {});

  QString Text() const { return text(); }
  // Sets the text; OnChange runs (as code) when it changed.
  virtual void SetText(const QString& t);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n);
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase c) { charCase_ = c; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  void SetPasswordChar(QChar c) { setEchoMode(c.isNull() ? QLineEdit::Normal : QLineEdit::Password); }
  void SelectAll() { selectAll(); }
  void Clear() { SetText(QString()); }
  // Whether the user changed the text since it was last set.
  bool Modified() const { return isModified(); }
  void SetModified(bool m) { setModified(m); }

  void KeyPress(QChar& key) override;

protected:
  // Sets the shown text without running OnChange (nothing happens when it is the same).
  void SetTextQuietly(const QString& t);
  // Runs after the user changed the text.
  virtual void UserChanged();

private:
  int maxLength_ = 0;
  TEditCharCase charCase_ = ecNormal;
  TAlignment alignment_ = taLeftJustify;
};

class TEdit : public TCustomEdit {
  Q_OBJECT

public:
  using TCustomEdit::TCustomEdit;
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Multi-line edit boxes (TMemo, TDBMemo).
class TCustomMemo : public TTextEditT<QPlainTextEdit> {
  Q_OBJECT

public:
  explicit TCustomMemo(QWidget* parent, const QString& name = {});

  // The text with CR LF between lines (CR, LF or CR LF are taken when set).
  QString Text() const;
  virtual void SetText(const QString& t);
  // The lines of the text.
  QStringList Lines() const;
  void SetLines(const QStringList& lines);
  void AddLine(const QString& line);
  void Clear() { SetText(QString()); }
  bool WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
  void SetWordWrap(bool w) { setLineWrapMode(w ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }
  bool WantReturns = true;
  bool WantTabsFlag = false;
  void SetScrollBars(TScrollStyle s);
  // bsNone: no frame.
  void SetBorderless(bool none) { setFrameShape(none ? QFrame::NoFrame : QFrame::StyledPanel); }
  void SelectAll() { selectAll(); }

  bool WantTabs() const override { return WantTabsFlag; }
  void KeyPress(QChar& key) override;

protected:
  void SetTextQuietly(const QString& t);
  // Runs after the user changed the text.
  virtual void UserChanged();
};

class TMemo : public TCustomMemo {
  Q_OBJECT

public:
  using TCustomMemo::TCustomMemo;
};

class TButton : public TWinControlT<QPushButton> {
  Q_OBJECT

public:
  explicit TButton(QWidget* parent, const QString& name = {});

  QString Caption() const override { return text(); }
  void SetCaption(const QString& c) override { setText(c); }
  // Clicking sets the window's modal result to this (when not mrNone).
  TModalResult ModalResult = mrNone;
  void SetGlyph(const QIcon& icon) { setIcon(icon); }

  void Click() override;
};

class TBitBtn : public TButton {
  Q_OBJECT

public:
  using TButton::TButton;
};

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// A button that takes no focus (a click leaves the focus where it is).
class TSpeedButton : public TWinControlT<QToolButton> {
  Q_OBJECT

public:
  explicit TSpeedButton(QWidget* parent, const QString& name = {});

  QString Caption() const override { return text(); }
  void SetCaption(const QString& c) override;
  void SetGlyph(const QIcon& icon);
  bool Flat() const { return autoRaise(); }
  void SetFlat(bool f) { setAutoRaise(f); }
  void SetLayout(TButtonLayout l);

  void Click() override;

private:
  void updateStyle();
  TButtonLayout layout_ = blGlyphLeft;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TWinControlT<QCheckBox> {
  Q_OBJECT

public:
  explicit TCheckBox(QWidget* parent, const QString& name = {});

  QString Caption() const override { return text(); }
  void SetCaption(const QString& c) override { setText(c); }
  bool Checked() const { return checkState() == Qt::Checked; }
  // Changing the state runs OnClick (as code).
  void SetChecked(bool c) { SetState(c ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const;
  void SetState(TCheckBoxState s);
  bool AllowGrayed() const { return isTristate(); }
  void SetAllowGrayed(bool a) { setTristate(a); }

protected:
  // Whether a click of the user may change the state (a data-aware box first puts its data set into
  // edit state).
  virtual bool CanToggle() { return true; }
  void nextCheckState() override;

private:
  Qt::CheckState last_ = Qt::Unchecked;
};

// A single radio button; the buttons placed on one parent exclude each other.
class TRadioButton : public TWinControlT<QRadioButton> {
  Q_OBJECT

public:
  explicit TRadioButton(QWidget* parent, const QString& name = {});

  QString Caption() const override { return text(); }
  void SetCaption(const QString& c) override { setText(c); }
  bool Checked() const { return isChecked(); }
  // Checking it (which unchecks its siblings) runs OnClick (as code).
  void SetChecked(bool c);
};

class TRadioGroup : public TWinControlT<QGroupBox> {
  Q_OBJECT

public:
  explicit TRadioGroup(QWidget* parent, const QString& name = {});

  QString Caption() const override { return title(); }
  void SetCaption(const QString& c) override { setTitle(c); }
  QStringList Items() const { return items_; }
  void SetItems(const QStringList& items);
  int ItemIndex() const { return itemIndex_; }
  // Changing the index runs OnClick (as code); -1 selects none.
  void SetItemIndex(int i);
  int Columns() const { return columns_; }
  void SetColumns(int n);
  QRadioButton* Buttons(int i) const { return buttons_.value(i); }

protected:
  // Whether a click of the user may change the selection.
  virtual bool CanModify() { return true; }
  void SetItemIndexQuietly(int i);

private:
  void rebuild();
  void select(int i);
  QStringList items_;
  QList<QRadioButton*> buttons_;
  QButtonGroup* group_;
  QGridLayout* grid_;
  int itemIndex_ = -1;
  int columns_ = 1;
};

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TWinControlT<QComboBox> {
  Q_OBJECT

public:
  explicit TComboBox(QWidget* parent, const QString& name = {});

  TComboBoxStyle Style() const { return isEditable() ? csDropDown : csDropDownList; }
  void SetStyle(TComboBoxStyle s);
  QStringList Items() const;
  void SetItems(const QStringList& items);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool s);
  int ItemIndex() const { return currentIndex(); }
  // Selects an item (-1: none) without running OnChange.
  virtual void SetItemIndex(int i);
  QString Text() const { return currentText(); }
  // The edit text (drop-down style) or the item with that text (list style).
  virtual void SetText(const QString& t);
  void SetDropDownCount(int n) { setMaxVisibleItems(n); }

  // Runs after the user picked an item or typed.
  TNotifyEvent OnChange;

protected:
  virtual void UserChanged();
  QPalette::ColorRole ColorRole() const override { return QPalette::Base; }

private:
  bool sorted_ = false;
  bool quiet_ = false;
};

class TGroupBox : public TWinControlT<QGroupBox> {
  Q_OBJECT

public:
  explicit TGroupBox(QWidget* parent, const QString& name = {});

  QString Caption() const override { return title(); }
  void SetCaption(const QString& c) override { setTitle(c); }
};
