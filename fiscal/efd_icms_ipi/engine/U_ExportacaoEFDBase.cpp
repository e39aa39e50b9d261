#include "fiscal/efd_icms_ipi/engine/U_ExportacaoEFDBase.h"

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "frame/ClausulaIn.h"
#include "frame/print/U_Preview.h"
#include "frame/print/ValidaInscricaoEstadual.h"
#include "frame/sped/SpedSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/report/ReportModel.h"

using namespace korva::efd;

namespace {

TLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto, int x, int y) {
  TLabel* l = new TLabel(pai, nome);
  l->SetCaption(texto);
  l->SetBounds(x, y, 160, 15);
  return l;
}

TCheckBox* marca(QWidget* pai, const QString& nome, const QString& texto, int x, int y, int largura) {
  TCheckBox* c = new TCheckBox(pai, nome);
  c->SetCaption(texto);
  c->SetBounds(x, y, largura, 19);
  return c;
}

TSpeedButton* botao(QWidget* pai, const QString& nome, const QString& dica, int x, int y) {
  TSpeedButton* b = new TSpeedButton(pai, nome);
  b->SetHint(dica);
  b->SetBounds(x, y, 23, 22);
  return b;
}

// The SQL of the account lookup, through the layout's folders.
QString contaContabilSql(const EfdLayout& layout) {
  const QString sql = korva::sped::FindSql(layout.Table.SqlFolders, QStringLiteral("Q_ContaContabil"));
  if (sql.isNull())
    throw Exception(QStringLiteral("Consulta Q_ContaContabil não encontrada no leiaute %1 do arquivo EFD.")
                        .arg(layout.Table.Code));
  return sql;
}

} // namespace

