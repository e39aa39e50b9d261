#include "fiscal/efd_icms_ipi/engine/U_ExportacaoEFDBase.h"

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "frame/Biblioteca.h"
#include "frame/ClausulaIn.h"
#include "frame/bases/C_PesquisaGlobal5.h"
#include "frame/bases/Montagem.h"
#include "frame/print/U_Preview.h"
#include "frame/print/ValidaInscricaoEstadual.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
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
  const QString sql = layout.Table.Sql(QStringLiteral("Q_ContaContabil"));
  if (sql.isNull())
    throw Exception(QStringLiteral("Consulta Q_ContaContabil não encontrada no leiaute %1 do arquivo EFD.")
                        .arg(layout.Table.Code));
  return sql;
}

} // namespace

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
                                           const QString& caminhoArquivo, const Variant& contaContabil)
    : TF_Print_Form5(AOwner, name), layout_(layout) {
  korva::efd::MontaBarraEscritor(*this, caption);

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
  Label5 = rotulo(inv, QStringLiteral("Label5"), QStringLiteral("Opção de Inclusão"), 250, 180);
  cxRadioGroup3 = new TRadioGroup(inv, QStringLiteral("cxRadioGroup3"));
  cxRadioGroup3->SetBounds(250, 196, 438, 40);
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
  b_AdicionaProduto->SetCaption(QStringLiteral("+"));
  b_ExcluiProduto->SetCaption(QStringLiteral("-"));
  Q_InventarioEFD = new TQuery(this);
  Q_InventarioEFD->setObjectName(QStringLiteral("Q_InventarioEFD"));
  Q_InventarioEFD->DatabaseName = QStringLiteral("Data_Base");
  Q_InventarioEFD->SQL.SetText(sql(QStringLiteral("Q_InventarioEFD")));
  Q_InventarioEFD->CachedUpdates = true;
  Upd_InventarioEFD = new TUpdateSQL(this);
  Upd_InventarioEFD->setObjectName(QStringLiteral("Upd_InventarioEFD"));
  Upd_InventarioEFD->ModifySQL.SetText(QStringLiteral(
      "UPDATE korva_fis.inventario_efd SET cod_item = :COD_ITEM, descricao = :DESCRICAO, unid = :UNID, qtd = :QTD, "
      "vl_unit = :VL_UNIT, vl_item = :VL_ITEM WHERE id_inventario_efd = :OLD_ID_INVENTARIO_EFD"));
  Upd_InventarioEFD->InsertSQL.SetText(QStringLiteral(
      "INSERT INTO korva_fis.inventario_efd (id_inventario_efd, empresa, data_inicial, data_final, data_base, cod_item, "
      "descricao, unid, qtd, vl_unit, vl_item) VALUES (:ID_INVENTARIO_EFD, :EMPRESA, CAST(:DATA_INICIAL AS date), "
      "CAST(:DATA_FINAL AS date), CAST(:DATA_BASE AS date), :COD_ITEM, :DESCRICAO, :UNID, :QTD, :VL_UNIT, :VL_ITEM)"));
  Upd_InventarioEFD->DeleteSQL.SetText(
      QStringLiteral("DELETE FROM korva_fis.inventario_efd WHERE id_inventario_efd = :OLD_ID_INVENTARIO_EFD"));
  Q_InventarioEFD->UpdateObject = Upd_InventarioEFD;
  Q_InventarioEFD->AfterInsert = [this](TDataSet* d) { Q_InventarioEFDAfterInsert(d); };
  Q_InventarioEFD->AfterPost = [this](TDataSet* d) { Q_InventarioEFDAfterPost(d); };
  Q_InventarioEFD->AfterDelete = [this](TDataSet* d) { Q_InventarioEFDAfterDelete(d); };
  Q_InventarioEFD->AfterOpen = [this](TDataSet* d) { Q_InventarioEFDAfterOpen(d); };
  dsInventarioEFD = Fonte(this, QStringLiteral("dsInventarioEFD"), Q_InventarioEFD);
  Q_Inventario = new TQuery(this);
  Q_Inventario->setObjectName(QStringLiteral("Q_Inventario"));
  Q_Inventario->DatabaseName = QStringLiteral("Data_Base");
  Q_Inventario->SQL.SetText(sql(QStringLiteral("Q_Inventario")));

  cxGrid1 = new TcxGrid(GroupBox1, QStringLiteral("cxGrid1"));
  cxGrid1->SetBounds(8, 18, 884, 270);
  cxGrid1->SetDataSource(dsInventarioEFD);
  cxGrid1->AllowInsert = false;
  cxGrid1->AllowDelete = false;
  cxGrid1->SetTabsInside(true);
  cxGrid1->SetColumnAutoWidth(true);
  cxGrid1->SetFooterVisible(true);
  cxGrid1->SetEditing(false);
  TColumn* codigo = cxGrid1->AddColumn(QStringLiteral("COD_ITEM"), QStringLiteral("Código"));
  codigo->SetButtonStyle(cbsEllipsis);
  codigo->OnEditButtonClick = [this](TObject* s) { cxGrid1DBTableView1COD_ITEMPropertiesButtonClick(s); };
  codigo->OnValidate = [this](TColumn*, Variant& v) { cxGrid1DBTableView1COD_ITEMPropertiesValidate(v); };
  codigo->SetFooter(skCount);
  cxGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição Item"))->SetReadOnly(true);
  cxGrid1->AddColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo Estoque"))->SetReadOnly(true);
  cxGrid1->AddColumn(QStringLiteral("NOME_ENTIDADE_TERCEIRO"), QStringLiteral("Entidade Terceiro"))->SetReadOnly(true);
  cxGrid1->AddColumn(QStringLiteral("UNID"), QStringLiteral("Unid"))->SetReadOnly(true);
  cxGrid1->AddColumn(QStringLiteral("QTD"), QStringLiteral("Qtde"))->OnValidate = [this](TColumn*, Variant& v) {
    cxGrid1DBTableView1QTDPropertiesValidate(v);
  };
  cxGrid1->AddColumn(QStringLiteral("VL_UNIT"), QStringLiteral("Valor"))->OnValidate = [this](TColumn*, Variant& v) {
    cxGrid1DBTableView1VL_UNITPropertiesValidate(v);
  };
  TColumn* total = cxGrid1->AddColumn(QStringLiteral("VL_ITEM"), QStringLiteral("Total Item"));
  total->SetFooter(skSum, QStringLiteral("0.00"));
  PopupMenu4 = new TPopupMenu(this, QStringLiteral("PopupMenu4"));
  Adiciona3 = new TMenuItem(PopupMenu4, QStringLiteral("Adiciona3"));
  Adiciona3->SetCaption(QStringLiteral("Adiciona"));
  Adiciona3->SetShortCut(TextToShortCut(QStringLiteral("Ins")));
  Adiciona3->OnClick = [this](TObject* s) { Adiciona3Click(s); };
  Modifica3 = new TMenuItem(PopupMenu4, QStringLiteral("Modifica3"));
  Modifica3->SetCaption(QStringLiteral("Modifica"));
  Modifica3->SetShortCut(TextToShortCut(QStringLiteral("Alt+Enter")));
  Modifica3->SetEnabled(false);
  Exclui3 = new TMenuItem(PopupMenu4, QStringLiteral("Exclui3"));
  Exclui3->SetCaption(QStringLiteral("Exclui"));
  Exclui3->SetShortCut(TextToShortCut(QStringLiteral("Ctrl+Del")));
  Exclui3->OnClick = [this](TObject* s) { Exclui3Click(s); };
  cxGrid1->SetPopupMenu(PopupMenu4);
  b_AdicionaProduto->OnClick = [this](TObject* s) { b_AdicionaProdutoClick(s); };
  b_ExcluiProduto->OnClick = [this](TObject* s) { b_ExcluiProdutoClick(s); };
  b_AdicionaProduto->SetEnabled(false);
  b_ExcluiProduto->SetEnabled(false);

  CheckBox2->OnClick = [this](TObject* s) { CheckBox2Click(s); };
  cxdDataBase->OnExit = [this](TObject* s) { cxdDataBaseExit(s); };
  chkRegistroH010->OnClick = [this](TObject* s) { chkRegistroH010Click(s); };
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  cxRadioGroup3->OnClick = [this](TObject* s) { cxRadioGroup3Click(s); };
  cxRadioGroup2ValorUnitario->OnClick = [this](TObject* s) { cxRadioGroup2ValorUnitarioClick(s); };
  Btn_TabelaPreco->OnClick = [this](TObject* s) { Btn_TabelaPrecoClick(s); };
  Ed_TabelaPreco->OnExit = [this](TObject* s) { Ed_TabelaPrecoExit(s); };
  Ed_TabelaPreco->OnKeyDown = [this](TObject* s, Word& k, TShiftState) {
    if (k == VK_F3) Btn_TabelaPrecoClick(s);
  };
  b_conta_contabil->OnClick = [this](TObject* s) { b_conta_contabilClick(s); };
  DBEdtConta->OnExit = [this](TObject* s) { DBEdtContaExit(s); };
  DBEdtConta->OnKeyDown = [this](TObject* s, Word& k, TShiftState) {
    if (k == VK_F3) b_conta_contabilClick(s);
  };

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
      numeroConta_ = DBEdtConta->Text();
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
  // The inventory options of block H, read again by every run.
  const bool bloco = CheckBox2->Checked();
  run.SetValue(QStringLiteral("enviar_inventario"), bloco ? QStringLiteral("S") : QStringLiteral("N"));
  if (bloco) {
    if (cxRadioGroup2ValorUnitario->ItemIndex() == 2 && nSeq_TabelaPreco == 0) Ed_TabelaPrecoExit(Ed_TabelaPreco);
    const bool editado = chkRegistroH010->Checked();
    if (editado && Q_InventarioEFD->Active() &&
        (Q_InventarioEFD->State() == dsEdit || Q_InventarioEFD->State() == dsInsert))
      Q_InventarioEFD->Post();
    run.SetValue(QStringLiteral("data_base"), cxdDataBase->Date().isValid() ? Variant(cxdDataBase->Date())
                                                                             : Variant(v_DataFinal));
    run.SetValue(QStringLiteral("custo"), std::max(0, cxRadioGroup2ValorUnitario->ItemIndex()));
    run.SetValue(QStringLiteral("sequencial_tabela_preco"), nSeq_TabelaPreco);
    // An account box left empty keeps the account handed in until another is chosen.
    const QString conta = DBEdtConta->Text().trimmed().isEmpty() ? numeroConta_ : DBEdtConta->Text().trimmed();
    run.SetValue(QStringLiteral("codigo_conta_contabil"),
                 VarIsNull(vconta_contabil) || conta.isEmpty() ? Variant() : Variant(conta));
    run.SetValue(QStringLiteral("situacao"), chkItensInativos->Checked() ? QStringLiteral("B") : QStringLiteral("T"));
    run.SetValue(QStringLiteral("ultimo_processamento"),
                 editado && cxRadioGroup3->ItemIndex() != 0 ? QStringLiteral("S") : QStringLiteral("N"));
    run.SetValue(QStringLiteral("empresa"), editado ? QString::number(v_CodigoEmpresa) : VarToStr(EmpresaAtual()));
  }
  run.Preview = [this](Report& relatorio) { MostraPreview(this, &relatorio); };
  run.Pulse = [] { ProcessMessages(); };
  run.Execute();
  arquivo_ = run.Written();
  // After a run with edited inventory items the window writes no second file.
  if (chkRegistroH010->Checked()) B_Imprime->SetEnabled(false);
}

