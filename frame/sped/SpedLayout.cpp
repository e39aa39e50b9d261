#include "frame/sped/SpedLayout.h"

#include <QSet>

#include "frame/sped/SpedRun.h"
#include "platform/core/Exceptions.h"

namespace korva::sped {

namespace {

Binding binding(const QString& param, Binding::Source kind, As as) {
  Binding b;
  b.Param = param;
  b.Kind = kind;
  b.Conversion = as;
  return b;
}

Feed feed(int key, const QString& field, Feed::Column kind, Feed::When when) {
  Feed f;
  f.Key = key;
  f.Field = field;
  f.Kind = kind;
  f.Condition = when;
  return f;
}

// A listed value matches: Null with Null; a number with a field that reads as the same number; else
// the same text.
bool casa(const Variant& campo, const Variant& valor) {
  if (VarIsNull(valor) || VarIsNull(campo)) return VarIsNull(valor) && VarIsNull(campo);
  if (VarIsNumeric(valor)) {
    if (VarIsNumeric(campo)) return VarToFloat(campo) == VarToFloat(valor);
    bool ok = false;
    const double d = VarToStr(campo).trimmed().toDouble(&ok);
    if (ok) return d == VarToFloat(valor);
  }
  return VarToStr(campo) == VarToStr(valor);
}

bool algum(const Variant& campo, const QList<Variant>& valores) {
  for (const Variant& v : valores)
    if (casa(campo, v)) return true;
  return false;
}

QString lista(const QList<Variant>& valores) {
  QStringList partes;
  for (const Variant& v : valores) partes << (VarIsNull(v) ? QStringLiteral("null") : VarToStr(v));
  return partes.join(QStringLiteral(", "));
}

[[noreturn]] void semRegistro(const SpedLayout& l, const QString& id) {
  throw Exception(QStringLiteral("Leiaute %1: não há registro ou passo %2.").arg(l.Code, id));
}

} // namespace

Binding BindRun(const QString& param, const QString& name, As as) {
  Binding b = binding(param, Binding::Source::Run, as);
  b.Name = name.isEmpty() ? param : name;
  return b;
}

Binding BindParent(const QString& param, const QString& field, As as) {
  Binding b = binding(param, Binding::Source::Parent, as);
  b.Name = field;
  return b;
}

Binding BindRegister(const QString& param, const QString& code, const QString& field, As as) {
  Binding b = binding(param, Binding::Source::Register, as);
  b.Register = code;
  b.Name = field;
  return b;
}

Binding BindConstant(const QString& param, const Variant& value) {
  Binding b = binding(param, Binding::Source::Constant, As::Value);
  b.Constant = value;
  return b;
}

Binding BindFunction(const QString& param, std::function<Variant(SpedRun&)> fn, As as) {
  Binding b = binding(param, Binding::Source::Function, as);
  b.Function = std::move(fn);
  return b;
}

Feed FeedNumero(int key, const QString& field, Feed::When when) { return feed(key, field, Feed::Column::Numero, when); }

Feed FeedCaracter(int key, const QString& field, Feed::When when) {
  return feed(key, field, Feed::Column::Caracter, when);
}

Feed FeedBoth(int key, const QString& textField, const QString& numberField, Feed::When when) {
  Feed f = feed(key, textField, Feed::Column::Both, when);
  f.NumberField = numberField;
  return f;
}

// ---- context and gates -------------------------------------------------------------------------------

Variant SpedContext::Row(const QString& field) const { return run_.Row(field); }
Variant SpedContext::Value(const QString& name) const { return run_.Value(name); }
double SpedContext::Number(const QString& name) const { return run_.Number(name); }

Gate Gate::FieldIn(const QString& field, QList<Variant> values) {
  Gate g;
  g.kind_ = Kind::FieldIn;
  g.field_ = field;
  g.values_ = std::move(values);
  return g;
}

Gate Gate::RegisterFieldIn(const QString& code, const QString& field, QList<Variant> values) {
  Gate g;
  g.kind_ = Kind::RegisterFieldIn;
  g.code_ = code;
  g.field_ = field;
  g.values_ = std::move(values);
  return g;
}

Gate Gate::ValueIn(const QString& name, QList<Variant> values) {
  Gate g;
  g.kind_ = Kind::ValueIn;
  g.field_ = name;
  g.values_ = std::move(values);
  return g;
}

Gate Gate::Hook(const QString& name, std::function<bool(const SpedContext&)> fn) {
  Gate g;
  g.kind_ = Kind::Hook;
  g.field_ = name;
  g.hook_ = std::move(fn);
  return g;
}

Gate Not(Gate g) {
  Gate n;
  n.kind_ = Gate::Kind::Not;
  n.parts_.push_back(std::move(g));
  return n;
}

Gate And(std::vector<Gate> parts) {
  Gate n;
  n.kind_ = Gate::Kind::And;
  n.parts_ = std::move(parts);
  return n;
}

Gate Or(std::vector<Gate> parts) {
  Gate n;
  n.kind_ = Gate::Kind::Or;
  n.parts_ = std::move(parts);
  return n;
}

QString Gate::Describe() const {
  auto partes = [this](const char* sep) {
    QStringList ps;
    for (const Gate& p : parts_) ps << p.Describe();
    return u'(' + ps.join(QString::fromLatin1(sep)) + u')';
  };
  switch (kind_) {
  case Kind::Always:
    return QStringLiteral("sempre");
  case Kind::FieldIn:
    return QStringLiteral("%1 in (%2)").arg(field_, lista(values_));
  case Kind::RegisterFieldIn:
    return QStringLiteral("%1.%2 in (%3)").arg(code_, field_, lista(values_));
  case Kind::ValueIn:
    return QStringLiteral("valor %1 in (%2)").arg(field_, lista(values_));
  case Kind::Not:
    return QStringLiteral("not") + partes(" and ");
  case Kind::And:
    return partes(" and ");
  case Kind::Or:
    return partes(" or ");
  case Kind::Hook:
    return field_ + QStringLiteral("()");
  }
  return QString();
}

bool Gate::Test(SpedRun& run) const {
  switch (kind_) {
  case Kind::Always:
    return true;
  case Kind::FieldIn:
    return algum(run.Row(field_), values_);
  case Kind::RegisterFieldIn:
    return algum(run.Field(code_, field_), values_);
  case Kind::ValueIn:
    return algum(run.Value(field_), values_);
  case Kind::Not:
    return !parts_.front().Test(run);
  case Kind::And:
    for (const Gate& p : parts_)
      if (!p.Test(run)) return false;
    return true;
  case Kind::Or:
    for (const Gate& p : parts_)
      if (p.Test(run)) return true;
    return false;
  case Kind::Hook:
    return hook_(SpedContext(run));
  }
  return true;
}

// ---- registers, movement, steps, blocks --------------------------------------------------------------

QString Register::QueryName() const {
  if (NoQuery) return QString();
  if (!Query.isEmpty()) return Query;
  return QStringLiteral("Q_Registro") + Code.section(u':', 0, 0);
}

Movement Movement::Always() { return Movement{}; }

Movement Movement::Never() {
  Movement m;
  m.Type = Kind::Never;
  return m;
}

Movement Movement::AnyOf(QStringList codes) {
  Movement m;
  m.Type = Kind::When;
  m.AnyRows = std::move(codes);
  return m;
}

Movement Movement::Holds(Gate gate) {
  Movement m;
  m.Type = Kind::When;
  m.If = std::move(gate);
  return m;
}

Movement Movement::HoldsAndAnyOf(Gate gate, QStringList codes) {
  Movement m = Holds(std::move(gate));
  m.AnyRows = std::move(codes);
  return m;
}

QString SpedStep::Id() const {
  switch (Type) {
  case Kind::Register:
  case Kind::PrePass:
    return Reg.Code;
  case Kind::Action:
    return Name;
  case Kind::ClearKeys:
  case Kind::Opener:
    return QString();
  }
  return QString();
}

SpedStep Reg(Register r) {
  SpedStep s;
  s.Type = SpedStep::Kind::Register;
  s.Reg = std::move(r);
  return s;
}

SpedStep PrePass(Register r) {
  SpedStep s;
  s.Type = SpedStep::Kind::PrePass;
  s.Reg = std::move(r);
  return s;
}

SpedStep Action(const QString& name, std::function<void(SpedRun&)> fn) {
  SpedStep s;
  s.Type = SpedStep::Kind::Action;
  s.Name = name;
  s.Run = std::move(fn);
  return s;
}

SpedStep ClearKeys(std::vector<int> keys) {
  SpedStep s;
  s.Type = SpedStep::Kind::ClearKeys;
  s.Keys = std::move(keys);
  return s;
}

SpedStep OpenerHere() {
  SpedStep s;
  s.Type = SpedStep::Kind::Opener;
  return s;
}

SpedBlock SpedBlock::Of(const QString& name, Movement moves) {
  SpedBlock b;
  b.Name = name;
  b.Opener = name + QStringLiteral("001");
  b.Moves = std::move(moves);
  b.CloserCode = name + QStringLiteral("990");
  return b;
}

SpedBlock SpedBlock::Block9() {
  SpedBlock b = Of(QStringLiteral("9"));
  b.Nine = true;
  b.CloserKind = Closer::None;
  b.CloserCode.clear();
  return b;
}

// ---- the layout --------------------------------------------------------------------------------------

int SpedLayout::FieldsOf(const Register& r) const {
  if (r.Fields >= 0) return r.Fields;
  const auto it = FieldCounts.constFind(r.Code.section(u':', 0, 0));
  if (it == FieldCounts.constEnd())
    throw Exception(QStringLiteral("Leiaute %1: registro %2 sem quantidade de campos.").arg(Code, r.Code));
  return *it;
}

namespace {

template <typename L, typename F>
void cadaLista(L& layout, F&& f) {
  f(layout.Start, nullptr);
  for (auto& b : layout.Blocks) f(b.Steps, &b);
}

} // namespace

SpedStep* SpedLayout::Find(const QString& id) {
  SpedStep* achado = nullptr;
  cadaLista(*this, [&](std::vector<SpedStep>& steps, SpedBlock*) {
    for (SpedStep& s : steps)
      if (!achado && !id.isEmpty() && s.Id().compare(id, Qt::CaseInsensitive) == 0) achado = &s;
  });
  return achado;
}

const SpedStep* SpedLayout::Find(const QString& id) const { return const_cast<SpedLayout*>(this)->Find(id); }

Register& SpedLayout::At(const QString& code) {
  SpedStep* s = Find(code);
  if (!s || (s->Type != SpedStep::Kind::Register && s->Type != SpedStep::Kind::PrePass)) semRegistro(*this, code);
  return s->Reg;
}

const Register& SpedLayout::At(const QString& code) const { return const_cast<SpedLayout*>(this)->At(code); }

std::vector<const Register*> SpedLayout::Registers() const {
  std::vector<const Register*> out;
  cadaLista(*this, [&](const std::vector<SpedStep>& steps, const SpedBlock*) {
    for (const SpedStep& s : steps)
      if (s.Type == SpedStep::Kind::Register || s.Type == SpedStep::Kind::PrePass) out.push_back(&s.Reg);
  });
  return out;
}

SpedBlock* SpedLayout::BlockOf(const QString& name) {
  for (SpedBlock& b : Blocks)
    if (b.Name.compare(name, Qt::CaseInsensitive) == 0) return &b;
  return nullptr;
}

SpedLayout& SpedLayout::Remove(const QString& id) {
  if (!Find(id)) semRegistro(*this, id);
  // The register and, by their parent codes, every register below it.
  QSet<QString> fora{id.toUpper()};
  cadaLista(*this, [&](std::vector<SpedStep>& steps, SpedBlock*) {
    std::vector<SpedStep> ficam;
    for (SpedStep& s : steps) {
      const bool registro = s.Type == SpedStep::Kind::Register || s.Type == SpedStep::Kind::PrePass;
      if (s.Id().toUpper() == id.toUpper() || (registro && fora.contains(s.Reg.Parent.toUpper()))) {
        if (registro) fora.insert(s.Reg.Code.toUpper());
        continue;
      }
      ficam.push_back(std::move(s));
    }
    steps = std::move(ficam);
  });
  return *this;
}

SpedLayout& SpedLayout::SetFields(const QString& code, int fields) {
  At(code).Fields = fields;
  return *this;
}

SpedLayout& SpedLayout::SetQuery(const QString& code, const QString& query) {
  Register& r = At(code);
  r.Query = query;
  r.NoQuery = query.isEmpty();
  return *this;
}

SpedLayout& SpedLayout::SetGate(const QString& code, Gate gate) {
  At(code).When = std::move(gate);
  return *this;
}

SpedLayout& SpedLayout::SetOwnSession(const QString& code, bool own) {
  At(code).OwnSession = own;
  return *this;
}

SpedLayout& SpedLayout::SetBinding(const QString& code, Binding b) {
  std::vector<Binding>& bs = At(code).Bindings;
  for (Binding& x : bs)
    if (x.Param.compare(b.Param, Qt::CaseInsensitive) == 0) {
      x = std::move(b);
      return *this;
    }
  bs.push_back(std::move(b));
  return *this;
}

SpedLayout& SpedLayout::SetCompose(const QString& code, std::function<void(SpedRun&)> fn) {
  At(code).Compose = std::move(fn);
  return *this;
}

SpedLayout& SpedLayout::SetAfterRow(const QString& code, std::function<void(SpedRun&)> fn) {
  At(code).AfterRow = std::move(fn);
  return *this;
}

SpedLayout& SpedLayout::SetBeforeOpen(const QString& code, std::function<void(SpedRun&, TQuery&)> fn) {
  At(code).BeforeOpen = std::move(fn);
  return *this;
}

SpedLayout& SpedLayout::SetWhenEmpty(const QString& code, std::function<bool(SpedRun&, TQuery&)> fn) {
  At(code).WhenEmpty = std::move(fn);
  return *this;
}

SpedLayout& SpedLayout::InsertAfter(const QString& after, SpedStep step) {
  bool feito = false;
  cadaLista(*this, [&](std::vector<SpedStep>& steps, SpedBlock*) {
    if (feito) return;
    for (auto it = steps.begin(); it != steps.end(); ++it)
      if (!after.isEmpty() && it->Id().compare(after, Qt::CaseInsensitive) == 0) {
        steps.insert(it + 1, std::move(step));
        feito = true;
        return;
      }
  });
  if (!feito) semRegistro(*this, after);
  return *this;
}

SpedLayout& SpedLayout::SetStartKeys(std::vector<int> keys) {
  StartKeys = std::move(keys);
  return *this;
}

SpedLayout& SpedLayout::SetMovement(const QString& block, Movement moves) {
  SpedBlock* b = BlockOf(block);
  if (!b) throw Exception(QStringLiteral("Leiaute %1: não há bloco %2.").arg(Code, block));
  b->Moves = std::move(moves);
  return *this;
}

SpedLayout Derive(const SpedLayout& base, const QString& code, const QString& sqlFolder) {
  SpedLayout l = base;
  l.Code = code;
  l.SqlFolders = QStringList{sqlFolder} + base.SqlFolders;
  return l;
}

} // namespace korva::sped