TF_ExportacaoEFDBase::TF_ExportacaoEFDBase(QObject* AOwner, const QString& name, const QString& caption,
                                           const EfdLayout& layout, int CodigoEmpresa, int IdApuracao,
                                           int geraBloco1010, const QDate& dataInicial, const QDate& dataFinal,
                                           const QString& caminhoArquivo, const Variant& contaContabil)
    : TF_Print_Form5(AOwner, name), layout_(layout) {
  SetCaption(caption);
  Position = poScreenCenter;
  B_Imprime->SetCaption(QStringLiteral("&Gerar Arquivo"));
  B_Imprime->SetHint(QStringLiteral("Gerar arquivo"));
  B_Visualiza->SetVisible(false);
  B_Exportar->SetVisible(false);
  B_Envia->SetVisible(false);

  // Inventory options and the purpose of the file.
  Panel_Top = new TPanel(this, QStringLiteral("Panel_Top"));
  Panel_Top->SetAlign(alTop);
  Panel_Top->SetHeight(262);
  Panel_Top->SetBevelOuter(bvNone);

  GroupBox_Inventario = new TGroupBox(Panel_Top, QStringLiteral("GroupBox_Inventario"));
  GroupBox_Inventario->SetCaption(QStringLiteral("Inventário"));
  GroupBox_Inventario->SetBounds(8, 4, 700, 254);
  QWidget* inv = GroupBox_Inventario;
  CheckBox2 = marca(inv, QStringLiteral("CheckBox2"), QStringLiteral("Gerar Bloco H - Inventário Físico"), 12, 20, 260);
  Label_DataBase = rotulo(inv, QStringLiteral("Label_DataBase"), QStringLiteral("Data Base"), 12, 46);
  cxdDataBase = new TDateEdit(inv, QStringLiteral("cxdDataBase"));
  cxdDataBase->SetBounds(12, 62, 110, 21);
  Label_ContaContabil = rotulo(inv, QStringLiteral("Label_ContaContabil"), QStringLiteral("Conta Contábil"), 140, 46);
  DBEdtConta = new TEdit(inv, QStringLiteral("DBEdtConta"));
  DBEdtConta->SetBounds(140, 62, 140, 21);
  b_conta_contabil = botao(inv, QStringLiteral("b_conta_contabil"), QStringLiteral("Pesquisar conta contábil"), 282, 61);
  lblContaContabil = new TLabel(inv, QStringLiteral("lblContaContabil"));
  lblContaContabil->SetBounds(310, 65, 380, 15);
  lblContaContabil->SetFontBold(true);
  lblContaContabil->SetFontColor(clNavy);
  chkRegistroH010 = marca(inv, QStringLiteral("chkRegistroH010"),
                          QStringLiteral("Editar Itens do Inventário - RegistroH010"), 12, 92, 280);
  SpeedButton1 = botao(inv, QStringLiteral("SpeedButton1"), QStringLiteral("Gerar itens do inventário"), 296, 90);
  chkItensInativos = marca(inv, QStringLiteral("chkItensInativos"), QStringLiteral("Não incluir Itens Inativos"),
                           340, 92, 220);
  chkItensInativos->SetChecked(true);
  chkItensInativos->SetEnabled(false);
  lblValorUnitarioBaseado = rotulo(inv, QStringLiteral("lblValorUnitarioBaseado"),
                                   QStringLiteral("Valor Unitário Baseado em"), 12, 118);
  cxRadioGroup2ValorUnitario = new TRadioGroup(inv, QStringLiteral("cxRadioGroup2ValorUnitario"));
  cxRadioGroup2ValorUnitario->SetBounds(12, 134, 676, 40);
  cxRadioGroup2ValorUnitario->SetColumns(4);
  cxRadioGroup2ValorUnitario->SetItems({QStringLiteral("Custo do Produto            "),
                                        QStringLiteral("Custo Médio Ponderado     "),
                                        QStringLiteral("Tabela Preço Estoque"), QStringLiteral("Última Entrada        ")});
  cxRadioGroup2ValorUnitario->SetItemIndex(0);
  L_TabelaPreco = rotulo(inv, QStringLiteral("L_TabelaPreco"), QStringLiteral("Tabela Preço"), 12, 180);
  Ed_TabelaPreco = new TEdit(inv, QStringLiteral("Ed_TabelaPreco"));
  Ed_TabelaPreco->SetBounds(12, 196, 80, 21);
  Ed_TabelaPreco->SetText(QStringLiteral("0"));
  Btn_TabelaPreco = botao(inv, QStringLiteral("Btn_TabelaPreco"), QStringLiteral("Pesquisar tabela de preço"), 94, 195);
  L_DescricaoTabela = new TLabel(inv, QStringLiteral("L_DescricaoTabela"));
  L_DescricaoTabela->SetCaption(QStringLiteral("<Todos>"));
  L_DescricaoTabela->SetBounds(122, 199, 220, 15);
  L_DescricaoTabela->SetFontBold(true);
  L_DescricaoTabela->SetFontColor(clNavy);
  for (TControl* c : std::initializer_list<TControl*>{L_TabelaPreco, Ed_TabelaPreco, Btn_TabelaPreco, L_DescricaoTabela})
    c->SetVisible(false);
  Label5 = rotulo(inv, QStringLiteral("Label5"), QStringLiteral("Opção de Inclusão"), 360, 180);
  cxRadioGroup3 = new TRadioGroup(inv, QStringLiteral("cxRadioGroup3"));
  cxRadioGroup3->SetBounds(360, 196, 328, 40);
  cxRadioGroup3->SetColumns(3);
  cxRadioGroup3->SetItems({QStringLiteral("Valores do Sistema"), QStringLiteral("Último Processamento"),
                           QStringLiteral("Vazio")});
  cxRadioGroup3->SetItemIndex(0);

  cxRadioGroup1 = new TRadioGroup(Panel_Top, QStringLiteral("cxRadioGroup1"));
  cxRadioGroup1->SetCaption(QStringLiteral("Finalidade do Arquivo"));
  cxRadioGroup1->SetBounds(716, 4, 232, 70);
  cxRadioGroup1->SetItems({QStringLiteral("Remessa do Arquivo Original"), QStringLiteral("Remessa do Arquivo Substituto")});
  cxRadioGroup1->SetItemIndex(0);

  // The H010 item editor, out of sight until the editor opens it.
  GroupBox1 = new TGroupBox(this, QStringLiteral("GroupBox1"));
  GroupBox1->SetCaption(QStringLiteral("Registro H010 - Itens do Inventário"));
  GroupBox1->SetAlign(alClient);
  b_AdicionaProduto = botao(GroupBox1, QStringLiteral("b_AdicionaProduto"), QStringLiteral("Inclui Item"), 900, 20);
  b_ExcluiProduto = botao(GroupBox1, QStringLiteral("b_ExcluiProduto"), QStringLiteral("Exclui Item"), 900, 46);

  // The period handed over by the launcher.
  vconta_contabil = Variant();
  v_CodigoEmpresa = CodigoEmpresa;
  v_DataInicial = dataInicial;
  v_DataFinal = dataFinal;
  v_idApuracaoIcms = IdApuracao;
  v_caminhoArquivo = caminhoArquivo.trimmed();
  v_geraBloco1010 = geraBloco1010;
  cxdDataBase->SetEnabled(true);
  cxdDataBase->SetColor(clWhite);
  cxdDataBase->SetDate(dataFinal);
  resize(957, 340);

  if (!VarIsNull(contaContabil)) {
    vconta_contabil = contaContabil;
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL.SetText(contaContabilSql(layout_));
    q.ParamByName(QStringLiteral("codigo_conta_contabil")).SetValue(contaContabil);
    q.Open();
    if (!q.Eof()) {
      lblContaContabil->SetCaption(q.FieldByName(QStringLiteral("descricao"))->AsString());
      DBEdtConta->SetText(q.FieldByName(QStringLiteral("conta"))->AsString());
    }
  }
}

