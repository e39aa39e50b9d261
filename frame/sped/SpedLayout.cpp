#include "frame/sped/SpedLayout.h"

#include <QSet>
#include <optional>

#include "frame/PastaSql.h"
#include "frame/sped/SpedRun.h"
#include "platform/core/Exceptions.h"

namespace korva::sped {

namespace {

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

QString texto(const Variant& v) {
  if (VarIsNull(v)) return QStringLiteral("null");
  return VarIsNumeric(v) ? VarToStr(v) : u'\'' + VarToStr(v) + u'\'';
}

QString lista(const QList<Variant>& valores) {
  QStringList partes;
  for (const Variant& v : valores) partes << (VarIsNull(v) ? QStringLiteral("null") : VarToStr(v));
  return partes.join(QStringLiteral(", "));
}

QString numero(double d) { return QString::number(d, 'g', 15); }

[[noreturn]] void semRegistro(const SpedLayout& l, const QString& id) {
  throw Exception(QStringLiteral("Leiaute %1: não há registro ou passo %2.").arg(l.Code, id));
}

[[noreturn]] void semBloco(const SpedLayout& l, const QString& nome) {
  throw Exception(QStringLiteral("Leiaute %1: não há bloco %2.").arg(l.Code, nome));
}

QString nomeAs(As as) {
  static const char* const kNomes[] = {"", " como texto", " como número", " como inteiro", " como data"};
  return QString::fromUtf8(kNomes[int(as)]);
}

} // namespace

Binding BindRun(const QString& param, const QString& name, As as) {
  return {.Param = param, .Kind = Binding::Source::Run, .Name = name.isEmpty() ? param : name, .Conversion = as};
}

Binding BindRunOr(const QString& param, const QString& name, const Variant& otherwise) {
  return {.Param = param, .Kind = Binding::Source::Run, .Name = name, .Optional = true, .Otherwise = otherwise};
}

Binding BindRunOrValue(const QString& param, const QString& name, const QString& other) {
  return {.Param = param, .Kind = Binding::Source::Run, .Name = name, .Optional = true, .OtherwiseName = other};
}

Binding BindParent(const QString& param, const QString& field, As as) {
  return {.Param = param, .Kind = Binding::Source::Parent, .Name = field, .Conversion = as};
}

Binding BindRegister(const QString& param, const QString& code, const QString& field, As as) {
  return {.Param = param, .Kind = Binding::Source::Register, .Name = field, .Register = code, .Conversion = as};
}

Binding BindConstant(const QString& param, const Variant& value) {
  return {.Param = param, .Kind = Binding::Source::Constant, .Constant = value};
}

Binding BindHasRows(const QString& param, const QString& code, const Variant& yes, const Variant& no) {
  return {.Param = param, .Kind = Binding::Source::HasRows, .Register = code, .Constant = yes, .Otherwise = no};
}

Binding BindHook(const QString& param, const QString& hook, As as) {
  return {.Param = param, .Kind = Binding::Source::Function, .Name = hook, .Conversion = as};
}

Binding BindFunction(const QString& param, std::function<Variant(SpedRun&)> fn, As as) {
  return {.Param = param, .Kind = Binding::Source::Function, .Function = std::move(fn), .Conversion = as};
}

QString Binding::Describe() const {
  QString fonte;
  switch (Kind) {
  case Source::Run:
    fonte = QStringLiteral("valor ") + (Name.isEmpty() ? Param : Name);
    if (Optional)
      fonte += QStringLiteral(", sem ele ") + (OtherwiseName.isEmpty() ? texto(Otherwise) : QStringLiteral("valor ") + OtherwiseName);
    break;
  case Source::Parent:
    fonte = QStringLiteral("pai.") + Name;
    break;
  case Source::Register:
    fonte = Register + u'.' + Name;
    break;
  case Source::Constant:
    fonte = texto(Constant);
    break;
  case Source::Function:
    fonte = Function ? QStringLiteral("(código)") : Name + QStringLiteral("()");
    break;
  case Source::HasRows:
    fonte = QStringLiteral("%1 se %2 tem linha, senão %3").arg(texto(Constant), Register, texto(Otherwise));
    break;
  }
  return Param + QStringLiteral(" = ") + fonte + nomeAs(Conversion);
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

Feed FeedWhen(Feed f, Gate also) {
  f.Also = std::move(also);
  return f;
}

QString Feed::Describe() const {
  QString coluna;
  switch (Kind) {
  case Column::Numero:
    coluna = QStringLiteral("número ") + Field;
    break;
  case Column::Caracter:
    coluna = QStringLiteral("texto ") + Field;
    break;
  case Column::Both:
    coluna = QStringLiteral("texto %1 e número %2").arg(Field, NumberField);
    break;
  }
  QString condicao;
  switch (Condition) {
  case When::Always:
    break;
  case When::NotBlank:
    condicao = QStringLiteral(" não vazio");
    break;
  case When::Positive:
    condicao = QStringLiteral(" acima de 0");
    break;
  }
  QString out = QStringLiteral("%1 <- %2%3").arg(Key).arg(coluna, condicao);
  if (!Also.IsAlways()) out += QStringLiteral(" se ") + Also.Describe();
  return out;
}

// ---- gates ---------------------------------------------------------------------------------------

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

Gate Gate::Above(Kind kind, const QString& name, double limit) {
  Gate g;
  g.kind_ = kind;
  g.field_ = name;
  g.limit_ = limit;
  return g;
}

Gate Gate::FieldAbove(const QString& field, double limit) { return Above(Kind::FieldAbove, field, limit); }

Gate Gate::NumberAbove(const QString& name, double limit) { return Above(Kind::NumberAbove, name, limit); }

Gate Gate::Named(const QString& hook) { return Hook(hook, {}); }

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
  case Kind::FieldAbove:
    return QStringLiteral("%1 > %2").arg(field_, numero(limit_));
  case Kind::NumberAbove:
    return QStringLiteral("número %1 > %2").arg(field_, numero(limit_));
  case Kind::Not:
    return QStringLiteral("not") + partes(" and ");
  case Kind::And:
    return partes(" and ");
  case Kind::Or:
    return partes(" or ");
  case Kind::Hook:
    return field_ + (hook_ ? QStringLiteral("(código)") : QStringLiteral("()"));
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
  case Kind::FieldAbove:
    return VarToFloat(run.Row(field_)) > limit_;
  case Kind::NumberAbove:
    return run.Number(field_) > limit_;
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
    return hook_ ? hook_(SpedContext(run)) : run.TestHook(field_);
  }
  return true;
}