void TF_ExportacaoEFDBase::IncluirClausulaIN(int chave, const QString& caracter, double numero) {
  ClausulaIn().Inclui(chave, caracter, numero);
}

// ---- the inventory options and the H010 item editor ----------------------------------------------------

QStringList TF_ExportacaoEFDBase::Consultas() {
  return {QStringLiteral("Q_ContaContabil"),          QStringLiteral("Q_InventarioEFD"),
          QStringLiteral("Q_Inventario"),             QStringLiteral("Q_VigenciaBlocoK"),
          QStringLiteral("Q_DatasBaseInventarioEFD"), QStringLiteral("Q_ApagaInventarioEFD"),
          QStringLiteral("Q_IncluiInventarioEFD"),    QStringLiteral("Q_ItensInventario"),
          QStringLiteral("Q_TabelaPrecoInventario"),  QStringLiteral("Q_ContaContabilInventario")};
}

QString TF_ExportacaoEFDBase::sql(const QString& nome) const {
  const QString texto = layout_.Table.Sql(nome);
  if (texto.isNull())
    throw Exception(QStringLiteral("Consulta %1 não encontrada no leiaute %2 do arquivo EFD.").arg(nome, layout_.Table.Code));
  return texto;
}

Variant TF_ExportacaoEFDBase::dataBase() const {
  return cxdDataBase->Date().isValid() ? Variant(cxdDataBase->Date()) : Variant();
}

