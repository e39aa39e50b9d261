#include "fiscal/efd_icms_ipi/engine/EditorInventarioEFD.h"

#include "frame/Biblioteca.h"
#include "frame/bases/C_PesquisaGlobal5.h"
#include "frame/bases/Montagem.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/vcl/Services.h"

namespace korva::efd {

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

TQuery* consulta(QObject* dono, const QString& nome, const QString& texto) {
  TQuery* q = new TQuery(dono);
  q->setObjectName(nome);
  q->DatabaseName = QStringLiteral("Data_Base");
  q->SQL.SetText(texto);
  return q;
}

} // namespace

TEditorInventarioEFD::TEditorInventarioEFD(QObject* owner, const EfdLayout& layout, const PeriodoInventario& periodo,
                                           const OpcoesEditorInventario& opcoes)
    : QObject(owner), layout_(layout), periodo_(periodo), opcoes_(opcoes) {
  setObjectName(QStringLiteral("EditorInventarioEFD"));
  Q_InventarioEFD = consulta(this, QStringLiteral("Q_InventarioEFD"), sql(QStringLiteral("Q_InventarioEFD")));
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
  Q_Inventario = consulta(this, QStringLiteral("Q_Inventario"), sql(QStringLiteral("Q_Inventario")));
}

QStringList TEditorInventarioEFD::Consultas() {
  return {QStringLiteral("Q_InventarioEFD"),         QStringLiteral("Q_Inventario"),
          QStringLiteral("Q_VigenciaBlocoK"),        QStringLiteral("Q_DatasBaseInventarioEFD"),
          QStringLiteral("Q_ApagaInventarioEFD"),    QStringLiteral("Q_IncluiInventarioEFD"),
          QStringLiteral("Q_ItensInventario"),       QStringLiteral("Q_TabelaPrecoInventario"),
          QStringLiteral("Q_ContaContabilInventario")};
}

void TEditorInventarioEFD::MontaOpcoes(QWidget* inv) {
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

  cxdDataBase->SetEnabled(true);
  cxdDataBase->SetColor(clWhite);
  cxdDataBase->SetDate(periodo_.DataFinal);
}

void TEditorInventarioEFD::MontaGrade(QWidget* janela) {
  GroupBox1 = new TGroupBox(janela, QStringLiteral("GroupBox1"));
  GroupBox1->SetCaption(QStringLiteral("Registro H010 - Itens do Inventário"));
  GroupBox1->SetAlign(alClient);
  b_AdicionaProduto = botao(GroupBox1, QStringLiteral("b_AdicionaProduto"), QStringLiteral("Inclui Item"), 900, 20);
  b_ExcluiProduto = botao(GroupBox1, QStringLiteral("b_ExcluiProduto"), QStringLiteral("Exclui Item"), 900, 46);
  b_AdicionaProduto->SetCaption(QStringLiteral("+"));
  b_ExcluiProduto->SetCaption(QStringLiteral("-"));

  cxGrid1 = new TcxGrid(GroupBox1, QStringLiteral("cxGrid1"));
  cxGrid1->SetBounds(8, 18, 884, 270);
  cxGrid1->SetDataSource(dsInventarioEFD);
  cxGrid1->AllowInsert = opcoes_.GradeIncluiExclui;
  cxGrid1->AllowDelete = opcoes_.GradeIncluiExclui;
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
  if (opcoes_.ColunasTerceiro) {
    cxGrid1->AddColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo Estoque"))->SetReadOnly(true);
    cxGrid1->AddColumn(QStringLiteral("NOME_ENTIDADE_TERCEIRO"), QStringLiteral("Entidade Terceiro"))->SetReadOnly(true);
  }
  cxGrid1->AddColumn(QStringLiteral("UNID"), QStringLiteral("Unid"))->SetReadOnly(true);
  cxGrid1->AddColumn(QStringLiteral("QTD"), QStringLiteral("Qtde"))->OnValidate = [this](TColumn*, Variant& v) {
    cxGrid1DBTableView1QTDPropertiesValidate(v);
  };
  cxGrid1->AddColumn(QStringLiteral("VL_UNIT"), QStringLiteral("Valor"))->OnValidate = [this](TColumn*, Variant& v) {
    cxGrid1DBTableView1VL_UNITPropertiesValidate(v);
  };
  TColumn* total = cxGrid1->AddColumn(QStringLiteral("VL_ITEM"), QStringLiteral("Total Item"));
  total->SetFooter(skSum, QStringLiteral("0.00"));
  PopupMenu4 = new TPopupMenu(janela, QStringLiteral("PopupMenu4"));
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
}

