#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumido.h"

#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"
#include "frame/Biblioteca.h"
#include "frame/Dados.h"
#include "frame/bases/C_PesquisaGlobal5.h"
#include "frame/bases/Montagem.h"
#include "frame/bases/Recursos.h"
#include "platform/db/Database.h"
#include "platform/vcl/Services.h"

QPointer<TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito> F_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito;

namespace {

TCheckBox* Opcao(QWidget* pai, const QString& nome, const QString& texto, int y) {
  auto* c = new TCheckBox(pai, nome);
  c->SetCaption(texto);
  c->SetBounds(16, y, 230, 22);
  return c;
}

bool Pergunta(const QString& campo) {
  return MessageDlg(QStringLiteral("Deseja mesmo limpar o campo \"") + campo +
                        QStringLiteral("\" do Credito Presumido ou Outorgado para as linhas selecionadas?"),
                    mtConfirmation, mbYesNo) == mrYes;
}

}  // namespace

TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito(
    QObject* owner, const QString& name)
    : TF_DetailGrid5(owner, name) {
  SetCaption(QStringLiteral("Alterar Colunas do grupo Crédito Presumido / Crédito Outorgado dos itens selecionados"));
  resize(640, 260);
  B_Novo->SetVisible(false);
  TPanel* corpo = Painel(this, QStringLiteral("pnlOpcoes"), alClient);

  ckbCodAjusteDocFiscal = Opcao(corpo, QStringLiteral("ckbCodAjusteDocFiscal"), QStringLiteral("Código Ajuste Doc. Fiscal"), 16);
  Edt_CodigoAjuste = new TEdit(corpo, QStringLiteral("Edt_CodigoAjuste"));
  Edt_CodigoAjuste->SetBounds(256, 16, 120, 22);
  Edt_CodigoAjuste->SetMaxLength(10);
  ckbCodAjusteApuracaoICMS =
      Opcao(corpo, QStringLiteral("ckbCodAjusteApuracaoICMS"), QStringLiteral("Código Ajuste Apuração ICMS"), 46);
  Edt_CodigoAjusteApuracao = new TEdit(corpo, QStringLiteral("Edt_CodigoAjusteApuracao"));
  Edt_CodigoAjusteApuracao->SetBounds(256, 46, 120, 22);
  Edt_CodigoAjusteApuracao->SetMaxLength(10);
  ckbHistorico = Opcao(corpo, QStringLiteral("ckbHistorico"), QStringLiteral("Histórico"), 76);
  Edt_Historico = new TNumEdit(corpo, QStringLiteral("Edt_Historico"));
  Edt_Historico->SetBounds(256, 76, 80, 22);
  Edt_Historico->SetDecimals(0);
  Edt_Historico->SetThousandSeparator(false);
  Spb_Historico = Botao(corpo, QStringLiteral("Spb_Historico"), QStringLiteral("..."),
                        QStringLiteral("Pesquisar histórico (F3)"), 338, 76, 26, 22);
  Lbl_Historico = Rotulo(corpo, QStringLiteral("Lbl_Historico"), QString(), 370, 80);
  ckbAliquota = Opcao(corpo, QStringLiteral("ckbAliquota"), QStringLiteral("Alíquota"), 106);
  Edt_Aliquota = new TNumEdit(corpo, QStringLiteral("Edt_Aliquota"));
  Edt_Aliquota->SetBounds(256, 106, 80, 22);
  Edt_Aliquota->SetDecimals(2);
  ckbAtualizaBaseCalculo = Opcao(corpo, QStringLiteral("ckbAtualizaBaseCalculo"),
                                 QStringLiteral("  Atualizar Base Cálculo e Valor do Imposto"), 136);
  ckbAtualizaBaseCalculo->SetWidth(360);

  ckbCodAjusteDocFiscal->OnClick = [this](TObject* s) { ckbCodAjusteDocFiscalClick(s); };
  ckbCodAjusteApuracaoICMS->OnClick = [this](TObject* s) { ckbCodAjusteApuracaoICMSClick(s); };
  ckbHistorico->OnClick = [this](TObject* s) { ckbHistoricoClick(s); };
  ckbAliquota->OnClick = [this](TObject* s) { ckbAliquotaClick(s); };
  Edt_Historico->OnExit = [this](TObject* s) { Edt_HistoricoExit(s); };
  Edt_Historico->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { Edt_HistoricoKeyDown(s, k, sh); };
  Spb_Historico->OnClick = [this](TObject* s) { Spb_HistoricoClick(s); };
  V_TipoNota.clear();
}

