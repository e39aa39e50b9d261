#include "platform/host/ScriptRunner.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <exception>

#include "platform/vcl/Services.h"

namespace korva::host {

namespace {

struct TVerb {
  const char* name;
  int minArgs;
};
constexpr TVerb kVerbs[] = {
    {"open", 1},          {"expect-window", 1}, {"click", 1},       {"set", 1},
    {"key", 2},           {"answer", 1},        {"answer-file", 1}, {"cancel-file", 0},
    {"expect-message", 1}, {"list", 0},         {"print-text", 1},  {"print-clipboard", 0},
    {"close", 0},         {"print-summary", 0}, {"print-to", 1},
    {"insert-row", 1},    {"set-cell", 2},      {"post-row", 1},
};

// The role of a grid's header data that holds a column's field name (the window layer's grid).
constexpr int kFieldNameRole = Qt::UserRole + 1;

int buttonCount(int buttons) {
  int n = 0;
  for (unsigned bit = 1; bit <= mbYesToAll; bit <<= 1)
    if (unsigned(buttons) & bit) ++n;
  return n;
}

int singleAnswer(int buttons) {
  for (unsigned bit = 1; bit <= mbYesToAll; bit <<= 1)
    if (unsigned(buttons) & bit) return ResultOfButton(bit);
  return mrOk;
}

int cautiousAnswer(int buttons) {
  if (buttons & mbCancel) return mrCancel;
  if (buttons & mbNo) return mrNo;
  if (buttons & mbAbort) return mrAbort;
  return mrOk;
}

bool offers(int buttons, int result) {
  for (unsigned bit = 1; bit <= mbYesToAll; bit <<= 1)
    if ((unsigned(buttons) & bit) && ResultOfButton(bit) == result) return true;
  return false;
}

// The texts the module shows, as information, when a run failed.
const char* const kTextosDeFalha[] = {
    "Erro no  Processo !",                 // DIME
    "Erro ao tentar gerar o arquivo!",     // EFD, PGVAT
    "Erro na geração do arquivo!!!",       // GIA, Sintegra, DMA
    "Ocorreu um erro",                     // ECD
    "Erro ao Substituir totalizadores",    // ECD, the line totals
    "Falha na geração",                    // DIEF
};

// A message that reports a failure rather than asks: an error or a warning, or a failure text shown
// as information, with one button to close it.
bool reportsFailure(const QVariantMap& m) {
  if (buttonCount(m.value("buttons").toInt()) > 1) return false;
  const int type = m.value("type").toInt();
  if (type == mtError || type == mtWarning) return true;
  const QString text = m.value("text").toString();
  for (const char* t : kTextosDeFalha)
    if (text.startsWith(QString::fromUtf8(t))) return true;
  return false;
}

// Steps that neither act on a window nor check one: between an action and the expect-message that
// names what it showed.
bool passive(const QString& verb) {
  static const QStringList kPassivos{"answer",          "answer-file", "cancel-file", "print-text",
                                     "print-clipboard", "print-summary", "list",      "print-to"};
  return kPassivos.contains(verb);
}

// The first `#` that starts a comment: at the start of the line or after a blank.
qsizetype commentStart(const QString& l) {
  for (qsizetype i = l.indexOf(u'#'); i >= 0; i = l.indexOf(u'#', i + 1))
    if (i == 0 || l[i - 1] == u' ' || l[i - 1] == u'\t') return i;
  return -1;
}

// The text's lines, the empty ones left out, on one line.
QString oneLine(const QString& text) {
  QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
  for (QString& l : lines) l = l.trimmed();
  lines.removeAll(QString());
  return lines.join(u' ');
}

QString indent(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  t.replace(QStringLiteral("\n"), QStringLiteral("\n    "));
  return t;
}

}  // namespace

bool ParseScript(const QString& text, QList<TStep>& steps, QString& error) {
  steps.clear();
  const QStringList lines = text.split(u'\n');
  for (int i = 0; i < lines.size(); ++i) {
    QString l = lines[i];
    const qsizetype hash = commentStart(l);
    if (hash >= 0) l.truncate(hash);
    l = l.trimmed();
    if (l.isEmpty()) continue;
    TStep s;
    s.Line = i + 1;
    const qsizetype blank = l.indexOf(u' ');
    s.Verb = (blank < 0 ? l : l.left(blank)).toLower();
    s.Rest = blank < 0 ? QString() : l.mid(blank + 1).trimmed();
    s.Args = s.Rest.split(u' ', Qt::SkipEmptyParts);
    const TVerb* verb = nullptr;
    for (const TVerb& v : kVerbs)
      if (s.Verb == QLatin1String(v.name)) verb = &v;
    if (!verb) {
      error = QStringLiteral("linha %1: passo desconhecido: %2").arg(s.Line).arg(s.Verb);
      return false;
    }
    if (s.Args.size() < verb->minArgs) {
      error = QStringLiteral("linha %1: o passo %2 pede %3 argumento(s)").arg(s.Line).arg(s.Verb).arg(verb->minArgs);
      return false;
    }
    if (s.Verb == QLatin1String("open")) {
      const bool window = s.Args[0] == QLatin1String("icms") || s.Args[0] == QLatin1String("piscofins") ||
                          s.Args[0] == QLatin1String("contabil");
      const bool mode = s.Args.size() < 2 || s.Args[1] == QLatin1String("modal") || s.Args[1] == QLatin1String("modeless");
      if (!window || !mode) {
        error = QStringLiteral("linha %1: use open icms|piscofins|contabil [modal|modeless]").arg(s.Line);
        return false;
      }
    }
    if (s.Verb == QLatin1String("answer") && ResultOfName(s.Args[0]) == mrNone) {
      error = QStringLiteral("linha %1: botão desconhecido: %2").arg(s.Line).arg(s.Args[0]);
      return false;
    }
    steps << s;
  }
  return true;
}

ScriptRunner::ScriptRunner(QTextStream& out, WindowFunction icms, WindowFunction pisCofins, WindowFunction contabil)
    : out_(out), icms_(std::move(icms)), pisCofins_(std::move(pisCofins)), contabil_(std::move(contabil)) {
  hook_.OnMessage = [this](const QVariantMap& m) { return onMessage(m); };
  hook_.OnFileDialog = [this](const QVariantMap& r) { return onFileDialog(r); };
  hook_.OnModal = [this](QWidget* w, const ModalRun& run) { return onModal(w, run); };
}

int ScriptRunner::Run(const QList<TStep>& steps) {
  steps_ = steps;
  pos_ = 0;
  runUntil([] { return false; });
  out_.flush();
  return errors_;
}

void ScriptRunner::runUntil(const std::function<bool()>& done) {
  while (!aborted_ && pos_ < steps_.size()) {
    if (done()) return;
    const TStep s = steps_[pos_++];
    line_ = s.Line;
    out_ << "> " << s.Verb << (s.Rest.isEmpty() ? QString() : u' ' + s.Rest) << '\n';
    out_.flush();
    execute(s);
  }
}

bool ScriptRunner::fail(const TStep& s, const QString& why) {
  out_ << "ERRO (linha " << s.Line << "): " << why << '\n';
  out_.flush();
  ++errors_;
  aborted_ = true;
  return false;
}

bool ScriptRunner::failHere(const QString& why) {
  TStep s;
  s.Line = line_;
  return fail(s, why);
}

QString ScriptRunner::describe(const QWidget* w) const {
  if (!w) return QStringLiteral("(nenhuma)");
  return ClassNameOf(w) + QStringLiteral(" (") + w->objectName() + QStringLiteral(") \"") + w->windowTitle() + u'"';
}

QWidget* ScriptRunner::currentWindow(const TStep& s) {
  if (!current_ || !current_->isVisible()) {
    fail(s, QStringLiteral("nenhuma janela atual (use expect-window)"));
    return nullptr;
  }
  return current_;
}

void ScriptRunner::execute(const TStep& s) {
  const QString& v = s.Verb;
  if (v == QLatin1String("open")) {
    const bool modal = s.Args.size() < 2 || s.Args[1] == QLatin1String("modal");
    try {
      const WindowFunction& janela = s.Args[0] == QLatin1String("icms")       ? icms_
                                     : s.Args[0] == QLatin1String("piscofins") ? pisCofins_
                                                                               : contabil_;
      if (!janela) throw std::runtime_error("o módulo não exporta a função da janela");
      janela(modal);
    } catch (const std::exception& e) {
      fail(s, QStringLiteral("a janela não abriu: ") + QString::fromUtf8(e.what()).replace(u'\n', u' '));
    } catch (...) {
      fail(s, QStringLiteral("a janela não abriu"));
    }
    return;
  }
  if (v == QLatin1String("expect-window")) {
    QWidget* w = FindWindow(s.Args[0]);
    if (!w) {
      QStringList shown;
      for (QWidget* x : VisibleWindows()) shown << ClassNameOf(x);
      fail(s, QStringLiteral("nenhuma janela %1 visível (visíveis: %2)")
                  .arg(s.Args[0], shown.isEmpty() ? QStringLiteral("nenhuma") : shown.join(QStringLiteral(", "))));
      return;
    }
    current_ = w;
    out_ << "janela atual: " << describe(w) << '\n';
    return;
  }
  if (v == QLatin1String("answer")) {
    answers_ << ResultOfName(s.Args[0]);
    return;
  }
  if (v == QLatin1String("answer-file")) {
    files_ << s.Rest;
    return;
  }
  if (v == QLatin1String("cancel-file")) {
    files_ << QString();
    return;
  }
  if (v == QLatin1String("expect-message")) {
    if (lastMessage_ != s.Rest)
      fail(s, QStringLiteral("a última mensagem foi \"%1\", não \"%2\"").arg(lastMessage_, s.Rest));
    return;
  }
  if (v == QLatin1String("print-to")) {
    // The module's printed reports go to this PDF file (the next jobs to "<name>-2.pdf" ...).
    qApp->setProperty("korvaImpressoraPdf", QFileInfo(s.Rest).absoluteFilePath());
    out_ << "impressão em: " << s.Rest << '\n';
    return;
  }
  if (v == QLatin1String("print-clipboard")) {
    out_ << "área de transferência:\n    " << indent(hook_.Clipboard) << '\n';
    return;
  }
  if (v == QLatin1String("print-summary")) {
    QStringList open;
    for (QWidget* w : VisibleWindows()) open << ClassNameOf(w);
    out_ << "resumo: " << pos_ << " passo(s), " << messages_ << " mensagem(ns), " << errors_
         << " erro(s); janelas abertas: " << (open.isEmpty() ? QStringLiteral("nenhuma") : open.join(QStringLiteral(", ")))
         << '\n';
    return;
  }

  QWidget* w = currentWindow(s);
  if (!w) return;
  if (v == QLatin1String("close")) {
    CloseWindow(w);
    return;
  }
  if (v == QLatin1String("list")) {
    printGrid(s);
    return;
  }
  if (v == QLatin1String("insert-row") || v == QLatin1String("set-cell") || v == QLatin1String("post-row")) {
    typeInGrid(s, w);
    return;
  }
  QObject* c = FindControl(w, s.Args[0]);
  if (!c) {
    fail(s, QStringLiteral("a janela %1 não tem o controle %2").arg(ClassNameOf(w), s.Args[0]));
    return;
  }
  QString why;
  if (v == QLatin1String("click")) {
    why = Click(c);
  } else if (v == QLatin1String("set")) {
    const QString text = s.Rest.mid(s.Args[0].size()).trimmed();
    why = SetText(c, text);
  } else if (v == QLatin1String("key")) {
    why = PressKey(c, s.Args[1]);
  } else if (v == QLatin1String("print-text")) {
    out_ << s.Args[0] << ":\n    " << indent(TextOf(c)) << '\n';
  }
  if (!why.isEmpty()) fail(s, why);
}

QAbstractItemView* ScriptRunner::gridShown(const TStep& s, QWidget* w) {
  auto* grid = qobject_cast<QAbstractItemView*>(FindControl(w, s.Args[0]));
  if (!grid || !grid->model()) {
    fail(s, QStringLiteral("a janela %1 não tem a grade %2").arg(ClassNameOf(w), s.Args[0]));
    return nullptr;
  }
  // The pages that hold the grid are brought to the front, the outer first, as their tabs are clicked.
  QList<QPair<QTabWidget*, QWidget*>> pages;
  for (QWidget* p = grid; p && p != w; p = p->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tabs && tabs->indexOf(p) >= 0) pages.prepend({tabs, p});
  }
  for (const auto& [tabs, page] : pages) {
    const int i = tabs->indexOf(page);
    if (tabs->currentIndex() == i) continue;
    if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i)) {
      fail(s, QStringLiteral("a página %1 da grade %2 não está disponível").arg(page->objectName(), s.Args[0]));
      return nullptr;
    }
    tabs->setCurrentIndex(i);
    out_ << "página atual: " << page->objectName() << " \"" << tabs->tabText(i) << "\"\n";
    if (aborted_) return nullptr;
  }
  if (!grid->isVisible() || !grid->isEnabled()) {
    fail(s, QStringLiteral("a grade %1 não está disponível").arg(s.Args[0]));
    return nullptr;
  }
  return grid;
}

