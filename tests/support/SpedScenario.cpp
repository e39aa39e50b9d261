#include "support/SpedScenario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "support/TestEnv.h"

namespace korva::test::scenario {

void Fail(const QString& text, int line) { throw Mistake{line, text}; }

// ---- Values ------------------------------------------------------------------------------------------

void Convert(const Value& v, QString& out) { out = v.Null ? QString() : v.Text; }

void Convert(const Value& v, int& out) {
  bool ok = false;
  const int n = v.Text.toInt(&ok);
  if (v.Null || !ok) Fail(QStringLiteral("\"%1\" is not a whole number").arg(v.Text));
  out = n;
}

void Convert(const Value& v, double& out) {
  bool ok = false;
  const double n = v.Text.toDouble(&ok);
  if (v.Null || !ok) Fail(QStringLiteral("\"%1\" is not a number (decimal point)").arg(v.Text));
  out = n;
}

void Convert(const Value& v, std::optional<double>& out) {
  if (v.Null) {
    out.reset();
    return;
  }
  double n = 0;
  Convert(v, n);
  out = n;
}

void Convert(const Value& v, bool& out) {
  static const QHash<QString, bool> kWords{{QStringLiteral("sim"), true},  {QStringLiteral("nao"), false},
                                           {QStringLiteral("não"), false}, {QStringLiteral("1"), true},
                                           {QStringLiteral("0"), false}};
  const QString p = v.Text.toLower();
  if (v.Null || !kWords.contains(p)) Fail(QStringLiteral("\"%1\" is not sim or nao").arg(v.Text));
  out = kWords[p];
}

void Convert(const Value& v, QDateTime& out) {
  if (v.Null) {
    out = QDateTime();
    return;
  }
  out = QDateTime::fromString(v.Text, Qt::ISODate);
  if (!out.isValid()) Fail(QStringLiteral("\"%1\" is not a moment (yyyy-mm-ddThh:mm:ss)").arg(v.Text));
}

void Convert(const Value& v, QDate& out) {
  if (v.Null) {
    out = QDate();
    return;
  }
  out = QDate::fromString(v.Text, Qt::ISODate);
  if (!out.isValid()) Fail(QStringLiteral("\"%1\" is not a date (yyyy-mm-dd)").arg(v.Text));
}

// ---- Lines -----------------------------------------------------------------------------------------------

namespace {

// "kind Field=value Field="value with blanks" ...", up to a '#' outside quotes; a continuation line
// holds fields only.
Record readLine(const QString& line, int number, bool continuation) {
  Record r;
  r.Line = number;
  qsizetype i = 0;
  const qsizetype n = line.size();
  auto blanks = [&] {
    while (i < n && line[i].isSpace()) ++i;
  };
  blanks();
  if (!continuation)
    while (i < n && !line[i].isSpace() && line[i] != u'#') r.Kind += line[i++];
  while (true) {
    blanks();
    if (i >= n || line[i] == u'#') break;
    QString name;
    while (i < n && line[i] != u'=' && !line[i].isSpace()) name += line[i++];
    if (i >= n || line[i] != u'=' || name.isEmpty()) Fail(QStringLiteral("expected Field=value at \"%1\"").arg(name));
    ++i;
    Value v;
    if (i < n && line[i] == u'"') {
      const qsizetype end = line.indexOf(u'"', i + 1);
      if (end < 0) Fail(QStringLiteral("%1: unclosed quote").arg(name));
      v.Text = line.mid(i + 1, end - i - 1);
      if (v.Text.isNull()) v.Text = QStringLiteral("");
      i = end + 1;
      if (i < n && !line[i].isSpace() && line[i] != u'#') Fail(QStringLiteral("%1: text after the quote").arg(name));
    } else {
      while (i < n && !line[i].isSpace() && line[i] != u'#') v.Text += line[i++];
      if (v.Text.isEmpty()) Fail(QStringLiteral("%1 has no value (\"\" is an empty text)").arg(name));
      v.Null = v.Text == u"null";
    }
    r.Fields.append({name, v, number});
  }
  return r;
}

QString scenarioFile(const QString& folder) { return folder + QStringLiteral("/scenario.txt"); }

} // namespace

void ScenarioReader::Kind(const QString& kind, Handler handler) { kinds_.append({kind, std::move(handler)}); }

void ScenarioReader::ChildKind(const QString& kind, const QString& parent) { parents_.insert(kind, parent); }

void ScenarioReader::Run(const QString& name, int line, const QString& what) {
  if (runs_.contains(name))
    Fail(QStringLiteral("a second executa of %1 %2 (the first on line %3)").arg(what, name).arg(runs_[name]));
  runs_.insert(name, line);
}

void ScenarioReader::Read(const QString& folder) {
  const QString path = scenarioFile(folder);
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(QStringLiteral("%1: cannot be read").arg(path).toStdString());
  runs_.clear();
  int line = 0;
  try {
    // The records, each child with its parent.
    QList<Record> records;
    for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n')) {
      ++line;
      const QString word = l.trimmed().section(u' ', 0, 0);
      if (!l.isEmpty() && l[0].isSpace() && word.contains(u'=')) {
        if (records.isEmpty()) Fail(QStringLiteral("a continuation line without a record above"));
        Record& above = records.last().Children.isEmpty() ? records.last() : records.last().Children.last();
        above.Fields.append(readLine(l, line, true).Fields);
        continue;
      }
      Record r = readLine(l, line, false);
      if (r.Kind.isEmpty()) continue;
      if (parents_.contains(r.Kind)) {
        const QString& parent = parents_[r.Kind];
        if (records.isEmpty() || records.last().Kind != parent)
          Fail(QStringLiteral("%1 outside a %2").arg(r.Kind, parent));
        records.last().Children.append(r);
      } else {
        records.append(r);
      }
    }
    // Each to its kind.
    for (const Record& r : records) {
      line = r.Line;
      const auto it = std::find_if(kinds_.begin(), kinds_.end(), [&](const auto& k) { return k.first == r.Kind; });
      if (it == kinds_.end()) {
        QStringList names;
        for (const auto& k : kinds_) names << k.first;
        for (auto c = parents_.cbegin(); c != parents_.cend(); ++c) names << c.key();
        Fail(QStringLiteral("unknown record %1 (records: %2)").arg(r.Kind, names.join(u' ')));
      }
      it->second(r);
    }
  } catch (const Mistake& e) {
    throw std::runtime_error(
        QStringLiteral("%1:%2: %3").arg(path).arg(e.Line > 0 ? e.Line : line).arg(e.Text).toStdString());
  }
  if (runs_.isEmpty()) throw std::runtime_error(QStringLiteral("%1: no executa record").arg(path).toStdString());
}