void TF_ExportacaoEFDBase::abreInventarioEFD() {
  Q_InventarioEFD->Close();
  Q_InventarioEFD->ParamByName(QStringLiteral("data_base")).SetValue(dataBase());
  Q_InventarioEFD->ParamByName(QStringLiteral("data_inicial")).SetValue(v_DataInicial);
  Q_InventarioEFD->ParamByName(QStringLiteral("data_final")).SetValue(v_DataFinal);
  Q_InventarioEFD->ParamByName(QStringLiteral("empresa")).SetValue(QString::number(v_CodigoEmpresa));
  Q_InventarioEFD->Open();
}

void TF_ExportacaoEFDBase::bloqueiaEdicao(bool bloqueia) {
  b_AdicionaProduto->SetVisible(!bloqueia);
  b_ExcluiProduto->SetVisible(!bloqueia);
  cxGrid1->SetEditing(!bloqueia);
  cxGrid1->SetPopupMenu(bloqueia ? nullptr : PopupMenu4);
}

void TF_ExportacaoEFDBase::CheckBox2Click(TObject*) {
  if (CheckBox2->Checked()) {
    cxdDataBase->SetEnabled(true);
    chkRegistroH010->SetEnabled(true);
    if (!cxdDataBase->Date().isValid()) cxdDataBase->SetDate(v_DataFinal);
    SpeedButton1->SetEnabled(false);
    cxRadioGroup2ValorUnitario->SetVisible(true);
    lblValorUnitarioBaseado->SetVisible(true);
    DBEdtConta->SetEnabled(true);
    DBEdtConta->SetColor(clWindow);
    b_conta_contabil->SetEnabled(true);
    chkItensInativos->SetEnabled(true);
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL.SetText(sql(QStringLiteral("Q_VigenciaBlocoK")));
    q.ParamByName(QStringLiteral("id_apuracao_icms")).SetValue(v_idApuracaoIcms);
    q.ParamByName(QStringLiteral("codigo_empresa")).SetValue(v_CodigoEmpresa);
    q.Open();
    if (q.Eof()) return;
    const Variant vigencia = q.FieldByName(QStringLiteral("data_vigencia_bloco_k"))->Value();
    q.Close();
    // From the block-K start on the inventory is shown, not edited.
    if (!VarIsNull(vigencia) && VarToDateTime(vigencia).date() <= cxdDataBase->Date()) {
      chkRegistroH010->SetChecked(false);
      chkRegistroH010->SetEnabled(false);
      bloqueiaEdicao(true);
      abreInventarioEFD();
      ajustaTela(true);
      Label5->SetVisible(true);
      cxRadioGroup3->SetVisible(true);
      SpeedButton1->SetEnabled(true);
    } else {
      chkRegistroH010->SetChecked(true);
      chkRegistroH010->SetEnabled(true);
      bloqueiaEdicao(false);
      SpeedButton1->SetEnabled(chkRegistroH010->Checked());
    }
  } else {
    cxdDataBase->SetEnabled(false);
    chkRegistroH010->SetEnabled(false);
    cxdDataBase->SetDate(QDate());
    SpeedButton1->SetEnabled(false);
    Label5->SetVisible(false);
    cxRadioGroup3->SetVisible(false);
    chkRegistroH010->SetChecked(false);
    cxRadioGroup2ValorUnitario->SetVisible(false);
    lblValorUnitarioBaseado->SetVisible(false);
    chkItensInativos->SetEnabled(false);
    DBEdtConta->SetEnabled(false);
    DBEdtConta->SetText(QString());
    DBEdtConta->SetColor(clBtnFace);
    b_conta_contabil->SetEnabled(false);
    ajustaTela(false);
  }
}

