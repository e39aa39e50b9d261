#include "fiscal/state_returns/dma/U_ExportacaoDMA.h"

#include "fiscal/state_returns/common/ExecucaoRetorno.h"
#include "platform/db/Query.h"
#include "platform/vcl/Services.h"

QPointer<TF_ExportacaoDMA> F_ExportacaoDMA;

namespace korva::retornos::dma {

using namespace korva::sped;

namespace {

// A gap the file cannot be written without stops the run naming it.
void verifica(SpedRun& run) {
  TQuery& q = run.OpenQuery(QStringLiteral("Q_Verificacao"));
  const QString falta = q.Eof() ? QString() : VarToStr(q.FieldByName(QStringLiteral("MENSAGEM"))->Value());
  q.Close();
  if (!falta.isEmpty()) throw Exception(falta);
}

Register registro(const QString& codigo) {
  return Fixo({.Code = codigo, .Fields = 0, .Query = QStringLiteral("Q_Tipo") + codigo});
}

SpedLayout monta() {
  SpedLayout l;
  l.Code = QStringLiteral("DMA");
  l.SqlFolders = {QStringLiteral(":/state_returns/dma/sql")};
  l.Start = {Action(QStringLiteral("verificacao"), verifica),
             VerificaCadastro(QStringLiteral("DMA"), {{DadoEmpresa::InscricaoEstadual, QStringLiteral("registro 01")}})};
  SpedBlock b;
  b.Name = QStringLiteral("DMA");
  b.CloserKind = SpedBlock::Closer::None;
  for (const char* c : {"00", "01", "08", "09", "10", "11", "13", "14", "15", "16", "17", "21", "22"})
    b.Steps.push_back(Reg(registro(QString::fromLatin1(c))));
  Register fim{.Code = QStringLiteral("99"), .Fields = 0, .NoQuery = true};
  fim.Compose = [](SpedRun& run) {
    run.WriteLine(LinhaFixa(run, QStringLiteral("99"),
                            [](SpedRun& r, const QString& campo) -> Variant {
                              if (campo == u"QUANTIDADE_DMA") return Variant(qlonglong(r.Counter(QStringLiteral("01"))));
                              return Variant(QStringLiteral("99"));
                            }),
                  QStringLiteral("99"));
  };
  b.Steps.push_back(Reg(fim));
  l.Blocks.push_back(b);
  return l;
}

} // namespace

const SpedLayout& LeiauteDma() {
  static const SpedLayout l = monta();
  return l;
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
  ExecucaoRetorno run(dma::LeiauteDma(), dma::CamposDma(), v_caminhoArquivo);
  run.SetValue(QStringLiteral("codigo_empresa"), v_CodigoEmpresa);
  run.SetValue(QStringLiteral("id_apuracao_icms"), v_idApuracaoIcms);
  run.SetValue(QStringLiteral("ano"), v_Ano);
  run.SetValue(QStringLiteral("mes"), v_Mes);
  run.SetValue(QStringLiteral("codigo_inspetoria"), dma::CodigoInspetoria());
  run.Pulse = [] { ProcessMessages(); };
  run.Executa();
  arquivo_ = run.Written();
}
