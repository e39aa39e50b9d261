#pragma once
// TEditorInventarioEFD: the block-H options and the H010 item editor of an EFD ICMS/IPI writer
// window. The options (CheckBox2 "Gerar Bloco H - Inventário Físico", the data base, the ledger
// account, the unit-value basis with its price table, the inclusion option) go into the window's
// options panel; the item grid (GroupBox1: the saved rows of korva_fis.inventario_efd for the
// company, period and data base, each posted or deleted row stored at once) below it. The editor
// generates those rows from stock (SpeedButton1) and tells the run what block H is to carry
// (OpcoesArquivo).
//
//   OpcoesEditorInventario opcoes;                  // layout 018's rules
//   Inventario = new TEditorInventarioEFD(this, layout, periodo, opcoes);
//   Inventario->MontaOpcoes(GroupBox_Inventario);   // the options' controls
//   Inventario->MontaGrade(this);                   // GroupBox1, aligned to the window's client area
//   Inventario->AjustaTela = [this](bool expandir) { ajustaTela(expandir); };
//   Inventario->BotaoGerar = B_Imprime;
//
// The points where the layouts' editors differ are the fields of OpcoesEditorInventario; its defaults
// are layout 018's (and 017's).
#include <QDate>
#include <QObject>
#include <functional>

#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"
#include "fiscal/efd_icms_ipi/engine/GeracaoEfd.h"
#include "platform/db/Variant.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

class TQuery;
class TUpdateSQL;
class TDataSet;
class TDataSource;

namespace korva::efd {

// How a layout's inventory editor behaves where the layouts differ.
struct OpcoesEditorInventario {
  // Whose stock a generation reads: the company group (the companies with the trimmed CNPJ and state
  // registration of the window's company) or the window's company alone.
  enum class Empresas { Grupo, Empresa };
  Empresas Escopo = Empresas::Grupo;
  // When hand editing is refused: from the company's block-K start on (a data base on or after it),
  // whenever the apuração generates block K (its gera_bloco_k 1, whatever the data base), or never.
  enum class Trava { InicioBlocoK, GeraBlocoK, Nenhuma };
  Trava TravaEdicao = Trava::InicioBlocoK;
  // The data base when block H is ticked: the period's last day when the box is empty, or always.
  enum class DataAoMarcar { FimDoPeriodoSeVazia, FimDoPeriodo };
  DataAoMarcar Data = DataAoMarcar::FimDoPeriodoSeVazia;
  // Whether leaving the data base applies the block-H options again (CheckBox2Click).
  bool SaidaDaDataReaplica = true;
  // The warehouses of a generation: kept apart (a warehouse with a related entity keeps its code),
  // every warehouse apart with its code, ownership and related entity, summed into one row per item,
  // ownership and participant, or summed into one row per item (ownership and participant left out).
  enum class Almoxarifados { Mantidos, Cada, Somados, PorItem };
  Almoxarifados Almoxarifado = Almoxarifados::Mantidos;
  // What a generated row stores besides the item: its ownership, participant and warehouse, or
  // nothing more (the three left empty, as on a row added by hand).
  enum class Colunas { ComPosse, SoItem };
  Colunas ColunasGravadas = Colunas::ComPosse;
  // What a generation deletes first: every saved row of the company and period, whatever its data
  // base, or only those of the data base.
  enum class Exclusao { Periodo, DataBase };
  Exclusao Apaga = Exclusao::Periodo;
  // The unit-value bases offered: the four of cxRadioGroup2ValorUnitario (with the price table), or
  // the product cost alone (the basis never shown).
  enum class Valoracao { QuatroBases, CustoDoProduto };
  Valoracao Valores = Valoracao::QuatroBases;
  // VL_ITEM of a generated row: QTD times VL_UNIT rounded or cut to cents.
  enum class Centavos { Arredonda, Corta };
  Centavos VlItem = Centavos::Arredonda;
  // Whether the grid shows the stock's kind and the third party ("Tipo Estoque", "Entidade Terceiro").
  bool ColunasTerceiro = true;
  // Whether the grid inserts and deletes rows by itself (its Ins and Ctrl+Del keys); off, only the
  // buttons and the popup menu do.
  bool GradeIncluiExclui = false;
};

// The period the editor works on (set by the window's constructor).
struct PeriodoInventario {
  int CodigoEmpresa = 0;
  int IdApuracaoIcms = 0;
  QDate DataInicial;
  QDate DataFinal;
};

class TEditorInventarioEFD : public QObject {
  Q_OBJECT

public:
  TEditorInventarioEFD(QObject* owner, const EfdLayout& layout, const PeriodoInventario& periodo,
                       const OpcoesEditorInventario& opcoes = {});

  // Builds the options' controls into `pai` and the item grid (GroupBox1) into `janela`.
  void MontaOpcoes(QWidget* pai);
  void MontaGrade(QWidget* janela);

  // Sizes the hosting window, expanded (GroupBox1 shown) or shrunk (hidden); without it only the
  // group is shown or hidden.
  std::function<void(bool expandir)> AjustaTela;
  // The window's "&Gerar Arquivo", enabled by a generation.
  TControl* BotaoGerar = nullptr;