void ScriptRunner::typeInGrid(const TStep& s, QWidget* w) {
  QAbstractItemView* grid = gridShown(s, w);
  if (!grid) return;
  QAbstractItemModel* m = grid->model();
  const QString name = s.Args[0];
  if (s.Verb == QLatin1String("insert-row")) {
    // The grid's own key for a new row.
    const int antes = m->rowCount();
    const QString why = PressKey(grid, QStringLiteral("Ins"));
    if (aborted_) return;
    if (!why.isEmpty() || m->rowCount() <= antes) {
      fail(s, QStringLiteral("a grade %1 não incluiu uma linha").arg(name));
      return;
    }
    out_ << "grade " << name << ": linha " << grid->currentIndex().row() + 1 << " incluída\n";
    return;
  }
  if (s.Verb == QLatin1String("post-row")) {
    QString why;
    if (!QMetaObject::invokeMethod(grid, "PostRow", Qt::DirectConnection, Q_RETURN_ARG(QString, why))) {
      fail(s, QStringLiteral("a grade %1 não grava linhas").arg(name));
      return;
    }
    if (aborted_) return;
    if (!why.isEmpty()) {
      fail(s, QStringLiteral("a linha da grade %1 não foi gravada: %2").arg(name, QString(why).replace(u'\n', u' ')));
      return;
    }
    out_ << "grade " << name << ": linha " << grid->currentIndex().row() + 1 << " gravada; " << m->rowCount()
         << " linha(s)\n";
    return;
  }
  // set-cell: the column of the field (the editable one when two show it), or of that title.
  const QString field = s.Args[1];
  const QString text = s.Rest.mid(s.Rest.indexOf(field, name.size()) + field.size()).trimmed();
  const int row = grid->currentIndex().row();
  if (row < 0) {
    fail(s, QStringLiteral("a grade %1 não tem linha atual (use insert-row)").arg(name));
    return;
  }
  int column = -1;
  for (int pass = 0; pass < 3 && column < 0; ++pass)
    for (int c = 0; c < m->columnCount() && column < 0; ++c) {
      const QString key = m->headerData(c, Qt::Horizontal, pass < 2 ? kFieldNameRole : Qt::DisplayRole).toString();
      if (key.compare(field, Qt::CaseInsensitive) != 0) continue;
      if (pass == 0 && !(m->flags(m->index(row, c)) & Qt::ItemIsEditable)) continue;
      column = c;
    }
  if (column < 0) {
    fail(s, QStringLiteral("a grade %1 não tem a coluna %2").arg(name, field));
    return;
  }
  const QModelIndex cell = m->index(row, column);
  if (!(m->flags(cell) & Qt::ItemIsEditable)) {
    fail(s, QStringLiteral("a coluna %1 da grade %2 não pode ser editada").arg(field, name));
    return;
  }
  grid->setCurrentIndex(cell);
  const bool ok = m->setData(cell, text, Qt::EditRole);
  if (aborted_) return;
  if (!ok) {
    fail(s, QStringLiteral("a grade %1 não aceitou \"%2\" na coluna %3").arg(name, text, field));
    return;
  }
  out_ << "célula " << field << " da linha " << row + 1 << ": " << m->data(cell, Qt::DisplayRole).toString() << '\n';
}