void TEditorInventarioEFD::MostraContaInicial(const Variant& contaContabil) {
  vconta_contabil = Variant();
  if (VarIsNull(contaContabil)) return;
  vconta_contabil = contaContabil;
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(sql(QStringLiteral("Q_ContaContabil")));
  q.ParamByName(QStringLiteral("codigo_conta_contabil")).SetValue(contaContabil);
  q.Open();
  if (!q.Eof()) {
    lblContaContabil->SetCaption(q.FieldByName(QStringLiteral("descricao"))->AsString());
    DBEdtConta->SetText(q.FieldByName(QStringLiteral("conta"))->AsString());
    numeroConta_ = DBEdtConta->Text();
  }
}

void TEditorInventarioEFD::FormShow() {
  for (TControl* c : std::initializer_list<TControl*>{GroupBox1, Label5, cxRadioGroup3, cxRadioGroup2ValorUnitario,
                                                      lblValorUnitarioBaseado})
    c->SetVisible(false);
  if (CheckBox2->Checked()) {
    cxdDataBase->SetEnabled(true);
    cxdDataBase->SetDate(periodo_.DataFinal);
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

// ---- the file run ------------------------------------------------------------------------------------

void TEditorInventarioEFD::IniciaArquivo() {
  b_AdicionaProduto->SetEnabled(false);
  b_ExcluiProduto->SetEnabled(false);
  nSeq_TabelaPreco = 0;
}

OpcoesBlocoH TEditorInventarioEFD::OpcoesArquivo() {
  OpcoesBlocoH o;
  o.Gerar = CheckBox2->Checked();
  if (!o.Gerar) return o;
  if (cxRadioGroup2ValorUnitario->ItemIndex() == 2 && nSeq_TabelaPreco == 0) Ed_TabelaPrecoExit(Ed_TabelaPreco);
  const bool editado = chkRegistroH010->Checked();
  if (editado && Q_InventarioEFD->Active() &&
      (Q_InventarioEFD->State() == dsEdit || Q_InventarioEFD->State() == dsInsert))
    Q_InventarioEFD->Post();
  o.DataBase = cxdDataBase->Date();
  o.Custo = custo();
  o.SequencialTabelaPreco = nSeq_TabelaPreco;
  // An account box left empty keeps the account handed in until another is chosen.
  const QString conta = DBEdtConta->Text().trimmed().isEmpty() ? numeroConta_ : DBEdtConta->Text().trimmed();
  o.Conta = VarIsNull(vconta_contabil) || conta.isEmpty() ? Variant() : Variant(conta);
  o.ExcluiInativos = chkItensInativos->Checked();
  o.ItensSalvos = editado && cxRadioGroup3->ItemIndex() != 0;
  o.Empresa = editado ? QString::number(periodo_.CodigoEmpresa) : VarToStr(EmpresaAtual());
  o.SoEmpresa = opcoes_.Escopo == OpcoesEditorInventario::Empresas::Empresa;
  return o;
}

// ---- the block-H options and the H010 item editor -------------------------------------------------

QString TEditorInventarioEFD::sql(const QString& nome) const {
  const QString texto = layout_.Table.Sql(nome);
  if (texto.isNull())
    throw Exception(QStringLiteral("Consulta %1 não encontrada no leiaute %2 do arquivo EFD.").arg(nome, layout_.Table.Code));
  return texto;
}

Variant TEditorInventarioEFD::dataBase() const {
  return cxdDataBase->Date().isValid() ? Variant(cxdDataBase->Date()) : Variant();
}

int TEditorInventarioEFD::custo() const {
  if (opcoes_.Valores == OpcoesEditorInventario::Valoracao::CustoDoProduto) return 0;
  return std::max(0, cxRadioGroup2ValorUnitario->ItemIndex());
}

void TEditorInventarioEFD::ajusta(bool expandir) {
  if (AjustaTela)
    AjustaTela(expandir);
  else
    GroupBox1->SetVisible(expandir);
}

void TEditorInventarioEFD::abreInventarioEFD() {
  Q_InventarioEFD->Close();
  Q_InventarioEFD->ParamByName(QStringLiteral("data_base")).SetValue(dataBase());
  Q_InventarioEFD->ParamByName(QStringLiteral("data_inicial")).SetValue(periodo_.DataInicial);
  Q_InventarioEFD->ParamByName(QStringLiteral("data_final")).SetValue(periodo_.DataFinal);
  Q_InventarioEFD->ParamByName(QStringLiteral("empresa")).SetValue(QString::number(periodo_.CodigoEmpresa));
  Q_InventarioEFD->Open();
}

void TEditorInventarioEFD::bloqueiaEdicao(bool bloqueia) {
  b_AdicionaProduto->SetVisible(!bloqueia);
  b_ExcluiProduto->SetVisible(!bloqueia);
  cxGrid1->SetEditing(!bloqueia);
  cxGrid1->SetPopupMenu(bloqueia ? nullptr : PopupMenu4);
}

void TEditorInventarioEFD::CheckBox2Click(TObject*) {
  if (CheckBox2->Checked()) {
    cxdDataBase->SetEnabled(true);
    chkRegistroH010->SetEnabled(true);
    if (!cxdDataBase->Date().isValid() || opcoes_.Data == OpcoesEditorInventario::DataAoMarcar::FimDoPeriodo)
      cxdDataBase->SetDate(periodo_.DataFinal);
    SpeedButton1->SetEnabled(false);
    const bool bases = opcoes_.Valores == OpcoesEditorInventario::Valoracao::QuatroBases;
    cxRadioGroup2ValorUnitario->SetVisible(bases);
    lblValorUnitarioBaseado->SetVisible(bases);
    DBEdtConta->SetEnabled(true);
    DBEdtConta->SetColor(clWindow);
    b_conta_contabil->SetEnabled(true);
    chkItensInativos->SetEnabled(true);
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL.SetText(sql(QStringLiteral("Q_VigenciaBlocoK")));
    q.ParamByName(QStringLiteral("id_apuracao_icms")).SetValue(periodo_.IdApuracaoIcms);
    q.ParamByName(QStringLiteral("codigo_empresa")).SetValue(periodo_.CodigoEmpresa);
    q.Open();
    if (q.Eof()) return;
    const Variant vigencia = q.FieldByName(QStringLiteral("data_vigencia_bloco_k"))->Value();
    const bool geraBlocoK = VarToFloat(q.FieldByName(QStringLiteral("gera_bloco_k"))->Value()) == 1;
    q.Close();
    // From the block-K start on (or while the apuração generates block K) the inventory is shown, not
    // edited.
    const bool trava =
        opcoes_.TravaEdicao == OpcoesEditorInventario::Trava::GeraBlocoK
            ? geraBlocoK
            : opcoes_.TravaEdicao == OpcoesEditorInventario::Trava::InicioBlocoK && !VarIsNull(vigencia) &&
                  VarToDateTime(vigencia).date() <= cxdDataBase->Date();
    if (trava) {
      chkRegistroH010->SetChecked(false);
      chkRegistroH010->SetEnabled(false);
      bloqueiaEdicao(true);
      mostraItens(true);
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
    ajusta(false);
  }
}

void TEditorInventarioEFD::cxdDataBaseExit(TObject* Sender) {
  if (opcoes_.SaidaDaDataReaplica) CheckBox2Click(Sender);
}

// The items' grid, its inclusion option and its generate button, shown (the saved items opened) or hidden.
void TEditorInventarioEFD::mostraItens(bool mostra) {
  if (mostra) abreInventarioEFD();
  ajusta(mostra);
  Label5->SetVisible(mostra);
  cxRadioGroup3->SetVisible(mostra);
  SpeedButton1->SetEnabled(mostra);
}

void TEditorInventarioEFD::chkRegistroH010Click(TObject*) {
  mostraItens(chkRegistroH010->Checked());
  b_AdicionaProduto->SetEnabled(false);
  b_ExcluiProduto->SetEnabled(false);
  cxdDataBase->SetEnabled(true);
  cxdDataBase->SetColor(clWindow);
}

void TEditorInventarioEFD::abre_consulta_inventario(const QString& ultimoProcessamento) {
  Q_Inventario->Close();
  Q_Inventario->ParamByName(QStringLiteral("data_base")).SetValue(dataBase());
  Q_Inventario->ParamByName(QStringLiteral("codigo_empresa")).SetValue(periodo_.CodigoEmpresa);
  Q_Inventario->ParamByName(QStringLiteral("data_inicial")).SetValue(periodo_.DataInicial);
  Q_Inventario->ParamByName(QStringLiteral("data_final")).SetValue(periodo_.DataFinal);
  Q_Inventario->ParamByName(QStringLiteral("custo")).SetValue(custo());
  Q_Inventario->ParamByName(QStringLiteral("sequencial_tabela_preco")).SetValue(nSeq_TabelaPreco);
  Q_Inventario->ParamByName(QStringLiteral("ultimo_processamento")).SetValue(ultimoProcessamento);
  Q_Inventario->ParamByName(QStringLiteral("empresa")).SetValue(QString::number(periodo_.CodigoEmpresa));
  Q_Inventario->ParamByName(QStringLiteral("situacao"))
      .SetValue(chkItensInativos->Checked() ? QStringLiteral("B") : QStringLiteral("T"));
  using A = OpcoesEditorInventario::Almoxarifados;
  Q_Inventario->ParamByName(QStringLiteral("soma_almoxarifados"))
      .SetValue(opcoes_.Almoxarifado == A::Somados ? 1 : opcoes_.Almoxarifado == A::PorItem ? 2 : 0);
  Q_Inventario->ParamByName(QStringLiteral("todos_almoxarifados")).SetValue(opcoes_.Almoxarifado == A::Cada ? 1 : 0);
  Q_Inventario->ParamByName(QStringLiteral("estoque_so_empresa"))
      .SetValue(opcoes_.Escopo == OpcoesEditorInventario::Empresas::Empresa ? 1 : 0);
  Q_Inventario->ParamByName(QStringLiteral("corta_vl_item"))
      .SetValue(opcoes_.VlItem == OpcoesEditorInventario::Centavos::Corta ? 1 : 0);
  Q_Inventario->Open();
}

void TEditorInventarioEFD::SpeedButton1Click(TObject*) {
  cxdDataBase->SetEnabled(false);
  cxdDataBase->SetColor(clBtnFace);
  if (BotaoGerar) BotaoGerar->SetEnabled(true);
  const int opcao = cxRadioGroup3->ItemIndex();
  const QString empresa = QString::number(periodo_.CodigoEmpresa);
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
  // The rows of the other data bases of the period that go with a generation: the question names them.
  const QString base = cxdDataBase->Date().toString(QStringLiteral("dd/MM/yyyy"));
  QStringList apagadas;
  if (opcoes_.Apaga == OpcoesEditorInventario::Exclusao::Periodo) {
    TQuery datas;
    datas.DatabaseName = QStringLiteral("Data_Base");
    datas.SQL.SetText(sql(QStringLiteral("Q_DatasBaseInventarioEFD")));
    datas.ParamByName(QStringLiteral("empresa")).SetValue(empresa);
    datas.ParamByName(QStringLiteral("data_inicial")).SetValue(periodo_.DataInicial);
    datas.ParamByName(QStringLiteral("data_final")).SetValue(periodo_.DataFinal);
    datas.Open();
    QStringList bases;
    for (; !datas.Eof(); datas.Next()) bases << datas.FieldByName(QStringLiteral("data_base"))->AsString();
    datas.Close();
    for (const QString& b : bases)
      if (opcao != 1 || b != base) apagadas << b;
    if (opcao == 1 && bases.contains(base)) apagadas.clear();
  }
  if (!apagadas.isEmpty())
    pergunta += QStringLiteral(" Serão apagados os itens já gravados das Datas Base: %1.").arg(apagadas.join(QStringLiteral(", ")));
  if (MessageDlg(pergunta, mtConfirmation, mbYesNo) != mrYes) return;

  static const char* const kOpcoes[] = {" Opção de Inclusão: Valores do Sistema", " Opção de Inclusão: Último Processamento",
                                        " Opção de Inclusão: Vazio"};
  LogAuditoriaHabilitado = true;
  GravaLogAuditoria(QStringLiteral(" Empresa: %1 Período: %2 a %3 Data Base: %4%5")
                        .arg(VarToStr(EmpresaAtual()), periodo_.DataInicial.toString(QStringLiteral("dd/MM/yyyy")),
                             periodo_.DataFinal.toString(QStringLiteral("dd/MM/yyyy")), cxdDataBase->Text(),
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
  if (BotaoGerar) BotaoGerar->SetEnabled(true);
}

void TEditorInventarioEFD::gera_inventario(const QString& empresa) {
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
  apaga.ParamByName(QStringLiteral("data_inicial")).SetValue(periodo_.DataInicial);
  apaga.ParamByName(QStringLiteral("data_final")).SetValue(periodo_.DataFinal);
  const bool porData = opcoes_.Apaga == OpcoesEditorInventario::Exclusao::DataBase;
  apaga.ParamByName(QStringLiteral("data_base")).SetValue(porData ? dataBase() : Variant());
  bloco(apaga);
  if (cxRadioGroup3->ItemIndex() == 2) return;
  const bool posse = opcoes_.ColunasGravadas == OpcoesEditorInventario::Colunas::ComPosse;
  TQuery inclui;
  inclui.DatabaseName = QStringLiteral("Data_Base");
  inclui.SQL.SetText(sql(QStringLiteral("Q_IncluiInventarioEFD")));
  for (Q_Inventario->First(); !Q_Inventario->Eof(); Q_Inventario->Next()) {
    auto campo = [this](const char* nome) { return Q_Inventario->FieldByName(QLatin1String(nome)); };
    const bool terceiro = posse && VarToFloat(campo("cod_part")->Value()) > 0;
    // Every warehouse keeps its code where the generation keeps each one apart.
    const bool almoxarifado = terceiro || (posse && opcoes_.Almoxarifado == OpcoesEditorInventario::Almoxarifados::Cada &&
                                           !campo("codigo_almoxarifado")->IsNull());
    inclui.ParamByName(QStringLiteral("empresa")).SetValue(empresa);
    inclui.ParamByName(QStringLiteral("data_inicial")).SetValue(periodo_.DataInicial);
    inclui.ParamByName(QStringLiteral("data_final")).SetValue(periodo_.DataFinal);
    inclui.ParamByName(QStringLiteral("data_base")).SetValue(dataBase());
    inclui.ParamByName(QStringLiteral("cod_item")).SetValue(campo("cod_item")->AsString());
    inclui.ParamByName(QStringLiteral("descricao")).SetValue(campo("descricao")->AsString());
    inclui.ParamByName(QStringLiteral("unid")).SetValue(campo("unid")->AsString());
    inclui.ParamByName(QStringLiteral("qtd")).SetValue(campo("qtd")->AsFloat());
    inclui.ParamByName(QStringLiteral("vl_unit")).SetValue(campo("vl_unit")->AsFloat());
    inclui.ParamByName(QStringLiteral("vl_item")).SetValue(campo("vl_item")->AsFloat());
    inclui.ParamByName(QStringLiteral("ind_prop")).SetValue(posse ? Variant(campo("ind_prop")->AsFloat()) : Variant());
    inclui.ParamByName(QStringLiteral("cod_part")).SetValue(terceiro ? Variant(campo("cod_part")->AsString()) : Variant());
    inclui.ParamByName(QStringLiteral("codigo_almoxarifado"))
        .SetValue(almoxarifado ? Variant(campo("codigo_almoxarifado")->AsString()) : Variant());
    bloco(inclui);
  }
}

void TEditorInventarioEFD::cxRadioGroup3Click(TObject*) { Q_InventarioEFD->Close(); }

void TEditorInventarioEFD::b_AdicionaProdutoClick(TObject*) {
  if (!Q_InventarioEFD->Active()) abreInventarioEFD();
  Q_InventarioEFD->Append();
  cxGrid1->SetSelectedIndex(0);
  cxGrid1->SetFocus();
}

void TEditorInventarioEFD::b_ExcluiProdutoClick(TObject*) {
  if (!Q_InventarioEFD->Active() || (Q_InventarioEFD->Eof() && Q_InventarioEFD->Bof())) return;
  if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYesNo) != mrYes) return;
  Q_InventarioEFD->Delete();
}

void TEditorInventarioEFD::Adiciona3Click(TObject* Sender) {
  if (b_AdicionaProduto->Enabled()) b_AdicionaProdutoClick(Sender);
}

// Deletes only through an enabled button: before a generation nothing is deleted.
void TEditorInventarioEFD::Exclui3Click(TObject* Sender) {
  if (b_ExcluiProduto->Visible() && b_ExcluiProduto->Enabled()) b_ExcluiProdutoClick(Sender);
}

void TEditorInventarioEFD::Q_InventarioEFDAfterInsert(TDataSet*) {
  auto campo = [this](const char* nome) { return Q_InventarioEFD->FieldByName(QLatin1String(nome)); };
  campo("id_inventario_efd")->SetValue(ProximoSequencial(QStringLiteral("korva_fis.sq_inventario_efd")));
  campo("empresa")->SetValue(QString::number(periodo_.CodigoEmpresa));
  campo("data_inicial")->SetValue(periodo_.DataInicial);
  campo("data_final")->SetValue(periodo_.DataFinal);
  campo("data_base")->SetValue(dataBase());
  campo("tipo")->SetValue(QStringLiteral("Próprio"));
}

// Every posted or deleted row is stored at once.
void TEditorInventarioEFD::Q_InventarioEFDAfterPost(TDataSet*) {
  Q_InventarioEFD->ApplyUpdates();
  Q_InventarioEFD->CommitUpdates();
}

void TEditorInventarioEFD::Q_InventarioEFDAfterDelete(TDataSet*) {
  Q_InventarioEFD->ApplyUpdates();
  Q_InventarioEFD->CommitUpdates();
}

void TEditorInventarioEFD::Q_InventarioEFDAfterOpen(TDataSet*) {
  auto formato = [this](const char* nome, const char* f) {
    if (TField* c = Q_InventarioEFD->FindField(QLatin1String(nome))) c->DisplayFormat = QLatin1String(f);
  };
  formato("qtd", ",0.000");
  formato("vl_unit", ",0.000000");
  formato("vl_item", ",0.00");
}

void TEditorInventarioEFD::editaLinha() {
  if (Q_InventarioEFD->State() != dsEdit && Q_InventarioEFD->State() != dsInsert) Q_InventarioEFD->Edit();
}

void TEditorInventarioEFD::buscaItem(const QString& codigo) {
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

void TEditorInventarioEFD::recalculaItem() {
  const double qtd = Q_InventarioEFD->FieldByName(QStringLiteral("qtd"))->AsFloat();
  const double unit = Q_InventarioEFD->FieldByName(QStringLiteral("vl_unit"))->AsFloat();
  Q_InventarioEFD->FieldByName(QStringLiteral("vl_item"))->SetAsFloat(qtd * unit);
}

void TEditorInventarioEFD::cxGrid1DBTableView1COD_ITEMPropertiesButtonClick(TObject*) {
  const QString lista = sql(QStringLiteral("Q_ItensInventario")).replace(QStringLiteral("CAST(:cod_item AS varchar)"),
                                                                         QStringLiteral("CAST(NULL AS varchar)"));
  const Variant codigo = F_PesquisaGlobal5->Open(lista, 1, 2, 3, pgWordSearch, QString());
  if (VarIsNull(codigo)) return;
  editaLinha();
  Q_InventarioEFD->FieldByName(QStringLiteral("cod_item"))->SetValue(codigo);
  buscaItem(VarToStr(codigo));
}

void TEditorInventarioEFD::cxGrid1DBTableView1COD_ITEMPropertiesValidate(Variant& Value) {
  if (Q_InventarioEFD->State() != dsEdit && Q_InventarioEFD->State() != dsInsert) return;
  Q_InventarioEFD->FieldByName(QStringLiteral("cod_item"))->SetValue(Value);
  buscaItem(VarToStr(Value));
}

void TEditorInventarioEFD::cxGrid1DBTableView1QTDPropertiesValidate(Variant& Value) {
  editaLinha();
  Q_InventarioEFD->FieldByName(QStringLiteral("qtd"))->SetValue(Value);
  recalculaItem();
}

void TEditorInventarioEFD::cxGrid1DBTableView1VL_UNITPropertiesValidate(Variant& Value) {
  editaLinha();
  Q_InventarioEFD->FieldByName(QStringLiteral("vl_unit"))->SetValue(Value);
  recalculaItem();
}

void TEditorInventarioEFD::cxRadioGroup2ValorUnitarioClick(TObject*) {
  const bool tabela = cxRadioGroup2ValorUnitario->ItemIndex() == 2;
  for (TControl* c : std::initializer_list<TControl*>{L_TabelaPreco, Ed_TabelaPreco, Btn_TabelaPreco, L_DescricaoTabela})
    c->SetVisible(tabela);
  Ed_TabelaPreco->SetText(QStringLiteral("0"));
}

void TEditorInventarioEFD::Btn_TabelaPrecoClick(TObject*) {
  Ed_TabelaPreco->SetFocus();
  const Variant numero = F_PesquisaGlobal5->Open(sql(QStringLiteral("Q_TabelaPrecoInventario")), 1, 2, 3, pgWordSearch,
                                                 QString());
  if (VarIsNull(numero)) return;
  Ed_TabelaPreco->SetText(VarToStr(numero));
  Ed_TabelaPrecoExit(Ed_TabelaPreco);
}

void TEditorInventarioEFD::Ed_TabelaPrecoExit(TObject*) {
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
  // A refused table leaves the one chosen before.
  if (descricao.isEmpty()) {
    MessageDlg(QStringLiteral("Tabela de Preço não cadastrada ou está cancelada!"), mtError, mbOK);
    Ed_TabelaPreco->SetText(QString());
    Ed_TabelaPreco->SetFocus();
    Abort();
  }
  nSeq_TabelaPreco = VarIsNull(sequencia) ? 0 : VarToFloat(sequencia);
}

void TEditorInventarioEFD::b_conta_contabilClick(TObject*) {
  DBEdtConta->SetFocus();
  QString lista = sql(QStringLiteral("Q_ContaContabilInventario"));
  lista.replace(QStringLiteral("CAST(:codigo_empresa AS integer)"), QString::number(periodo_.CodigoEmpresa))
      .replace(QStringLiteral("CAST(:conta AS varchar)"), QStringLiteral("CAST(NULL AS varchar)"));
  const Variant conta = F_PesquisaGlobal5->Open(lista, 1, 2, 3, pgWordSearch, QString());
  if (VarIsNull(conta)) return;
  DBEdtConta->SetText(VarToStr(conta));
  DBEdtContaExit(DBEdtConta);
}

void TEditorInventarioEFD::DBEdtContaExit(TObject*) {
  const QString texto = DBEdtConta->Text().trimmed();
  if (texto.isEmpty() || texto == u"0") return;
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(sql(QStringLiteral("Q_ContaContabilInventario")));
  q.ParamByName(QStringLiteral("codigo_empresa")).SetValue(periodo_.CodigoEmpresa);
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

} // namespace korva::efd