void TF_ExportacaoEFDBase::FormShow(TObject* Sender) {
  TF_Print_Form5::FormShow(Sender);
  for (TControl* c : std::initializer_list<TControl*>{GroupBox1, Label5, cxRadioGroup3, cxRadioGroup2ValorUnitario,
                                                      lblValorUnitarioBaseado})
    c->SetVisible(false);
  if (CheckBox2->Checked()) {
    cxdDataBase->SetEnabled(true);
    cxdDataBase->SetDate(v_DataFinal);
    chkRegistroH010->SetEnabled(true);
    DBEdtConta->SetEnabled(true);
    b_conta_contabil->SetEnabled(true);
    SpeedButton1->SetEnabled(false);
    DBEdtConta->SetColor(clWhite);
  } else {
    cxdDataBase->SetEnabled(false);
    cxdDataBase->SetDate(QDate());
    chkRegistroH010->SetEnabled(false);
    SpeedButton1->SetEnabled(false);
    DBEdtConta->SetEnabled(false);
    b_conta_contabil->SetEnabled(false);
    DBEdtConta->SetColor(clBtnFace);
  }
}

void TF_ExportacaoEFDBase::B_ImprimeClick(TObject* Sender) {
  arquivo_ = korva::rtl::WrittenFile();
  TF_Print_Form5::B_ImprimeClick(Sender);
  b_AdicionaProduto->SetEnabled(false);
  b_ExcluiProduto->SetEnabled(false);
  nSeq_TabelaPreco = 0;

  EfdParams p;
  p.CodigoEmpresa = v_CodigoEmpresa;
  p.IdApuracao = v_idApuracaoIcms;
  p.GeraBloco1010 = v_geraBloco1010;
  p.DataInicial = v_DataInicial;
  p.DataFinal = v_DataFinal;
  p.CaminhoArquivo = v_caminhoArquivo;
  p.ContaContabil = vconta_contabil;
  p.CodigoFinalidade = std::max(0, cxRadioGroup1->ItemIndex());
  EfdRun run(layout_, p);
  run.ValidaInscricao = [](const QString& inscricao, const QString& uf) {
    return ValidaInscricaoEstadual(inscricao, uf);
  };
  run.Preview = [this](Report& relatorio) {
    TF_Preview* preview = Create<TF_Preview>(this);
    try {
      preview->Execute(&relatorio);
    } catch (...) {
      preview->Release();
      throw;
    }
    preview->Release();
  };
  run.Pulse = [] { ProcessMessages(); };
  run.Execute();
  arquivo_ = run.Written();
  // After a run with edited inventory items the window writes no second file.
  if (chkRegistroH010->Checked()) B_Imprime->SetEnabled(false);
}

void TF_ExportacaoEFDBase::IncluirClausulaIN(int chave, const QString& caracter, double numero) {
  ClausulaIn().Inclui(chave, caracter, numero);
}
