#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"

namespace korva::efd {

namespace {

EfdBinding binding(const QString& param, EfdBinding::Source kind, EfdAs as) {
  EfdBinding b;
  b.Param = param;
  b.Kind = kind;
  b.As = as;
  return b;
}

EfdFeed feed(int key, const QString& field, EfdFeed::Column kind, EfdFeed::When when) {
  EfdFeed f;
  f.Key = key;
  f.Field = field;
  f.Kind = kind;
  f.Condition = when;
  return f;
}

EfdStep step(EfdStep::Kind type, EfdRegister r) {
  EfdStep s;
  s.Type = type;
  s.Register = std::move(r);
  return s;
}

}  // namespace

EfdBinding BindRun(const QString& param, const QString& name, EfdAs as) {
  EfdBinding b = binding(param, EfdBinding::Source::Run, as);
  b.Name = name.isEmpty() ? param : name;
  return b;
}

EfdBinding BindParent(const QString& param, const QString& field, EfdAs as) {
  EfdBinding b = binding(param, EfdBinding::Source::Parent, as);
  b.Name = field;
  return b;
}

EfdBinding BindRegister(const QString& param, const QString& code, const QString& field, EfdAs as) {
  EfdBinding b = binding(param, EfdBinding::Source::Register, as);
  b.Register = code;
  b.Name = field;
  return b;
}

EfdBinding BindConstant(const QString& param, const Variant& value) {
  EfdBinding b;
  b.Param = param;
  b.Kind = EfdBinding::Source::Constant;
  b.Constant = value;
  return b;
}

EfdBinding BindFunction(const QString& param, std::function<Variant(EfdRun&)> fn, EfdAs as) {
  EfdBinding b = binding(param, EfdBinding::Source::Function, as);
  b.Function = std::move(fn);
  return b;
}

EfdFeed FeedNumero(int key, const QString& field, EfdFeed::When when) {
  return feed(key, field, EfdFeed::Column::Numero, when);
}

EfdFeed FeedCaracter(int key, const QString& field, EfdFeed::When when) {
  return feed(key, field, EfdFeed::Column::Caracter, when);
}

EfdFeed FeedBoth(int key, const QString& textField, const QString& numberField, EfdFeed::When when) {
  EfdFeed f = feed(key, textField, EfdFeed::Column::Both, when);
  f.NumberField = numberField;
  return f;
}

EfdStep Family(EfdRegister r) { return step(EfdStep::Kind::Family, std::move(r)); }

EfdStep Opener(EfdRegister r) { return step(EfdStep::Kind::Opener, std::move(r)); }

EfdStep PrePass(EfdRegister r) { return step(EfdStep::Kind::PrePass, std::move(r)); }

EfdStep Closer(const QString& code) {
  EfdStep s;
  s.Type = EfdStep::Kind::Closer;
  s.Code = code;
  return s;
}

EfdStep ClearKeys(std::vector<int> keys) {
  EfdStep s;
  s.Type = EfdStep::Kind::ClearKeys;
  s.Keys = std::move(keys);
  return s;
}

EfdStep Action(const QString& name, std::function<void(EfdRun&)> fn) {
  EfdStep s;
  s.Type = EfdStep::Kind::Action;
  s.Name = name;
  s.Action = std::move(fn);
  return s;
}

EfdStep Block9() {
  EfdStep s;
  s.Type = EfdStep::Kind::Block9;
  return s;
}

namespace {

void collect(const EfdRegister& r, std::vector<const EfdRegister*>& out) {
  out.push_back(&r);
  for (const EfdRegister& c : r.Children) collect(c, out);
}

void collectSteps(const std::vector<EfdStep>& steps, std::vector<const EfdRegister*>& out) {
  for (const EfdStep& s : steps)
    if (s.Type == EfdStep::Kind::Family || s.Type == EfdStep::Kind::Opener ||
        s.Type == EfdStep::Kind::PrePass)
      collect(s.Register, out);
}

} // namespace

std::vector<const EfdRegister*> EfdLayout::Registers() const {
  std::vector<const EfdRegister*> out;
  collectSteps(Start, out);
  for (const EfdBlock& b : Blocks) collectSteps(b.Steps, out);
  return out;
}

const EfdRegister* EfdLayout::FindRegister(const QString& code) const {
  for (const EfdRegister* r : Registers())
    if (r->Code.compare(code, Qt::CaseInsensitive) == 0) return r;
  return nullptr;
}

} // namespace korva::efd