void TF_ExportacaoEFDBase::cxdDataBaseExit(TObject* Sender) { CheckBox2Click(Sender); }

void TF_ExportacaoEFDBase::chkRegistroH010Click(TObject*) {
  if (chkRegistroH010->Checked()) {
    abreInventarioEFD();
    ajustaTela(true);
    Label5->SetVisible(true);
    cxRadioGroup3->SetVisible(true);
    SpeedButton1->SetEnabled(true);
  } else {
    ajustaTela(false);
    Label5->SetVisible(false);
    cxRadioGroup3->SetVisible(false);
    SpeedButton1->SetEnabled(false);
  }
  b_AdicionaProduto->SetEnabled(false);
  b_ExcluiProduto->SetEnabled(false);
  cxdDataBase->SetEnabled(true);
  cxdDataBase->SetColor(clWindow);
}

void TF_ExportacaoEFDBase::ajustaTela(bool expandir) {
  if (expandir) {
    SetBounds(Left(), 50, 957, 657);
    GroupBox1->SetVisible(true);
  } else {
    SetBounds(Left(), 172, 957, 335);
    GroupBox1->SetVisible(false);
  }
}

void TF_ExportacaoEFDBase::abre_consulta_inventario(const QString& ultimoProcessamento) {
  Q_Inventario->Close();
  Q_Inventario->ParamByName(QStringLiteral("data_base")).SetValue(dataBase());
  Q_Inventario->ParamByName(QStringLiteral("codigo_empresa")).SetValue(v_CodigoEmpresa);
  Q_Inventario->ParamByName(QStringLiteral("data_inicial")).SetValue(v_DataInicial);
  Q_Inventario->ParamByName(QStringLiteral("data_final")).SetValue(v_DataFinal);
  Q_Inventario->ParamByName(QStringLiteral("custo")).SetValue(std::max(0, cxRadioGroup2ValorUnitario->ItemIndex()));
  Q_Inventario->ParamByName(QStringLiteral("sequencial_tabela_preco")).SetValue(nSeq_TabelaPreco);
  Q_Inventario->ParamByName(QStringLiteral("ultimo_processamento")).SetValue(ultimoProcessamento);
  Q_Inventario->ParamByName(QStringLiteral("empresa")).SetValue(QString::number(v_CodigoEmpresa));
  Q_Inventario->ParamByName(QStringLiteral("situacao"))
      .SetValue(chkItensInativos->Checked() ? QStringLiteral("B") : QStringLiteral("T"));
  Q_Inventario->Open();
}

