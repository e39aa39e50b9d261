#include "frame/sped/SpedRun.h"

#include "frame/Biblioteca.h"
#include "frame/ClausulaIn.h"
#include "frame/GravaLinhaQuery.h"
#include "frame/sped/SpedSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/rtl/TextFile.h"
#include "platform/vcl/Services.h"

namespace korva::sped {

namespace {

const QString kBase = QStringLiteral("Data_Base");
constexpr int kPulso = 500;  // lines between two pulses

bool ehData(const Variant& v) {
  const int t = v.metaType().id();
  return t == QMetaType::QDate || t == QMetaType::QDateTime;
}

Variant converte(const Variant& v, As as) {
  switch (as) {
  case As::Value:
    return v;
  case As::Text:
    return VarToStr(v);
  case As::Number:
    return VarIsNull(v) ? Variant() : Variant(VarToFloat(v));
  case As::Integer:
    return VarIsNull(v) ? Variant() : Variant(int(VarToInt(v)));
  case As::Date: {
    if (VarIsNull(v)) return Variant();
    const QDate d = v.metaType().id() == QMetaType::QDate ? v.toDate() : VarToDateTime(v).date();
    return d.isValid() ? Variant(d) : Variant();
  }
  }
  return v;
}

// The kind of a key, for the type check of a merge.
enum class Tipo { Nulo, Numero, Data, Texto };

Tipo tipo(const Variant& v) {
  if (VarIsNull(v)) return Tipo::Nulo;
  if (ehData(v)) return Tipo::Data;
  if (VarIsNumeric(v)) return Tipo::Numero;
  return Tipo::Texto;
}

QString nomeTipo(Tipo t) {
  switch (t) {
  case Tipo::Nulo:
    return QStringLiteral("nulo");
  case Tipo::Numero:
    return QStringLiteral("número");
  case Tipo::Data:
    return QStringLiteral("data");
  case Tipo::Texto:
    return QStringLiteral("texto");
  }
  return QString();
}

QString textoChave(const Variant& v) { return VarIsNull(v) ? QStringLiteral("nula") : VarToStr(v); }

// Order of two keys as the SQL sorts them: numbers as numbers, dates as dates, texts by code point;
// Null last. Keys of two kinds compare by their texts (the type check refuses them first).
int comparaChaves(const Variant& a, const Variant& b) {
  const Tipo ta = tipo(a), tb = tipo(b);
  if (ta == Tipo::Nulo || tb == Tipo::Nulo) return ta == tb ? 0 : (ta == Tipo::Nulo ? 1 : -1);
  if (ta == Tipo::Numero && tb == Tipo::Numero) {
    const double x = VarToFloat(a), y = VarToFloat(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (ta == Tipo::Data && tb == Tipo::Data) {
    const QDateTime x = VarToDateTime(a), y = VarToDateTime(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  const int c = VarToStr(a).compare(VarToStr(b));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

[[noreturn]] void falhaMerge(const QString& texto) { throw EDatabaseError(texto); }

// A line the engine composes, in the layout's line form: "|A|B|" (mode 1), "A|B" (mode 0).
QString linhaDeCampos(const SpedLayout& l, const QStringList& campos) {
  if (l.LineMode == 0) return campos.join(l.Separator);
  return u'|' + campos.join(u'|') + u'|';
}

} // namespace

struct SpedRun::Frame {
  const SpedNode* Node;
  TQuery* Query;
};

struct SpedRun::Cached {
  TQuery Query;
  const SpedNode* Owner = nullptr;
  // Opened ahead (HasRows) and not walked yet: its family walks it from this first row.
  bool Fresh = false;
};

// A merged child's stream over one opening of its parent's query.
struct SpedRun::Merge {
  TQuery* Query = nullptr;
  TField* Key = nullptr;
  Variant LastParent;
  bool HasParent = false;
  Variant LastChild;
  bool HasChild = false;
  bool TypeChecked = false;
  Variant Orphan;  // the first child key no parent row had
  bool HasOrphan = false;
};

SpedRun::SpedRun(const SpedLayout& layout, const QString& path)
    : layout_(layout), tree_(layout), path_(path.trimmed()), store_(std::make_unique<MemoryCounts>()) {
  // Registers written by the blocks come first; those of pre-passes only when no block writes them.
  for (bool escritos : {true, false})
    for (const auto& n : tree_.Nodes())
      if (n->Top() && n->FeedsOnly != escritos && !n->Query.isEmpty() && !topLevel_.contains(n->Code().toUpper()))
        topLevel_.insert(n->Code().toUpper(), n.get());
}

SpedRun::~SpedRun() { closeAll(); }

void SpedRun::SetCountStore(std::unique_ptr<SpedCountStore> store) { store_ = std::move(store); }

// ---- values ---------------------------------------------------------------------------------------

void SpedRun::reset() {
  numbers_.clear();
  counters_.clear();
  stored_.clear();
  stack_.clear();
  merges_.clear();
  block9_.clear();
  blockLines_ = 0;
  fileLines_ = 0;
}

Variant SpedRun::Value(const QString& name) const {
  const auto it = values_.constFind(name.toLower());
  if (it == values_.constEnd())
    throw EDatabaseError(QStringLiteral("Valor '%1' não definido na geração do arquivo.").arg(name));
  return *it;
}

bool SpedRun::HasValue(const QString& name) const { return values_.contains(name.toLower()); }

void SpedRun::SetValue(const QString& name, const Variant& value) { values_.insert(name.toLower(), value); }

void SpedRun::SetCompanyPeriod(const Variant& company, const QDate& first, const QDate& last) {
  SetValue(QStringLiteral("codigo_empresa"), company);
  SetValue(QStringLiteral("data_inicial"), first);
  SetValue(QStringLiteral("data_final"), last);
}

double SpedRun::Number(const QString& name) const { return numbers_.value(name.toLower(), 0.0); }

void SpedRun::SetNumber(const QString& name, double value) { numbers_.insert(name.toLower(), value); }

void SpedRun::AddNumber(const QString& name, double value) { numbers_[name.toLower()] += value; }

Variant SpedRun::Row(const QString& field) const {
  if (stack_.empty()) throw EDatabaseError(QStringLiteral("Campo '%1' pedido fora de um registro.").arg(field));
  const TQuery* q = stack_.back().Query;
  if (!q->Active() || q->Eof()) return Variant();
  return q->FieldByName(field)->Value();
}

Variant SpedRun::Field(const QString& code, const QString& field) {
  TQuery& q = Open(code);
  if (q.Eof()) return Variant();
  return q.FieldByName(field)->Value();
}

const SpedNode* SpedRun::topNode(const QString& code) const {
  const SpedNode* n = topLevel_.value(code.toUpper(), nullptr);
  return n ? n : tree_.Find(code);
}

TQuery& SpedRun::Open(const QString& code) {
  const SpedNode* n = topNode(code);
  if (!n || n->Query.isEmpty())
    throw EDatabaseError(QStringLiteral("Registro %1 sem consulta no leiaute %2.").arg(code, layout_.Code));
  Cached& c = cached(n->Query, streams(*n));
  if (!c.Query.Active()) {
    openRegister(*n);
    c.Fresh = true;
  }
  return c.Query;
}

bool SpedRun::HasRows(const QString& code) {
  const SpedNode* n = topNode(code);
  if (!n || n->Query.isEmpty()) return false;
  return !Open(code).Eof();
}

bool SpedRun::HasRows(const QStringList& codes) {
  bool algum = false;
  for (const QString& c : codes) algum = HasRows(c) || algum;
  return algum;
}

// ---- queries --------------------------------------------------------------------------------------

QString SpedRun::Sql(const QString& name) const {
  const QString sql = layout_.Sql(name);
  if (sql.isNull())
    throw EDatabaseError(QStringLiteral("Consulta %1 não encontrada no leiaute %2.").arg(name, layout_.Code));
  return sql;
}

SpedRun::Cached& SpedRun::cached(const QString& name, bool streaming, const QString* sql) {
  const auto chave = std::make_pair(name.toLower(), streaming);
  auto it = queries_.find(chave);
  if (it != queries_.end()) return *it->second;
  auto c = std::make_unique<Cached>();
  c->Query.SetName(name);
  c->Query.DatabaseName = kBase;
  c->Query.UniDirectional = streaming;
  c->Query.SQL.SetText(sql ? *sql : Sql(name));
  return *queries_.emplace(chave, std::move(c)).first->second;
}

TQuery& SpedRun::Query(const QString& name, bool streaming) { return cached(name, streaming).Query; }

bool SpedRun::streams(const SpedNode& n) const {
  switch (n.R->Mode) {
  case Rows::Stream:
    return true;
  case Rows::Hold:
    return false;
  case Rows::Auto:
    break;
  }
  return n.Top() || n.R->Merged();
}

Variant SpedRun::bindingValue(const Binding& b) {
  Variant v;
  switch (b.Kind) {
  case Binding::Source::Run: {
    const QString nome = b.Name.isEmpty() ? b.Param : b.Name;
    if (!b.Optional || HasValue(nome)) v = Value(nome);
    else v = b.OtherwiseName.isEmpty() ? b.Otherwise : Value(b.OtherwiseName);
    break;
  }
  case Binding::Source::Parent:
    v = Row(b.Name);
    break;
  case Binding::Source::Register:
    v = Field(b.Register, b.Name);
    break;
  case Binding::Source::Constant:
    v = b.Constant;
    break;
  case Binding::Source::Function:
    v = b.Function ? b.Function(*this) : ValueHook(b.Name);
    break;
  case Binding::Source::HasRows:
    v = HasRows(b.Register) ? b.Constant : b.Otherwise;
    break;
  }
  return converte(v, b.Conversion);
}

void SpedRun::bind(TQuery& q, const std::vector<Binding>& bindings, const QString& what) {
  TParams& ps = q.Params();
  for (int i = 0; i < ps.Count(); ++i) {
    TParam& p = ps[i];
    const Binding* b = nullptr;
    for (const Binding& x : bindings)
      if (x.Param.compare(p.Name(), Qt::CaseInsensitive) == 0) {
        b = &x;
        break;
      }
    Variant v;
    if (b) {
      v = bindingValue(*b);
    } else {
      const auto it = values_.constFind(p.Name().toLower());
      if (it == values_.constEnd())
        throw EDatabaseError(QStringLiteral("Parâmetro '%1' da consulta %2 sem valor.").arg(p.Name(), what));
      v = *it;
    }
    p.SetValue(v);
  }
}

TQuery& SpedRun::openRegister(const SpedNode& n) {
  Cached& c = cached(n.Query, streams(n));
  if (c.Fresh && c.Owner == &n && c.Query.Active()) {
    c.Fresh = false;
    return c.Query;
  }
  c.Fresh = false;
  c.Query.Close();
  c.Query.OwnSession = n.R->OwnSession;
  bind(c.Query, n.R->Bindings, n.Query);
  beforeOpen(n, c.Query);
  if (!c.Query.Prepared()) c.Query.Prepare();
  startChildrenAhead(n);
  c.Query.Open();
  if (c.Query.Eof() && whenEmpty(n, c.Query)) {
    c.Query.Close();
    c.Query.Open();
  }
  c.Owner = &n;
  return c.Query;
}

TQuery& SpedRun::OpenQuery(const QString& name, const std::vector<Binding>& bindings, bool streaming) {
  Cached& c = cached(name, streaming);
  c.Query.Close();
  c.Fresh = false;
  bind(c.Query, bindings, name);
  if (!c.Query.Prepared()) c.Query.Prepare();
  c.Query.Open();
  return c.Query;
}

void SpedRun::Exec(const QString& name, const std::vector<Binding>& bindings) {
  Cached& c = cached(name, false);
  bind(c.Query, bindings, name);
  if (!c.Query.Prepared()) c.Query.Prepare();
  c.Query.ExecSQL();
}

void SpedRun::ExecAhead(const QString& name, const std::vector<Binding>& bindings) {
  Cached& c = cached(name, false);
  c.Query.OwnSession = true;
  bind(c.Query, bindings, name);
  c.Query.ExecAhead();
}

void SpedRun::closeAll() noexcept {
  merges_.clear();
  for (auto& [chave, c] : queries_) {
    try {
      c->Query.Close();
    } catch (...) {
    }
    c->Query.DropAhead();
    c->Fresh = false;
  }
}

// ---- lines ----------------------------------------------------------------------------------------

TTextFile& SpedRun::File() {
  if (!text_) throw EInOutError(QStringLiteral("I/O error 103"));
  return *text_;
}

qint64 SpedRun::Counter(const QString& code) const { return counters_.value(code, 0); }

void SpedRun::counted(const QString& code, bool inBlock) {
  counters_[code] += 1;
  if (inBlock) ++blockLines_;
  if (++fileLines_ % kPulso == 0 && Pulse) Pulse();
}

void SpedRun::WriteLine(const QString& text, const QString& code, bool inBlock) {
  TTextFile& f = File();
  f.Write(text);
  f.WriteLn();
  counted(code, inBlock);
}

void SpedRun::writeRowLine(const Register& r, int fields, TDataSet& q) {
  const LineForm& f = r.Line;
  if (f.Type == LineForm::Kind::Columns) GravaLinhaCampos(&q, f.Columns, 0, layout_.Separator, File());
  else if (f.Untrimmed) GravaLinhaCampos(&q, {}, fields, layout_.Separator, File());
  else GravaLinhaQuery(&q, fields, layout_.Separator, File(), layout_.LineMode);
  counted(r.CounterName(), r.InBlock);
}

void SpedRun::writeQueryLine(const SpedNode& n, TQuery& q) { writeRowLine(*n.R, n.Fields, q); }

void SpedRun::WriteRow(TDataSet& row, const QString& code) {
  const Register& r = layout_.At(code);
  if (r.Line.Type == LineForm::Kind::Composed)
    throw Exception(QStringLiteral("Leiaute %1: o registro %2 tem linha composta.").arg(layout_.Code, code));
  writeRowLine(r, layout_.FieldsOf(r), row);
}

void SpedRun::WriteFields(const QStringList& fields, const QString& code) {
  GravaLinhaTextos(fields, layout_.Separator, File());
  counted(code, true);
}

// A line of empty fields in the register's line form: its field count, the code left empty too.
void SpedRun::writeEmptyLine(const SpedNode& n) {
  const int campos = layout_.WrittenFields(*n.R);
  WriteLine(linhaDeCampos(layout_, QStringList(std::max(0, campos), QString())), n.R->CounterName(), n.R->InBlock);
}

void SpedRun::applyFeeds(const SpedNode& n) {
  for (const Feed& f : n.R->Feeds) {
    const Variant v = Row(f.Field);
    switch (f.Condition) {
    case Feed::When::Always:
      break;
    case Feed::When::NotBlank:
      if (VarToStr(v).trimmed().isEmpty()) continue;
      break;
    case Feed::When::Positive:
      if (VarIsNull(v) || VarToFloat(v) <= 0) continue;
      break;
    }
    if (!f.Also.Test(*this)) continue;
    switch (f.Kind) {
    case Feed::Column::Numero:
      InsereValorClausulaIn(f.Key, Variant(VarToFloat(v)));
      break;
    case Feed::Column::Caracter:
      InsereValorClausulaIn(f.Key, Variant(VarToStr(v)));
      break;
    case Feed::Column::Both:
      IncluirClausulaIN(f.Key, VarToStr(v), VarToFloat(Row(f.NumberField)));
      break;
    }
  }
}

// ---- hooks ----------------------------------------------------------------------------------------

void SpedRun::SetHooks(std::unique_ptr<SpedHookCaller> hooks) { hooks_ = std::move(hooks); }

void SpedRun::StepHook(const QString& name) {
  if (!hooks_) HookMissing(HookKind::Step, name);
  hooks_->Step(name);
}

bool SpedRun::TestHook(const QString& name) {
  if (!hooks_) HookMissing(HookKind::Test, name);
  return hooks_->Test(name);
}

Variant SpedRun::ValueHook(const QString& name) {
  if (!hooks_) HookMissing(HookKind::Value, name);
  return hooks_->Value(name);
}

const Register& SpedRun::InHand() const {
  if (!inHand_) throw EDatabaseError(QStringLiteral("Registro em mãos pedido fora de um gancho de registro."));
  return *inHand_;
}

TQuery& SpedRun::Opening() {
  if (!opening_) throw EDatabaseError(QStringLiteral("Consulta em abertura pedida fora de um gancho de abertura."));
  return *opening_;
}

namespace {

// What the hooks called now have in hand, put back after them (a hook may open another register's
// query, or compose another register's line).
template <class T>
struct EmMaos {
  T*& Atual;
  T* Antes;
  EmMaos(T*& atual, T& x) : Atual(atual), Antes(atual) { Atual = &x; }
  ~EmMaos() { Atual = Antes; }
};
using Abrindo = EmMaos<TQuery>;
using Registro = EmMaos<const Register>;

} // namespace

void SpedRun::hooks(const QStringList& names) {
  for (const QString& n : names) StepHook(n);
}

// The scratch rows of the pre-passes go in batches: those fed so far reach the table before any query
// of a pre-pass reads it; a top query holds them while it is open.
bool SpedRun::hasBeforeOpen(const SpedNode& n) const {
  return n.R->BeforeOpen || !n.R->Hooks.BeforeOpen.isEmpty() || (layout_.BatchFeeds && n.FeedsOnly);
}

void SpedRun::beforeOpen(const SpedNode& n, TQuery& q) {
  const bool lote = layout_.BatchFeeds && n.FeedsOnly;
  if (lote) ClausulaIn().Envia();
  if (n.R->BeforeOpen) n.R->BeforeOpen(*this, q);
  if (!n.R->Hooks.BeforeOpen.isEmpty()) {
    const Abrindo abrindo(opening_, q);
    const Registro registro(inHand_, *n.R);
    hooks(n.R->Hooks.BeforeOpen);
  }
  if (lote && n.Top() && !n.R->KeepOpen) ClausulaIn().Retem(q);
}

bool SpedRun::whenEmpty(const SpedNode& n, TQuery& q) {
  if (n.R->WhenEmpty) return n.R->WhenEmpty(*this, q);
  if (n.R->Hooks.WhenEmpty.isEmpty()) return false;
  const Abrindo abrindo(opening_, q);
  const Registro registro(inHand_, *n.R);
  bool abre = false;
  for (const QString& nome : n.R->Hooks.WhenEmpty) abre = TestHook(nome) || abre;
  return abre;
}

void SpedRun::compose(const SpedNode& n) {
  if (n.R->Compose) {
    n.R->Compose(*this);
    return;
  }
  const Registro registro(inHand_, *n.R);
  hooks(n.R->Hooks.Compose);
}

void SpedRun::afterRow(const SpedNode& n) {
  if (n.R->AfterRow) n.R->AfterRow(*this);
  const Registro registro(inHand_, *n.R);
  hooks(n.R->Hooks.AfterRow);
}

// ---- the tree walk --------------------------------------------------------------------------------

void SpedRun::processRow(const SpedNode& n, TQuery& q) {
  if (n.FeedsOnly) applyFeeds(n);
  else if (n.R->Composes()) compose(n);
  else writeQueryLine(n, q);
  for (const SpedNode* c : n.Children) {
    if (c->R->Merged()) stepMerged(*c, false);
    else walk(*c);
  }
  afterRow(n);
}

void SpedRun::walk(const SpedNode& n) {
  if (!n.R->When.Test(*this)) return;
  if (n.Query.isEmpty()) {
    if (!n.FeedsOnly && n.R->Composes()) compose(n);
    return;
  }
  TQuery& q = openRegister(n);
  stack_.push_back({&n, &q});
  struct Pop {
    std::vector<Frame>& pilha;
    ~Pop() { pilha.pop_back(); }
  } pop{stack_};
  if (q.Eof() && n.R->LineWithoutRow && !n.FeedsOnly) writeEmptyLine(n);
  while (!q.Eof()) {
    processRow(n, q);
    if (n.R->Each == Lines::FirstRow) break;
    q.Next();
  }
  // After a first-row parent the child rows left belong to parent rows it does not write.
  finishMerges(n, n.R->Each == Lines::EachRow);
}

// The merged children read on sessions of their own start with their parent's opening, so that the
// server works on them while the parent's first rows come (their bindings see the same row above).
void SpedRun::startChildrenAhead(const SpedNode& n) {
  for (const SpedNode* c : n.Children)
    if (c->R->Merged() && !hasBeforeOpen(*c)) startAhead(*c);
}

void SpedRun::startAhead(const SpedNode& n) {
  const Register& r = *n.R;
  if (!r.OwnSession || n.Query.isEmpty() || !streams(n)) return;
  Cached& cq = cached(n.Query, true);
  if (cq.Query.Active()) return;
  cq.Query.OwnSession = true;
  bind(cq.Query, r.Bindings, n.Query);
  cq.Query.Ahead();
}

void SpedRun::startAhead(const QString& code) {
  const SpedNode* n = tree_.Find(code);
  if (!n) throw EDatabaseError(QStringLiteral("Registro %1 não está no leiaute %2.").arg(code, layout_.Code));
  startAhead(*n);
}

void SpedRun::skipRow(const SpedNode& n) {
  for (const SpedNode* c : n.Children)
    if (c->R->Merged()) stepMerged(*c, true);
}

void SpedRun::stepMerged(const SpedNode& c, bool skip) {
  const Register& r = *c.R;
  const QString pai = c.Parent->Code();
  std::unique_ptr<Merge>& m = merges_[&c];
  if (!m) {
    // The child rows of this opening of the parent's query; bound on the row above the parent.
    m = std::make_unique<Merge>();
    Cached& cq = cached(c.Query, streams(c));
    cq.Query.Close();
    cq.Fresh = false;
    cq.Query.OwnSession = r.OwnSession;
    const Frame topo = stack_.back();
    stack_.pop_back();
    try {
      bind(cq.Query, r.Bindings, c.Query);
      beforeOpen(c, cq.Query);
    } catch (...) {
      stack_.push_back(topo);
      throw;
    }
    stack_.push_back(topo);
    if (!cq.Query.Prepared() && !cq.Query.UniDirectional) cq.Query.Prepare();
    cq.Query.Open();
    cq.Owner = &c;
    m->Query = &cq.Query;
    m->Key = cq.Query.FindField(r.Key);
    if (!m->Key)
      falhaMerge(QStringLiteral("Registro %1: a consulta %2 não tem a coluna %3 da chave do registro pai %4.")
                     .arg(r.Code, c.Query, r.Key, pai));
  }
  const Variant chave = Row(r.ParentKey);
  if (VarIsNull(chave)) return;  // a parent row without key has no child rows
  if (m->HasParent) {
    const int ordem = comparaChaves(chave, m->LastParent);
    if (ordem < 0)
      falhaMerge(QStringLiteral("Registro %1: as linhas do registro pai %2 não estão na ordem de %3 (%4 depois de %5).")
                     .arg(r.Code, pai, r.ParentKey, textoChave(chave), textoChave(m->LastParent)));
    if (ordem == 0)
      falhaMerge(QStringLiteral("Registro %1: a chave %2 = %3 se repete nas linhas do registro pai %4; um filho lido "
                                "pela chave pede uma linha do pai por chave.")
                     .arg(r.Code, r.ParentKey, textoChave(chave), pai));
  }
  m->LastParent = chave;
  m->HasParent = true;

  // The gate sees the parent's row; rows not written still pass their own merged children by.
  const bool escreve = !skip && r.When.Test(*this);
  TQuery& q = *m->Query;
  stack_.push_back({&c, &q});
  struct Pop {
    std::vector<Frame>& pilha;
    ~Pop() { pilha.pop_back(); }
  } pop{stack_};
  bool primeira = true;
  while (!q.Eof()) {
    const Variant k = m->Key->Value();
    if (m->HasChild && comparaChaves(k, m->LastChild) < 0)
      falhaMerge(QStringLiteral("Registro %1: as linhas não estão na ordem de %2 (%3 depois de %4).")
                     .arg(r.Code, r.Key, textoChave(k), textoChave(m->LastChild)));
    m->LastChild = k;
    m->HasChild = true;
    if (!m->TypeChecked && !VarIsNull(k)) {
      if (tipo(k) != tipo(chave))
        falhaMerge(QStringLiteral("Registro %1: a chave %2 é %3 e a chave %4 do registro pai %5 é %6.")
                       .arg(r.Code, r.Key, nomeTipo(tipo(k)), r.ParentKey, pai, nomeTipo(tipo(chave))));
      m->TypeChecked = true;
    }
    const int ordem = comparaChaves(k, chave);
    if (ordem > 0) break;
    if (ordem < 0) {
      // No parent row had this key: an orphan, unless the parent's keys turn out to go backwards
      // (the next parent row says so). Either way the run fails; the orphan at the family's end.
      if (!m->HasOrphan) {
        m->Orphan = k;
        m->HasOrphan = true;
      }
      skipRow(c);
      q.Next();
      continue;
    }
    if (escreve && (primeira || r.Each == Lines::EachRow)) processRow(c, q);
    else skipRow(c);
    primeira = false;
    q.Next();
  }
  if (escreve && primeira && r.LineWithoutRow && !c.FeedsOnly) writeEmptyLine(c);
}

void SpedRun::finishMerges(const SpedNode& parent, bool checkRest) {
  for (const SpedNode* c : parent.Children) {
    if (!c->R->Merged()) continue;
    auto it = merges_.find(c);
    if (it == merges_.end()) continue;
    Merge& m = *it->second;
    const bool resto = checkRest && !m.Query->Eof();
    if (m.HasOrphan || resto)
      falhaMerge(QStringLiteral("Registro %1: a linha de %2 = %3 não tem linha do registro pai %4.")
                     .arg(c->Code(), c->R->Key, textoChave(m.HasOrphan ? m.Orphan : m.Key->Value()), parent.Code()));
    finishMerges(*c, checkRest);
    m.Query->Close();
    merges_.erase(it);
  }
}

void SpedRun::storeFamily(const SpedNode& n) {
  const Register& r = *n.R;
  if (r.StoreCount && (r.StoreWhenEmpty || Counter(r.CounterName()) > 0)) StoreCount(r.CounterName());
  for (const SpedNode* c : n.Children) storeFamily(*c);
}

void SpedRun::closeFamily(const SpedNode& n) {
  if (!n.R->KeepOpen && !n.Query.isEmpty()) {
    for (bool modo : {true, false}) {
      auto it = queries_.find(std::make_pair(n.Query.toLower(), modo));
      if (it != queries_.end()) {
        it->second->Query.Close();
        it->second->Query.DropAhead();
        it->second->Fresh = false;
      }
    }
  }
  for (const SpedNode* c : n.Children) closeFamily(*c);
}

void SpedRun::writeFamily(const SpedNode& n) {
  walk(n);
  if (!n.FeedsOnly) storeFamily(n);
  closeFamily(n);
}

// ---- blocks ---------------------------------------------------------------------------------------

bool SpedRun::moves(const Movement& m) {
  switch (m.Type) {
  case Movement::Kind::Always:
    return true;
  case Movement::Kind::Never:
    return false;
  case Movement::Kind::When:
    if (!m.If.Test(*this)) return false;
    return m.AnyRows.isEmpty() || HasRows(m.AnyRows);
  }
  return true;
}

void SpedRun::writeOpener(const SpedBlock& b) {
  if (b.Opener.isEmpty()) return;
  const MovementParam& mp = layout_.Moves;
  const Variant movimento = moves(b.Moves) ? mp.WithData : mp.WithoutData;
  const QString nome = QStringLiteral("Q_Registro") + b.Opener;
  TQuery& q = OpenQuery(nome, {BindConstant(mp.Param, movimento)});
  if (!q.Eof()) {
    const int campos = layout_.FieldCounts.value(b.Opener, b.OpenerFields);
    GravaLinhaQuery(&q, campos, layout_.Separator, File(), layout_.LineMode);
    counted(b.Opener, true);
  }
  q.Close();
  StoreCount(b.Opener);
}

void SpedRun::writeCloser(const SpedBlock& b) {
  switch (b.CloserKind) {
  case SpedBlock::Closer::None:
    return;
  case SpedBlock::Closer::Composed:
    WriteLine(linhaDeCampos(layout_, {b.CloserCode, QString::number(blockLines_ + 1)}), b.CloserCode, false);
    break;
  case SpedBlock::Closer::FromQuery: {
    const QString nome = QStringLiteral("Q_Registro") + b.CloserCode;
    TQuery& q = OpenQuery(nome, {BindConstant(b.CloserParam, blockLines_ + 1)});
    if (!q.Eof()) {
      GravaLinhaQuery(&q, layout_.FieldCounts.value(b.CloserCode, b.CloserFields), layout_.Separator, File(),
                      layout_.LineMode);
      counted(b.CloserCode, false);
    }
    q.Close();
    break;
  }
  }
  StoreCount(b.CloserCode);
}

void SpedRun::writeBlock9(const SpedBlock& b) {
  writeOpener(b);
  const QString extra(layout_.Block9ExtraFields, u'|');
  const CountRows rows = store_->List(*this);
  const QString n9900 = QStringLiteral("9900");
  for (const auto& [code, n] : rows) {
    block9_.emplace_back(code, n);
    WriteLine(linhaDeCampos(layout_, {n9900, code, QString::number(n)}) + extra, n9900);
  }
  // 9900 of 9900 itself (the lines above, this one and those of 9990 and 9999), of 9990 and of 9999.
  const qint64 linhas9900 = Counter(n9900) + 3;
  WriteLine(linhaDeCampos(layout_, {n9900, n9900, QString::number(linhas9900)}) + extra, n9900);
  WriteLine(linhaDeCampos(layout_, {n9900, QStringLiteral("9990"), QStringLiteral("1")}) + extra, n9900);
  WriteLine(linhaDeCampos(layout_, {n9900, QStringLiteral("9999"), QStringLiteral("1")}) + extra, n9900);
  block9_.emplace_back(n9900, linhas9900);
  block9_.emplace_back(QStringLiteral("9990"), 1);
  block9_.emplace_back(QStringLiteral("9999"), 1);
  // 9990: the block's lines so far, itself and 9999 (in mode 0, whose 9999 stands outside block 9:
  // the block's lines and itself); 9999: every line of the file, itself included.
  const int depois9990 = layout_.LineMode == 0 ? 1 : 2;
  WriteLine(linhaDeCampos(layout_, {QStringLiteral("9990"), QString::number(blockLines_ + depois9990)}),
            QStringLiteral("9990"), false);
  WriteLine(linhaDeCampos(layout_, {QStringLiteral("9999"), QString::number(fileLines_ + 1)}), QStringLiteral("9999"), false);
}

void SpedRun::runStep(const SpedStep& s) {
  switch (s.Type) {
  case SpedStep::Kind::Register:
  case SpedStep::Kind::PrePass: {
    const SpedNode* n = tree_.NodeOf(s);
    if (n && n->Top()) writeFamily(*n);
    break;
  }
  case SpedStep::Kind::Action:
    if (!s.When.Test(*this)) break;
    if (s.Run) s.Run(*this);
    else hooks(s.Hooks);
    break;
  case SpedStep::Kind::Exec:
    if (s.When.Test(*this)) Exec(s.Name);
    break;
  case SpedStep::Kind::ClearKeys:
    if (s.When.Test(*this))
      for (int k : s.Keys) ApagaClausulaIn(k);
    break;
  case SpedStep::Kind::Opener:
    break;  // written by runBlock
  }
}

void SpedRun::runBlock(const SpedBlock& b) {
  blockLines_ = 0;
  for (const QString& code : b.Ahead) startAhead(code);
  if (b.Nine) {
    writeBlock9(b);
    return;
  }
  const bool aqui = std::any_of(b.Steps.begin(), b.Steps.end(),
                                [](const SpedStep& s) { return s.Type == SpedStep::Kind::Opener; });
  if (!aqui) writeOpener(b);
  for (const SpedStep& s : b.Steps) {
    if (s.Type == SpedStep::Kind::Opener) writeOpener(b);
    else runStep(s);
  }
  writeCloser(b);
}

// ---- scratch table --------------------------------------------------------------------------------

// The frame's writer of the session's scratch rows: its statements stay prepared for the session.
void SpedRun::IncluirClausulaIN(int chave, const QString& caracter, double numero) {
  ClausulaIn().Inclui(chave, caracter, numero);
}

void SpedRun::InsereValorClausulaIn(int chave, const Variant& valor) { ClausulaIn().InsereValor(chave, valor); }

void SpedRun::ApagaClausulaIn(int chave) { ClausulaIn().Apaga(chave); }

void SpedRun::StoreCount(const QString& code) {
  if (!stored_.insert(code).second) return;
  store_->Store(*this, code, Counter(code));
}

// ---- the run --------------------------------------------------------------------------------------

void SpedRun::Failed() {
  if (!FailureText.isEmpty()) MessageDlg(FailureText, mtInformation, mbOK);
}

void SpedRun::Execute() {
  reset();
  written_ = korva::rtl::WrittenFile();
  try {
    Begin();
    store_->Reset(*this);
    file_ = std::make_unique<korva::rtl::AtomicFile>(path_, FileWording);
    text_ = std::make_unique<TTextFile>();
    text_->Rewrite(*file_);
    for (int k : layout_.StartKeys) ApagaClausulaIn(k);
    for (const SpedStep& s : layout_.Start) runStep(s);
    for (const QString& code : layout_.Ahead) startAhead(code);
    for (const SpedBlock& b : layout_.Blocks) runBlock(b);
    BeforeClose();
    closeAll();
    text_->Close();
    if (AfterFile) AfterFile(*this, file_->TempPath());
    file_->Commit();
  } catch (...) {
    stack_.clear();
    closeAll();
    text_.reset();
    file_.reset();  // the temporary file goes, the target stays as it was
    Failed();
    throw;
  }
  written_ = file_->Written();
  text_.reset();
  file_.reset();
  Completed();
}

} // namespace korva::sped
