#pragma once
// The component localizer: replaces the built-in texts of the window layer's components (message
// box buttons and titles, the grid's and the edits' own texts; see ComponentTextIds()) with those of
// one language of a translation file.
//
// The file ("traducaodevexpress.ini" beside the host program) is UTF-8 text in sections; each section
// is one language, in file order (index 0, 1, ...), and each line "Id=Text" gives one component text:
//
//   ; comment
//   [Português (Brasil)]
//   SMsgDlgYes=&Sim
//   SGridNoData=<Sem dados para exibir>
//   [English]
//   SMsgDlgYes=&Yes
//
// Blank lines and lines starting with ';' or '#' are ignored; ids the layer does not know are kept
// but change nothing.
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class TComponentLocalizer : public QObject {
  Q_OBJECT

public:
  explicit TComponentLocalizer(QObject* owner = nullptr, const QString& name = {});
  ~TComponentLocalizer() override;

  // Reads the file, replacing what was loaded before. EInOutError when it cannot be read; Exception
  // "Arquivo de tradução inválido (linha N): ..." on a line that is neither a section, a text nor a
  // comment.
  void LoadFromFile(const QString& fileName);
  QString FileName() const { return fileName_; }
  QStringList Languages() const;
  int LanguageIndex() const { return index_; }
  // Selects a language by index; past the end, the last one.
  void SetLanguageIndex(int index);
  // The text of `id` in the selected language (null when the language has none).
  QString Text(const QString& id) const;

  // While active, the selected language's texts replace the components' built-in ones; turned off,
  // the built-in texts come back.
  bool Active() const { return active_; }
  void SetActive(bool active);

private:
  struct Language {
    QString Name;
    QList<QPair<QString, QString>> Texts;
  };
  void apply();
  QString fileName_;
  QList<Language> languages_;
  int index_ = -1;
  bool active_ = false;
};
