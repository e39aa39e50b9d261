#pragma once
// The generic part of the SPED writer scenarios: a folder with its data (scenario.txt, one record
// per line) and its expected file per layout (expected/<layout>.txt). Each writer's test names its
// record kinds (a field table each, see Campos) and what a record builds; this reads the lines,
// hands each record to its kind and compares or rewrites the expected files.
//
//   ScenarioReader r;
//   r.Kind("empresa", [&](const Record& rec) { auto v = Fill(rec, camposEmpresa()); s.Steps.push_back(...); });
//   r.ChildKind("item", "nota");          // indented records that belong to the record above
//   r.Read(folder);                        // raises std::runtime_error "<file>:<line>: <mistake>"
//
// scenario.txt: a record kind, then Field=value pairs; "..." quotes a value with blanks ("" is an
// empty text), the bare word null is a null value, '#' starts a comment, an indented line whose first
// word holds '=' continues the record above.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TDatabase;

namespace korva::test::scenario {

// A value as written: quoted or bare text; the bare word null is a null value.
struct Value {
  QString Text;
  bool Null = false;
};

struct FieldRead {
  QString Name;
  Value V;
  int Line = 0;
};

struct Record {
  int Line = 0;
  QString Kind;
  QList<FieldRead> Fields;
  QList<Record> Children;  // indented records of a child kind
};

// A mistake of the scenario file, at a line (0: the record's).
struct Mistake {
  int Line = 0;
  QString Text;
};
[[noreturn]] void Fail(const QString& text, int line = 0);

// Conversions of a value into a builder's member; a mistake names what was expected.
void Convert(const Value& v, QString& out);
void Convert(const Value& v, int& out);
void Convert(const Value& v, double& out);
void Convert(const Value& v, std::optional<double>& out);
void Convert(const Value& v, bool& out);  // sim/nao/não/1/0
void Convert(const Value& v, QDateTime& out);  // yyyy-mm-ddThh:mm:ss; null: invalid
void Convert(const Value& v, QDate& out);      // yyyy-mm-dd; null: invalid

// One field of a builder's struct, by name.
template <class T>
struct Field {
  QString Name;
  std::function<void(T&, const Value&)> Put;
};

template <class T, class M>
Field<T> MakeField(const char* name, M T::*member) {
  return {QString::fromLatin1(name), [member](T& t, const Value& v) { Convert(v, t.*member); }};
}

#define SCENARIO_FIELD(T, f) ::korva::test::scenario::MakeField(#f, &T::f)

// `t` with the record's fields put in (names ignore case); an unknown field, a field given twice or a
// value of the wrong type is a mistake at its line.
template <class T>
T Fill(const Record& r, const QList<Field<T>>& fields, T t = T{}) {
  QSet<QString> seen;
  for (const FieldRead& read : r.Fields) {
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const Field<T>& c) {
      return c.Name.compare(read.Name, Qt::CaseInsensitive) == 0;
    });
    if (it == fields.end()) {
      QStringList names;
      for (const Field<T>& c : fields) names << c.Name;
      Fail(QStringLiteral("%1 has no field %2 (fields: %3)").arg(r.Kind, read.Name, names.join(u' ')), read.Line);
    }
    if (seen.contains(it->Name)) Fail(QStringLiteral("field %1 given twice").arg(it->Name), read.Line);
    seen.insert(it->Name);
    try {
      it->Put(t, read.V);
    } catch (const Mistake& e) {
      Fail(QStringLiteral("%1: %2").arg(it->Name, e.Text), read.Line);
    }
  }
  return t;
}

// Reads scenario.txt by a registry of record kinds.
class ScenarioReader {
public:
  using Handler = std::function<void(const Record&)>;
  void Kind(const QString& kind, Handler handler);
  // Records of `kind` belong to the last record of `parent` above them (its Children).
  void ChildKind(const QString& kind, const QString& parent);
  // A run whose expected file is `name`, declared on `line`; a second run of the same name is a
  // mistake ("a second executa of <what> <name> ...").
  void Run(const QString& name, int line, const QString& what = QStringLiteral("layout"));
  // Reads <folder>/scenario.txt, handing each record to its kind in the file's order; raises
  // std::runtime_error "<file>:<line>: <mistake>", also when the file declares no run.
  void Read(const QString& folder);

private:
  QList<QPair<QString, Handler>> kinds_;
  QHash<QString, QString> parents_;
  QHash<QString, int> runs_;
};

// What every scenario has: its folder and the builders of its records, in the file's order.
struct ScenarioBase {
  QString Name;
  QString Folder;
  std::vector<std::function<void()>> Steps;

  void Load() const;  // on the test's database
  QStringList Expected() const;  // layouts with an expected file, by name
  QString ExpectedFile(const QString& layout) const;
};

// The scenario folders under `root`, by name.
QStringList ScenarioNames(const QString& root);
// KORVA_REWRITE_EXPECTED=1: the produced files replace the expected ones.
bool RewriteExpected();
// Where two files first differ, line by line.
QString FirstDifference(const QByteArray& expected, const QByteArray& produced);

// Inside a test: `produced` against the expected file (a difference fails the test naming its first
// differing line; the produced file is kept under the build's test-output/scenarios/<keep>.txt); when
// rewriting, written over the expected file unless the test has already failed.
void CompareOrRewrite(const QString& expected, const QByteArray& produced, const QString& keep);

// Inside a test: `text` written as scenario.txt of a fresh folder, `read` of that folder must raise
// std::runtime_error with `message` in its text.
void ExpectReadError(const std::function<void(const QString& folder)>& read, const QByteArray& text,
                     const char* message);

// A database of the case's own, cloned from the suite template: the fixture builders and the run's
// connection "Data_Base" work on it while it lives; dropped afterwards.
class CaseDatabase {
public:
  explicit CaseDatabase(const QString& name);
  ~CaseDatabase();
  bool Ready() const;

private:
  QString name_;
  QByteArray previous_;
  bool cloned_ = false;
  std::unique_ptr<TDatabase> db_;
};

// The database of one scenario family, built once for all its runs: a program whose runs only read
// the scenario's rows (each run rebuilding its own scratch keys) loads a scenario on a database of its
// own when its first case comes and keeps it for the next cases of the same scenario, which come one
// after the other; the database of the scenario before is dropped then, the last one by Release (a
// suite's TearDownTestSuite).
//
//   static sc::LoadedScenario carregado;
//   ASSERT_TRUE(carregado.Use(caso.Cenario, [&] { cenario.Load(); }));
class LoadedScenario {
public:
  // Ready for `scenario`: true when its database was built now without a failure or was built before.
  bool Use(const QString& scenario, const std::function<void()>& load);
  void Release();

private:
  QString scenario_;
  bool loaded_ = false;
  int count_ = 0;
  std::unique_ptr<CaseDatabase> base_;
};

} // namespace korva::test::scenario