QStringList Gate::Registers() const {
  QStringList out;
  if (kind_ == Kind::RegisterFieldIn) out << code_;
  for (const Gate& p : parts_) out << p.Registers();
  return out;
}

QStringList Gate::Hooks() const {
  QStringList out;
  if (kind_ == Kind::Hook && !hook_) out << field_;
  for (const Gate& p : parts_) out << p.Hooks();
  return out;
}

bool Gate::reads(const QSet<QString>& codes) const {
  return kind_ == Kind::RegisterFieldIn && codes.contains(code_.toUpper());
}

Gate Gate::Without(const QSet<QString>& codes) const {
  // The pruned gate, or nothing (no term left).
  std::function<std::optional<Gate>(const Gate&)> poda = [&](const Gate& g) -> std::optional<Gate> {
    if (g.reads(codes)) return std::nullopt;
    if (g.parts_.empty()) return g;
    Gate n = g;
    n.parts_.clear();
    for (const Gate& p : g.parts_)
      if (std::optional<Gate> q = poda(p)) n.parts_.push_back(std::move(*q));
    if (n.parts_.empty()) return std::nullopt;
    return n;
  };
  std::optional<Gate> g = poda(*this);
  return g ? *g : Gate();
}

// ---- line forms, hooks, registers, movement, steps, blocks --------------------------------------------

