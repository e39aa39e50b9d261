#pragma once
// The link between a data set and the controls bound to it.
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "platform/db/DataSet.h"

class TDataSource;
class TDataLink;

// A property that tells its owner when it is set.
template <class T>
class TNotifyProperty {
public:
  explicit TNotifyProperty(std::function<void(const T& old)> changed, T value = T())
      : value_(value), changed_(std::move(changed)) {}
  TNotifyProperty(const TNotifyProperty&) = delete;
  TNotifyProperty& operator=(const TNotifyProperty& other) { return *this = other.value_; }
  TNotifyProperty& operator=(const T& value) {
    if (!(value_ == value)) {
      const T old = value_;
      value_ = value;
      if (changed_) changed_(old);
    }
    return *this;
  }
  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  T operator->() const requires std::is_pointer_v<T> { return value_; }

private:
  T value_;
  std::function<void(const T&)> changed_;
};

using TDataChangeEvent = std::function<void(TDataSource* sender, TField* field /*null: whole record*/)>;
using TDataSourceNotifyEvent = std::function<void(TDataSource* sender)>;

class TDataSource : public QObject {
  Q_OBJECT
public:
  explicit TDataSource(QObject* owner = nullptr);
  ~TDataSource() override;

  TNotifyProperty<TDataSet*> DataSet;
  TNotifyProperty<bool> Enabled;
  bool AutoEdit = true;

  // The data set's state, dsInactive when there is none or the source is disabled.
  TDataSetState State() const;
  // Puts the data set into edit state when AutoEdit and it is browsing.
  void Edit();
  bool IsLinkedTo(const TDataSet* dataSet) const { return DataSet.get() == dataSet; }

  TDataChangeEvent OnDataChange;
  TDataSourceNotifyEvent OnStateChange;
  TDataSourceNotifyEvent OnUpdateData;

  void AddLink(TDataLink* link);
  void RemoveLink(TDataLink* link);
  const std::vector<TDataLink*>& Links() const { return links_; }

private:
  friend class TDataSet;
  friend class TDataLink;
  void dataSetChanged(TDataSet* old);
  void dataEvent(TDataEvent event, const void* info);
  void updateState();

  std::vector<TDataLink*> links_;
  TDataSetState lastState_ = dsInactive;
};

// What a bound control overrides to follow its data set.
class TDataLink {
public:
  TDataLink() = default;
  virtual ~TDataLink();
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return source_; }
  void SetDataSource(TDataSource* source);
  TDataSet* DataSet() const;
  // A data source, enabled, on an open data set.
  bool Active() const { return active_; }
  bool Editing() const { return editing_; }
  bool ReadOnly = false;
  // Puts the data set into edit state (AutoEdit); true when it is editing.
  virtual bool Edit();
  // Asks the control to write its text into the field.
  void UpdateRecord();

  virtual void ActiveChanged() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void RecordChanged(TField* field) { (void)field; }
  virtual void DataSetScrolled(int distance) { (void)distance; DataSetChanged(); }
  virtual void EditingChanged() {}
  virtual void UpdateData() {}
  virtual void LayoutChanged() { DataSetChanged(); }

private:
  friend class TDataSource;
  void setActive(bool active);
  void setEditing(bool editing);
  void event(TDataEvent event, const void* info);

  TDataSource* source_ = nullptr;
  bool active_ = false;
  bool editing_ = false;
  bool updating_ = false;
};

// The link of a control bound to one field.
class TFieldDataLink : public TDataLink {
public:
  TFieldDataLink() = default;

  QString FieldName() const { return fieldName_; }
  void SetFieldName(const QString& name);
  // Null while the data set is closed or has no such field.
  TField* Field() const { return field_; }
  bool CanModify() const;
  bool Edit() override;
  // The control's text changed: UpdateData will write it to the field.
  void Modified() { modified_ = true; }
  bool IsModified() const { return modified_; }
  // Shows the field's value again, dropping the control's changes.
  void Reset();

  std::function<void()> OnDataChange;     // show the field's value
  std::function<void()> OnEditingChange;  // the edit state changed
  std::function<void()> OnUpdateData;     // write the control's text into Field()
  std::function<void()> OnActiveChange;

  void ActiveChanged() override;
  void RecordChanged(TField* field) override;
  void EditingChanged() override;
  void UpdateData() override;
  void LayoutChanged() override;

private:
  void updateField();

  QString fieldName_;
  TField* field_ = nullptr;
  bool modified_ = false;
};
