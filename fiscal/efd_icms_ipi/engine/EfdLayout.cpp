#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"

namespace korva::efd {

EfdBinding BindRun(const QString& param, const QString& name, EfdAs as) {
  EfdBinding b;
  b.Param = param;
  b.Kind = EfdBinding::Source::Run;
  b.Name = name.isEmpty() ? param : name;
  b.As = as;
  return b;
}

EfdBinding BindParent(const QString& param, const QString& field, EfdAs as) {
  EfdBinding b;
  b.Param = param;
  b.Kind = EfdBinding::Source::Parent;
  b.Name = field;
  b.As = as;
  return b;
}

EfdBinding BindRegister(const QString& param, const QString& code, const QString& field, EfdAs as) {
  EfdBinding b;
  b.Param = param;
  b.Kind = EfdBinding::Source::Register;
  b.Register = code;
  b.Name = field;
  b.As = as;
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
  EfdBinding b;
  b.Param = param;
  b.Kind = EfdBinding::Source::Function;
  b.Function = std::move(fn);
  b.As = as;
  return b;
}

EfdFeed FeedNumero(int key, const QString& field, EfdFeed::When when) {
  EfdFeed f;
  f.Key = key;
  f.Field = field;
  f.Kind = EfdFeed::Column::Numero;
  f.Condition = when;
  return f;
}

EfdFeed FeedCaracter(int key, const QString& field, EfdFeed::When when) {
  EfdFeed f;
  f.Key = key;
  f.Field = field;
  f.Kind = EfdFeed::Column::Caracter;
  f.Condition = when;
  return f;
}

EfdFeed FeedBoth(int key, const QString& textField, const QString& numberField, EfdFeed::When when) {
  EfdFeed f;
  f.Key = key;
  f.Field = textField;
  f.NumberField = numberField;
  f.Kind = EfdFeed::Column::Both;
  f.Condition = when;
  return f;
}

EfdStep Family(EfdRegister r) {
  EfdStep s;
  s.Type = EfdStep::Kind::Family;
  s.Register = std::move(r);
  return s;
}

EfdStep Opener(EfdRegister r) {
  EfdStep s;
  s.Type = EfdStep::Kind::Opener;
  s.Register = std::move(r);
  return s;
}

EfdStep PrePass(EfdRegister r) {
  EfdStep s;
  s.Type = EfdStep::Kind::PrePass;
  s.Register = std::move(r);
  return s;
}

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
