#include "fiscal/state_returns/sintegra/ExecucaoSintegra.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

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
  QString Linha{};        // the width table's record, when it is not the code
  QString Subtipo{};      // bound as "subtipo"
};

const QString kMs = QStringLiteral("uf_ms");
const QString kGrf = QStringLiteral("tipo_88_grf");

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
      {QStringLiteral("54"), Grf::Direto, {QStringLiteral("tipo_54_75")}},
      {QStringLiteral("61"), Grf::Invertido},
      {QStringLiteral("70"), Grf::Invertido},
      {QStringLiteral("71"), Grf::Invertido},
      {QStringLiteral("74"), Grf::Invertido, {QStringLiteral("tipo_74")}},
      // Record 75 describes the products of 74 and 77 too: its query reads the items of 54 only with
      // "Tipo 54, 75".
      {QStringLiteral("75"), Grf::Direto},
      {QStringLiteral("76"), Grf::Invertido},
      {QStringLiteral("77"), Grf::Invertido},
      {QStringLiteral("85"), Grf::Invertido},
      {QStringLiteral("86"), Grf::Invertido},
      {QStringLiteral("88-01"), Grf::Invertido, {kMs}},
      {QStringLiteral("88-02"), Grf::Invertido, {kMs}},
      {QStringLiteral("88ST"), Grf::Invertido, {kMs}},
      {QStringLiteral("88SME"), Grf::Nenhum, {kMs, QStringLiteral("sem_entradas")}, QStringLiteral("Q_Registro88SM"), true,
       QStringLiteral("88SM"), QStringLiteral("SME")},
      {QStringLiteral("88SMS"), Grf::Nenhum, {kMs, QStringLiteral("sem_saidas")}, QStringLiteral("Q_Registro88SM"), true,
       QStringLiteral("88SM"), QStringLiteral("SMS")},
      {QStringLiteral("88EC"), Grf::Nenhum, {kMs}},
      {QStringLiteral("88SF"), Grf::Nenhum, {kMs}, {}, true},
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
void lateral54(SpedRun& run, const QString& linha) {
  if (linha.mid(27, 4) != u"0000") return;
  ExecucaoSintegra::Of(run).Inconsistencias54
      << QStringLiteral("REGISTRO: %1 ORIGEM: %2 NOTA: %3 SERIE: %4 NATUREZA OPERAÇÃO: %5 SITUAÇÃO TRIBUTÁRIA: %6")
             .arg(linha.left(2), texto(run.Row(QStringLiteral("ORIGEM"))), linha.mid(21, 6), linha.mid(18, 3),
                  linha.mid(27, 4), linha.mid(31, 3));
}

// A transport document of record 71 without the note it carries: a line of the side file instead.
bool semNota71(SpedRun& run) { return VarIsNull(run.Row(QStringLiteral("SEQUENCIAL_NOTA"))); }

void lateral71(SpedRun& run, const QString& linha) {
  ExecucaoSintegra::Of(run).Inconsistencias71
      << QStringLiteral("CTRC SEM NOTA FISCAL(%1) QUE ACOBERTA A CARGA TRANSPORTADA NÚMERO CTRC: %2")
             .arg(texto(run.Row(QStringLiteral("TIPO_MOV"))), linha.mid(45, 6));
}

// Record 85 lists for record 86 (key 3) the note number of each export whose nature is not "1".
void lista86(SpedRun& run, const QString& linha) {
  if (texto(run.Row(QStringLiteral("NATUREZA"))).trimmed() == u"1") return;
  run.InsereValorClausulaIn(3, Variant(linha.mid(88, 6)));
}

void confere88SF(SpedRun& run) {
  for (const auto& [campo, chave] : Configuracoes88SF())
    if (texto(run.Row(campo)).trimmed().isEmpty())
      throw EValorInvalido(QStringLiteral("Sintegra, registro 88SF: a configuração %1 da implantação não está preenchida.").arg(chave));
}

Register registro(const Registro& d) {
  QString consulta = d.Consulta;
  if (consulta.isEmpty()) consulta = QStringLiteral("Q_Registro") + QString(d.Codigo).remove(u'-');
  Register r{.Code = d.Codigo, .Fields = 0, .Each = d.Primeira ? Lines::FirstRow : Lines::EachRow, .Query = consulta};
  if (!d.Quando.isEmpty()) {
    std::vector<Gate> g;
    for (const QString& v : d.Quando) g.push_back(Gate::ValueIn(v, {Variant(1)}));
    r.When = g.size() == 1 ? g.front() : And(g);
  }
  if (d.Troca != Grf::Nenhum) {
    const bool direto = d.Troca == Grf::Direto;
    r.Bindings.push_back(BindFunction(QStringLiteral("registro_88_grf"), [direto](SpedRun& run) {
      const bool grf = VarToInt(run.Value(kGrf)) == 1;
      return Variant(direto == grf ? 1 : 0);
    }));
  }
  if (!d.Subtipo.isEmpty()) r.Bindings.push_back(BindConstant(QStringLiteral("subtipo"), Variant(d.Subtipo)));
  const QString codigo = d.Codigo;
  const QString registroLinha = d.Linha.isEmpty() ? d.Codigo : d.Linha;
  r.Compose = [codigo, registroLinha](SpedRun& run) {
    ExecucaoSintegra& s = ExecucaoSintegra::Of(run);
    if (codigo == u"88SF") confere88SF(run);
    // Record 70's voided CT-e numbers have their own fields.
    const bool cte = codigo == u"70" && VarToInt(run.Row(QStringLiteral("INUTILIZADA"))) == 1;
    const QString linha = s.LinhaDaConsulta(codigo, cte ? QStringLiteral("70-CTE") : registroLinha);
    if (codigo == u"71" && semNota71(run)) {
      lateral71(run, linha);
      return;
    }
    run.WriteLine(linha, codigo);
    if (codigo == u"54") lateral54(run, linha);
    if (codigo == u"85") lista86(run, linha);
  };
  r.BeforeOpen = [codigo](SpedRun& run, TQuery& q) {
    ExecucaoSintegra& s = ExecucaoSintegra::Of(run);
    s.AbreConsulta(codigo, q);
    if (codigo == u"54") s.Escreveu54 = true;
  };
  return r;
}

