#include "frame/sped/SpedHooks.h"

#include "frame/sped/SpedRun.h"

namespace korva::sped {

Variant SpedContext::Row(const QString& field) const { return run_.Row(field); }
Variant SpedContext::Value(const QString& name) const { return run_.Value(name); }
bool SpedContext::HasValue(const QString& name) const { return run_.HasValue(name); }
void SpedContext::SetValue(const QString& name, const Variant& value) { run_.SetValue(name, value); }
double SpedContext::Number(const QString& name) const { return run_.Number(name); }
void SpedContext::SetNumber(const QString& name, double value) { run_.SetNumber(name, value); }
void SpedContext::AddNumber(const QString& name, double value) { run_.AddNumber(name, value); }
Variant SpedContext::Field(const QString& code, const QString& field) { return run_.Field(code, field); }
bool SpedContext::HasRows(const QString& code) { return run_.HasRows(code); }
qint64 SpedContext::Counter(const QString& code) const { return run_.Counter(code); }
TQuery& SpedContext::Query(const QString& name, bool streaming) { return run_.Query(name, streaming); }

TQuery& SpedContext::OpenQuery(const QString& name, const std::vector<Binding>& bindings) {
  return run_.OpenQuery(name, bindings);
}

void SpedContext::Exec(const QString& name, const std::vector<Binding>& bindings) { run_.Exec(name, bindings); }

void SpedContext::ExecAhead(const QString& name, const std::vector<Binding>& bindings) {
  run_.ExecAhead(name, bindings);
}

TQuery& SpedContext::Opening() { return run_.Opening(); }
const Register& SpedContext::InHand() const { return run_.InHand(); }

void SpedContext::Scratch(int key, const QString& caracter, double numero) {
  run_.IncluirClausulaIN(key, caracter, numero);
}

void SpedContext::ScratchValue(int key, const Variant& value) { run_.InsereValorClausulaIn(key, value); }
void SpedContext::ClearScratch(int key) { run_.ApagaClausulaIn(key); }
void SpedContext::WriteLine(const QString& text, const QString& code) { run_.WriteLine(text, code); }
void SpedContext::WriteRow(TDataSet& row, const QString& code) { run_.WriteRow(row, code); }
void SpedContext::WriteFields(const QStringList& fields, const QString& code) { run_.WriteFields(fields, code); }
const QString& SpedContext::LayoutCode() const { return run_.Layout().Code; }

TColunasEmLote& SpedContext::Batch(const QString& name, int columns) {
  std::unique_ptr<TColunasEmLote>& b = batches_[name];
  if (!b) b = std::make_unique<TColunasEmLote>(columns);
  return *b;
}

QString HookKindName(HookKind kind) {
  static const char* const kNomes[] = {"passo", "condição", "valor"};
  return QString::fromUtf8(kNomes[int(kind)]);
}

void HookMissing(HookKind kind, const QString& name) {
  throw Exception(QStringLiteral("Gancho %1 (%2) não está entre os ganchos da família do leiaute.")
                      .arg(name, HookKindName(kind)));
}

std::vector<HookInfo> HooksUsed(const SpedLayout& layout) {
  std::vector<HookInfo> out;
  auto usa = [&](HookKind kind, const QStringList& names) {
    for (const QString& n : names) out.push_back({n, kind, {}});
  };
  auto registro = [&](const Register& r) {
    usa(HookKind::Step, r.Hooks.BeforeOpen);
    usa(HookKind::Test, r.Hooks.WhenEmpty);
    usa(HookKind::Step, r.Hooks.Compose);
    usa(HookKind::Step, r.Hooks.AfterRow);
    usa(HookKind::Test, r.When.Hooks());
    for (const Feed& f : r.Feeds) usa(HookKind::Test, f.Also.Hooks());
    for (const Binding& b : r.Bindings)
      if (b.Kind == Binding::Source::Function && !b.Function) usa(HookKind::Value, {b.Name});
  };
  auto passos = [&](const std::vector<SpedStep>& steps) {
    for (const SpedStep& s : steps) {
      usa(HookKind::Test, s.When.Hooks());
      if (s.IsRegister()) registro(s.Reg);
      else if (s.Type == SpedStep::Kind::Action && !s.Run) usa(HookKind::Step, s.Hooks);
    }
  };
  passos(layout.Start);
  for (const SpedBlock& b : layout.Blocks) {
    usa(HookKind::Test, b.Moves.If.Hooks());
    passos(b.Steps);
  }
  return out;
}

} // namespace korva::sped
