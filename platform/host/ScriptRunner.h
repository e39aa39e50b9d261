#pragma once
// The batch mode of korva-host: a script of steps run against the module's windows with no display.
// The script's answers go to the module's questions and dialogs through the services hook; every
// message shown is printed.
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

#include "platform/host/Driver.h"

class QAbstractItemView;

namespace korva::host {

struct TStep {
  int Line = 0;
  QString Verb;
  QStringList Args;  // words after the verb
  QString Rest;      // the text after the verb, trimmed
};

// Parses a script; false with "linha N: ..." in `error` on an unknown step or missing argument.
bool ParseScript(const QString& text, QList<TStep>& steps, QString& error);

class ScriptRunner {
public:
  using WindowFunction = std::function<void(bool modal)>;

  ScriptRunner(QTextStream& out, WindowFunction icms, WindowFunction pisCofins, WindowFunction contabil = {});

  // Runs the steps; returns the number of errors (the run stops at the first one). A failure any
  // window reports is an error of the step that showed it: the module's error window, the
  // application's own box, an error or warning message, or a failure text the module shows as
  // information ("Erro no  Processo !" ...); a message reported so is no error only when the script's
  // next check (expect-message, before the script acts again) names it.
  int Run(const QList<TStep>& steps);

private:
  void runUntil(const std::function<bool()>& done);
  void execute(const TStep& s);
  bool fail(const TStep& s, const QString& why);
  bool failHere(const QString& why);
  QWidget* currentWindow(const TStep& s);
  int onMessage(const QVariantMap& m);
  // The script's next check, before it acts again, expects exactly this message.
  bool expected(const QString& text) const;
  QVariantMap onFileDialog(const QVariantMap& r);
  bool onModal(QWidget* w, const ModalRun& run);
  void printGrid(const TStep& s);
  // The grid of the step with its pages in front; null (the step failed) when it cannot be typed in.
  QAbstractItemView* gridShown(const TStep& s, QWidget* w);
  // insert-row, set-cell and post-row.
  void typeInGrid(const TStep& s, QWidget* w);
  QString describe(const QWidget* w) const;

  QTextStream& out_;
  WindowFunction icms_;
  WindowFunction pisCofins_;
  WindowFunction contabil_;
  ServicesHook hook_;
  QList<TStep> steps_;
  qsizetype pos_ = 0;
  int line_ = 0;
  bool aborted_ = false;
  int errors_ = 0;
  int messages_ = 0;
  QString lastMessage_;
  QList<int> answers_;
  QStringList files_;
  QPointer<QWidget> current_;
};

}  // namespace korva::host
