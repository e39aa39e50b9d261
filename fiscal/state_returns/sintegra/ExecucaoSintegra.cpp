#include "fiscal/state_returns/sintegra/ExecucaoSintegra.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "frame/sped/SpedTable.h"
#include "platform/db/Query.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/TextFile.h"

namespace korva::retornos::sintegra {

using namespace korva::sped;

namespace {

// Records whose count record 90 declares, in its order (60 is never written).
const QStringList kContados = {QStringLiteral("50"), QStringLiteral("51"), QStringLiteral("53"), QStringLiteral("54"),
                               QStringLiteral("60"), QStringLiteral("61"), QStringLiteral("70"), QStringLiteral("71"),
                               QStringLiteral("74"), QStringLiteral("75"), QStringLiteral("76"), QStringLiteral("77"),
                               QStringLiteral("85"), QStringLiteral("86"), QStringLiteral("88")};

// The GRF switch as each record reads it: straight (only GRF entries), inverted (nothing in a GRF
// file; the voided CT-e numbers of record 70 carry no such condition), or not at all.
enum class Grf { Direto, Invertido, Nenhum };

struct Registro {
  QString Codigo;
  Grf Troca = Grf::Invertido;
  QStringList Quando{};   // run values that must all be 1 for the record to be written; empty: always
  QString Consulta{};     // empty: "Q_Registro" + the code without '-'
  bool Primeira = false;  // one line, from the first row
  QString Subtipo{};      // bound as "subtipo"
  QString Compoe{};       // the hook that writes its line; empty: gancho::Linha
};

const QString kMs = QStringLiteral("uf_ms");
const QString kGrf = QStringLiteral("tipo_88_grf");

// The file's named hooks.
namespace gancho {
const QString Linha = QStringLiteral("linha do Sintegra");
const QString Linha54 = QStringLiteral("linha do 54");
const QString Linha70 = QStringLiteral("linha do 70");
const QString Linha71 = QStringLiteral("linha do 71");
const QString Linha85 = QStringLiteral("linha do 85");
const QString Linha88SF = QStringLiteral("linha do 88SF");
const QString Linha88SM = QStringLiteral("linha do 88SM");
const QString Linha90 = QStringLiteral("linhas do 90");
const QString Colunas = QStringLiteral("colunas da consulta");
const QString Pedido54 = QStringLiteral("54 pedido");
const QString GrfDireto = QStringLiteral("GRF direto");
const QString GrfInvertido = QStringLiteral("GRF invertido");
const QString MovimentoMs = QStringLiteral("movimento_ms");
const QString Inventario = QStringLiteral("inventario");
const QString Grf88C = QStringLiteral("grf_88c");
}  // namespace gancho

// The records in the order of the file, with their gates: the MS group of record 88 for a company of
// Mato Grosso do Sul, its SME and SMS only without entries or exits, the GRF group with "Tipo 88 GRF"
// (88D, 88E and 88T after a line of 88C, else 88M).
const QList<Registro>& Registros() {
  static const QList<Registro> r = {
      {QStringLiteral("10"), Grf::Nenhum},
      {QStringLiteral("11"), Grf::Nenhum},
      {QStringLiteral("50"), Grf::Direto},
      {QStringLiteral("51"), Grf::Direto},
      {QStringLiteral("53"), Grf::Invertido},
      {QStringLiteral("54"), Grf::Direto, {QStringLiteral("tipo_54_75")}, {}, false, {}, gancho::Linha54},
      {QStringLiteral("61"), Grf::Invertido},
      {QStringLiteral("70"), Grf::Invertido, {}, {}, false, {}, gancho::Linha70},
      {QStringLiteral("71"), Grf::Invertido, {}, {}, false, {}, gancho::Linha71},
      {QStringLiteral("74"), Grf::Invertido, {QStringLiteral("tipo_74")}},
      // Record 75 describes the products of 74 and 77 too: its query reads the items of 54 only with
      // "Tipo 54, 75".
      {QStringLiteral("75"), Grf::Direto},
      {QStringLiteral("76"), Grf::Invertido},
      {QStringLiteral("77"), Grf::Invertido},
      {QStringLiteral("85"), Grf::Invertido, {}, {}, false, {}, gancho::Linha85},
      {QStringLiteral("86"), Grf::Invertido},
      {QStringLiteral("88-01"), Grf::Invertido, {kMs}},
      {QStringLiteral("88-02"), Grf::Invertido, {kMs}},
      {QStringLiteral("88ST"), Grf::Invertido, {kMs}},
      {QStringLiteral("88SME"), Grf::Nenhum, {kMs, QStringLiteral("sem_entradas")}, QStringLiteral("Q_Registro88SM"), true,
       QStringLiteral("SME"), gancho::Linha88SM},
      {QStringLiteral("88SMS"), Grf::Nenhum, {kMs, QStringLiteral("sem_saidas")}, QStringLiteral("Q_Registro88SM"), true,
       QStringLiteral("SMS"), gancho::Linha88SM},
      {QStringLiteral("88EC"), Grf::Nenhum, {kMs}},
      {QStringLiteral("88SF"), Grf::Nenhum, {kMs}, {}, true, {}, gancho::Linha88SF},
      {QStringLiteral("88C"), Grf::Nenhum, {kGrf}, QStringLiteral("Q_Registro88C_GRF")},
      {QStringLiteral("88D"), Grf::Nenhum, {kGrf, QStringLiteral("tem_88c")}, QStringLiteral("Q_Registro88D_GRF")},
      {QStringLiteral("88E"), Grf::Nenhum, {kGrf, QStringLiteral("tem_88c")}, QStringLiteral("Q_Registro88E_GRF")},
      {QStringLiteral("88T"), Grf::Nenhum, {kGrf, QStringLiteral("tem_88c")}, QStringLiteral("Q_Registro88T_GRF")},
      {QStringLiteral("88M"), Grf::Nenhum, {kGrf, QStringLiteral("sem_88c")}, QStringLiteral("Q_Registro88M_GRF"), true},
  };
  return r;
}

// Fields of a line taken from the run's values instead of each row (the period of record 75).
const QHash<QString, QList<std::pair<QString, QString>>>& CamposDaExecucao() {
  static const QHash<QString, QList<std::pair<QString, QString>>> c = {
      {QStringLiteral("75"), {{QStringLiteral("DATA_INICIAL"), QStringLiteral("data_inicial")},
                              {QStringLiteral("DATA_FINAL"), QStringLiteral("data_final")}}}};
  return c;
}

// The run values the gates read, 0 until the run finds otherwise.
const QStringList kMarcas = {QStringLiteral("sem_entradas"), QStringLiteral("sem_saidas"), QStringLiteral("tem_88c"),
                             QStringLiteral("sem_88c")};

// The records of both groups of record 88, which record 90 counts as one type.
QStringList registros88() {
  QStringList c;
  for (const Registro& d : Registros())
    if (d.Codigo.startsWith(QStringLiteral("88"))) c << d.Codigo;
  return c;
}

// The deployment settings of record 88SF, by the field they fill.
const QList<std::pair<QString, QString>>& Configuracoes88SF() {
  static const QList<std::pair<QString, QString>> c = {
      {QStringLiteral("NOME"), QStringLiteral("SINTEGRA_88SF_NOME")},
      {QStringLiteral("CNPJ"), QStringLiteral("SINTEGRA_88SF_CNPJ")},
      {QStringLiteral("CPF"), QStringLiteral("SINTEGRA_88SF_CPF")},
      {QStringLiteral("FONE"), QStringLiteral("SINTEGRA_88SF_FONE")},
      {QStringLiteral("EMAIL"), QStringLiteral("SINTEGRA_88SF_EMAIL")}};
  return c;
}

QString texto(const Variant& v) { return VarIsNull(v) ? QString() : VarToStr(v); }

// The side line of a record 54 line with CFOP "0000" (the fields as the line has them).
void lateral54(ContextoSintegra& c, const QString& linha) {
  if (linha.mid(27, 4) != u"0000") return;
  c.Inconsistencia54(QStringLiteral("REGISTRO: %1 ORIGEM: %2 NOTA: %3 SERIE: %4 NATUREZA OPERAÇÃO: %5 SITUAÇÃO TRIBUTÁRIA: %6")
                         .arg(linha.left(2), texto(c.Row(QStringLiteral("ORIGEM"))), linha.mid(21, 6), linha.mid(18, 3),
                              linha.mid(27, 4), linha.mid(31, 3)));
}

// The line of the register in hand: the width table's record `registro` (its code when empty), for
// the current row.
QString linhaDaConsulta(ContextoSintegra& c, const QString& registro = {}) {
  return c.LinhaDaConsulta(registro.isEmpty() ? c.InHand().Code : registro);
}

void escreve(ContextoSintegra& c, const QString& linha) { c.WriteLine(linha, c.InHand().Code); }

void linha(ContextoSintegra& c) { escreve(c, linhaDaConsulta(c)); }

void linha54(ContextoSintegra& c) {
  const QString l = linhaDaConsulta(c);
  escreve(c, l);
  lateral54(c, l);
}

// Record 70's voided CT-e numbers have their own fields.
void linha70(ContextoSintegra& c) {
  const bool cte = VarToInt(c.Row(QStringLiteral("INUTILIZADA"))) == 1;
  escreve(c, linhaDaConsulta(c, cte ? QStringLiteral("70-CTE") : QString()));
}

// A transport document of record 71 without the note it carries: a line of the side file instead.
void linha71(ContextoSintegra& c) {
  const QString l = linhaDaConsulta(c);
  if (!VarIsNull(c.Row(QStringLiteral("SEQUENCIAL_NOTA")))) {
    escreve(c, l);
    return;
  }
  c.Inconsistencia71(QStringLiteral("CTRC SEM NOTA FISCAL(%1) QUE ACOBERTA A CARGA TRANSPORTADA NÚMERO CTRC: %2")
                         .arg(texto(c.Row(QStringLiteral("TIPO_MOV"))), l.mid(45, 6)));
}

// Record 85 lists for record 86 (key 3) the note number of each export whose nature is not "1".
void linha85(ContextoSintegra& c) {
  const QString l = linhaDaConsulta(c);
  escreve(c, l);
  if (texto(c.Row(QStringLiteral("NATUREZA"))).trimmed() == u"1") return;
  c.ScratchValue(3, Variant(l.mid(88, 6)));
}

void linha88SF(ContextoSintegra& c) {
  for (const auto& [campo, chave] : Configuracoes88SF())
    if (texto(c.Row(campo)).trimmed().isEmpty())
      throw EValorInvalido(QStringLiteral("Sintegra, registro 88SF: a configuração %1 da implantação não está preenchida.").arg(chave));
  linha(c);
}

// Record 90: two lines from the head company's row and the counts of the lines written (every line
// of both groups of record 88 counts as type 88).
void linhas90(ContextoSintegra& c) {
  static const QStringList grupo88 = registros88();
  auto conta = [&](const QString& r) -> qint64 {
    if (r == u"60") return 0;
    if (r == u"88") {
      qint64 n = 0;
      for (const QString& g : grupo88) n += c.Counter(g);
      return n;
    }
    return c.Counter(r);
  };
  qint64 total = 2 + conta(QStringLiteral("10")) + conta(QStringLiteral("11"));
  for (const QString& r : kContados) total += conta(r);
  for (const QString& codigo : {QStringLiteral("90"), QStringLiteral("90-2")}) {
    const QString l = c.LinhaSintegra(codigo, [&](const QString& campo) -> Variant {
      if (campo == u"TIPO") return Variant(QStringLiteral("90"));
      if (campo == u"LINHAS_90") return Variant(codigo == u"90" ? QStringLiteral("     2") : QString(25, u' ') + u'2');
      if (campo.size() == 3 && campo.startsWith(u'R')) return Variant(campo.mid(1));
      if (campo.size() == 3 && campo.startsWith(u'N')) return campo == u"N99" ? Variant(total) : Variant(conta(campo.mid(1)));
      return c.Row(campo);
    });
    c.WriteLine(l, QStringLiteral("90"));
  }
}

// The GRF switch a record's query reads: 1 when the file's kind (GRF or not) is the one the record
// takes.
Variant grf(ContextoSintegra& c, bool direto) {
  const bool ehGrf = VarToInt(c.Value(kGrf)) == 1;
  return Variant(direto == ehGrf ? 1 : 0);
}

// Whether the group had entries and exits in the period (records 88 SME and SMS).
void movimentoMs(ContextoSintegra& c) {
  TQuery& q = c.OpenQuery(QStringLiteral("Q_MovimentoMS"));
  c.SetValue(QStringLiteral("sem_entradas"), Variant(VarToInt(q.FieldByName(QStringLiteral("TEM_ENTRADAS"))->Value()) == 1 ? 0 : 1));
  c.SetValue(QStringLiteral("sem_saidas"), Variant(VarToInt(q.FieldByName(QStringLiteral("TEM_SAIDAS"))->Value()) == 1 ? 0 : 1));
  q.Close();
}

// Record 75 takes the inventory items when record 74 wrote a line.
void inventario(ContextoSintegra& c) {
  c.SetValue(QStringLiteral("registro_74"), Variant(c.Counter(QStringLiteral("74")) > 0 ? QStringLiteral("S") : QStringLiteral("N")));
}

// Records 88D, 88E and 88T follow a line of 88C, else 88M.
void grf88c(ContextoSintegra& c) {
  const bool tem = c.Counter(QStringLiteral("88C")) > 0;
  c.SetValue(QStringLiteral("tem_88c"), Variant(tem ? 1 : 0));
  c.SetValue(QStringLiteral("sem_88c"), Variant(tem ? 0 : 1));
}

// The file's named hooks: the company's record, the lines of the records (those of 54, 70, 71, 85,
// 88SF and 88SM with what they do besides), the columns of each query found again when it opens, the
// GRF switch of the queries, record 90 and the run values the later records' gates read.
const GanchosSintegra& ganchos() {
  static const GanchosSintegra g = [] {
    GanchosSintegra h;
    AcrescentaCadastro(h, QStringLiteral("Sintegra"), {{DadoEmpresa::Cnpj, QStringLiteral("registro 10")},
                                                       {DadoEmpresa::InscricaoEstadual, QStringLiteral("registro 10")},
                                                       {DadoEmpresa::Uf, QStringLiteral("registro 10")}});
    h.Step(gancho::Linha, linha)
        .Step(gancho::Linha54, linha54)
        .Step(gancho::Linha70, linha70)
        .Step(gancho::Linha71, linha71)
        .Step(gancho::Linha85, linha85)
        .Step(gancho::Linha88SF, linha88SF)
        .Step(gancho::Linha88SM, [](ContextoSintegra& c) { escreve(c, linhaDaConsulta(c, QStringLiteral("88SM"))); })
        .Step(gancho::Linha90, linhas90)
        .Step(gancho::Colunas, [](ContextoSintegra& c) { c.AbreConsulta(); })
        .Step(gancho::Pedido54, [](ContextoSintegra& c) { c.Pede54(); })
        .Value(gancho::GrfDireto, [](ContextoSintegra& c) { return grf(c, true); })
        .Value(gancho::GrfInvertido, [](ContextoSintegra& c) { return grf(c, false); })
        .Step(gancho::MovimentoMs, movimentoMs, {QStringLiteral("Q_MovimentoMS")})
        .Step(gancho::Inventario, inventario)
        .Step(gancho::Grf88C, grf88c);
    return h;
  }();
  return g;
}

Register registro(const Registro& d) {
  QString consulta = d.Consulta;
  if (consulta.isEmpty()) consulta = QStringLiteral("Q_Registro") + QString(d.Codigo).remove(u'-');
  Register r{.Code = d.Codigo, .Fields = 0, .Line = ComposedLine(), .Each = d.Primeira ? Lines::FirstRow : Lines::EachRow,
             .Query = consulta};
  if (!d.Quando.isEmpty()) {
    std::vector<Gate> g;
    for (const QString& v : d.Quando) g.push_back(Gate::ValueIn(v, {Variant(1)}));
    r.When = g.size() == 1 ? g.front() : And(g);
  }
  if (d.Troca != Grf::Nenhum)
    r.Bindings.push_back(
        BindHook(QStringLiteral("registro_88_grf"), d.Troca == Grf::Direto ? gancho::GrfDireto : gancho::GrfInvertido));
  if (!d.Subtipo.isEmpty()) r.Bindings.push_back(BindConstant(QStringLiteral("subtipo"), Variant(d.Subtipo)));
  r.Hooks.Compose = {d.Compoe.isEmpty() ? gancho::Linha : d.Compoe};
  r.Hooks.BeforeOpen = {gancho::Colunas};
  if (d.Codigo == u"54") r.Hooks.BeforeOpen << gancho::Pedido54;
  return r;
}

SpedLayout monta() {
  SpedLayout l;
  l.Code = QStringLiteral("SINTEGRA");
  l.SqlFolders = {QStringLiteral(":/state_returns/sintegra/sql")};
  std::vector<SpedRow> linhas = {Action(korva::retornos::gancho::CadastroEmpresa),
                                 SpedBlock{.Name = QStringLiteral("SINTEGRA"), .CloserKind = SpedBlock::Closer::None}};
  for (const Registro& d : Registros()) {
    // The list of record 86 is rebuilt from record 85 by every run.
    if (d.Codigo == u"85") linhas.push_back(ClearKeys({3}));
    if (d.Codigo == u"88SME") {
      SpedStep a = Action(gancho::MovimentoMs);
      a.When = Gate::ValueIn(kMs, {Variant(1)});
      linhas.push_back(a);
    }
    linhas.push_back(Reg(registro(d)));
    if (d.Codigo == u"74") linhas.push_back(Action(gancho::Inventario));
    if (d.Codigo == u"88C") linhas.push_back(Action(gancho::Grf88C));
  }
  Register r90{.Code = QStringLiteral("90"), .Fields = 0, .Line = ComposedLine(), .Each = Lines::FirstRow,
               .Query = QStringLiteral("Q_Registro90"), .Hooks = {.Compose = {gancho::Linha90}}};
  linhas.push_back(Reg(r90));
  SetRows(l, std::move(linhas));
  return l;
}

void gravaLateral(korva::rtl::AtomicFile& f, const QStringList& linhas) {
  TTextFile t;
  t.Rewrite(f);
  for (const QString& l : linhas) t.WriteLn(l);
  t.Close();
}

}  // namespace

const SpedLayout& LeiauteSintegra() {
  static const SpedLayout l = monta();
  return l;
}

void RegistraLeiauteSintegra(korva::sped::SpedRegistry& registry) {
  registry.Add({.Family = QStringLiteral("Sintegra"), .Code = LeiauteSintegra().Code, .Table = &LeiauteSintegra,
                .Hooks = ganchos().Catalog()});
}

ContextoSintegra::ContextoSintegra(ExecucaoSintegra& run) : ContextoRetorno(run), sintegra_(run) {}

QString ContextoSintegra::LinhaSintegra(const QString& codigo, const std::function<Variant(const QString&)>& valor) const {
  return TabelaSintegra().Linha(codigo, valor);
}

QString ContextoSintegra::LinhaDaConsulta(const QString& linha) { return sintegra_.LinhaDaConsulta(InHand().Code, linha); }
void ContextoSintegra::AbreConsulta() { sintegra_.AbreConsulta(InHand().Code, Opening()); }
void ContextoSintegra::Inconsistencia54(const QString& linha) { sintegra_.Inconsistencias54 << linha; }
void ContextoSintegra::Inconsistencia71(const QString& linha) { sintegra_.Inconsistencias71 << linha; }
void ContextoSintegra::Pede54() { sintegra_.Escreveu54 = true; }

const CamposSintegra& TabelaSintegra() {
  static const CamposSintegra c = CamposSintegra::Carrega(QStringLiteral(":/state_returns/sintegra/registros.campos"));
  return c;
}

ExecucaoSintegra::ExecucaoSintegra(const QString& path) : ExecucaoRetorno(LeiauteSintegra(), TabelaSintegra().Base(), path) {
  UsaGanchos(ganchos(), std::make_unique<ContextoSintegra>(*this));
  // The last line of the file keeps no CR LF; the side files are made beside it before it moves.
  AfterFile = [](SpedRun& run, const QString& temporario) {
    QFile f(temporario);
    const qint64 n = f.size();
    if (n >= 2 && f.open(QIODevice::ReadOnly)) {
      f.seek(n - 2);
      const bool crlf = f.read(2) == "\r\n";
      f.close();
      if (crlf && !QFile::resize(temporario, n - 2))
        throw EInOutError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(run.Path()));
    }
    ExecucaoSintegra::Of(run).preparaLaterais();
  };
}

