#include "fiscal/efd_icms_ipi/engine/U_ExportacaoEFDBase.h"

#include "fiscal/efd_icms_ipi/engine/GeracaoEfd.h"
#include "frame/ClausulaIn.h"
#include "frame/print/U_Preview.h"
#include "frame/sped/SpedDifference.h"
#include "platform/db/Query.h"
#include "platform/vcl/Services.h"

#include <map>
#include <memory>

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

const EfdLayout& korva::efd::LeiauteDaJanela(const DescritorJanelaEfd& d) {
  const EfdLayout& base = d.Leiaute();
  if (d.AntesDeAbrir.empty()) return base;
  static std::map<const DescritorJanelaEfd*, std::unique_ptr<EfdLayout>> derivados;
  std::unique_ptr<EfdLayout>& l = derivados[&d];
  if (!l) {
    korva::sped::SpedDifferences dif;
    for (const AntesDeAbrirEfd& a : d.AntesDeAbrir)
      dif.push_back(korva::sped::diff::WrapAfter(a.Registro, korva::sped::HookSlot::BeforeOpen, a.Gancho,
                                                 QStringLiteral("antes de abrir, da janela ") + d.Classe));
    l = std::make_unique<EfdLayout>(base);
    l->Table = korva::sped::Derive(base.Table, base.Table.Code, dif);
  }
  return *l;
}

TF_ExportacaoEFDBase::TF_ExportacaoEFDBase(QObject* AOwner, const DescritorJanelaEfd& descritor,
                                           const ArgumentosJanelaEfd& a)
    : TF_Print_Form5(AOwner, descritor.Formulario), descritor_(descritor), layout_(LeiauteDaJanela(descritor)) {
  SetClassName(this, descritor_.Classe);
  korva::efd::MontaBarraEscritor(*this, descritor_.Titulo);

  // The period handed over by the launcher.
  v_CodigoEmpresa = a.CodigoEmpresa;
  v_DataInicial = a.DataInicial;
  v_DataFinal = a.DataFinal;
  v_idApuracaoIcms = a.IdApuracao;
  v_caminhoArquivo = a.CaminhoArquivo.trimmed();
  v_geraBloco1010 = a.GeraBloco1010;
  Inventario = new TEditorInventarioEFD(
      this, layout_, {.CodigoEmpresa = a.CodigoEmpresa, .IdApuracaoIcms = a.IdApuracao, .DataInicial = a.DataInicial,
                      .DataFinal = a.DataFinal},
      descritor_.Inventario);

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

  // The tool bar in the descriptor's order.
  QWidget* seguinte = nullptr;
  for (auto it = descritor_.BarraFerramentas.crbegin(); it != descritor_.BarraFerramentas.crend(); ++it) {
    auto* botao = qobject_cast<QWidget*>(FindComponent(*it));
    if (!botao) continue;
    if (seguinte) ToolBar1->MoveBefore(botao, seguinte);
    seguinte = botao;
  }

  resize(descritor_.Tamanho);
  Inventario->MostraContaInicial(a.ContaContabil);
  escondeAusentes();
}

void TF_ExportacaoEFDBase::escondeAusentes() {
  for (const QString& nome : descritor_.SemControles)
    if (auto* c = dynamic_cast<TControl*>(FindComponent(nome))) {
      c->SetVisible(false);
      c->SetEnabled(false);
    }
}

void TF_ExportacaoEFDBase::FormShow(TObject* Sender) {
  TF_Print_Form5::FormShow(Sender);
  Inventario->FormShow();
  escondeAusentes();
}

void TF_ExportacaoEFDBase::ajustaTela(bool expandir) {
  const QSize tamanho = expandir ? descritor_.Expandida : descritor_.Reduzida;
  SetBounds(Left(), expandir ? descritor_.TopoExpandida : descritor_.TopoReduzida, tamanho.width(), tamanho.height());
  Inventario->GroupBox1->SetVisible(expandir);
}

void TF_ExportacaoEFDBase::cxdDataBaseExit(TObject* Sender) { Inventario->cxdDataBaseExit(Sender); }

void TF_ExportacaoEFDBase::gera_filhos_blocoK() {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(QStringLiteral("CALL pkg_bloco_k.grava_tabela_pcp(CAST(:p_data_inicial AS date), CAST(:p_data_final AS "
                               "date), CAST(:p_codigo_empresa AS numeric), CAST(:p_id_apuracao_icms AS numeric))"));
  q.ParamByName(QStringLiteral("p_data_inicial")).SetAsDate(v_DataInicial);
  q.ParamByName(QStringLiteral("p_data_final")).SetAsDate(v_DataFinal);
  q.ParamByName(QStringLiteral("p_codigo_empresa")).SetAsFloat(v_CodigoEmpresa);
  q.ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsFloat(v_idApuracaoIcms);
  q.ExecSQL();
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
