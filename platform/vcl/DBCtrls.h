#pragma once
// Data-aware controls: each shows one field of the current record of a data source's data set and
// follows it as the data set moves. Typing (or clicking) puts the data set into edit state when the
// data source's AutoEdit allows it; a control that cannot edit (no data set in edit state, a
// read-only field or control) refuses the change. The control writes its value into the field when
// the focus leaves it and whenever the data set asks (Post), so a pending edit is never lost.
#include <QVariant>

#include "platform/db/DataSource.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/StdCtrls.h"

// The field link of a data-aware control.
class TDBLink : public TFieldDataLink {
public:
  // Editing, and the field may change.
  bool CanEdit() const { return Editing() && CanModify(); }
};

// The field binding of a data-aware control: DataSource and DataField name the field it shows.
class TDBFieldControl {
public:
  TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(TDataSource* s) { link_.SetDataSource(s); }
  QString DataField() const { return link_.FieldName(); }
  void SetDataField(const QString& f) { link_.SetFieldName(f); }
  TField* Field() const { return link_.Field(); }

protected:
  TDBLink link_;
};

class TDBEdit : public TCustomEdit, public TDBFieldControl {
  Q_OBJECT

public:
  explicit TDBEdit(QWidget* parent, const QString& name = {});

  void SetReadOnly(bool r) override;

  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(QChar& key) override;
  void DoEnter() override;
  void DoExit() override;

protected:
  bool EffectiveReadOnly() const override { return ReadOnly() || !link_.CanEdit(); }
  void Changed() override;

private:
  void dataChange();
  bool focused_ = false;
};

class TDBMemo : public TCustomMemo, public TDBFieldControl {
  Q_OBJECT

public:
  explicit TDBMemo(QWidget* parent, const QString& name = {});

  void SetReadOnly(bool r) override;

  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(QChar& key) override;
  void DoExit() override;

protected:
  bool EffectiveReadOnly() const override { return ReadOnly() || !link_.CanEdit(); }
  void Changed() override;
};

// Checked when the field's text is one of ValueChecked ("1;S" : any, letter case ignored), or the
// field is a Boolean one and true. A change of state runs OnClick, also when the record moves.
class TDBCheckBox : public TCheckBox, public TDBFieldControl {
  Q_OBJECT

public:
  explicit TDBCheckBox(QWidget* parent, const QString& name = {});

  // Written to the field when checked / unchecked (the first of a list).
  QString ValueChecked = QStringLiteral("1");
  QString ValueUnchecked = QStringLiteral("0");
  bool ReadOnly() const { return link_.ReadOnly; }
  void SetReadOnly(bool r) { link_.ReadOnly = r; }

  void DoExit() override;

protected:
  bool CanToggle() override;
  void Click() override;

private:
  TCheckBoxState fieldState() const;
  bool loading_ = false;
};

// A label showing the field's display text.
class TDBText : public TLabel, public TDBFieldControl {
  Q_OBJECT

public:
  explicit TDBText(QWidget* parent, const QString& name = {});
};

// The item whose value (Values, or the caption when Values is empty) equals the field's text is
// selected. Moving the record selects without OnClick; a user's click runs OnClick.
class TDBRadioGroup : public TRadioGroup, public TDBFieldControl {
  Q_OBJECT

public:
  explicit TDBRadioGroup(QWidget* parent, const QString& name = {});

  QStringList Values() const { return values_; }
  void SetValues(const QStringList& v);
  // The selected item's value ("" when none).
  QString Value() const;
  bool ReadOnly() const { return link_.ReadOnly; }
  void SetReadOnly(bool r) { link_.ReadOnly = r; }

  void Click() override;
  void DoExit() override;

protected:
  bool CanModify() override;

private:
  void dataChange();
  QStringList values_;
  bool inSetValue_ = false;
};

// A drop-down list of fixed items over a text field.
class TDBComboBox : public TComboBox, public TDBFieldControl {
  Q_OBJECT

public:
  explicit TDBComboBox(QWidget* parent, const QString& name = {});

  bool ReadOnly() const { return link_.ReadOnly; }
  void SetReadOnly(bool r) { link_.ReadOnly = r; }

