#include "accounting/ecd/GanchosEcd.h"

#include "accounting/ecd/BlocoJ.h"
#include "accounting/ecd/EcdRun.h"
#include "accounting/ecd/EcdTotais.h"
#include "accounting/ecd/Sha1.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <map>

namespace korva::ecd {

using namespace korva::sped;

namespace {

Binding empresa() { return BindRun(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("codigo_empresa"), As::Number); }
Binding apuracao() {
  return BindRun(QStringLiteral("ID_APURACAO_CONTABIL"), QStringLiteral("id_apuracao_contabil"), As::Number);
}
Binding inicio() { return BindRun(QStringLiteral("DATA_INICIAL"), QStringLiteral("data_inicial"), As::Date); }
Binding fim() { return BindRun(QStringLiteral("DATA_FINAL"), QStringLiteral("data_final"), As::Date); }

QDate data(const TQuery& q, const char* campo) { return q.FieldByName(QLatin1String(campo))->AsDateTime().date(); }

// ---- block 0 -------------------------------------------------------------------------------------

// 0000's IND_ESC_CONS for block K's gate.
void consolidacao0000(EcdContexto& c) { c.SetValue(valor::Consolidada, VarToStr(c.Row(QStringLiteral("IND_ESC_CONS")))); }

// The chosen institution's code as the only 0007 line, none without one; the query is not opened again.
bool instituicao0007(EcdContexto& c) {
  const int item = VarToInt(c.Value(QStringLiteral("instituicao")));
  if (item >= 0) c.WriteLine(QStringLiteral("|0007|%1||").arg(item + 1, 2, 10, QLatin1Char('0')), QStringLiteral("0007"));
  return false;
}

// ---- block I -------------------------------------------------------------------------------------

// The accountant's name of the period's first fiscal-year configuration, as its SHA-1 digest.
Variant digestoContador(EcdContexto& c) {
  TQuery& q = c.OpenQuery(QStringLiteral("Q_ConfiguracaoExercicio"));
  const QString nome = q.Eof() ? QString() : q.FieldByName(QStringLiteral("contador_nome"))->AsString();
  q.Close();
  return Sha1Hex(Sha1Texto(nome));
}

// The forms whose file has the journal (I200 > I250).
bool temDiario(const QString& forma) {
  return forma == QLatin1String("G") || forma == QLatin1String("R") || forma == QLatin1String("A");
}

Variant extemporaneos(EcdContexto& c) {
  const QString forma = c.HasValue(valor::Forma) ? VarToStr(c.Value(valor::Forma)) : QString();
  return temDiario(forma) ? 1 : 0;
}

// The balance covers the books of the account's own lines: key 1 takes key 3's list.
void livrosDaConta(EcdContexto& c) {
  c.ClearScratch(1);
  TQuery& q = c.OpenQuery(QStringLiteral("Q_LivrosDaConta"));
  QList<Variant> lista;
  for (; !q.Eof(); q.Next()) lista << Variant(q.Fields(0)->AsFloat());
  q.Close();
  for (const Variant& v : lista) c.ScratchValue(1, v);
}

// I990 with block I's line-count placeholder, its position and the block's lines for the pass.
void fechoBlocoI(EcdContexto& c) {
  c.WriteLine(QStringLiteral("|I990|") + QLatin1String(kQtdLinI990) + u'|', QStringLiteral("I990"));
  c.RememberPosition(QStringLiteral("I990"));
  c.SetBlockILines(c.BlockLines());
}

// ---- block J -------------------------------------------------------------------------------------

// The texts of the first `n` fields of the row.
QStringList primeiros(const TQuery& q, int n) {
  QStringList out;
  for (int k = 0; k < n; ++k) out << q.Fields(k)->AsString();
  return out;
}

// PERIODO_ANTERIOR of a Q_RegistroJ005 row; 0 where the query has no such column.
int anterior(const TQuery& q) {
  const TField* f = q.FindField(QStringLiteral("PERIODO_ANTERIOR"));
  return f ? f->AsInteger() : 0;
}

std::vector<Binding> doFechamento(const TQuery& j005) {
  return {empresa(), BindConstant(QStringLiteral("DATA_ENCERRAMENTO"), Variant(data(j005, "DATA_ENCERRAMENTO"))),
          BindConstant(QStringLiteral("DATA_FINAL"), Variant(data(j005, "DATA_FINAL")))};
}

// The statements' pre-pass: key 20 (and with the previous year's closing key 21) cleared; per
// closing the database's income-statement balances, with the change the bookkeeping's
// extemporaneous entries make to them when they count on the period's end as the journal lists them
// (committed), and the closing's J150 codes in key 5.
void saldosDemonstracoes(EcdContexto& c, bool anoAnterior) {
  c.ClearScratch(20);
  if (anoAnterior) c.ClearScratch(21);
  TQuery& j005 = c.OpenQuery(QStringLiteral("Q_RegistroJ005"), {empresa(), inicio(), fim()});
  for (; !j005.Eof(); j005.Next()) {
    const std::vector<Binding> exercicio = {
        BindConstant(QStringLiteral("p_data_inicial"), Variant(data(j005, "DATA_INICIAL"))),
        BindConstant(QStringLiteral("p_data_final"), Variant(data(j005, "DATA_FINAL"))),
        BindRun(QStringLiteral("p_codigo_empresa"), QStringLiteral("codigo_empresa"), As::Number)};
    c.Exec(QStringLiteral("Q_J005SaldoContaDre"), exercicio);
    std::vector<Binding> extemporaneos = BindExtemporaneos();
    extemporaneos.insert(extemporaneos.end(), exercicio.begin(), exercicio.end());
    extemporaneos.push_back(BindConstant(QStringLiteral("ANO_ANTERIOR"), anoAnterior ? 1 : 0));
    c.Exec(QStringLiteral("Q_J005Extemporaneos"), extemporaneos);
    c.Confirma();
    TQuery& j150 = c.OpenQuery(QStringLiteral("Q_RegistroJ150"), doFechamento(j005));
    QStringList codigos;
    for (; !j150.Eof(); j150.Next()) codigos << j150.FieldByName(QStringLiteral("COD_AGL"))->AsString();
    j150.Close();
    for (const QString& codigo : codigos) c.ScratchValue(5, Variant(codigo));
  }
  j005.Close();
}

// The statement loop: per closing of the period its J005, J100 and J150 lines, J100 and J150 read
// with their registers' queries and bindings. With the previous balances (`memoria`) every closing,
// the previous-year one too, feeds the memory that J150's initial value reads: the first closing's
// own key-21 balance when the statements' query has more than two rows, else its own final value; a
// later one the previous closing's final value of the same account, or its own final value when the
// account was not there.
void demonstracoes(EcdContexto& c, bool memoria) {
  const QString j005c = QStringLiteral("J005"), j100c = QStringLiteral("J100"), j150c = QStringLiteral("J150");
  const int c150 = c.Campos(j150c);
  // (classification, statement) -> (amount text, indicator)
  std::map<std::pair<QString, int>, std::pair<QString, QString>> saldos;

  TQuery& j005 = c.OpenQuery(QStringLiteral("Q_RegistroJ005"), {empresa(), inicio(), fim()});
  int i = 1;
  for (; !j005.Eof(); j005.Next(), ++i) {
    const bool escreve = anterior(j005) == 0;
    if (escreve) {
      c.WriteFields(primeiros(j005, c.Campos(j005c)), j005c);
      std::vector<Binding> b = c.Vinculos(j100c);
      b.push_back(BindConstant(QStringLiteral("DATA_INICIAL"), Variant(data(j005, "DATA_INICIAL"))));
      b.push_back(BindConstant(QStringLiteral("DATA_FINAL"), Variant(data(j005, "DATA_FINAL"))));
      TQuery& q = c.OpenQuery(c.Consulta(j100c), b);
      for (; !q.Eof(); q.Next()) c.WriteRow(q, j100c);
      q.Close();
    }
    std::vector<Binding> b = c.Vinculos(j150c);
    for (Binding& x : doFechamento(j005)) b.push_back(std::move(x));
    TQuery& q = c.OpenQuery(c.Consulta(j150c), b);
    for (; !q.Eof(); q.Next()) {
      if (!memoria) {
        if (escreve) c.WriteRow(q, j150c);
        continue;
      }
      const QString codigo = q.FieldByName(QStringLiteral("COD_AGL"))->AsString();
      const QString final = q.FieldByName(QStringLiteral("VL_CTA_FIN"))->AsString();
      const QString indFinal = q.FieldByName(QStringLiteral("IND_DC_CTA_FIN"))->AsString();
      saldos[{codigo, i}] = {final, indFinal};
      std::pair<QString, QString> inicial{q.FieldByName(QStringLiteral("VL_CTA_INI"))->AsString(),
                                          q.FieldByName(QStringLiteral("IND_DC_CTA_INI"))->AsString()};
      if (i == 1 && j005.FieldByName(QStringLiteral("QTDE_LINHA"))->AsInteger() <= 2) inicial = {final, indFinal};
      if (i > 1) {
        const auto it = saldos.find({codigo, i - 1});
        inicial = it != saldos.end() ? it->second : std::pair{final, indFinal};
      }
      if (!escreve) continue;
      QStringList campos = primeiros(q, std::min(c150, q.FieldCount()));
      if (campos.size() > 7) campos[7] = inicial.first;
      if (campos.size() > 8) campos[8] = inicial.second;
      c.WriteFields(campos, j150c);
    }
    q.Close();
  }
  j005.Close();
}

// J801: the record of the stored document (its reason code where the layout's J801 has 7 fields),
// counted once; its further physical lines kept for the positions.
void termoVerificacao(EcdContexto& c) {
  TQuery& q = c.OpenQuery(QStringLiteral("Q_RegistroJ801"), {apuracao()});
  if (!q.Eof()) {
    const QString texto = TextoDocumento(q.FieldByName(QStringLiteral("ARQUIVO"))->AsBlob());
    QString linha = QStringLiteral("|J801|") + q.FieldByName(QStringLiteral("TIPO_DOC"))->AsString() + u'|' +
                    q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString() + u'|';
    if (c.Campos(QStringLiteral("J801")) >= 7) linha += q.FieldByName(QStringLiteral("COD_MOT_SUBST"))->AsString() + u'|';
    linha += u'|' + texto + QStringLiteral("|J801FIM|");
    c.WriteLine(linha, QStringLiteral("J801"));
    c.AddPhysicalLines(texto.count(QStringLiteral("\r\n")));
  }
  q.Close();
}

// ---- block K -------------------------------------------------------------------------------------

void semK030(EcdContexto& c) {
  c.SetValue(valor::ComK030, 0);
  if (!c.HasValue(valor::Consolidada)) c.SetValue(valor::Consolidada, QStringLiteral("N"));
}

void fechoBlocoK(EcdContexto& c) {
  c.WriteLine(QStringLiteral("|K990|%1|").arg(c.BlockLines() + 1), QStringLiteral("K990"));
}

EcdHooks monta() {
  using namespace gancho;
  const QStringList j005{QStringLiteral("Q_RegistroJ005"), QStringLiteral("Q_RegistroJ100"), QStringLiteral("Q_RegistroJ150")};
  const QStringList saldos{QStringLiteral("Q_RegistroJ005"), QStringLiteral("Q_J005SaldoContaDre"),
                           QStringLiteral("Q_J005Extemporaneos"), QStringLiteral("Q_RegistroJ150")};
  EcdHooks h;
  h.Step(Consolidacao0000, consolidacao0000)
      .Step(NaoConsolidada, [](EcdContexto& c) { c.SetValue(valor::Consolidada, QStringLiteral("N")); })
      .Test(Instituicao0007, instituicao0007)
      .Step(FormaApagada, [](EcdContexto& c) { c.SetValue(valor::Forma, Variant()); })
      .Step(FormaI010, [](EcdContexto& c) { c.SetValue(valor::Forma, VarToStr(c.Row(QStringLiteral("IND_DESC")))); })
      .Value(VersaoLeiaute, [](EcdContexto& c) { return Variant(c.LayoutCode()); })
      .Value(DigestoContador, digestoContador, {QStringLiteral("Q_ConfiguracaoExercicio")});
  for (int n : {3, 4, 5})
    h.Value(NaturezaI012(n), [n](EcdContexto& c) {
      return Variant(VarToInt(c.Row(QStringLiteral("NATUREZA_LIVRO"))) == n ? QStringLiteral("S") : QStringLiteral("N"));
    });
  h.Step(PosicaoI030, [](EcdContexto& c) { c.RememberPosition(QStringLiteral("I030")); })
      .Step(Chave5Limpa, [](EcdContexto& c) { c.ClearScratch(5); })
      .Step(Chave6Limpa, [](EcdContexto& c) { c.ClearScratch(6); })
      .Value(ReferencialI050,
             [](EcdContexto& c) {
               const Variant v = c.Row(QStringLiteral("ID_PLANO_CONTAS_REFERENCIAL"));
               return VarIsNull(v) ? Variant(0.0) : Variant(VarToFloat(v));
             })
      .Value(Extemporaneos, extemporaneos)
      .Step(SemLinha, [](EcdContexto&) {})
      .Step(LivrosDaConta, livrosDaConta, {QStringLiteral("Q_LivrosDaConta")})
      .Step(FechoBlocoI, fechoBlocoI)
      .Step(SaldosDemonstracoes, [](EcdContexto& c) { saldosDemonstracoes(c, true); }, saldos)
      .Step(SaldosDemonstracoesSemAnterior, [](EcdContexto& c) { saldosDemonstracoes(c, false); }, saldos)
      .Step(Demonstracoes, [](EcdContexto& c) { demonstracoes(c, true); }, j005)
      .Step(DemonstracoesSemAnterior, [](EcdContexto& c) { demonstracoes(c, false); }, j005)
      .Step(TermoVerificacao, termoVerificacao, {QStringLiteral("Q_RegistroJ801")})
      .Step(PosicaoJ900, [](EcdContexto& c) { c.RememberPosition(QStringLiteral("J900")); })
      .Step(SemK030, semK030)
      .Step(ComK030, [](EcdContexto& c) { c.SetValue(valor::ComK030, 1); })
      .Step(FechoBlocoK, fechoBlocoK);
  return h;
}

} // namespace

QString gancho::NaturezaI012(int natureza) { return QStringLiteral("Natureza %1 do I012").arg(natureza); }

std::vector<Binding> BindExtemporaneos() {
  return {BindRun(QStringLiteral("ID_APURACAO_CONTABIL"), QStringLiteral("id_apuracao_contabil"), As::Number),
          BindRun(QStringLiteral("INICIO_PERIODO"), QStringLiteral("data_inicial"), As::Date),
          BindRun(QStringLiteral("FIM_PERIODO"), QStringLiteral("data_final"), As::Date),
          BindHook(QStringLiteral("EXTEMPORANEOS"), gancho::Extemporaneos)};
}

const EcdHooks& GanchosEcd() {
  static const EcdHooks h = monta();
  return h;
}

} // namespace korva::ecd
