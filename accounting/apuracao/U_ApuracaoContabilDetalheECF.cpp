// The ECF page of the accounting ledger window: the path, the writer of the period's layout code, the
// stored file and the stamps.
#include "accounting/apuracao/U_ApuracaoContabil.h"
#include "accounting/apuracao/U_ApuracaoContabilDetalhe.h"
#include "accounting/ecf/JanelasEcf.h"
#include "accounting/ecf/U_ExportacaoECF_9.h"
#include "frame/Biblioteca.h"
#include "frame/Dados.h"
#include "platform/core/Exceptions.h"
#include "platform/rtl/AtomicFile.h"

const QString kMsgEcfSemApuracaoFechada =
    QStringLiteral("A Apuração Contábil precisa estar fechada para gerar o arquivo do SPED ECF!");
const QString kMsgEcfSemCaminho = QStringLiteral("É necessário informar o Caminho! Por favor, verifique!");
const QString kMsgEcfSemRetificadora =
    QStringLiteral("É necessário informar se a ECF é retificadora! Por favor, verifique!");


void TF_ApuracaoContabilDetalhe::CriaPaginaECF() {
  TDataSource* ds = lista_->DS_MainTable;
  edtCaminhoECF->SetBounds(90, 10, 490, 24);
  btnCaminhoECF = new TSpeedButton(TbsECF, QStringLiteral("btnCaminhoECF"));
  btnCaminhoECF->SetCaption(QStringLiteral("..."));
  btnCaminhoECF->SetBounds(584, 10, 28, 24);
  auto rotulo = [this](const char* nome, const char* texto, int x, int w) {
    TLabel* l = new TLabel(TbsECF, QLatin1String(nome));
    l->SetCaption(QString::fromUtf8(texto));
    l->SetBounds(x, 48, w, 16);
  };
  auto texto = [&](const char* nome, const char* campo, int x, int w) {
    TDBText* t = new TDBText(TbsECF, QLatin1String(nome));
    t->SetDataSource(ds);
    t->SetDataField(QLatin1String(campo));
    t->SetBounds(x, 48, w, 18);
  };
  rotulo("lblUltimaGeracaoECF", "Última Geração", 10, 110);
  texto("txtUltimaGeracaoECF", "ULTIMA_DATA_GERACAO_ECF", 120, 110);
  rotulo("lblUsuarioECF", "Usuário", 250, 60);
  texto("txtUsuarioECF", "USUARIO_ECF", 310, 200);
  SaveDialogECF = new TSaveDialog(this, QStringLiteral("SaveDialogECF"));
  SaveDialogECF->Filter = QStringLiteral("Arquivo Texto (*.txt)|*.TXT|Todos (*.*)|*.*");
  SaveDialogECF->DefaultExt = QStringLiteral("txt");
  btnCaminhoECF->OnClick = [this](TObject* s) { btnCaminhoECFClick(s); };
  btnGerarECF->OnClick = [this](TObject* s) { btnGerarECFClick(s); };
}

void TF_ApuracaoContabilDetalhe::btnCaminhoECFClick(TObject*) {
  SaveDialogECF->FileName = QStringLiteral("ECF.txt");
  if (SaveDialogECF->Execute()) edtCaminhoECF->SetText(SaveDialogECF->FileName);
}

void TF_ApuracaoContabilDetalhe::btnGerarECFClick(TObject*) {
  TQuery* mt = lista_->MainTable;
  if (!ApuracaoFechada()) {
    MessageDlg(kMsgEcfSemApuracaoFechada, mtInformation, mbOK);
    return;
  }
  if (edtCaminhoECF->Text().trimmed().isEmpty()) {
    MessageDlg(kMsgEcfSemCaminho, mtInformation, mbOK);
    if (edtCaminhoECF->CanFocus()) edtCaminhoECF->SetFocus();
    return;
  }
  if (Campo(mt, "ECF_RETIFICADORA")->AsString().trimmed().isEmpty()) {
    MessageDlg(kMsgEcfSemRetificadora, mtInformation, mbOK);
    return;
  }
  const QString layout = txtVersaoECF->Caption().trimmed();
  const double id = IdApuracao();
  const double empresa = Campo(mt, "CODIGO_EMPRESA")->AsFloat();
  mostraMensagem(true, QStringLiteral("ECF"));
  struct Esconde {
    ~Esconde() { TF_ApuracaoContabilDetalhe::mostraMensagem(false, QStringLiteral("ECF")); }
  } esconde;
  // A code without a writer ("0010", "0011") opens, stamps and stores nothing; the windows of "0001" to
  // "0003" are owned by this window.
  TF_ExportacaoECF_9* janela = CriaJanelaEcf(layout, this);
  if (!janela) return;
  ecfDevolvido_ = false;
  try {
    janela->GerarArquivoECF(id, empresa, edtCaminhoECF->Text(),
                            {.EscondeEspera = [] { mostraMensagem(false, QStringLiteral("ECF")); },
                             .Grava = [this](const korva::rtl::WrittenFile& arquivo) { return GravaArquivoECF(arquivo); }});
  } catch (...) {
    janela->Release();
    throw;
  }
  janela->Release();

  // The run stored its file with its stamps through GravaArquivoECF, or nothing (no file committed,
  // or one changed since): the closed period's row is read again only after a store.
  if (!ecfDevolvido_) return;
  RelePeriodo(id);
  AplicaSomenteLeitura();
}

bool TF_ApuracaoContabilDetalhe::GravaArquivoECF(const korva::rtl::WrittenFile& arquivo) {
  ecfDevolvido_ = GuardaArquivoContabil(arquivo, QStringLiteral("Q_GravaArquivoECF"));
  return ecfDevolvido_;
}