ExecucaoSintegra::~ExecucaoSintegra() = default;

ExecucaoSintegra& ExecucaoSintegra::Of(SpedRun& run) {
  auto* r = dynamic_cast<ExecucaoSintegra*>(&run);
  if (!r) throw Exception(QStringLiteral("O leiaute %1 não é o do Sintegra.").arg(run.Layout().Code));
  return *r;
}

void ExecucaoSintegra::Define(const Parametros& p) {
  SetValue(QStringLiteral("codigo_empresa"), Variant(p.CodigoEmpresa));
  SetValue(QStringLiteral("data_inicial"), Variant(p.DataInicial));
  SetValue(QStringLiteral("data_final"), Variant(p.DataFinal));
  SetValue(QStringLiteral("uf"), Variant(p.Uf.trimmed().toUpper()));
  SetValue(QStringLiteral("tipo_54_75"), Variant(p.Tipo54e75 ? 1 : 0));
  SetValue(QStringLiteral("tipo_74"), Variant(p.Tipo74 ? 1 : 0));
  SetValue(QStringLiteral("data_base"), p.DataBase.isValid() ? Variant(p.DataBase) : Variant(p.DataFinal));
  SetValue(QStringLiteral("tipo_88_grf"), Variant(p.Grf ? 1 : 0));
  SetValue(kMs, Variant(p.UfEmpresa == u"MS" ? 1 : 0));
  SetValue(QStringLiteral("ident_natureza"), Variant(p.Natureza));
  SetValue(QStringLiteral("finalidade"), Variant(p.Finalidade));
  SetValue(QStringLiteral("saida"), Variant(p.Saida));
  SetValue(QStringLiteral("entrada"), Variant(p.Entrada));
}