void TF_ExportacaoEFDBase::SpeedButton1Click(TObject*) {
  cxdDataBase->SetEnabled(false);
  cxdDataBase->SetColor(clBtnFace);
  B_Imprime->SetEnabled(true);
  const int opcao = cxRadioGroup3->ItemIndex();
  const QString empresa = QString::number(v_CodigoEmpresa);
  QString pergunta;
  if (opcao == 0) {
    pergunta = QStringLiteral("A Opção de Inclusão escolhida irá sobrepor os Valores do Último Processamento feito para "
                              "esta Empresa e Período, com os Valores do Sistema. Deseja Continuar?");
  } else if (opcao == 2) {
    pergunta = QStringLiteral("A Opção de Inclusão escolhida irá APAGAR os dados do Último Processamento feito para "
                              "esta Empresa e Período. Deseja Continuar?");
  } else {
    pergunta = QStringLiteral("A Opção de Inclusão escolhida irá trazer os dados do Último Processamento feito para "
                              "esta Empresa e Período. Deseja Continuar?");
  }
  // The rows of every data base of the period go with a generation: the question names them.
  TQuery datas;
  datas.DatabaseName = QStringLiteral("Data_Base");
  datas.SQL.SetText(sql(QStringLiteral("Q_DatasBaseInventarioEFD")));
  datas.ParamByName(QStringLiteral("empresa")).SetValue(empresa);
  datas.ParamByName(QStringLiteral("data_inicial")).SetValue(v_DataInicial);
  datas.ParamByName(QStringLiteral("data_final")).SetValue(v_DataFinal);
  datas.Open();
  QStringList bases;
  for (; !datas.Eof(); datas.Next()) bases << datas.FieldByName(QStringLiteral("data_base"))->AsString();
  datas.Close();
  const QString base = cxdDataBase->Date().toString(QStringLiteral("dd/MM/yyyy"));
  QStringList apagadas;
  for (const QString& b : bases)
    if (opcao != 1 || b != base) apagadas << b;
  if (opcao == 1 && bases.contains(base)) apagadas.clear();
  if (!apagadas.isEmpty())
    pergunta += QStringLiteral(" Serão apagados os itens já gravados das Datas Base: %1.").arg(apagadas.join(QStringLiteral(", ")));
  if (MessageDlg(pergunta, mtConfirmation, mbYesNo) != mrYes) return;

  static const char* const kOpcoes[] = {" Opção de Inclusão: Valores do Sistema", " Opção de Inclusão: Último Processamento",
                                        " Opção de Inclusão: Vazio"};
  LogAuditoriaHabilitado = true;
  GravaLogAuditoria(QStringLiteral(" Empresa: %1 Período: %2 a %3 Data Base: %4%5")
                        .arg(VarToStr(EmpresaAtual()), v_DataInicial.toString(QStringLiteral("dd/MM/yyyy")),
                             v_DataFinal.toString(QStringLiteral("dd/MM/yyyy")), cxdDataBase->Text(),
                             QString::fromUtf8(kOpcoes[std::clamp(opcao, 0, 2)])),
                    QStringLiteral("Insert"), QStringLiteral("F_ExportacaoEFD"));
  abre_consulta_inventario(opcao == 0 ? QStringLiteral("N") : QStringLiteral("S"));
  if (opcao == 0 || opcao == 2) {
    gera_inventario(empresa);
  } else if (Q_Inventario->Eof()) {
    abre_consulta_inventario(QStringLiteral("N"));
    gera_inventario(empresa);
  }
  Q_Inventario->Close();
  abreInventarioEFD();
  b_AdicionaProduto->SetEnabled(true);
  b_ExcluiProduto->SetEnabled(true);
  B_Imprime->SetEnabled(true);
}

