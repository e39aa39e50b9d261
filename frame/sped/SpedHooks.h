#pragma once
// Named hooks: the rare code of a layout that its table's data cannot say, kept as named functions in
// one registry per family (SpedHooks<Context>) and called by the run through a context that shows
// only what a hook may use: the current row, the run's values and numbers, the rows and line counts
// of the registers, the named queries of the layout, the scratch keys, batches of rows for a work
// table and the file's composed lines.
// A family's context may add services of its own (a class derived from SpedContext).
//
//   SpedHooks<SpedContext> ganchos;
//   ganchos.Step("Configuração do Exercício", [](SpedContext& c) { if (!c.HasRows("0100")) ... }, {"Q_Registro0100"});
//   ganchos.Test("UF diferente", [](SpedContext& c) { return c.Row("uf") != c.Value("uf_0000"); });
//   SpedContext contexto(run);
//   run.SetHooks(ganchos.Caller(contexto));
//
// A step hook serves an action step and a register's BeforeOpen, Compose and AfterRow slots; a test
// hook a named gate and the WhenEmpty slot (true: open again); a value hook a binding.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "frame/ClausulaIn.h"
#include "frame/sped/SpedLayout.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Variant.h"

class TDataSet;
class TQuery;

namespace korva::sped {

class SpedRun;

class SpedContext {
public:
  explicit SpedContext(SpedRun& run) : run_(run) {}
  SpedContext(const SpedContext&) = delete;
  SpedContext& operator=(const SpedContext&) = delete;
  virtual ~SpedContext() = default;

  // The current row: the parent's for a child's gate and bindings, the register's own for feeds,
  // Compose and AfterRow. Null when none.
  Variant Row(const QString& field) const;
  // Run values (inputs, by name in any letter case); Value raises for a name never set.
  Variant Value(const QString& name) const;
  bool HasValue(const QString& name) const;
  void SetValue(const QString& name, const Variant& value);
  // Numbers kept while the run goes, 0 until set.
  double Number(const QString& name) const;
  void SetNumber(const QString& name, double value);
  void AddNumber(const QString& name, double value);
  // The registers: a field of a register's current row, whether it has a row (both open it when
  // needed), its line count so far.
  Variant Field(const QString& code, const QString& field);
  bool HasRows(const QString& code);
  qint64 Counter(const QString& code) const;
  // The named queries of the layout (through its folder chain).
  TQuery& Query(const QString& name, bool streaming = true);
  TQuery& OpenQuery(const QString& name, const std::vector<Binding>& bindings = {});
  void Exec(const QString& name, const std::vector<Binding>& bindings = {});
  void ExecAhead(const QString& name, const std::vector<Binding>& bindings = {});
  // The register's query a BeforeOpen or WhenEmpty hook is called for, its parameters bound.
  TQuery& Opening();
  // The register a BeforeOpen, WhenEmpty, Compose or AfterRow hook is called for (its code, counter
  // name ...), so that one hook serves many registers.
  const Register& InHand() const;
  // The scratch keys of CLAUSULA_IN: a row (CHAVE, CARACTER, NUMERO), a value, a key's rows deleted.
  void Scratch(int key, const QString& caracter, double numero);
  void ScratchValue(int key, const Variant& value);
  void ClearScratch(int key);
  // A composed line of the file (without its line end), counted for `code`.
  void WriteLine(const QString& text, const QString& code);
  // A row of a query the hook reads as the line of the layout's register `code` (its fields and
  // line form), and a line of untrimmed field texts, both counted for `code` (SpedRun).
  void WriteRow(TDataSet& row, const QString& code);
  void WriteFields(const QStringList& fields, const QString& code);
  const QString& LayoutCode() const;
  // Rows gathered column by column for one statement (a work table filled in batches), by name: made
  // with `columns` columns at its first use, kept while the context lives.
  TColunasEmLote& Batch(const QString& name, int columns);

private:
  SpedRun& run_;
  std::map<QString, std::unique_ptr<TColunasEmLote>> batches_;
};

enum class HookKind { Step, Test, Value };
// "passo", "condição", "valor".
QString HookKindName(HookKind kind);

// A named hook of a family: its kind and the queries it runs (for the lints).
struct HookInfo {
  QString Name;
  HookKind Kind = HookKind::Step;
  QStringList Queries;
};

// What the run calls a family's hooks through.
class SpedHookCaller {
public:
  virtual ~SpedHookCaller() = default;
  virtual bool Has(HookKind kind, const QString& name) const = 0;
  virtual void Step(const QString& name) = 0;
  virtual bool Test(const QString& name) = 0;
  virtual Variant Value(const QString& name) = 0;
};

[[noreturn]] void HookMissing(HookKind kind, const QString& name);

template <class Ctx>
class SpedHooks {
public:
  using StepFn = std::function<void(Ctx&)>;
  using TestFn = std::function<bool(Ctx&)>;
  using ValueFn = std::function<Variant(Ctx&)>;

  SpedHooks& Step(const QString& name, StepFn fn, QStringList queries = {}) {
    add(name, HookKind::Step, std::move(queries));
    steps_.insert(name, std::move(fn));
    return *this;
  }
  SpedHooks& Test(const QString& name, TestFn fn, QStringList queries = {}) {
    add(name, HookKind::Test, std::move(queries));
    tests_.insert(name, std::move(fn));
    return *this;
  }
  SpedHooks& Value(const QString& name, ValueFn fn, QStringList queries = {}) {
    add(name, HookKind::Value, std::move(queries));
    values_.insert(name, std::move(fn));
    return *this;
  }

  // Every hook, in the order registered.
  const std::vector<HookInfo>& Catalog() const { return catalog_; }

  // The caller of these hooks over `context` (which outlives it).
  std::unique_ptr<SpedHookCaller> Caller(Ctx& context) const { return std::make_unique<Caller_>(*this, context); }

private:
  class Caller_ : public SpedHookCaller {
  public:
    Caller_(const SpedHooks& hooks, Ctx& context) : hooks_(hooks), context_(context) {}
    bool Has(HookKind kind, const QString& name) const override {
      switch (kind) {
      case HookKind::Step:
        return hooks_.steps_.contains(name);
      case HookKind::Test:
        return hooks_.tests_.contains(name);
      case HookKind::Value:
        return hooks_.values_.contains(name);
      }
      return false;
    }
    void Step(const QString& name) override { find(hooks_.steps_, HookKind::Step, name)(context_); }
    bool Test(const QString& name) override { return find(hooks_.tests_, HookKind::Test, name)(context_); }
    Variant Value(const QString& name) override { return find(hooks_.values_, HookKind::Value, name)(context_); }

  private:
    template <class F>
    static const F& find(const QHash<QString, F>& table, HookKind kind, const QString& name) {
      const auto it = table.constFind(name);
      if (it == table.constEnd()) HookMissing(kind, name);
      return *it;
    }
    const SpedHooks& hooks_;
    Ctx& context_;
  };

  void add(const QString& name, HookKind kind, QStringList queries) {
    for (const HookInfo& h : catalog_)
      if (h.Name == name) throw Exception(QStringLiteral("Gancho %1 registrado duas vezes.").arg(name));
    catalog_.push_back({name, kind, std::move(queries)});
  }

  std::vector<HookInfo> catalog_;
  QHash<QString, StepFn> steps_;
  QHash<QString, TestFn> tests_;
  QHash<QString, ValueFn> values_;
};

// The named hooks a layout calls, by kind: its steps' and registers' slots, named gates and bindings.
std::vector<HookInfo> HooksUsed(const SpedLayout& layout);

} // namespace korva::sped