LineForm UpToEndMarker() { return {.Type = LineForm::Kind::UpToEnd}; }
LineForm UntrimmedCount() { return {.Type = LineForm::Kind::Count, .Untrimmed = true}; }

LineForm ColumnsLine(QStringList columns) { return {.Type = LineForm::Kind::Columns, .Columns = std::move(columns)}; }

LineForm ComposedLine() { return {.Type = LineForm::Kind::Composed}; }

QString LineForm::Describe() const {
  const QString bruto = Untrimmed ? QStringLiteral(" sem aparar") : QString();
  switch (Type) {
  case Kind::Count:
    return QStringLiteral("contagem") + bruto;
  case Kind::UpToEnd:
    return QStringLiteral("até #FIM#") + bruto;
  case Kind::Columns: {
    QStringList cs;
    for (const QString& c : Columns) cs << (c.isEmpty() ? QStringLiteral("(vazio)") : c);
    return QStringLiteral("colunas sem aparar (%1)").arg(cs.join(QStringLiteral(", ")));
  }
  case Kind::Composed:
    return QStringLiteral("composta");
  }
  return QString();
}

QString SlotName(HookSlot slot) {
  static const char* const kNomes[] = {"ao abrir", "se vazia", "compõe", "após a linha", "passo"};
  return QString::fromUtf8(kNomes[int(slot)]);
}

QStringList& HookSlots::Of(HookSlot slot) {
  switch (slot) {
  case HookSlot::BeforeOpen:
    return BeforeOpen;
  case HookSlot::WhenEmpty:
    return WhenEmpty;
  case HookSlot::Compose:
    return Compose;
  case HookSlot::AfterRow:
  case HookSlot::Step:
    break;
  }
  return AfterRow;
}

const QStringList& HookSlots::Of(HookSlot slot) const { return const_cast<HookSlots*>(this)->Of(slot); }

bool HookSlots::Empty() const {
  return BeforeOpen.isEmpty() && WhenEmpty.isEmpty() && Compose.isEmpty() && AfterRow.isEmpty();
}

QString Register::QueryName() const {
  if (NoQuery) return QString();
  if (!Query.isEmpty()) return Query;
  return QStringLiteral("Q_Registro") + Code.section(u':', 0, 0);
}

