// The EFD ICMS/IPI tab of the ledger window: the path, the period checks, the layout dispatch and the
// stored file.
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"

void TF_ApuracaoIcmsIPIDetalhe::b_diretorioEFDClick(TObject*) {}

void TF_ApuracaoIcmsIPIDetalhe::SpeedButton10Click(TObject*) {}

bool TF_ApuracaoIcmsIPIDetalhe::GerenciarExportacaoEFD(int, int, int, const QDate&, const QDate&, const QString&,
                                                       const QString&) {
  return false;
}

void TF_ApuracaoIcmsIPIDetalhe::GravaArquivoApuracao(int, const QString&, const QString&) {}