// ---- Scenarios -------------------------------------------------------------------------------------------

void ScenarioBase::Load() const {
  for (const auto& s : Steps) s();
}

QStringList ScenarioBase::Expected() const {
  QStringList out;
  const QDir dir(Folder + QStringLiteral("/expected"));
  for (const QString& f : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) out << f.chopped(4);
  return out;
}

QString ScenarioBase::ExpectedFile(const QString& layout) const {
  return Folder + QStringLiteral("/expected/") + layout + QStringLiteral(".txt");
}

QStringList ScenarioNames(const QString& root) {
  return QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

bool RewriteExpected() { return qEnvironmentVariable("KORVA_REWRITE_EXPECTED") == u"1"; }

QString FirstDifference(const QByteArray& expected, const QByteArray& produced) {
  const QList<QByteArray> e = expected.split('\n'), p = produced.split('\n');
  for (qsizetype i = 0; i < std::max(e.size(), p.size()); ++i) {
    const QByteArray a = e.value(i), b = p.value(i);
    if (a != b)
      return QStringLiteral("line %1\n  expected: %2\n  produced: %3")
          .arg(i + 1)
          .arg(QString::fromLatin1(a.trimmed()), QString::fromLatin1(b.trimmed()));
  }
  return QStringLiteral("no line differs");
}

void CompareOrRewrite(const QString& expected, const QByteArray& produced, const QString& keep) {
  if (RewriteExpected()) {
    // A file that fails its checks is never taken as the expected one.
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << expected.toStdString() << " left as it was";
      return;
    }
    if (!QDir().mkpath(QFileInfo(expected).path())) {
      ADD_FAILURE() << "cannot create the folder of " << expected.toStdString();
      return;
    }
    QFile f(expected);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      ADD_FAILURE() << expected.toStdString() << " cannot be written";
      return;
    }
    f.write(produced);
    std::printf("rewrote %s\n", qPrintable(expected));
    return;
  }
  QFile f(expected);
  const QByteArray read = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  if (read.isEmpty()) {
    ADD_FAILURE() << "no expected file " << expected.toStdString();
    return;
  }
  if (produced != read) {
    const QString kept = outputDir() + QStringLiteral("/scenarios/%1.txt").arg(keep);
    QDir().mkpath(QFileInfo(kept).path());
    QFile k(kept);
    if (k.open(QIODevice::WriteOnly | QIODevice::Truncate)) k.write(produced);
    ADD_FAILURE() << "the file differs from " << expected.toStdString() << " at "
                  << FirstDifference(read, produced).toStdString() << "\nproduced file kept in " << kept.toStdString();
  }
}

// ---- A database per case ---------------------------------------------------------------------------------

CaseDatabase::CaseDatabase(const QString& name) : name_(name), previous_(qgetenv("KORVA_TEST_DB")) {
  if (!pgScript({QStringLiteral("clone"), name_})) return;
  cloned_ = true;
  qputenv("KORVA_TEST_DB", name_.toUtf8());
  db_ = std::make_unique<TDatabase>();
  db_->DatabaseName = QStringLiteral("Data_Base");
  db_->LoginPrompt = false;
  db_->Params = QStringList{QStringLiteral("SERVER NAME=") + serverName(), QStringLiteral("USER NAME=") + superUser()};
  try {
    db_->Open();
  } catch (const Exception& e) {
    ADD_FAILURE() << e.Message().toStdString();
  }
}

CaseDatabase::~CaseDatabase() {
  db_.reset();
  qputenv("KORVA_TEST_DB", previous_);
  if (cloned_ && qEnvironmentVariableIsEmpty("KORVA_KEEP_TEST_DB")) {
    pgScript({QStringLiteral("drop"), name_}, true);
  }
}

bool CaseDatabase::Ready() const { return db_ && db_->Connected(); }

bool LoadedScenario::Use(const QString& scenario, const std::function<void()>& load) {
  if (base_ && scenario == scenario_) return loaded_;
  Release();
  scenario_ = scenario;
  base_ = std::make_unique<CaseDatabase>(dbName() + QStringLiteral("_s%1").arg(++count_));
  if (!base_->Ready()) return false;
  load();
  loaded_ = !::testing::Test::HasFailure();
  return loaded_;
}

void LoadedScenario::Release() {
  base_.reset();
  scenario_.clear();
  loaded_ = false;
}

void ExpectReadError(const std::function<void(const QString& folder)>& read, const QByteArray& text,
                     const char* message) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile f(folder.filePath(QStringLiteral("scenario.txt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
  f.close();
  try {
    read(folder.path());
    ADD_FAILURE() << "read without error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
  }
}

} // namespace korva::test::scenario