  void DoExit() override;

protected:
  void UserChanged() override;

private:
  void dataChange();
};

// RxLib's drop-down list over a field: the item texts are shown, the value of the chosen item is
// written into the field; the field's value selects its item (none when no value matches).
class TRxDBComboBox : public TWinControlT<QComboBox>, public TDBFieldControl {
  Q_OBJECT

public:
  explicit TRxDBComboBox(QWidget* parent, const QString& name = {});

  QStringList Items() const;
  QStringList Values() const { return values_; }
  int ItemCount() const { return count(); }
  // Removes every item with its value.
  void ClearItems();
  void AddItem(const QString& text, const QString& value);
  int ItemIndex() const { return currentIndex(); }
  // The chosen item's value ("" when none).
  QString Value() const;
  bool ReadOnly() const { return link_.ReadOnly; }
  void SetReadOnly(bool r) { link_.ReadOnly = r; }
  // Width of the opened list (the box keeps its own).
  int DropDownWidth() const { return dropDownWidth_; }
  void SetDropDownWidth(int w) { dropDownWidth_ = w; }

  void DoExit() override;

  // Runs before the list opens.
  TNotifyEvent OnDropDown;

protected:
  QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
  void showPopup() override;

private:
  void dataChange();
  void userChose(int index);
  QStringList values_;
  int dropDownWidth_ = 0;
  bool quiet_ = false;
};

// A list of the rows of ListSource's data set, showing ListField and keyed by KeyField. Bound to a
// field (DataSource, DataField), choosing a row writes its key into the field; bound to no field,
// the choice is only the KeyValue. Either way the list's data set moves to the chosen row (its
// scroll events run), as it does when KeyValue is set by code.
class TDBLookupComboBox : public TWinControlT<QComboBox>, public TDBFieldControl {
  Q_OBJECT

public:
  explicit TDBLookupComboBox(QWidget* parent, const QString& name = {});
  ~TDBLookupComboBox() override;

  TDataSource* ListSource() const;
  void SetListSource(TDataSource* s);
  QString KeyField() const { return keyField_; }
  void SetKeyField(const QString& f);
  // "NAME" or "CODE;NAME" (the first is shown in the box, all in the list).
  QString ListField() const { return listField_; }
  void SetListField(const QString& f);
  Variant KeyValue() const { return keyValue_; }
  void SetKeyValue(const Variant& v);
  QString Text() const { return currentText(); }
  bool ReadOnly() const { return link_.ReadOnly; }
  void SetReadOnly(bool r) { link_.ReadOnly = r; }
  void SetDropDownRows(int n) { setMaxVisibleItems(n); }
  // Chooses the list row at `index` as the user would (OnClick runs).
  void SelectIndex(int index);

  void DoExit() override;

  // Runs after the user chose a row.
  TNotifyEvent OnCloseUp;

protected:
  QPalette::ColorRole ColorRole() const override { return QPalette::Base; }

private:
  class ListLink;
  friend class ListLink;
  void rebuild();
  void showKey();
  void userChose(int index);
  bool locate();
  ListLink* listLink_;
  QString keyField_;
  QString listField_;
  Variant keyValue_;
  QList<Variant> keys_;
  bool quiet_ = false;
};

class TDBDateEdit : public TDateEdit, public TDBFieldControl {
  Q_OBJECT

public:
  explicit TDBDateEdit(QWidget* parent, const QString& name = {});

  void SetReadOnly(bool r) override;

  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(QChar& key) override;
  void DoExit() override;

protected:
  bool EffectiveReadOnly() const override { return ReadOnly() || !link_.CanEdit(); }
  void Changed() override;
  void UserPickedDate(const QDate& d) override;
};

class TDBNumEdit : public TNumEdit, public TDBFieldControl {
  Q_OBJECT

public:
  explicit TDBNumEdit(QWidget* parent, const QString& name = {});

  void SetReadOnly(bool r) override;

  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(QChar& key) override;
  void DoExit() override;

protected:
  bool EffectiveReadOnly() const override { return ReadOnly() || !link_.CanEdit(); }
  void Changed() override;
};