void TF_ExportacaoEFDBase::gera_inventario(const QString& empresa) {
  TDatabase* db = Session_FindDatabase(QStringLiteral("Data_Base"));
  // One database block: the statement and its commit.
  auto bloco = [db](TQuery& q) {
    if (!db->InTransaction()) db->StartTransaction();
    try {
      q.ExecSQL();
      db->Commit();
    } catch (...) {
      if (db->InTransaction()) db->Rollback();
      throw;
    }
  };
  TQuery apaga;
  apaga.DatabaseName = QStringLiteral("Data_Base");
  apaga.SQL.SetText(sql(QStringLiteral("Q_ApagaInventarioEFD")));
  apaga.ParamByName(QStringLiteral("empresa")).SetValue(empresa);
  apaga.ParamByName(QStringLiteral("data_inicial")).SetValue(v_DataInicial);
  apaga.ParamByName(QStringLiteral("data_final")).SetValue(v_DataFinal);
  bloco(apaga);
  if (cxRadioGroup3->ItemIndex() == 2) return;
  TQuery inclui;
  inclui.DatabaseName = QStringLiteral("Data_Base");
  inclui.SQL.SetText(sql(QStringLiteral("Q_IncluiInventarioEFD")));
  for (Q_Inventario->First(); !Q_Inventario->Eof(); Q_Inventario->Next()) {
    auto campo = [this](const char* nome) { return Q_Inventario->FieldByName(QLatin1String(nome)); };
    const bool terceiro = VarToFloat(campo("cod_part")->Value()) > 0;
    inclui.ParamByName(QStringLiteral("empresa")).SetValue(empresa);
    inclui.ParamByName(QStringLiteral("data_inicial")).SetValue(v_DataInicial);
    inclui.ParamByName(QStringLiteral("data_final")).SetValue(v_DataFinal);
    inclui.ParamByName(QStringLiteral("data_base")).SetValue(dataBase());
    inclui.ParamByName(QStringLiteral("cod_item")).SetValue(campo("cod_item")->AsString());
    inclui.ParamByName(QStringLiteral("descricao")).SetValue(campo("descricao")->AsString());
    inclui.ParamByName(QStringLiteral("unid")).SetValue(campo("unid")->AsString());
    inclui.ParamByName(QStringLiteral("qtd")).SetValue(campo("qtd")->AsFloat());
    inclui.ParamByName(QStringLiteral("vl_unit")).SetValue(campo("vl_unit")->AsFloat());
    inclui.ParamByName(QStringLiteral("vl_item")).SetValue(campo("vl_item")->AsFloat());
    inclui.ParamByName(QStringLiteral("ind_prop")).SetValue(campo("ind_prop")->AsFloat());
    inclui.ParamByName(QStringLiteral("cod_part")).SetValue(terceiro ? Variant(campo("cod_part")->AsString()) : Variant());
    inclui.ParamByName(QStringLiteral("codigo_almoxarifado"))
        .SetValue(terceiro ? Variant(campo("codigo_almoxarifado")->AsString()) : Variant());
    bloco(inclui);
  }
}

void TF_ExportacaoEFDBase::cxRadioGroup3Click(TObject*) { Q_InventarioEFD->Close(); }

void TF_ExportacaoEFDBase::b_AdicionaProdutoClick(TObject*) {
  if (!Q_InventarioEFD->Active()) abreInventarioEFD();
  Q_InventarioEFD->Append();
  cxGrid1->SetSelectedIndex(0);
  cxGrid1->SetFocus();
}

void TF_ExportacaoEFDBase::b_ExcluiProdutoClick(TObject*) {
  if (!Q_InventarioEFD->Active() || Q_InventarioEFD->Eof() && Q_InventarioEFD->Bof()) return;
  if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYesNo) != mrYes) return;
  Q_InventarioEFD->Delete();
}

void TF_ExportacaoEFDBase::Adiciona3Click(TObject* Sender) {
  if (b_AdicionaProduto->Enabled()) b_AdicionaProdutoClick(Sender);
}