// The create event runs as the window is first shown, after the caller set V_TipoNota: the constructor
// cleared it.
void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::FormCreate(TObject* Sender) {
  TF_DetailGrid5::FormCreate(Sender);
}

void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::FormShow(TObject* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  Edt_CodigoAjuste->Clear();
  Edt_CodigoAjusteApuracao->Clear();
  Edt_Historico->SetNull();
  Edt_Aliquota->SetNull();
  Lbl_Historico->SetCaption(QString());
  for (TCheckBox* c : {ckbCodAjusteDocFiscal, ckbCodAjusteApuracaoICMS, ckbHistorico, ckbAliquota, ckbAtualizaBaseCalculo})
    c->SetChecked(false);
  ckbCodAjusteDocFiscalClick(this);
  ckbCodAjusteApuracaoICMSClick(this);
  ckbHistoricoClick(this);
  ckbAliquotaClick(this);
}

void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::FormClose(TObject* Sender, TCloseAction& Action) {
  TF_DetailGrid5::FormClose(Sender, Action);
  if (Action != caNone) V_TipoNota.clear();
}

void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::ckbCodAjusteDocFiscalClick(TObject*) {
  Edt_CodigoAjuste->SetEnabled(ckbCodAjusteDocFiscal->Checked());
}

void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::ckbCodAjusteApuracaoICMSClick(TObject*) {
  Edt_CodigoAjusteApuracao->SetEnabled(ckbCodAjusteApuracaoICMS->Checked());
}

void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::ckbHistoricoClick(TObject*) {
  Edt_Historico->SetEnabled(ckbHistorico->Checked());
  Spb_Historico->SetEnabled(ckbHistorico->Checked());
}

void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::ckbAliquotaClick(TObject*) {
  const bool marcado = ckbAliquota->Checked();
  Edt_Aliquota->SetEnabled(marcado);
  ckbAtualizaBaseCalculo->SetChecked(marcado);
  ckbAtualizaBaseCalculo->SetEnabled(!marcado);
}

void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::Edt_HistoricoExit(TObject*) {
  const QString texto = Edt_Historico->Text().trimmed();
  if (texto.isEmpty()) {
    Lbl_Historico->SetCaption(QString());
    return;
  }
  const THistoricoIcms h = LeHistoricoIcms(Variant(Edt_Historico->Value()));
  if (!h.Existe) {
    MessageDlg(QStringLiteral("Código Histórico ") + texto + QStringLiteral(" inválido ou não cadastrado."), mtWarning,
               mbOK);
    Lbl_Historico->SetCaption(QString());
    if (Edt_Historico->CanFocus()) Edt_Historico->SetFocus();
    Abort();
  }
  Lbl_Historico->SetCaption(h.Descricao);
}

void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::Edt_HistoricoKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_F3) Spb_Historico->Click();
}

void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::Spb_HistoricoClick(TObject*) {
  if (Edt_Historico->CanFocus()) Edt_Historico->SetFocus();
  if (!F_PesquisaGlobal5) throw Exception(QStringLiteral("Janela de pesquisa não disponível."));
  const Variant v =
      F_PesquisaGlobal5->Open(SqlIcmsIpi(QStringLiteral("Q_PesquisaHistorico")), 1, 2, 1, pgWordSearch, QString());
  if (VarIsNull(v)) return;
  Edt_Historico->SetValue(VarToFloat(v));
  if (Edt_Historico->CanFocus()) Edt_Historico->SetFocus();
  Edt_HistoricoExit(Edt_Historico);
}