QStringList Register::Reads() const {
  QStringList out = When.Registers();
  for (const Binding& b : Bindings)
    if (b.Kind == Binding::Source::Register || b.Kind == Binding::Source::HasRows) out << b.Register;
  for (const Feed& f : Feeds) out << f.Also.Registers();
  return out;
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

QString Movement::Describe() const {
  switch (Type) {
  case Kind::Always:
    return QStringLiteral("sempre");
  case Kind::Never:
    return QStringLiteral("nunca");
  case Kind::When: {
    QStringList partes;
    if (!If.IsAlways()) partes << If.Describe();
    if (!AnyRows.isEmpty()) partes << QStringLiteral("linhas de ") + AnyRows.join(QStringLiteral(" ou "));
    return partes.join(QStringLiteral(" e "));
  }
  }
  return QString();
}

QString SpedStep::Id() const {
  switch (Type) {
  case Kind::Register:
  case Kind::PrePass:
    return Reg.Code;
  case Kind::Action:
  case Kind::Exec:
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

SpedStep Action(const QString& name) {
  SpedStep s;
  s.Type = SpedStep::Kind::Action;
  s.Name = name;
  s.Hooks = {name};
  return s;
}

SpedStep Action(const QString& name, std::function<void(SpedRun&)> fn) {
  SpedStep s;
  s.Type = SpedStep::Kind::Action;
  s.Name = name;
  s.Run = std::move(fn);
  return s;
}

SpedStep ExecStep(const QString& statement) {
  SpedStep s;
  s.Type = SpedStep::Kind::Exec;
  s.Name = statement;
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

SpedBlock& SpedBlock::ClosedByQuery(const QString& param) {
  CloserKind = Closer::FromQuery;
  CloserParam = param;
  return *this;
}

bool SpeedPolicy::Empty() const {
  return OwnSessions.isEmpty() && AheadAtStart.isEmpty() && AheadWithBlock.isEmpty() && !BatchPrePassFeeds;
}

QStringList SpeedPolicy::Codes() const {
  QStringList out = OwnSessions + AheadAtStart;
  for (const auto& [bloco, codes] : AheadWithBlock) out << codes;
  return out;
}

// ---- the layout --------------------------------------------------------------------------------------

int SpedLayout::FieldsOf(const Register& r) const {
  if (r.Line.Type == LineForm::Kind::UpToEnd) return 0;
  if (r.Line.Type == LineForm::Kind::Columns) return int(r.Line.Columns.size());
  if (r.Fields >= 0) return r.Fields;
  const auto it = FieldCounts.constFind(r.Code.section(u':', 0, 0));
  if (it == FieldCounts.constEnd())
    throw Exception(QStringLiteral("Leiaute %1: registro %2 sem quantidade de campos.").arg(Code, r.Code));
  return *it;
}

int SpedLayout::WrittenFields(const Register& r) const {
  if (r.Line.Type == LineForm::Kind::Columns) return int(r.Line.Columns.size());
  if (r.Fields >= 0) return r.Fields;
  return FieldCounts.value(r.Code.section(u':', 0, 0), -1);
}

QString SpedLayout::SqlFolderOf(const QString& name) const {
  for (const QString& pasta : SqlFolders) {
    const auto so = SqlOnly.constFind(pasta);
    if (so != SqlOnly.constEnd() && !so->contains(name, Qt::CaseInsensitive)) continue;
    if (TPastaSql(pasta).Tem(name)) return pasta;
  }
  return QString();
}

QString SpedLayout::Sql(const QString& name) const {
  const QString pasta = SqlFolderOf(name);
  return pasta.isNull() ? QString() : TPastaSql(pasta).Texto(name);
}

namespace {

template <typename L, typename F>
void cadaLista(L& layout, F&& f) {
  f(layout.Start, nullptr);
  for (auto& b : layout.Blocks) f(b.Steps, &b);
}

bool mesmo(const QString& a, const QString& b) { return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

SpedStep* SpedLayout::Find(const QString& id) {
  SpedStep* achado = nullptr;
  cadaLista(*this, [&](std::vector<SpedStep>& steps, SpedBlock*) {
    for (SpedStep& s : steps)
      if (!achado && mesmo(s.Id(), id)) achado = &s;
  });
  return achado;
}

const SpedStep* SpedLayout::Find(const QString& id) const { return const_cast<SpedLayout*>(this)->Find(id); }

Register& SpedLayout::At(const QString& code) {
  SpedStep* s = Find(code);
  if (!s || !s->IsRegister()) semRegistro(*this, code);
  return s->Reg;
}

const Register& SpedLayout::At(const QString& code) const { return const_cast<SpedLayout*>(this)->At(code); }

std::vector<const Register*> SpedLayout::Registers() const {
  std::vector<const Register*> out;
  cadaLista(*this, [&](const std::vector<SpedStep>& steps, const SpedBlock*) {
    for (const SpedStep& s : steps)
      if (s.IsRegister()) out.push_back(&s.Reg);
  });
  return out;
}

SpedBlock* SpedLayout::BlockOf(const QString& name) {
  for (SpedBlock& b : Blocks)
    if (b.Name.compare(name, Qt::CaseInsensitive) == 0) return &b;
  return nullptr;
}

const SpedBlock* SpedLayout::BlockOf(const QString& name) const { return const_cast<SpedLayout*>(this)->BlockOf(name); }

namespace {

// Every name of the layout that referred to a register of `fora` (upper case) goes.
void poda(SpedLayout& l, const QSet<QString>& fora) {
  auto semFora = [&](QStringList& codes) {
    codes.erase(std::remove_if(codes.begin(), codes.end(), [&](const QString& c) { return fora.contains(c.toUpper()); }),
                codes.end());
  };
  auto podaRegistro = [&](Register& r) {
    r.When = r.When.Without(fora);
    for (Feed& f : r.Feeds) f.Also = f.Also.Without(fora);
  };
  semFora(l.Ahead);
  cadaLista(l, [&](std::vector<SpedStep>& steps, SpedBlock* b) {
    for (SpedStep& s : steps) {
      s.When = s.When.Without(fora);
      if (s.IsRegister()) podaRegistro(s.Reg);
    }
    if (!b) return;
    semFora(b->Ahead);
    Movement& m = b->Moves;
    m.If = m.If.Without(fora);
    if (m.Type == Movement::Kind::When && !m.AnyRows.isEmpty()) {
      semFora(m.AnyRows);
      // No register left to have rows: the block has no data.
      if (m.AnyRows.isEmpty()) m = Movement::Never();
    }
  });
}

} // namespace

namespace {

// One member of a register set, or raises naming the code.
template <typename T, typename V>
SpedLayout& poe(SpedLayout& l, const QString& code, T Register::*membro, V&& valor) {
  l.At(code).*membro = std::forward<V>(valor);
  return l;
}

} // namespace

SpedLayout& SpedLayout::Remove(const QString& id) {
  if (!Find(id)) semRegistro(*this, id);
  // The register and, by their parent codes, every register below it.
  QSet<QString> fora{id.toUpper()};
  cadaLista(*this, [&](std::vector<SpedStep>& steps, SpedBlock*) {
    std::vector<SpedStep> ficam;
    for (SpedStep& s : steps) {
      if (s.Id().toUpper() == id.toUpper() || (s.IsRegister() && fora.contains(s.Reg.Parent.toUpper()))) {
        if (s.IsRegister()) fora.insert(s.Reg.Code.toUpper());
        continue;
      }
      ficam.push_back(std::move(s));
    }
    steps = std::move(ficam);
  });
  poda(*this, fora);
  return *this;
}

SpedLayout& SpedLayout::SetFields(const QString& code, int fields) {
  return poe(*this, code, &Register::Fields, fields);
}

SpedLayout& SpedLayout::SetLine(const QString& code, LineForm line) {
  return poe(*this, code, &Register::Line, std::move(line));
}

SpedLayout& SpedLayout::SetEach(const QString& code, Lines each) {
  return poe(*this, code, &Register::Each, each);
}

SpedLayout& SpedLayout::SetLineWithoutRow(const QString& code, bool on) {
  return poe(*this, code, &Register::LineWithoutRow, on);
}

SpedLayout& SpedLayout::SetMerged(const QString& code, const QString& key, const QString& parentKey) {
  Register& r = At(code);
  r.Key = key;
  r.ParentKey = parentKey;
  r.PerParent = false;
  return *this;
}

SpedLayout& SpedLayout::SetPerParent(const QString& code, std::vector<Binding> bindings) {
  Register& r = At(code);
  r.Key.clear();
  r.ParentKey.clear();
  r.PerParent = true;
  for (Binding& b : bindings) SetBinding(code, std::move(b));
  return *this;
}

SpedLayout& SpedLayout::SetQuery(const QString& code, const QString& query) {
  Register& r = At(code);
  r.Query = query;
  r.NoQuery = query.isEmpty();
  return *this;
}

SpedLayout& SpedLayout::SetGate(const QString& code, Gate gate) {
  return poe(*this, code, &Register::When, std::move(gate));
}

SpedLayout& SpedLayout::SetOwnSession(const QString& code, bool own) {
  return poe(*this, code, &Register::OwnSession, own);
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

namespace {

QStringList& ganchos(SpedLayout& l, const QString& id, HookSlot slot) {
  SpedStep* s = l.Find(id);
  if (!s) semRegistro(l, id);
  if (slot == HookSlot::Step) {
    if (s->Type != SpedStep::Kind::Action || s->Run)
      throw Exception(QStringLiteral("Leiaute %1: %2 não é um passo de ganchos por nome.").arg(l.Code, id));
    return s->Hooks;
  }
  if (!s->IsRegister()) throw Exception(QStringLiteral("Leiaute %1: %2 não é um registro.").arg(l.Code, id));
  return s->Reg.Hooks.Of(slot);
}

} // namespace

SpedLayout& SpedLayout::WrapHook(const QString& id, HookSlot slot, const QString& name, bool before) {
  QStringList& nomes = ganchos(*this, id, slot);
  if (before) nomes.prepend(name);
  else nomes.append(name);
  return *this;
}

SpedLayout& SpedLayout::ReplaceHook(const QString& id, HookSlot slot, const QString& name) {
  ganchos(*this, id, slot) = QStringList{name};
  return *this;
}

SpedLayout& SpedLayout::SetCompose(const QString& code, std::function<void(SpedRun&)> fn) {
  return poe(*this, code, &Register::Compose, std::move(fn));
}

SpedLayout& SpedLayout::SetAfterRow(const QString& code, std::function<void(SpedRun&)> fn) {
  return poe(*this, code, &Register::AfterRow, std::move(fn));
}

SpedLayout& SpedLayout::SetBeforeOpen(const QString& code, std::function<void(SpedRun&, TQuery&)> fn) {
  return poe(*this, code, &Register::BeforeOpen, std::move(fn));
}

SpedLayout& SpedLayout::SetWhenEmpty(const QString& code, std::function<bool(SpedRun&, TQuery&)> fn) {
  return poe(*this, code, &Register::WhenEmpty, std::move(fn));
}

namespace {

// The list holding the step `id` and its place, or raises.
template <typename F>
void noLugar(SpedLayout& l, const QString& id, F&& f) {
  bool feito = false;
  cadaLista(l, [&](std::vector<SpedStep>& steps, SpedBlock*) {
    if (feito) return;
    for (auto it = steps.begin(); it != steps.end(); ++it)
      if (mesmo(it->Id(), id)) {
        f(steps, it);
        feito = true;
        return;
      }
  });
  if (!feito) semRegistro(l, id);
}

} // namespace

SpedLayout& SpedLayout::InsertAfter(const QString& after, SpedStep step) {
  noLugar(*this, after, [&](std::vector<SpedStep>& steps, auto it) { steps.insert(it + 1, std::move(step)); });
  return *this;
}

SpedLayout& SpedLayout::InsertBefore(const QString& before, SpedStep step) {
  noLugar(*this, before, [&](std::vector<SpedStep>& steps, auto it) { steps.insert(it, std::move(step)); });
  return *this;
}

SpedLayout& SpedLayout::InsertLastChild(const QString& parent, SpedStep step) {
  if (!step.IsRegister()) throw Exception(QStringLiteral("Leiaute %1: só um registro é filho de %2.").arg(Code, parent));
  At(parent);
  step.Reg.Parent = parent;
  noLugar(*this, parent, [&](std::vector<SpedStep>& steps, auto it) {
    // Past every step below the parent (by parent codes).
    QSet<QString> abaixo{parent.toUpper()};
    auto fim = it + 1;
    while (fim != steps.end() && fim->IsRegister() && abaixo.contains(fim->Reg.Parent.toUpper())) {
      abaixo.insert(fim->Reg.Code.toUpper());
      ++fim;
    }
    steps.insert(fim, std::move(step));
  });
  return *this;
}

SpedLayout& SpedLayout::SetStartKeys(std::vector<int> keys) {
  StartKeys = std::move(keys);
  return *this;
}

SpedLayout& SpedLayout::SetMovement(const QString& block, Movement moves) {
  SpedBlock* b = BlockOf(block);
  if (!b) semBloco(*this, block);
  b->Moves = std::move(moves);
  return *this;
}

SpedLayout& SpedLayout::SetFraming(const QString& block, bool opener, bool closer) {
  SpedBlock* b = BlockOf(block);
  if (!b) semBloco(*this, block);
  b->Opener = opener ? b->Name + QStringLiteral("001") : QString();
  if (!closer) {
    b->CloserKind = SpedBlock::Closer::None;
    b->CloserCode.clear();
  } else if (b->CloserKind == SpedBlock::Closer::None && !b->Nine) {
    b->CloserKind = SpedBlock::Closer::Composed;
    b->CloserCode = b->Name + QStringLiteral("990");
  }
  return *this;
}

SpedLayout& SpedLayout::RemoveBlock(const QString& block) {
  const SpedBlock* b = BlockOf(block);
  if (!b) semBloco(*this, block);
  QSet<QString> fora;
  for (const SpedStep& s : b->Steps)
    if (s.IsRegister()) fora.insert(s.Reg.Code.toUpper());
  Blocks.erase(Blocks.begin() + (b - Blocks.data()));
  poda(*this, fora);
  return *this;
}

SpedLayout& SpedLayout::InsertBlock(const QString& after, SpedBlock block) {
  if (BlockOf(block.Name)) throw Exception(QStringLiteral("Leiaute %1: o bloco %2 já existe.").arg(Code, block.Name));
  auto onde = Blocks.begin();
  if (!after.isEmpty()) {
    const SpedBlock* b = BlockOf(after);
    if (!b) semBloco(*this, after);
    onde = Blocks.begin() + (b - Blocks.data()) + 1;
  }
  Blocks.insert(onde, std::move(block));
  return *this;
}

SpedLayout& SpedLayout::SetFolders(const QStringList& own, SqlInherit inherit, const QStringList& only) {
  const QStringList base = inherit == SqlInherit::None ? QStringList() : SqlFolders;
  QHash<QString, QStringList> so;
  for (const QString& pasta : base) {
    if (inherit != SqlInherit::Only) {
      if (!SqlOnly.contains(pasta)) continue;
      QStringList nomes = SqlOnly.value(pasta);
      if (inherit == SqlInherit::AllAnd)
        for (const QString& n : only)
          if (!nomes.contains(n, Qt::CaseInsensitive)) nomes << n;
      so.insert(pasta, nomes);
      continue;
    }
    QStringList nomes;
    for (const QString& n : only)
      if (!SqlOnly.contains(pasta) || SqlOnly.value(pasta).contains(n, Qt::CaseInsensitive)) nomes << n;
    so.insert(pasta, nomes);
  }
  SqlFolders = own + base;
  SqlOnly = so;
  return *this;
}

void ApplyPolicy(SpedLayout& l) {
  const SpeedPolicy& p = l.Policy;
  if (p.Empty()) return;
  QSet<QString> tem;
  for (const Register* r : l.Registers()) tem.insert(r->Code.toUpper());
  auto presentes = [&](const QStringList& codes) {
    QStringList out;
    for (const QString& c : codes)
      if (tem.contains(c.toUpper())) out << c;
    return out;
  };
  for (const QString& c : presentes(p.OwnSessions)) l.At(c).OwnSession = true;
  l.Ahead = presentes(p.AheadAtStart);
  for (SpedBlock& b : l.Blocks) b.Ahead.clear();
  for (const auto& [bloco, codes] : p.AheadWithBlock)
    if (SpedBlock* b = l.BlockOf(bloco)) b->Ahead = presentes(codes);
  l.BatchFeeds = p.BatchPrePassFeeds;
}


} // namespace korva::sped