// Deletes only through an enabled button: before a generation nothing is deleted.
void TF_ExportacaoEFDBase::Exclui3Click(TObject* Sender) {
  if (b_ExcluiProduto->Visible() && b_ExcluiProduto->Enabled()) b_ExcluiProdutoClick(Sender);
}

void TF_ExportacaoEFDBase::Q_InventarioEFDAfterInsert(TDataSet*) {
  auto campo = [this](const char* nome) { return Q_InventarioEFD->FieldByName(QLatin1String(nome)); };
  campo("id_inventario_efd")->SetValue(ProximoSequencial(QStringLiteral("korva_fis.sq_inventario_efd")));
  campo("empresa")->SetValue(QString::number(v_CodigoEmpresa));
  campo("data_inicial")->SetValue(v_DataInicial);
  campo("data_final")->SetValue(v_DataFinal);
  campo("data_base")->SetValue(dataBase());
  campo("tipo")->SetValue(QStringLiteral("Próprio"));
}

// Every posted or deleted row is stored at once.
void TF_ExportacaoEFDBase::Q_InventarioEFDAfterPost(TDataSet*) {
  Q_InventarioEFD->ApplyUpdates();
  Q_InventarioEFD->CommitUpdates();
}

void TF_ExportacaoEFDBase::Q_InventarioEFDAfterDelete(TDataSet*) {
  Q_InventarioEFD->ApplyUpdates();
  Q_InventarioEFD->CommitUpdates();
}

void TF_ExportacaoEFDBase::Q_InventarioEFDAfterOpen(TDataSet*) {
  auto formato = [this](const char* nome, const char* f) {
    if (TField* c = Q_InventarioEFD->FindField(QLatin1String(nome))) c->DisplayFormat = QLatin1String(f);
  };
  formato("qtd", ",0.000");
  formato("vl_unit", ",0.000000");
  formato("vl_item", ",0.00");
}

void TF_ExportacaoEFDBase::editaLinha() {
  if (Q_InventarioEFD->State() != dsEdit && Q_InventarioEFD->State() != dsInsert) Q_InventarioEFD->Edit();
}

void TF_ExportacaoEFDBase::buscaItem(const QString& codigo) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(sql(QStringLiteral("Q_ItensInventario")));
  q.ParamByName(QStringLiteral("cod_item")).SetValue(codigo.trimmed().isEmpty() ? Variant() : Variant(codigo.trimmed()));
  q.Open();
  const bool achou = !codigo.trimmed().isEmpty() && !q.Eof();
  Q_InventarioEFD->FieldByName(QStringLiteral("descricao"))
      ->SetValue(achou ? q.Fields(1)->Value() : Variant());
  Q_InventarioEFD->FieldByName(QStringLiteral("unid"))->SetValue(achou ? q.Fields(2)->Value() : Variant());
}

void TF_ExportacaoEFDBase::recalculaItem() {
  const double qtd = Q_InventarioEFD->FieldByName(QStringLiteral("qtd"))->AsFloat();
  const double unit = Q_InventarioEFD->FieldByName(QStringLiteral("vl_unit"))->AsFloat();
  Q_InventarioEFD->FieldByName(QStringLiteral("vl_item"))->SetAsFloat(qtd * unit);
}

void TF_ExportacaoEFDBase::cxGrid1DBTableView1COD_ITEMPropertiesButtonClick(TObject*) {
  const QString lista = sql(QStringLiteral("Q_ItensInventario")).replace(QStringLiteral("CAST(:cod_item AS varchar)"),
                                                                         QStringLiteral("CAST(NULL AS varchar)"));
  const Variant codigo = F_PesquisaGlobal5->Open(lista, 1, 2, 3, pgWordSearch, QString());
  if (VarIsNull(codigo)) return;
  editaLinha();
  Q_InventarioEFD->FieldByName(QStringLiteral("cod_item"))->SetValue(codigo);
  buscaItem(VarToStr(codigo));
}

void TF_ExportacaoEFDBase::cxGrid1DBTableView1COD_ITEMPropertiesValidate(Variant& Value) {
  if (Q_InventarioEFD->State() != dsEdit && Q_InventarioEFD->State() != dsInsert) return;
  Q_InventarioEFD->FieldByName(QStringLiteral("cod_item"))->SetValue(Value);
  buscaItem(VarToStr(Value));
}

void TF_ExportacaoEFDBase::cxGrid1DBTableView1QTDPropertiesValidate(Variant& Value) {
  editaLinha();
  Q_InventarioEFD->FieldByName(QStringLiteral("qtd"))->SetValue(Value);
  recalculaItem();
}