void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::B_GravaClick(TObject*) {
  if (ckbCodAjusteDocFiscal->Checked() && Edt_CodigoAjuste->Text().trimmed().isEmpty() &&
      !Pergunta(QStringLiteral("Código Ajuste Doc. Fiscal")))
    Abort();
  if (ckbCodAjusteApuracaoICMS->Checked() && Edt_CodigoAjusteApuracao->Text().trimmed().isEmpty() &&
      !Pergunta(QStringLiteral("Código Ajuste Apuração ICMS")))
    Abort();
  if (ckbHistorico->Checked() && Edt_Historico->Text().trimmed().isEmpty() && !Pergunta(QStringLiteral("Histórico")))
    Abort();
  const QString aliquota = Edt_Aliquota->Text().trimmed();
  if (ckbAliquota->Checked() && (aliquota.isEmpty() || aliquota == u"0") && !Pergunta(QStringLiteral("Alíquota")))
    Abort();
  if (!ckbCodAjusteDocFiscal->Checked() && !ckbCodAjusteApuracaoICMS->Checked() && !ckbHistorico->Checked() &&
      !ckbAliquota->Checked() && !ckbAtualizaBaseCalculo->Checked()) {
    MessageDlg(QStringLiteral("Atenção! Nenhuma opção foi marcada. Por favor verifique!"), mtWarning, mbOK);
    Abort();
  }
  Edt_HistoricoExit(Edt_Historico);
  AlteraItens();
  SetModalResult(mrOk);
}

void TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito::AlteraItens() {
  const TPermissoes direitos = LePermissoes();
  if (direitos.NO_Update) {
    MessageDlg(QStringLiteral("Usuário sem permissão para alterar registros!"), mtWarning, mbOK);
    Abort();
  }
  auto q = QueryIcmsIpi(QStringLiteral("Q_AlteraCredPresumido"));
  auto marca = [](TCheckBox* c) { return c->Checked() ? 1 : 0; };
  q->ParamByName(QStringLiteral("p_atualiza_cod_ajuste_doc")).SetAsInteger(marca(ckbCodAjusteDocFiscal));
  q->ParamByName(QStringLiteral("p_cod_ajuste_doc")).SetAsString(Edt_CodigoAjuste->Text());
  q->ParamByName(QStringLiteral("p_atualiza_cod_ajuste_apura")).SetAsInteger(marca(ckbCodAjusteApuracaoICMS));
  q->ParamByName(QStringLiteral("p_cod_ajuste_apuracao")).SetAsString(Edt_CodigoAjusteApuracao->Text());
  q->ParamByName(QStringLiteral("p_atualiza_historico")).SetAsInteger(marca(ckbHistorico));
  q->ParamByName(QStringLiteral("p_codigo_historico")).SetAsFloat(Edt_Historico->IsNull() ? 0 : Edt_Historico->Value());
  q->ParamByName(QStringLiteral("p_atualiza_aliquota")).SetAsInteger(marca(ckbAliquota));
  q->ParamByName(QStringLiteral("p_aliquota")).SetAsFloat(Edt_Aliquota->IsNull() ? 0 : Edt_Aliquota->Value());
  q->ParamByName(QStringLiteral("p_atualiza_base_valor")).SetAsInteger(marca(ckbAtualizaBaseCalculo));
  q->ParamByName(QStringLiteral("tipo")).SetAsString(V_TipoNota);
  q->ExecSQL();
  TDatabase* db = BancoDados();
  if (db->InTransaction()) db->Commit();

  auto* ledger = qobject_cast<TF_ApuracaoIcmsIPIDetalhe*>(Owner());
  if (!ledger) ledger = F_ApuracaoIcmsIPIDetalhe;
  if (ledger) ledger->AtualizaSelecionadas(V_TipoNota == u"S" ? QStringLiteral("S") : QStringLiteral("E"), false);
}
