#pragma once
// A list of text lines whose changes are announced (the SQL of a query).
#include <QString>
#include <QStringList>
#include <functional>

class TStrings {
public:
  TStrings() = default;
  TStrings(const TStrings& other) : lines_(other.lines_) {}
  TStrings& operator=(const TStrings& other) { Assign(other.lines_); return *this; }
  TStrings& operator=(const QStringList& lines) { Assign(lines); return *this; }

  void Add(const QString& line) { lines_.append(line); changed(); }
  TStrings& operator<<(const QString& line) { Add(line); return *this; }
  void Insert(int index, const QString& line) { lines_.insert(index, line); changed(); }
  void Delete(int index) { lines_.removeAt(index); changed(); }
  void Clear() { lines_.clear(); changed(); }
  void Assign(const QStringList& lines) { lines_ = lines; changed(); }
  void Assign(const TStrings& other) { Assign(other.lines_); }
  int Count() const { return int(lines_.size()); }
  bool IsEmpty() const { return lines_.isEmpty(); }
  const QString& operator[](int index) const { return lines_.at(index); }
  QString Strings(int index) const { return lines_.value(index); }
  void SetStrings(int index, const QString& line) { lines_[index] = line; changed(); }
  int IndexOf(const QString& line) const { return int(lines_.indexOf(line)); }
  // Each line followed by a line break.
  QString Text() const {
    QString out;
    for (const QString& l : lines_) { out += l; out += u'\n'; }
    return out;
  }
  // Splits at CR LF, LF or CR.
  void SetText(const QString& text) {
    QStringList lines;
    QString cur;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
      const QChar c = text[i];
      if (c == u'\r' || c == u'\n') {
        lines << cur;
        cur.clear();
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
      } else {
        cur += c;
      }
    }
    if (!cur.isEmpty()) lines << cur;
    Assign(lines);
  }
  const QStringList& List() const { return lines_; }
  QStringList::const_iterator begin() const { return lines_.begin(); }
  QStringList::const_iterator end() const { return lines_.end(); }
  void BeginUpdate() { ++updating_; }
  void EndUpdate() { if (--updating_ == 0 && pending_) { pending_ = false; if (OnChange) OnChange(); } }

  std::function<void()> OnChange;

private:
  void changed() {
    if (updating_ > 0) { pending_ = true; return; }
    if (OnChange) OnChange();
  }
  QStringList lines_;
  int updating_ = 0;
  bool pending_ = false;
};
