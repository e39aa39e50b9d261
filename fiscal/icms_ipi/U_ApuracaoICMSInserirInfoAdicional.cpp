#include "fiscal/icms_ipi/U_ApuracaoICMSInserirInfoAdicional.h"

#include "fiscal/icms_ipi/U_ApuracaoICMSInserirCadHistorico.h"
#include "frame/Dados.h"
#include "frame/bases/Montagem.h"

QPointer<TF_ApuracaoICMSInserirInfoAdicional> F_ApuracaoICMSInserirInfoAdicional;

TF_ApuracaoICMSInserirInfoAdicional::TF_ApuracaoICMSInserirInfoAdicional(TF_ApuracaoICMSInserirCadHistorico* owner,
                                                                         const QString& name)
    : TF_DetailGrid5(owner, name), dialogo_(owner) {
  SetCaption(QStringLiteral("Informações Adicionais"));
  resize(560, 360);
  TDataSource* ds = owner->DS_Adicional;
  Rotulo(this, QStringLiteral("lblDocumentoArrecadacao"), QStringLiteral("Documento Arrecadação"), 10, 50);
  edtDocumentoArrecadacao = CaixaDB(this, QStringLiteral("edtDocumentoArrecadacao"), ds,
                                    QStringLiteral("DOCUMENTO_ARRECADACAO"), 160, 46, 200);
  Rotulo(this, QStringLiteral("lblNumeroProcesso"), QStringLiteral("Número Processo"), 10, 78);
  edtNumeroProcesso =
      CaixaDB(this, QStringLiteral("edtNumeroProcesso"), ds, QStringLiteral("NUMERO_PROCESSO"), 160, 74, 200);
  Rotulo(this, QStringLiteral("lblOrigemProcesso"), QStringLiteral("Origem Processo"), 10, 106);
  cmbOrigemProcesso = new TRxDBComboBox(this, QStringLiteral("cmbOrigemProcesso"));
  cmbOrigemProcesso->AddItem(QStringLiteral("0 - Sefaz"), QStringLiteral("0"));
  cmbOrigemProcesso->AddItem(QStringLiteral("1 - Justiça Federal"), QStringLiteral("1"));
  cmbOrigemProcesso->AddItem(QStringLiteral("2 - Justiça Estadual"), QStringLiteral("2"));
  cmbOrigemProcesso->AddItem(QStringLiteral("9 - Outros"), QStringLiteral("9"));
  cmbOrigemProcesso->SetDataSource(ds);
  cmbOrigemProcesso->SetDataField(QStringLiteral("ORIGEM_PROCESSO"));
  cmbOrigemProcesso->SetBounds(160, 102, 200, 24);
  Rotulo(this, QStringLiteral("lblDescricao"), QStringLiteral("Descrição"), 10, 134);
  mmoDescricao = new TDBMemo(this, QStringLiteral("mmoDescricao"));
  mmoDescricao->SetDataSource(ds);
  mmoDescricao->SetDataField(QStringLiteral("DESCRICAO"));
  mmoDescricao->SetBounds(160, 132, 380, 90);
  Rotulo(this, QStringLiteral("lblDescricaoComplementar"), QStringLiteral("Descrição Complementar"), 10, 232);
  mmoDescricaoComplementar = new TDBMemo(this, QStringLiteral("mmoDescricaoComplementar"));
  mmoDescricaoComplementar->SetDataSource(ds);
  mmoDescricaoComplementar->SetDataField(QStringLiteral("DESCRICAO_COMPLEMENTAR"));
  mmoDescricaoComplementar->SetBounds(160, 230, 380, 90);
}

void TF_ApuracaoICMSInserirInfoAdicional::B_GravaClick(TObject* Sender) {
  ExecutaOnExit();
  TQuery* q = dialogo_->Q_Adicional;
  const QString documento = Campo(q, "DOCUMENTO_ARRECADACAO")->AsString().trimmed();
  const QString processo = Campo(q, "NUMERO_PROCESSO")->AsString().trimmed();
  if (documento.isEmpty() && processo.isEmpty()) {
    MessageDlg(QStringLiteral("É obrigatório preencher o Documento Arrecadação ou o Número do Processo. Por Favor, "
                              "Verifique!"),
               mtWarning, mbOK);
    Abort();
  }
  if (!processo.isEmpty() && Campo(q, "DESCRICAO")->AsString().trimmed().isEmpty()) {
    MessageDlg(QStringLiteral("É obrigatório informar uma descrição!"), mtWarning, mbOK);
    if (mmoDescricao->CanFocus()) mmoDescricao->SetFocus();
    Abort();
  }
  dialogo_->GravaEntradaPendente();
  TF_DetailGrid5::B_GravaClick(Sender);
}