void ScriptRunner::printGrid(const TStep& s) {
  QObject* grid = s.Args.isEmpty() ? FirstGrid(current_) : FindControl(current_, s.Args[0]);
  TGridContents g;
  if (!grid || !GridOf(grid, g)) {
    fail(s, QStringLiteral("a janela %1 não tem a grade %2").arg(ClassNameOf(current_), s.Args.value(0)));
    return;
  }
  out_ << "grade " << grid->objectName() << ": " << g.Rows.size() << " linha(s)\n";
  out_ << "    " << g.Titles.join(QStringLiteral(" | ")) << '\n';
  for (const QStringList& r : g.Rows) out_ << "    " << r.join(QStringLiteral(" | ")) << '\n';
}

int ScriptRunner::onMessage(const QVariantMap& m) {
  const int buttons = m.value("buttons").toInt();
  const QString text = m.value("text").toString();
  int answer = mrOk;
  QString problem;
  if (buttonCount(buttons) <= 1) {
    answer = singleAnswer(buttons);
  } else if (!answers_.isEmpty()) {
    answer = answers_.takeFirst();
    if (!offers(buttons, answer)) problem = QStringLiteral("a resposta %1 não é um botão da pergunta").arg(NameOfResult(answer));
  } else {
    answer = cautiousAnswer(buttons);
    problem = QStringLiteral("pergunta sem resposta no roteiro");
  }
  ++messages_;
  lastMessage_ = text;
  out_ << "mensagem (" << MessageTypeName(m.value("type").toInt()) << ")";
  const QString title = m.value("title").toString();
  if (!title.isEmpty()) out_ << " [" << title << "]";
  out_ << ": " << indent(text) << "\n    botões: " << ButtonNames(buttons).join(QStringLiteral(", "))
       << "; resposta: " << NameOfResult(answer) << '\n';
  out_.flush();
  if (!problem.isEmpty()) failHere(problem);
  // A failure any window reports ends the run as an error of the step that showed it, unless the
  // script expects that very message next.
  else if (reportsFailure(m) && !expected(text))
    failHere(QStringLiteral("falha mostrada em mensagem: ") + oneLine(text));
  return answer;
}

