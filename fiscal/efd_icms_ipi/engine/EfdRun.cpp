#include "fiscal/efd_icms_ipi/engine/EfdRun.h"

#include <QFile>

#include "fiscal/efd_icms_ipi/engine/EfdInconsistencias.h"
#include "frame/Biblioteca.h"
#include "frame/GravaLinhaQuery.h"
#include "frame/print/ValidaInscricaoEstadual.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "platform/report/ReportModel.h"
#include "platform/rtl/TextFile.h"
#include "platform/vcl/Services.h"

namespace korva::efd {

namespace {

const QString kBase = QStringLiteral("Data_Base");
const QString kSeparador = QStringLiteral("|");
constexpr int kModo = 1;            // leading separator, values trimmed
constexpr int kPulso = 500;         // lines between two pulses

// Scratch-table statements of the run itself, prepared once.
const QString kIncluir = QStringLiteral(
    "INSERT INTO korva.clausula_in (chave, caracter, numero) "
    "VALUES (CAST(:chave AS numeric), CAST(:caracter AS varchar), CAST(:numero AS numeric))");
const QString kInsereNumero = QStringLiteral(
    "INSERT INTO korva.clausula_in (chave, numero) VALUES (CAST(:chave AS numeric), CAST(:dados AS numeric))");
const QString kInsereCaracter = QStringLiteral(
    "INSERT INTO korva.clausula_in (chave, caracter) VALUES (CAST(:chave AS numeric), CAST(:dados AS varchar))");
const QString kInsereData = QStringLiteral(
    "INSERT INTO korva.clausula_in (chave, data) VALUES (CAST(:chave AS numeric), CAST(:dados AS timestamp))");

bool ehTexto(const Variant& v) {
  const int t = v.metaType().id();
  return t == QMetaType::QString || t == QMetaType::QByteArray || t == QMetaType::QChar;
}

bool ehData(const Variant& v) {
  const int t = v.metaType().id();
  return t == QMetaType::QDate || t == QMetaType::QDateTime;
}

Variant converte(const Variant& v, EfdAs as) {
  switch (as) {
  case EfdAs::Value:
    return v;
  case EfdAs::Text:
    return VarToStr(v);
  case EfdAs::Number:
    return VarIsNull(v) ? Variant() : Variant(VarToFloat(v));
  case EfdAs::Integer:
    return VarIsNull(v) ? Variant() : Variant(int(VarToInt(v)));
  case EfdAs::Date: {
    if (VarIsNull(v)) return Variant();
    const QDate d = v.metaType().id() == QMetaType::QDate ? v.toDate() : VarToDateTime(v).date();
    return d.isValid() ? Variant(d) : Variant();
  }
  }
  return v;
}

} // namespace

struct EfdRun::Frame {
  const EfdRegister* Register;
  TQuery* Query;
};

struct EfdRun::MergeState {
  Variant Last;  // the parent key of the last parent row, for the order check
  bool HasLast = false;
};

namespace {

// Order of two keys as the SQL sorts them: numbers as numbers, texts by code point; Null last.
int comparaChaves(const Variant& a, const Variant& b) {
  const bool na = VarIsNull(a), nb = VarIsNull(b);
  if (na || nb) return na == nb ? 0 : (na ? 1 : -1);
  if (VarIsNumeric(a) && VarIsNumeric(b)) {
    const double x = VarToFloat(a), y = VarToFloat(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  const int c = VarToStr(a).compare(VarToStr(b));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool transmite(const EfdRegister& r, bool topo) {
  return r.Rows == EfdRows::Stream || (r.Rows == EfdRows::Auto && topo);
}

} // namespace

struct EfdRun::Cached {
  TQuery Query;
  const EfdRegister* Owner = nullptr;
  // Opened ahead (HasRows) and not walked yet: its family walks it from this first row.
  bool Fresh = false;
};

EfdRun::EfdRun(const EfdLayout& layout, const EfdParams& params) : layout_(layout), params_(params) {
  params_.CaminhoArquivo = params_.CaminhoArquivo.trimmed();
  ValidaInscricao = [](const QString& inscricao, const QString& uf) { return ValidaInscricaoEstadual(inscricao, uf); };
  // Registers written by the blocks come first; those of pre-passes only when no block writes them.
  auto indexa = [this](const std::vector<EfdStep>& steps, bool escritos) {
    for (const EfdStep& s : steps) {
      const bool escreve = s.Type == EfdStep::Kind::Family || s.Type == EfdStep::Kind::Opener;
      if (escreve != escritos || (!escreve && s.Type != EfdStep::Kind::PrePass)) continue;
      std::vector<const EfdRegister*> pilha{&s.Register};
      if (escreve && !topLevel_.contains(s.Register.Code)) topLevel_.insert(s.Register.Code, &s.Register);
      while (!pilha.empty()) {
        const EfdRegister* r = pilha.back();
        pilha.pop_back();
        if (!registers_.contains(r->Code)) registers_.insert(r->Code, r);
        for (const EfdRegister& c : r->Children) pilha.push_back(&c);
      }
    }
  };
  for (bool escritos : {true, false}) {
    indexa(layout_.Start, escritos);
    for (const EfdBlock& b : layout_.Blocks) indexa(b.Steps, escritos);
  }
}

EfdRun::~EfdRun() { closeAll(); }

// ---- values ---------------------------------------------------------------------------------------

void EfdRun::reset() {
  values_.clear();
  numbers_.clear();
  counters_.clear();
  stored_.clear();
  stack_.clear();
  block9_.clear();
  blockLines_ = 0;
  fileLines_ = 0;
  validarInscricao_ = -1;
  SetValue(QStringLiteral("codigo_empresa"), params_.CodigoEmpresa);
  SetValue(QStringLiteral("id_apuracao_icms"), params_.IdApuracao);
  SetValue(QStringLiteral("id_apuracao"), params_.IdApuracao);
  SetValue(QStringLiteral("data_inicial"), params_.DataInicial);
  SetValue(QStringLiteral("data_final"), params_.DataFinal);
  SetValue(QStringLiteral("codigo_finalidade"), params_.CodigoFinalidade);
  SetValue(QStringLiteral("gera_bloco_1010"), params_.GeraBloco1010);
}

Variant EfdRun::Value(const QString& name) const {
  const auto it = values_.constFind(name.toLower());
  if (it == values_.constEnd())
    throw EDatabaseError(QStringLiteral("Valor '%1' não definido na geração do arquivo.").arg(name));
  return *it;
}

void EfdRun::SetValue(const QString& name, const Variant& value) { values_.insert(name.toLower(), value); }

double& EfdRun::Number(const QString& name) { return numbers_[name.toLower()]; }

Variant EfdRun::Row(const QString& field) const {
  if (stack_.empty())
    throw EDatabaseError(QStringLiteral("Campo '%1' pedido fora de um registro.").arg(field));
  const TQuery* q = stack_.back().Query;
  if (!q->Active() || q->Eof()) return Variant();
  return q->FieldByName(field)->Value();
}

Variant EfdRun::Field(const QString& code, const QString& field) {
  TQuery& q = Open(code);
  if (q.Eof()) return Variant();
  return q.FieldByName(field)->Value();
}

TQuery& EfdRun::Open(const QString& code) {
  const EfdRegister* r = topLevel_.value(code, nullptr);
  if (!r) r = registers_.value(code, nullptr);
  if (!r || r->Query.isEmpty())
    throw EDatabaseError(QStringLiteral("Registro %1 sem consulta no leiaute %2.").arg(code, layout_.Code));
  Cached& c = cached(r->Query, transmite(*r, true));
  if (!c.Query.Active()) {
    openRegister(*r, true);
    c.Fresh = true;
  }
  return c.Query;
}

bool EfdRun::HasRows(const QString& code) {
  const EfdRegister* r = topLevel_.value(code, nullptr);
  if (!r) r = registers_.value(code, nullptr);
  if (!r || r->Query.isEmpty()) return false;
  return !Open(code).Eof();
}

bool EfdRun::HasRows(const QStringList& codes) {
  bool algum = false;
  for (const QString& c : codes) algum = HasRows(c) || algum;
  return algum;
}

// ---- queries --------------------------------------------------------------------------------------

QString EfdRun::sqlOf(const QString& name) const {
  for (const QString& pasta : layout_.SqlFolders) {
    QFile f(pasta + u'/' + name + QStringLiteral(".sql"));
    if (f.open(QIODevice::ReadOnly)) return QString::fromUtf8(f.readAll());
  }
  throw EDatabaseError(
      QStringLiteral("Consulta %1 não encontrada no leiaute %2 do arquivo EFD.").arg(name, layout_.Code));
}

EfdRun::Cached& EfdRun::cached(const QString& name, bool streaming, const QString* sql) {
  const QString chave = name.toLower();
  auto it = queries_.find(chave);
  if (it != queries_.end()) return *it->second;
  auto c = std::make_unique<Cached>();
  c->Query.SetName(name);
  c->Query.DatabaseName = kBase;
  c->Query.UniDirectional = streaming;
  c->Query.SQL.SetText(sql ? *sql : sqlOf(name));
  return *queries_.emplace(chave, std::move(c)).first->second;
}

TQuery& EfdRun::Query(const QString& name, bool streaming) { return cached(name, streaming).Query; }

Variant EfdRun::bindingValue(const EfdBinding& b) {
  Variant v;
  switch (b.Kind) {
  case EfdBinding::Source::Run:
    v = Value(b.Name.isEmpty() ? b.Param : b.Name);
    break;
  case EfdBinding::Source::Parent:
    v = Row(b.Name);
    break;
  case EfdBinding::Source::Register:
    v = Field(b.Register, b.Name);
    break;
  case EfdBinding::Source::Constant:
    v = b.Constant;
    break;
  case EfdBinding::Source::Function:
    v = b.Function(*this);
    break;
  }
  return converte(v, b.As);
}

void EfdRun::bind(TQuery& q, const std::vector<EfdBinding>& bindings, const QString& what) {
  TParams& ps = q.Params();
  for (int i = 0; i < ps.Count(); ++i) {
    TParam& p = ps[i];
    const EfdBinding* b = nullptr;
    for (const EfdBinding& x : bindings)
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

TQuery& EfdRun::openRegister(const EfdRegister& r, bool top) {
  Cached& c = cached(r.Query, transmite(r, top));
  if (c.Fresh && c.Owner == &r && c.Query.Active()) {
    c.Fresh = false;
    return c.Query;
  }
  c.Fresh = false;
  c.Query.Close();
  resetMerges(r);
  bind(c.Query, r.Bindings, r.Query);
  if (r.BeforeOpen) r.BeforeOpen(*this, c.Query);
  if (!c.Query.Prepared()) c.Query.Prepare();
  c.Query.Open();
  if (c.Query.Eof() && r.WhenEmpty && r.WhenEmpty(*this, c.Query)) {
    c.Query.Close();
    c.Query.Open();
  }
  c.Owner = &r;
  return c.Query;
}

TQuery& EfdRun::OpenQuery(const QString& name, const std::vector<EfdBinding>& bindings, bool streaming) {
  Cached& c = cached(name, streaming);
  c.Query.Close();
  c.Fresh = false;
  bind(c.Query, bindings, name);
  if (!c.Query.Prepared()) c.Query.Prepare();
  c.Query.Open();
  return c.Query;
}

void EfdRun::Exec(const QString& name, const std::vector<EfdBinding>& bindings) {
  Cached& c = cached(name, false);
  bind(c.Query, bindings, name);
  if (!c.Query.Prepared()) c.Query.Prepare();
  c.Query.ExecSQL();
}

void EfdRun::closeAll() noexcept {
  merges_.clear();
  for (auto& [nome, c] : queries_) {
    try {
      c->Query.Close();
    } catch (...) {
    }
    c->Fresh = false;
  }
}

// ---- lines ----------------------------------------------------------------------------------------

TTextFile& EfdRun::File() {
  if (!text_) throw EInOutError(QStringLiteral("I/O error 103"));
  return *text_;
}

double EfdRun::Counter(const QString& code) const { return counters_.value(code, 0.0); }

void EfdRun::WriteLine(const QString& text, const QString& code, bool inBlock) {
  TTextFile& f = File();
  f.Write(text);
  f.WriteLn();
  counters_[code] += 1;
  if (inBlock) ++blockLines_;
  if (++fileLines_ % kPulso == 0 && Pulse) Pulse();
}

void EfdRun::writeQueryLine(const EfdRegister& r, TQuery& q) {
  GravaLinhaQuery(&q, r.Fields, kSeparador, File(), kModo);
  counters_[r.CounterName()] += 1;
  if (r.InBlock) ++blockLines_;
  if (++fileLines_ % kPulso == 0 && Pulse) Pulse();
}

void EfdRun::applyFeeds(const EfdRegister& r) {
  for (const EfdFeed& f : r.Feeds) {
    const Variant v = Row(f.Field);
    switch (f.Condition) {
    case EfdFeed::When::Always:
      break;
    case EfdFeed::When::NotBlank:
      if (VarToStr(v).trimmed().isEmpty()) continue;
      break;
    case EfdFeed::When::Positive:
      if (VarIsNull(v) || VarToFloat(v) <= 0) continue;
      break;
    }
    if (f.Also && !f.Also(*this)) continue;
    switch (f.Kind) {
    case EfdFeed::Column::Numero:
      InsereValorClausulaIn(f.Key, Variant(VarToFloat(v)));
      break;
    case EfdFeed::Column::Caracter:
      InsereValorClausulaIn(f.Key, Variant(VarToStr(v)));
      break;
    case EfdFeed::Column::Both:
      IncluirClausulaIN(f.Key, VarToStr(v), VarToFloat(Row(f.NumberField)));
      break;
    }
  }
}

void EfdRun::processRow(const EfdRegister& r, TQuery& q, bool feedsOnly) {
  if (feedsOnly) applyFeeds(r);
  else if (r.Compose) r.Compose(*this);
  else writeQueryLine(r, q);
  for (const EfdRegister& c : r.Children) walk(c, feedsOnly);
  if (r.AfterRow) r.AfterRow(*this);
}

void EfdRun::walk(const EfdRegister& r, bool feedsOnly) {
  if (r.Gate && !r.Gate(*this)) return;
  if (r.Query.isEmpty()) {
    if (!feedsOnly && r.Compose) r.Compose(*this);
    return;
  }
  if (!r.Merge.Query.isEmpty() && !stack_.empty()) {
    walkMerged(r, feedsOnly);
    return;
  }
  TQuery& q = openRegister(r, stack_.empty());
  stack_.push_back({&r, &q});
  struct Desempilha {
    std::vector<Frame>& pilha;
    ~Desempilha() { pilha.pop_back(); }
  } desempilha{stack_};
  while (!q.Eof()) {
    processRow(r, q, feedsOnly);
    if (r.Lines == EfdLines::FirstRow) break;
    q.Next();
  }
}

void EfdRun::walkMerged(const EfdRegister& r, bool feedsOnly) {
  const Variant chave = Row(r.Merge.ParentKey);
  if (VarIsNull(chave)) return;  // a parent without key has no child rows
  Cached& c = cached(r.Merge.Query, true);
  MergeState& m = merges_[&r];
  if (!c.Query.Active()) {
    bind(c.Query, r.Merge.Bindings, r.Merge.Query);
    c.Query.Open();
    m = MergeState();
  }
  if (m.HasLast && comparaChaves(chave, m.Last) < 0)
    throw EDatabaseError(QStringLiteral("Registro %1: as linhas do registro pai não estão na ordem de %2.")
                             .arg(r.Code, r.Merge.ParentKey));
  m.Last = chave;
  m.HasLast = true;
  TQuery& q = c.Query;
  TField* k = q.FieldByName(r.Merge.Key);
  while (!q.Eof() && comparaChaves(k->Value(), chave) < 0) q.Next();
  stack_.push_back({&r, &q});
  struct Desempilha {
    std::vector<Frame>& pilha;
    ~Desempilha() { pilha.pop_back(); }
  } desempilha{stack_};
  bool primeira = true;
  while (!q.Eof() && comparaChaves(k->Value(), chave) == 0) {
    if (primeira || r.Lines == EfdLines::EachRow) processRow(r, q, feedsOnly);
    primeira = false;
    q.Next();
  }
}

void EfdRun::resetMerges(const EfdRegister& parent) {
  for (const EfdRegister& c : parent.Children) {
    if (c.Merge.Query.isEmpty()) continue;
    merges_.erase(&c);
    auto it = queries_.find(c.Merge.Query.toLower());
    if (it != queries_.end()) it->second->Query.Close();
  }
}

void EfdRun::storeFamily(const EfdRegister& r) {
  if (r.StoreCount && (r.StoreWhenEmpty || Counter(r.CounterName()) > 0)) StoreCount(r.CounterName());
  for (const EfdRegister& c : r.Children) storeFamily(c);
}

void EfdRun::closeFamily(const EfdRegister& r) {
  if (!r.KeepOpen) {
    for (const QString& nome : {r.Query, r.Merge.Query}) {
      if (nome.isEmpty()) continue;
      auto it = queries_.find(nome.toLower());
      if (it != queries_.end()) {
        it->second->Query.Close();
        it->second->Fresh = false;
      }
    }
    merges_.erase(&r);
  }
  for (const EfdRegister& c : r.Children) closeFamily(c);
}

void EfdRun::writeFamily(const EfdRegister& r, bool feedsOnly) {
  walk(r, feedsOnly);
  if (!feedsOnly) storeFamily(r);
  closeFamily(r);
}

void EfdRun::writeCloser(const QString& code) {
  WriteLine(QStringLiteral("|%1|%2|").arg(code).arg(blockLines_ + 1), code, false);
  StoreCount(code);
}

void EfdRun::writeBlock9() {
  // 9001: block 9 always declares movement.
  blockLines_ = 0;
  {
    TQuery& q = Query(QStringLiteral("Q_Registro9001"));
    q.Close();
    bind(q, {BindConstant(QStringLiteral("tem_movimento"), 1)}, QStringLiteral("Q_Registro9001"));
    q.Open();
    if (!q.Eof()) {
      GravaLinhaQuery(&q, 2, kSeparador, File(), kModo);
      counters_[QStringLiteral("9001")] += 1;
      ++blockLines_;
      ++fileLines_;
    }
    q.Close();
    StoreCount(QStringLiteral("9001"));
  }
  // One 9900 line per count row above 0, in the character order of the codes.
  {
    TQuery& q = Query(QStringLiteral("Q_Registro9900"));
    q.Close();
    bind(q, {}, QStringLiteral("Q_Registro9900"));
    q.Open();
    TField* codigo = q.FieldByName(QStringLiteral("REG_BLC"));
    TField* quantidade = q.FieldByName(QStringLiteral("QTD_REG_BLC"));
    while (!q.Eof()) {
      block9_.emplace_back(codigo->AsString(), qint64(VarToInt(quantidade->Value())));
      GravaLinhaQuery(&q, 3, kSeparador, File(), kModo);
      counters_[QStringLiteral("9900")] += 1;
      ++blockLines_;
      ++fileLines_;
      q.Next();
    }
    q.Close();
  }
  // 9900 of 9900 itself (the lines above, this one and those of 9990 and 9999), of 9990 and of 9999.
  const qint64 linhas9900 = qint64(Counter(QStringLiteral("9900"))) + 3;
  WriteLine(QStringLiteral("|9900|9900|%1|").arg(linhas9900), QStringLiteral("9900"));
  WriteLine(QStringLiteral("|9900|9990|1|"), QStringLiteral("9900"));
  WriteLine(QStringLiteral("|9900|9999|1|"), QStringLiteral("9900"));
  block9_.emplace_back(QStringLiteral("9900"), linhas9900);
  block9_.emplace_back(QStringLiteral("9990"), 1);
  block9_.emplace_back(QStringLiteral("9999"), 1);
  // 9990: the block's lines so far, itself and 9999; 9999: every line of the file, itself included.
  WriteLine(QStringLiteral("|9990|%1|").arg(blockLines_ + 2), QStringLiteral("9990"), false);
  WriteLine(QStringLiteral("|9999|%1|").arg(fileLines_ + 1), QStringLiteral("9999"), false);
}

void EfdRun::runStep(const EfdStep& s) {
  if (s.Gate && !s.Gate(*this)) return;
  switch (s.Type) {
  case EfdStep::Kind::Opener:
    blockLines_ = 0;
    writeFamily(s.Register, false);
    break;
  case EfdStep::Kind::Family:
    writeFamily(s.Register, false);
    break;
  case EfdStep::Kind::PrePass:
    writeFamily(s.Register, true);
    break;
  case EfdStep::Kind::Closer:
    writeCloser(s.Code);
    break;
  case EfdStep::Kind::ClearKeys:
    for (int k : s.Keys) ApagaClausulaIn(k);
    break;
  case EfdStep::Kind::Action:
    s.Action(*this);
    break;
  case EfdStep::Kind::Block9:
    writeBlock9();
    break;
  }
}

// ---- scratch table --------------------------------------------------------------------------------

void EfdRun::IncluirClausulaIN(int chave, const QString& caracter, double numero) {
  TQuery& q = cached(QStringLiteral("korva:incluir_clausula_in"), false, &kIncluir).Query;
  q.ParamByName(QStringLiteral("chave")).SetAsInteger(chave);
  q.ParamByName(QStringLiteral("caracter")).SetAsString(caracter);
  q.ParamByName(QStringLiteral("numero")).SetAsFloat(numero);
  if (!q.Prepared()) q.Prepare();
  q.ExecSQL();
}

void EfdRun::InsereValorClausulaIn(int chave, const Variant& valor) {
  const char* nome;
  const QString* sql;
  if (VarIsNull(valor)) {
    throw Exception(QStringLiteral("Tipo de dado inválido!"));
  } else if (ehTexto(valor)) {
    nome = "korva:insere_caracter";
    sql = &kInsereCaracter;
  } else if (ehData(valor)) {
    nome = "korva:insere_data";
    sql = &kInsereData;
  } else if (VarIsNumeric(valor)) {
    nome = "korva:insere_numero";
    sql = &kInsereNumero;
  } else {
    throw Exception(QStringLiteral("Tipo de dado inválido!"));
  }
  TQuery& q = cached(QString::fromLatin1(nome), false, sql).Query;
  q.ParamByName(QStringLiteral("chave")).SetAsInteger(chave);
  TParam& dados = q.ParamByName(QStringLiteral("dados"));
  if (sql == &kInsereNumero) dados.SetAsFloat(VarToFloat(valor));
  else if (sql == &kInsereData) dados.SetAsDateTime(VarToDateTime(valor));
  else dados.SetAsString(VarToStr(valor));
  if (!q.Prepared()) q.Prepare();
  q.ExecSQL();
}

void EfdRun::ApagaClausulaIn(int chave) { ::ApagaClausulaIn(chave); }

void EfdRun::StoreCount(const QString& code) {
  if (!stored_.insert(code).second) return;
  IncluirClausulaIN(2, code, Counter(code));
}

// ---- state registrations --------------------------------------------------------------------------

void EfdRun::readSwitches() {
  if (validarInscricao_ >= 0) return;
  const Variant v = LeConfiguracao(QStringLiteral("validar_inscricao_estadual"));
  validarInscricao_ = (!VarIsNull(v) && VarToInt(v) == 1) ? 1 : 0;
}

int EfdRun::valida(const QString& inscricao, const QString& uf) {
  if (!ValidaInscricao)
    throw Exception(QStringLiteral("DllInscE32.Dll Checagem Inscrição Estadual não carregada"));
  return ValidaInscricao(inscricao, uf);
}

QString EfdRun::DecideInscricao(const QString& tipo, const QString& origem, const QString& uf,
                                const QString& inscricao, const Variant& idEntidade) {
  readSwitches();
  if (tipo != QLatin1String("J") || origem == QLatin1String("FE") || validarInscricao_ != 1) return inscricao;

  // The entity's own registration and state.
  auto entidade = [&](QString& ie, QString& ufEntidade) {
    TQuery& q = OpenQuery(QStringLiteral("Q_entidade"), {BindConstant(QStringLiteral("id_entidade"), idEntidade)});
    ie = q.Eof() ? QString() : q.FieldByName(QStringLiteral("rg_inscricao"))->AsString();
    ufEntidade = q.Eof() ? QString() : q.FieldByName(QStringLiteral("uf"))->AsString();
    q.Close();
  };
  auto recusada = [&]() { IncluirClausulaIN(7, QStringLiteral("I"), VarToFloat(idEntidade)); };

  if (valida(inscricao, uf) == 1) {
    QString ie, ufEntidade;
    entidade(ie, ufEntidade);
    if (valida(ie, ufEntidade) == 1) recusada();
    return ie;
  }
  if (uf == QLatin1String("PE")) {
    QString ie, ufEntidade;
    entidade(ie, ufEntidade);
    if (ie == inscricao) return inscricao;
    if (valida(ie, ufEntidade) == 1) recusada();
    return ie;
  }
  return inscricao;
}

// ---- the run --------------------------------------------------------------------------------------

void EfdRun::Execute() {
  reset();
  written_ = korva::rtl::WrittenFile();
  ReportMemoryPipeline inconsistencias(CamposInscricao());
  try {
    file_ = std::make_unique<korva::rtl::AtomicFile>(params_.CaminhoArquivo, korva::rtl::AtomicFile::Wording::Create);
    text_ = std::make_unique<TTextFile>();
    text_->Rewrite(*file_);
    for (int k : layout_.StartKeys) ApagaClausulaIn(k);
    for (const EfdStep& s : layout_.Start) runStep(s);
    for (const EfdBlock& b : layout_.Blocks)
      for (const EfdStep& s : b.Steps) runStep(s);
    if (!layout_.InconsistencyQuery.isEmpty()) {
      TQuery& q = Query(layout_.InconsistencyQuery, false);
      q.Close();
      bind(q, {}, layout_.InconsistencyQuery);
      q.Open();
      CopiaLinhasInscricao(q, inconsistencias);
      q.Close();
    }
    closeAll();
    text_->Close();
    file_->Commit();
  } catch (...) {
    stack_.clear();
    closeAll();
    text_.reset();
    file_.reset();  // the temporary file goes, the target stays as it was
    MessageDlg(msg::Erro, mtInformation, mbOK);
    throw;
  }
  written_ = file_->Written();
  text_.reset();
  file_.reset();

  if (inconsistencias.RowCount() > 0 &&
      MessageDlg(msg::Inconsistencias, mtInformation, mbYes | mbNo) == mrYes && Preview) {
    Report relatorio;
    MontaRelatorioInscricao(relatorio, inconsistencias);
    Preview(relatorio);
  }
  MessageDlg(msg::Concluido, mtInformation, mbOK);
}

} // namespace korva::efd