void TF_ExportacaoEFDBase::cxGrid1DBTableView1VL_UNITPropertiesValidate(Variant& Value) {
  editaLinha();
  Q_InventarioEFD->FieldByName(QStringLiteral("vl_unit"))->SetValue(Value);
  recalculaItem();
}

void TF_ExportacaoEFDBase::cxRadioGroup2ValorUnitarioClick(TObject*) {
  const bool tabela = cxRadioGroup2ValorUnitario->ItemIndex() == 2;
  for (TControl* c : std::initializer_list<TControl*>{L_TabelaPreco, Ed_TabelaPreco, Btn_TabelaPreco, L_DescricaoTabela})
    c->SetVisible(tabela);
  Ed_TabelaPreco->SetText(QStringLiteral("0"));
}

void TF_ExportacaoEFDBase::Btn_TabelaPrecoClick(TObject*) {
  Ed_TabelaPreco->SetFocus();
  const Variant numero = F_PesquisaGlobal5->Open(sql(QStringLiteral("Q_TabelaPrecoInventario")), 1, 2, 3, pgWordSearch,
                                                 QString());
  if (VarIsNull(numero)) return;
  Ed_TabelaPreco->SetText(VarToStr(numero));
  Ed_TabelaPrecoExit(Ed_TabelaPreco);
}

void TF_ExportacaoEFDBase::Ed_TabelaPrecoExit(TObject*) {
  const QString texto = Ed_TabelaPreco->Text().trimmed();
  if (texto.isEmpty() || texto == u"0") {
    L_DescricaoTabela->SetCaption(QStringLiteral("<Nenhuma>"));
    Ed_TabelaPreco->SetText(QStringLiteral("0"));
    return;
  }
  const QString descricao =
      VarToStr(BuscaValor(QStringLiteral("korva_ven.tabela_preco"), QStringLiteral("descricao"),
                          QStringLiteral("numero_tabela"), QStringLiteral("cancelado = 0"), texto));
  const Variant sequencia = BuscaValor(QStringLiteral("korva_ven.tabela_preco"), QStringLiteral("sequencial_tabela_preco"),
                                       QStringLiteral("numero_tabela"), QStringLiteral("cancelado = 0"), texto);
  L_DescricaoTabela->SetCaption(descricao);
  nSeq_TabelaPreco = VarIsNull(sequencia) ? 0 : VarToFloat(sequencia);
  if (descricao.isEmpty()) {
    MessageDlg(QStringLiteral("Tabela de Preço não cadastrada ou está cancelada!"), mtError, mbOK);
    Ed_TabelaPreco->SetText(QString());
    Ed_TabelaPreco->SetFocus();
    Abort();
  }
}

void TF_ExportacaoEFDBase::b_conta_contabilClick(TObject*) {
  DBEdtConta->SetFocus();
  QString lista = sql(QStringLiteral("Q_ContaContabilInventario"));
  lista.replace(QStringLiteral("CAST(:codigo_empresa AS integer)"), QString::number(v_CodigoEmpresa))
      .replace(QStringLiteral("CAST(:conta AS varchar)"), QStringLiteral("CAST(NULL AS varchar)"));
  const Variant conta = F_PesquisaGlobal5->Open(lista, 1, 2, 3, pgWordSearch, QString());
  if (VarIsNull(conta)) return;
  DBEdtConta->SetText(VarToStr(conta));
  DBEdtContaExit(DBEdtConta);
}

void TF_ExportacaoEFDBase::DBEdtContaExit(TObject*) {
  const QString texto = DBEdtConta->Text().trimmed();
  if (texto.isEmpty() || texto == u"0") return;
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(sql(QStringLiteral("Q_ContaContabilInventario")));
  q.ParamByName(QStringLiteral("codigo_empresa")).SetValue(v_CodigoEmpresa);
  q.ParamByName(QStringLiteral("conta")).SetValue(texto);
  q.Open();
  if (q.Eof()) {
    MessageDlg(QStringLiteral("Conta Contábil inexistente, inativa ou não pertence à empresa selecionada! Por favor, "
                              "verifique!"),
               mtWarning, mbOK);
    DBEdtConta->SetText(QString());
    Abort();
  }
  lblContaContabil->SetCaption(q.Fields(1)->AsString());
  vconta_contabil = q.FieldByName(QStringLiteral("codigo_conta_contabil"))->Value();
  numeroConta_ = texto;
}