QString ExecucaoSintegra::Linha(SpedRun& run, const QString& codigo, const std::function<Variant(const QString&)>& valor) const {
  if (valor) return TabelaSintegra().Linha(codigo, valor);
  return TabelaSintegra().Linha(codigo, [&](const QString& c) { return run.Row(c); });
}

void ExecucaoSintegra::AbreConsulta(const QString& registro, TQuery& consulta) {
  Colunas& c = colunas_[registro];
  c = Colunas();
  c.Consulta = &consulta;
}

int ExecucaoSintegra::coluna(Colunas& c, const QString& nome) {
  for (const auto& [n, i] : c.Outras)
    if (n == nome) return i;
  c.Outras.emplace_back(nome, c.Consulta->FieldByName(nome)->Index());
  return c.Outras.back().second;
}

QString ExecucaoSintegra::LinhaDaConsulta(const QString& registro, const QString& linha) {
  const auto it = colunas_.find(registro);
  if (it == colunas_.end() || !it->Consulta) return Linha(*this, linha);
  Colunas& c = *it;
  TQuery& q = *c.Consulta;
  auto porLinha = c.PorLinha.find(linha);
  if (porLinha == c.PorLinha.end()) {
    const QList<std::pair<QString, QString>> daExecucao = CamposDaExecucao().value(linha);
    Leitura l;
    for (const Campo& campo : TabelaSintegra().Base().Registro(linha).Campos) {
      const auto valor = std::find_if(daExecucao.begin(), daExecucao.end(), [&](const auto& d) { return d.first == campo.Nome; });
      l.Indices.push_back(valor == daExecucao.end() ? q.FieldByName(campo.Nome)->Index() : -1);
      l.Valores.push_back(valor == daExecucao.end() ? Variant() : Value(valor->second));
    }
    porLinha = c.PorLinha.insert(linha, std::move(l));
  }
  const Leitura& l = *porLinha;
  return TabelaSintegra().Linha(
      linha,
      [&](qsizetype i) {
        const int k = l.Indices[size_t(i)];
        return k < 0 ? l.Valores[size_t(i)] : q.Fields(k)->Value();
      },
      [&](const QString& nome) { return q.Fields(coluna(c, nome))->Value(); });
}

