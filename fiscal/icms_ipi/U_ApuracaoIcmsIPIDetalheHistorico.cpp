// The adjustment entries behind the "Detalhes" labels of the ledger window.
#include "fiscal/icms_ipi/U_ApuracaoICMSCadHistorico.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"
#include "frame/Dados.h"

namespace {

// The labels of the book and of the sub-ledgers, by the summary their entries feed.
const char* const kRotulosLivro[] = {
    "lblDetalheLivro_OUTROS_DEBITOS_ICMS", "lblDetalheLivro_ESTORNOS_CREDITO_ICMS",
    "lblDetalheLivro_OUTROS_CREDITO_ICMS", "lblDetalheLivro_ESTORNOS_DEBITO_ICMS",
    "lblDetalheLivro_DEDUCAO_ICMS",        "lblDetalheLivro_DEBITOS_EXTRA_APURACAO",
    "lblDetalheLivro_OUTROS_DEBITOS_IPI",  "lblDetalheLivro_ESTORNOS_CREDITO_IPI",
    "lblDetalheLivro_OUTROS_CREDITO_IPI",  "lblDetalheLivro_ESTORNOS_DEBITO_IPI",
    "lblDetalheLivro_DEDUCAO_IPI",
};
const char* const kRotulosSt[] = {"lblDetalheDebitosST", "lblDetalheEstornoCreditoST", "lblDetalheCreditosST",
                                  "lblDetalheEstornoCreditosST", "lblDetalheDeducoesST"};
const char* const kRotulosDifal[] = {"lblDetalheDebitoDIFAL", "lblDetalheEstornoCreditoDIFAL",
                                     "lblDetalheOutrosCreditosDIFAL", "lblDetalheEstornoDebitoDIFAL",
                                     "lblDetalheDeducoesDIFAL"};
const char* const kRotulosFcp[] = {"Label27", "Label28", "Label29", "Label30", "Label31"};

}  // namespace

void TF_ApuracaoIcmsIPIDetalhe::LigaDetalhes() {
  // The ICMS, IPI and ICMS-ST entries need the period row saved first; DIFAL and FCP do not.
  auto gravaPeriodo = [this] {
    if (!PeriodoEmEdicao()) return;
    MainTable = lista_->MainTable;
    ExecutaOnExit();
    Grava();
    Altera();
  };
  auto liga = [this](const char* nome, std::function<void(const QString&)> acao) {
    auto* rotulo = findChild<TLabel*>(QLatin1String(nome));
    if (!rotulo) return;
    rotulo->SetCursor(crHandPoint);
    const QString n = QLatin1String(nome);
    rotulo->OnClick = [acao, n](TObject*) { acao(n); };
  };
  const int parcial = 0;
  for (const char* nome : kRotulosLivro)
    liga(nome, [this, gravaPeriodo, parcial](const QString& n) {
      gravaPeriodo();
      AbreCadHistorico(n, int(CodigoEmpresa()), IdApuracao(), 0, 0, parcial);
      Reabre(QryResumo);
    });
  for (const char* nome : kRotulosSt)
    liga(nome, [this, gravaPeriodo, parcial](const QString& n) {
      gravaPeriodo();
      AbreCadHistorico(n, int(CodigoEmpresa()), IdApuracao(), int(Numero(Q_ResumoIcmsST, "ID_APURACAO_ICMS_ST")), 0,
                       parcial);
      Reabre(Q_ResumoIcmsST);
      EditaSeTemLinha(Q_ResumoIcmsST);
    });
  for (const char* nome : kRotulosDifal)
    liga(nome, [this, parcial](const QString& n) {
      AbreCadHistorico(n, int(CodigoEmpresa()), IdApuracao(), 0, int(Numero(Q_ResumoDIFAL, "ID_APURACAO_DIFAL")),
                       parcial);
      Reabre(Q_ResumoDIFAL);
      EditaSeTemLinha(Q_ResumoDIFAL);
    });
  for (const char* nome : kRotulosFcp)
    liga(nome, [this, parcial](const QString& n) {
      AbreCadHistorico(n, int(CodigoEmpresa()), IdApuracao(), 0, int(Numero(Q_ResumoFCP, "ID_APURACAO_DIFAL")),
                       parcial);
      Reabre(Q_ResumoFCP);
      EditaSeTemLinha(Q_ResumoFCP);
    });
}
