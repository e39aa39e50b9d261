#include "fiscal/efd_icms_ipi/engine/U_ExportacaoEFDBase.h"

#include "fiscal/efd_icms_ipi/engine/GeracaoEfd.h"
#include "frame/ClausulaIn.h"
#include "frame/print/U_Preview.h"
#include "platform/vcl/Services.h"

using namespace korva::efd;

void korva::efd::MontaBarraEscritor(TF_Print_Form5& janela, const QString& caption) {
  janela.SetCaption(caption);
  janela.Position = poScreenCenter;
  janela.B_Imprime->SetCaption(QStringLiteral("&Gerar Arquivo"));
  janela.B_Imprime->SetHint(QStringLiteral("Gerar arquivo"));
  janela.B_Visualiza->SetVisible(false);
  janela.B_Exportar->SetVisible(false);
  janela.B_Envia->SetVisible(false);
}

TF_ExportacaoEFDBase::TF_ExportacaoEFDBase(QObject* AOwner, const QString& name, const QString& caption,
                                           const EfdLayout& layout, int CodigoEmpresa, int IdApuracao,
                                           int geraBloco1010, const QDate& dataInicial, const QDate& dataFinal,
                                           const QString& caminhoArquivo, const Variant& contaContabil,
                                           const OpcoesEditorInventario& inventario)
    : TF_Print_Form5(AOwner, name), layout_(layout) {
  korva::efd::MontaBarraEscritor(*this, caption);

  // The period handed over by the launcher.
  v_CodigoEmpresa = CodigoEmpresa;
  v_DataInicial = dataInicial;
  v_DataFinal = dataFinal;
  v_idApuracaoIcms = IdApuracao;
  v_caminhoArquivo = caminhoArquivo.trimmed();
  v_geraBloco1010 = geraBloco1010;
  Inventario = new TEditorInventarioEFD(
      this, layout_, {.CodigoEmpresa = CodigoEmpresa, .IdApuracaoIcms = IdApuracao, .DataInicial = dataInicial,
                      .DataFinal = dataFinal},
      inventario);

  // Inventory options and the purpose of the file.
  Panel_Top = new TPanel(this, QStringLiteral("Panel_Top"));
  Panel_Top->SetAlign(alTop);
  Panel_Top->SetHeight(262);
  Panel_Top->SetBevelOuter(bvNone);
  GroupBox_Inventario = new TGroupBox(Panel_Top, QStringLiteral("GroupBox_Inventario"));
  GroupBox_Inventario->SetCaption(QStringLiteral("Inventário"));
  GroupBox_Inventario->SetBounds(8, 4, 700, 254);
  Inventario->MontaOpcoes(GroupBox_Inventario);

  cxRadioGroup1 = new TRadioGroup(Panel_Top, QStringLiteral("cxRadioGroup1"));
  cxRadioGroup1->SetCaption(QStringLiteral("Finalidade do Arquivo"));
  cxRadioGroup1->SetBounds(716, 4, 232, 70);
  cxRadioGroup1->SetItems({QStringLiteral("Remessa do Arquivo Original"), QStringLiteral("Remessa do Arquivo Substituto")});
  cxRadioGroup1->SetItemIndex(0);

  // The H010 item editor, out of sight until the editor opens it.
  Inventario->MontaGrade(this);
  Inventario->AjustaTela = [this](bool expandir) { ajustaTela(expandir); };
  Inventario->BotaoGerar = B_Imprime;

  resize(957, 340);
  Inventario->MostraContaInicial(contaContabil);
}

void TF_ExportacaoEFDBase::FormShow(TObject* Sender) {
  TF_Print_Form5::FormShow(Sender);
  Inventario->FormShow();
}

void TF_ExportacaoEFDBase::ajustaTela(bool expandir) {
  if (expandir)
    SetBounds(Left(), 50, 957, 657);
  else
    SetBounds(Left(), 172, 957, 335);
  Inventario->GroupBox1->SetVisible(expandir);
}

EfdPedido TF_ExportacaoEFDBase::Pedido() {
  EfdPedido p;
  p.Leiaute = &layout_;
  p.Periodo.CodigoEmpresa = v_CodigoEmpresa;
  p.Periodo.IdApuracao = v_idApuracaoIcms;
  p.Periodo.GeraBloco1010 = v_geraBloco1010;
  p.Periodo.DataInicial = v_DataInicial;
  p.Periodo.DataFinal = v_DataFinal;
  p.Periodo.CaminhoArquivo = v_caminhoArquivo;
  p.Periodo.ContaContabil = Inventario->ContaContabil();
  p.Periodo.CodigoFinalidade = std::max(0, cxRadioGroup1->ItemIndex());
  // The inventory options of block H, read again by every run.
  p.BlocoH = Inventario->OpcoesArquivo();
  p.Pulse = [] { ProcessMessages(); };
  return p;
}

void TF_ExportacaoEFDBase::B_ImprimeClick(TObject* Sender) {
  arquivo_ = korva::rtl::WrittenFile();
  TF_Print_Form5::B_ImprimeClick(Sender);
  Inventario->IniciaArquivo();
  const EfdPedido pedido = Pedido();
  EfdResultado r;
  try {
    r = GeraEfd(pedido);
  } catch (...) {
    MessageDlg(msg::Erro, mtInformation, mbOK);
    throw;
  }
  arquivo_ = r.Arquivo;
  ConcluiEfd(r.Inconsistencias, [this](Report& relatorio) { MostraPreview(this, &relatorio); });
  // After a run with edited inventory items the window writes no second file.
  if (Inventario->chkRegistroH010->Checked()) B_Imprime->SetEnabled(false);
}

void TF_ExportacaoEFDBase::IncluirClausulaIN(int chave, const QString& caracter, double numero) {
  ClausulaIn().Inclui(chave, caracter, numero);
}

QStringList TF_ExportacaoEFDBase::Consultas() {
  return QStringList{QStringLiteral("Q_ContaContabil")} + TEditorInventarioEFD::Consultas();
}