  TCheckBox* CheckBox2 = nullptr;
  TLabel* Label_DataBase = nullptr;
  TDateEdit* cxdDataBase = nullptr;
  TLabel* Label_ContaContabil = nullptr;
  TEdit* DBEdtConta = nullptr;
  TSpeedButton* b_conta_contabil = nullptr;
  TLabel* lblContaContabil = nullptr;
  TCheckBox* chkRegistroH010 = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;
  TCheckBox* chkItensInativos = nullptr;
  TLabel* lblValorUnitarioBaseado = nullptr;
  TRadioGroup* cxRadioGroup2ValorUnitario = nullptr;
  TLabel* L_TabelaPreco = nullptr;
  TEdit* Ed_TabelaPreco = nullptr;
  TSpeedButton* Btn_TabelaPreco = nullptr;
  TLabel* L_DescricaoTabela = nullptr;
  TLabel* Label5 = nullptr;
  TRadioGroup* cxRadioGroup3 = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TSpeedButton* b_AdicionaProduto = nullptr;
  TSpeedButton* b_ExcluiProduto = nullptr;
  TcxGrid* cxGrid1 = nullptr;
  TPopupMenu* PopupMenu4 = nullptr;
  TMenuItem* Adiciona3 = nullptr;
  TMenuItem* Modifica3 = nullptr;
  TMenuItem* Exclui3 = nullptr;
  TQuery* Q_InventarioEFD = nullptr;
  TDataSource* dsInventarioEFD = nullptr;
  TUpdateSQL* Upd_InventarioEFD = nullptr;
  TQuery* Q_Inventario = nullptr;

  const OpcoesEditorInventario& Opcoes() const { return opcoes_; }
  // The queries the editor reads through its layout's folders.
  static QStringList Consultas();

  // The account handed in by the launcher: kept, its description and number shown.
  void MostraContaInicial(const Variant& contaContabil);
  // The show step of the window: the grid and the options hidden, the unticked (or ticked) state.
  void FormShow();

  // ---- the block-H options and the H010 item editor ----------------------------------------------
  void CheckBox2Click(TObject* Sender);
  void cxdDataBaseExit(TObject* Sender);
  void chkRegistroH010Click(TObject* Sender);
  // Generates the saved rows of the data base by the inclusion option, after confirmation.
  void SpeedButton1Click(TObject* Sender);
  void gera_inventario(const QString& empresa);
  void cxRadioGroup3Click(TObject* Sender);
  void b_AdicionaProdutoClick(TObject* Sender);
  void b_ExcluiProdutoClick(TObject* Sender);
  void Adiciona3Click(TObject* Sender);
  void Exclui3Click(TObject* Sender);
  void Q_InventarioEFDAfterInsert(TDataSet* DataSet);
  void Q_InventarioEFDAfterPost(TDataSet* DataSet);
  void Q_InventarioEFDAfterDelete(TDataSet* DataSet);
  void Q_InventarioEFDAfterOpen(TDataSet* DataSet);
  void cxGrid1DBTableView1COD_ITEMPropertiesButtonClick(TObject* Sender);
  void cxGrid1DBTableView1COD_ITEMPropertiesValidate(Variant& Value);
  void cxGrid1DBTableView1QTDPropertiesValidate(Variant& Value);
  void cxGrid1DBTableView1VL_UNITPropertiesValidate(Variant& Value);
  void cxRadioGroup2ValorUnitarioClick(TObject* Sender);
  void Btn_TabelaPrecoClick(TObject* Sender);
  void Ed_TabelaPrecoExit(TObject* Sender);
  void b_conta_contabilClick(TObject* Sender);
  void DBEdtContaExit(TObject* Sender);

  double TabelaPreco() const { return nSeq_TabelaPreco; }
  const Variant& ContaContabil() const { return vconta_contabil; }

  // ---- what a file run does with the editor -------------------------------------------------------
  // Before the run: the row buttons disabled and the price table forgotten (the run takes it again).
  void IniciaArquivo();
  // Block H as the panel stands: with block H ticked, a price-table basis without a table takes the
  // table of Ed_TabelaPreco (Ed_TabelaPrecoExit, which may refuse) and a pending grid edit is posted.
  OpcoesBlocoH OpcoesArquivo();

private:
  QString sql(const QString& nome) const;
  // The date of cxdDataBase, Null while the box is empty.
  Variant dataBase() const;
  // The unit-value basis bound to the inventory queries.
  int custo() const;
  void abreInventarioEFD();
  void abre_consulta_inventario(const QString& ultimoProcessamento);
  // Description and unit of the editor's row from the item list (cleared when the code has none).
  void buscaItem(const QString& codigo);
  void recalculaItem();
  void editaLinha();
  void bloqueiaEdicao(bool bloqueia);
  void ajusta(bool expandir);
  void mostraItens(bool mostra);

  const EfdLayout& layout_;
  PeriodoInventario periodo_;
  OpcoesEditorInventario opcoes_;
  double nSeq_TabelaPreco = 0;
  Variant vconta_contabil;
  // The number of the account in vconta_contabil (the one handed in, or the one chosen last).
  QString numeroConta_;
};

} // namespace korva::efd