void ExecucaoSintegra::Begin() {
  ExecucaoRetorno::Begin();
  Inconsistencias54.clear();
  Inconsistencias71.clear();
  Escreveu54 = false;
  lateral54_.reset();
  lateral71_.reset();
  colunas_.clear();
  SetValue(QStringLiteral("registro_74"), Variant(QStringLiteral("N")));
  for (const QString& m : kMarcas) SetValue(m, Variant(0));
  if (!HasValue(kMs)) SetValue(kMs, Variant(0));
}

void ExecucaoSintegra::preparaLaterais() {
  const QDir pasta = QFileInfo(Path()).absoluteDir();
  if (!Inconsistencias54.isEmpty()) {
    lateral54_ = std::make_unique<korva::rtl::AtomicFile>(pasta.filePath(arquivo::Inconsistencia54));
    gravaLateral(*lateral54_, Inconsistencias54);
  }
  if (!Inconsistencias71.isEmpty()) {
    lateral71_ = std::make_unique<korva::rtl::AtomicFile>(pasta.filePath(arquivo::Inconsistencia71));
    gravaLateral(*lateral71_, Inconsistencias71);
  }
}

void ExecucaoSintegra::Completed() {
  const QDir pasta = QFileInfo(Path()).absoluteDir();
  // A run that wrote record 54 (71 is always written) replaces that record's side file, or removes
  // the one of an earlier run when it found nothing.
  if (lateral54_) lateral54_->Commit();
  else if (Escreveu54) QFile::remove(pasta.filePath(arquivo::Inconsistencia54));
  if (lateral71_) lateral71_->Commit();
  else QFile::remove(pasta.filePath(arquivo::Inconsistencia71));
  lateral54_.reset();
  lateral71_.reset();
  ExecucaoRetorno::Completed();
}

void ExecucaoSintegra::Failed() {
  lateral54_.reset();
  lateral71_.reset();
  ExecucaoRetorno::Failed();
}

}  // namespace korva::retornos::sintegra
