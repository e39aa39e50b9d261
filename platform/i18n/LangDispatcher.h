#pragma once
// Translated window texts. A text table belongs to a window class and holds, for components of
// the window named by their names, the caption or hint in the three languages (1 Portuguese,
// 2 Spanish, 3 English), plus strings the window's code asks for by id. A window gets the tables of
// its class and of every base class (a derived window's table overrides its base's for the same
// item). The dispatcher holds the active language: each window, when created, shows its texts in
// that language, and a change of language re-applies them to every open window.
//
// A text is applied only while the component still shows one of the table's texts for it, so a
// caption that a derived window or its code changed stays as it is. An empty cell keeps the
// Portuguese text.
//
//   LangTable("TF_EntryGrid5").Caption("B_Novo", {"&Novo", "&Nuevo", "&New"});
//   LangTable("TF_DetailGrid5").String("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?",
//                                                "Do you delete record?"});
//   MessageDlg(LangText(this, "IDS_0"), mtConfirmation, mbYesNo);
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class TForm;

enum TLangTextKind { tkCaption, tkHint };

class TLangTable {
public:
  struct Entry {
    QString Component;  // empty: the window itself
    TLangTextKind Kind = tkCaption;
    QStringList Texts;  // by language, from 1
  };

  TLangTable& Caption(const QString& component, const QStringList& texts);
  TLangTable& Hint(const QString& component, const QStringList& texts);
  TLangTable& String(const QString& id, const QStringList& texts);
  const QList<Entry>& Entries() const { return entries_; }
  // The string's text in `language` (the Portuguese one for an empty cell); null when the table has
  // no such string.
  QString StringText(const QString& id, int language) const;
  void Clear();

private:
  TLangTable& add(QList<Entry>& list, const QString& name, TLangTextKind kind, const QStringList& texts);
  QList<Entry> entries_;
  QList<Entry> strings_;
};

// The table of a window class, created empty on first use.
TLangTable& LangTable(const QString& className);
// Removes every table (tests).
void ClearLangTables();

class TLangDispatcher : public QObject {
  Q_OBJECT

public:
  explicit TLangDispatcher(QObject* owner = nullptr, const QString& name = {});
  ~TLangDispatcher() override;

  QStringList LangNames{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
  int ActiveLanguage() const { return active_; }
  // Makes the language active (a number outside 1..3 selects Portuguese) and re-applies the texts
  // of every open window.
  void SetActiveLanguage(int language);
  // Shows the window's texts in the active language.
  void Apply(TForm* form) const;
  // A string of the window's tables (its class and base classes) in the active language; null when
  // none has it.
  QString Text(const QObject* form, const QString& id) const;

  // The dispatcher in use (the last one created that still exists), or null.
  static TLangDispatcher* Current();

private:
  int active_ = 1;
  int hook_ = 0;
};

// The string in the current dispatcher's language (Portuguese without a dispatcher).
QString LangText(const QObject* form, const QString& id);