bool ScriptRunner::expected(const QString& text) const {
  for (qsizetype i = pos_; i < steps_.size(); ++i) {
    if (steps_[i].Verb == QLatin1String("expect-message")) return steps_[i].Rest == text;
    if (!passive(steps_[i].Verb)) return false;
  }
  return false;
}

QVariantMap ScriptRunner::onFileDialog(const QVariantMap& r) {
  out_ << "diálogo de arquivo: " << r.value("title").toString() << " (proposto: " << r.value("fileName").toString()
       << ")\n";
  if (files_.isEmpty()) {
    failHere(QStringLiteral("diálogo de arquivo sem resposta no roteiro"));
    return {{"accepted", false}};
  }
  const QString path = files_.takeFirst();
  out_ << "    resposta: " << (path.isEmpty() ? QStringLiteral("cancelado") : path) << '\n';
  if (path.isEmpty()) return {{"accepted", false}};
  return {{"accepted", true}, {"fileName", path}, {"filterIndex", r.value("filterIndex")}};
}

bool ScriptRunner::onModal(QWidget* w, const ModalRun& run) {
  out_ << "janela modal: " << describe(w) << '\n';
  out_.flush();
  // The error window: a failure that no window handled ends the run as an error.
  if (ClassNameOf(w) == QLatin1String("TF_Erro")) {
    const QObject* memo = FindControl(w, QStringLiteral("Memo1"));
    failHere(QStringLiteral("falha mostrada na janela de erro: ") +
             (memo ? TextOf(memo) : QString()).replace(u'\n', u' ').simplified());
  }
  QPointer<QWidget> previous = current_;
  QPointer<QWidget> self = w;
  const QString name = describe(w);
  // What the step that showed the window does after it closes is that step's.
  const int line = line_;
  current_ = w;
  runUntil([&run] { return run.Ended(); });
  if (!run.Ended()) {
    if (!aborted_) out_ << "fim do roteiro com a janela aberta: fechada\n";
    run.Close();
  }
  out_ << "janela fechada: " << name << '\n';
  out_.flush();
  current_ = previous;
  line_ = line;
  return true;
}

}  // namespace korva::host
