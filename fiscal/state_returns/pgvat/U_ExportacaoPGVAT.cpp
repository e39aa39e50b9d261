#include "fiscal/state_returns/pgvat/U_ExportacaoPGVAT.h"

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/engine/U_ExportacaoEFDBase.h"
#include "fiscal/state_returns/common/Escritores.h"
#include "fiscal/state_returns/pgvat/LeiautePgvat.h"
#include "frame/print/U_Preview.h"
#include "frame/print/ValidaInscricaoEstadual.h"
#include "platform/report/ReportModel.h"
#include "platform/vcl/Services.h"

QPointer<TF_ExportacaoPGVAT> F_ExportacaoPGVAT;

namespace korva::retornos::pgvat {
Servicos& ServicosPgvat() {
  static Servicos s;
  return s;
}
} // namespace korva::retornos::pgvat

using namespace korva::retornos;

TF_ExportacaoPGVAT::TF_ExportacaoPGVAT(QObject* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                                       const QDate& dataFinal, const QString& caminhoArquivo)
    : TF_Print_Form5(AOwner, QStringLiteral("F_ExportacaoPGVAT")) {
  korva::efd::MontaBarraEscritor(*this, QStringLiteral("PGVAT Versão 1.0.0.2"));

  cxRadioGroup1 = new TRadioGroup(this, QStringLiteral("cxRadioGroup1"));
  cxRadioGroup1->SetCaption(QStringLiteral("Finalidade do Arquivo"));
  cxRadioGroup1->SetBounds(8, 40, 232, 70);
  cxRadioGroup1->SetItems({QStringLiteral("Remessa do Arquivo Original"), QStringLiteral("Remessa do Arquivo Substituto")});
  cxRadioGroup1->SetItemIndex(0);

  v_CodigoEmpresa = CodigoEmpresa;
  v_DataInicial = dataInicial;
  v_DataFinal = dataFinal;
  v_idApuracaoIcms = IdApuracao;
  v_caminhoArquivo = caminhoArquivo.trimmed();
}

void TF_ExportacaoPGVAT::B_ImprimeClick(TObject* Sender) {
  arquivo_ = korva::rtl::WrittenFile();
  TF_Print_Form5::B_ImprimeClick(Sender);

  korva::efd::EfdParams p;
  p.CodigoEmpresa = v_CodigoEmpresa;
  p.IdApuracao = v_idApuracaoIcms;
  p.DataInicial = v_DataInicial;
  p.DataFinal = v_DataFinal;
  p.CaminhoArquivo = v_caminhoArquivo;
  // The finality's position: 1 original, 2 substitute.
  p.CodigoFinalidade = std::max(0, cxRadioGroup1->ItemIndex()) + 1;
  korva::efd::EfdRun run(pgvat::LeiautePgvat(), p);
  pgvat::PreparaExecucao(run);
  const pgvat::Servicos& s = pgvat::ServicosPgvat();
  if (s.ValidaInscricao) run.ValidaInscricao = s.ValidaInscricao;  // else the run's own: the frame's check
  run.Preview = s.Preview ? s.Preview : [this](Report& relatorio) { MostraPreview(this, &relatorio); };
  run.Pulse = [] { ProcessMessages(); };
  run.Execute();
  arquivo_ = run.Written();
}

void TF_ExportacaoPGVAT::IncluirClausulaIN(int chave, const QString& caracter, double numero) {
  pgvat::IncluirClausulaIN(chave, caracter, numero);
}

namespace korva::retornos {

korva::rtl::WrittenFile ExecutaPgvat(const TPedidoRetorno& p) {
  if (p.VersaoPgvat.trimmed() != u"01") return korva::rtl::WrittenFile();
  TF_ExportacaoPGVAT* janela = Create<TF_ExportacaoPGVAT>(p.Dono, p.CodigoEmpresa, p.IdApuracao, p.DataInicial,
                                                          p.DataFinal, p.CaminhoArquivo);
  struct Liberacao {
    TF_ExportacaoPGVAT* Janela;
    ~Liberacao() { Janela->Release(); }
  } libera{janela};
  F_ExportacaoPGVAT = janela;
  if (p.MostraJanela) janela->ShowModal();
  else janela->B_ImprimeClick(janela);
  return janela->ArquivoGravado();
}

} // namespace korva::retornos