// Record 90: two lines from the head company's row and the counts of the lines written (every line
// of both groups of record 88 counts as type 88).
Register registro90() {
  Register r{.Code = QStringLiteral("90"), .Fields = 0, .Each = Lines::FirstRow, .Query = QStringLiteral("Q_Registro90")};
  r.Compose = [](SpedRun& run) {
    ExecucaoSintegra& s = ExecucaoSintegra::Of(run);
    static const QStringList grupo88 = registros88();
    auto conta = [&](const QString& c) -> qint64 {
      if (c == u"60") return 0;
      if (c == u"88") {
        qint64 n = 0;
        for (const QString& g : grupo88) n += run.Counter(g);
        return n;
      }
      return run.Counter(c);
    };
    qint64 total = 2 + conta(QStringLiteral("10")) + conta(QStringLiteral("11"));
    for (const QString& c : kContados) total += conta(c);
    for (const QString& codigo : {QStringLiteral("90"), QStringLiteral("90-2")}) {
      const QString linha = s.Linha(run, codigo, [&](const QString& campo) -> Variant {
        if (campo == u"TIPO") return Variant(QStringLiteral("90"));
        if (campo == u"LINHAS_90")
          return Variant(codigo == u"90" ? QStringLiteral("     2") : QString(25, u' ') + u'2');
        if (campo.size() == 3 && campo.startsWith(u'R')) return Variant(campo.mid(1));
        if (campo.size() == 3 && campo.startsWith(u'N'))
          return campo == u"N99" ? Variant(total) : Variant(conta(campo.mid(1)));
        return run.Row(campo);
      });
      run.WriteLine(linha, QStringLiteral("90"));
    }
  };
  return r;
}

// Whether the group had entries and exits in the period (records 88 SME and SMS).
void movimentoMs(SpedRun& run) {
  TQuery& q = run.OpenQuery(QStringLiteral("Q_MovimentoMS"));
  run.SetValue(QStringLiteral("sem_entradas"), Variant(VarToInt(q.FieldByName(QStringLiteral("TEM_ENTRADAS"))->Value()) == 1 ? 0 : 1));
  run.SetValue(QStringLiteral("sem_saidas"), Variant(VarToInt(q.FieldByName(QStringLiteral("TEM_SAIDAS"))->Value()) == 1 ? 0 : 1));
  q.Close();
}

SpedLayout monta() {
  SpedLayout l;
  l.Code = QStringLiteral("SINTEGRA");
  l.SqlFolders = {QStringLiteral(":/state_returns/sintegra/sql")};
  l.Start = {VerificaCadastro(QStringLiteral("Sintegra"), {{DadoEmpresa::Cnpj, QStringLiteral("registro 10")},
                                                           {DadoEmpresa::InscricaoEstadual, QStringLiteral("registro 10")},
                                                           {DadoEmpresa::Uf, QStringLiteral("registro 10")}})};
  SpedBlock b;
  b.Name = QStringLiteral("SINTEGRA");
  b.CloserKind = SpedBlock::Closer::None;
  for (const Registro& d : Registros()) {
    // The list of record 86 is rebuilt from record 85 by every run.
    if (d.Codigo == u"85") b.Steps.push_back(Action(QStringLiteral("lista_86"), [](SpedRun& run) { run.ApagaClausulaIn(3); }));
    if (d.Codigo == u"88SME") {
      SpedStep a = Action(QStringLiteral("movimento_ms"), movimentoMs);
      a.When = Gate::ValueIn(kMs, {Variant(1)});
      b.Steps.push_back(a);
    }
    b.Steps.push_back(Reg(registro(d)));
    // Record 75 takes the inventory items when record 74 wrote a line.
    if (d.Codigo == u"74")
      b.Steps.push_back(Action(QStringLiteral("inventario"), [](SpedRun& run) {
        run.SetValue(QStringLiteral("registro_74"), Variant(run.Counter(QStringLiteral("74")) > 0 ? QStringLiteral("S") : QStringLiteral("N")));
      }));
    if (d.Codigo == u"88C")
      b.Steps.push_back(Action(QStringLiteral("grf_88c"), [](SpedRun& run) {
        const bool tem = run.Counter(QStringLiteral("88C")) > 0;
        run.SetValue(QStringLiteral("tem_88c"), Variant(tem ? 1 : 0));
        run.SetValue(QStringLiteral("sem_88c"), Variant(tem ? 0 : 1));
      }));
  }
  b.Steps.push_back(Reg(registro90()));
  l.Blocks.push_back(b);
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

const CamposSintegra& TabelaSintegra() {
  static const CamposSintegra c = CamposSintegra::Carrega(QStringLiteral(":/state_returns/sintegra/registros.campos"));
  return c;
}

ExecucaoSintegra::ExecucaoSintegra(const QString& path) : ExecucaoRetorno(LeiauteSintegra(), TabelaSintegra().Base(), path) {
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
