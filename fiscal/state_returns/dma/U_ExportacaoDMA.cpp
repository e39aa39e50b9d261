#include "fiscal/state_returns/dma/U_ExportacaoDMA.h"

#include "fiscal/state_returns/common/ExecucaoRetorno.h"
#include "frame/sped/SpedTable.h"
#include "platform/db/Query.h"
#include "platform/vcl/Services.h"

QPointer<TF_ExportacaoDMA> F_ExportacaoDMA;

namespace korva::retornos::dma {

using namespace korva::sped;

namespace {

const QString kVerificacao = QStringLiteral("verificacao");
const QString k99 = QStringLiteral("registro 99");

// A gap the file cannot be written without stops the run naming it.
void verifica(ContextoRetorno& c) {
  TQuery& q = c.OpenQuery(QStringLiteral("Q_Verificacao"));
  const QString falta = q.Eof() ? QString() : VarToStr(q.FieldByName(QStringLiteral("MENSAGEM"))->Value());
  q.Close();
  if (!falta.isEmpty()) throw Exception(falta);
}

// Record 99: the number of record 01 lines.
void registro99(ContextoRetorno& c) {
  c.WriteLine(c.Linha(QStringLiteral("99"),
                      [&c](const QString& campo) -> Variant {
                        if (campo == u"QUANTIDADE_DMA") return Variant(qlonglong(c.Counter(QStringLiteral("01"))));
                        return Variant(QStringLiteral("99"));
                      }),
              QStringLiteral("99"));
}

// The family's named hooks: the gaps and the company's record before the file, the records and
// record 99.
const GanchosRetorno& ganchos() {
  static const GanchosRetorno g = [] {
    GanchosRetorno h;
    h.Step(kVerificacao, verifica, {QStringLiteral("Q_Verificacao")});
    AcrescentaCadastro(h, QStringLiteral("DMA"), {{DadoEmpresa::InscricaoEstadual, QStringLiteral("registro 01")}});
    AcrescentaLinhaFixa(h);
    h.Step(k99, registro99);
    return h;
  }();
  return g;
}

SpedLayout monta() {
  SpedLayout l;
  l.Code = QStringLiteral("DMA");
  l.SqlFolders = {QStringLiteral(":/state_returns/dma/sql")};
  std::vector<SpedRow> linhas = {Action(kVerificacao), Action(gancho::CadastroEmpresa),
                                 SpedBlock{.Name = QStringLiteral("DMA"), .CloserKind = SpedBlock::Closer::None}};
  for (const char* c : {"00", "01", "08", "09", "10", "11", "13", "14", "15", "16", "17", "21", "22"}) {
    const QString codigo = QString::fromLatin1(c);
    linhas.push_back(Reg(Fixo({.Code = codigo, .Fields = 0, .Query = QStringLiteral("Q_Tipo") + codigo})));
  }
  linhas.push_back(Reg({.Code = QStringLiteral("99"), .Fields = 0, .Line = ComposedLine(), .NoQuery = true, .Hooks = {.Compose = {k99}}}));
  SetRows(l, std::move(linhas));
  return l;
}

} // namespace

const SpedLayout& LeiauteDma() {
  static const SpedLayout l = monta();
  return l;
}

const GanchosRetorno& GanchosDma() { return ganchos(); }

void RegistraLeiauteDma(korva::sped::SpedRegistry& registry) {
  registry.Add({.Family = QStringLiteral("DMA"), .Code = LeiauteDma().Code, .Table = &LeiauteDma, .Hooks = ganchos().Catalog()});
}

const LeiauteFixo& CamposDma() {
  static const LeiauteFixo c =
      LeiauteFixo::Carrega(QStringLiteral("DMA"), QStringLiteral(":/state_returns/dma/registros.campos"));
  return c;
}

QString CodigoInspetoria() {
  const QString v = qEnvironmentVariable("KORVA_DMA_INSPETORIA").trimmed();
  return v.isEmpty() ? QStringLiteral("51") : v;
}

} // namespace korva::retornos::dma

using namespace korva::retornos;

TF_ExportacaoDMA::TF_ExportacaoDMA(QObject* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                                   const QDate&, const QString& caminhoArquivo)
    : TF_Print_Form5(AOwner, QStringLiteral("F_ExportacaoDMA")) {
  SetCaption(QStringLiteral("DMA"));
  v_CodigoEmpresa = CodigoEmpresa;
  v_idApuracaoIcms = IdApuracao;
  v_Ano = dataInicial.year();
  v_Mes = dataInicial.month();
  v_caminhoArquivo = caminhoArquivo.trimmed();
}

void TF_ExportacaoDMA::GerarArquivo() {
  arquivo_ = korva::rtl::WrittenFile();
  ExecucaoRetorno run(dma::LeiauteDma(), dma::CamposDma(), v_caminhoArquivo, dma::GanchosDma());
  run.SetValue(QStringLiteral("codigo_empresa"), v_CodigoEmpresa);
  run.SetValue(QStringLiteral("id_apuracao_icms"), v_idApuracaoIcms);
  run.SetValue(QStringLiteral("ano"), v_Ano);
  run.SetValue(QStringLiteral("mes"), v_Mes);
  run.SetValue(QStringLiteral("codigo_inspetoria"), dma::CodigoInspetoria());
  run.Pulse = [] { ProcessMessages(); };
  run.Executa();
  arquivo_ = run.Written();
}
