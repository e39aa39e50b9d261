#pragma once
// TF_ExportacaoEFDBase: what every writer window of the SPED EFD ICMS/IPI file shares: the period
// handed over by the launcher, the options (the inventory of block H, the purpose of the file) and
// the run of "&Gerar Arquivo" (EfdRun over the window's layout) under the print base's re-entry
// guard. A writer window of a layout is its name, its caption and its layout (the table with its
// COD_VER rule):
//
//   class TF_ExportacaoEFD316 : public TF_ExportacaoEFDBase {
//     TF_ExportacaoEFD316(...) : TF_ExportacaoEFDBase(owner, "F_ExportacaoEFD316",
//                                                     "Escrituração Fiscal Digital - V. 3.1.6", Layout018(), ...) {}
//   };
//
// The inventory options of block H (CheckBox2 ... cxRadioGroup3) and the H010 item editor (GroupBox1:
// the saved rows of korva_fis.inventario_efd for the company, period and data base in cxGrid1, each
// posted or deleted row stored at once) live here too, with the generation of those rows from stock.
#include <QDate>

#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"
#include "frame/print/C_Print_Form5.h"
#include "platform/db/Variant.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/Menus.h"

class TQuery;
class TUpdateSQL;
class TDataSet;

namespace korva::efd {
// The tool bar of every writer window of the EFD family (this base's and the PGVAT window): the
// caption, centred on the screen, the run on B_Imprime "&Gerar Arquivo", the other actions hidden.
void MontaBarraEscritor(TF_Print_Form5& janela, const QString& caption);
} // namespace korva::efd

class TF_ExportacaoEFDBase : public TF_Print_Form5 {
  Q_OBJECT

public:
  TF_ExportacaoEFDBase(QObject* AOwner, const QString& name, const QString& caption,
                       const korva::efd::EfdLayout& layout, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                       const QDate& dataInicial, const QDate& dataFinal, const QString& caminhoArquivo,
                       const Variant& contaContabil);

  TPanel* Panel_Top;
  TGroupBox* GroupBox_Inventario;
  TCheckBox* CheckBox2;
  TLabel* Label_DataBase;
  TDateEdit* cxdDataBase;
  TLabel* Label_ContaContabil;
  TEdit* DBEdtConta;
  TSpeedButton* b_conta_contabil;
  TLabel* lblContaContabil;
  TCheckBox* chkRegistroH010;
  TSpeedButton* SpeedButton1;
  TCheckBox* chkItensInativos;
  TLabel* lblValorUnitarioBaseado;
  TRadioGroup* cxRadioGroup2ValorUnitario;
  TLabel* L_TabelaPreco;
  TEdit* Ed_TabelaPreco;
  TSpeedButton* Btn_TabelaPreco;
  TLabel* L_DescricaoTabela;
  TLabel* Label5;
  TRadioGroup* cxRadioGroup3;
  TRadioGroup* cxRadioGroup1;
  TGroupBox* GroupBox1;
  TSpeedButton* b_AdicionaProduto;
  TSpeedButton* b_ExcluiProduto;
  TcxGrid* cxGrid1;
  TPopupMenu* PopupMenu4;
  TMenuItem* Adiciona3;
  TMenuItem* Modifica3;
  TMenuItem* Exclui3;
  TQuery* Q_InventarioEFD;
  TDataSource* dsInventarioEFD;
  TUpdateSQL* Upd_InventarioEFD;
  TQuery* Q_Inventario;

  void FormShow(TObject* Sender) override;

  // ---- the inventory options and the H010 item editor ------------------------------------------
  void CheckBox2Click(TObject* Sender);
  void cxdDataBaseExit(TObject* Sender);
  void chkRegistroH010Click(TObject* Sender);
  // Expanded (the item grid shown) or shrunk.
  void ajustaTela(bool expandir);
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

  // The file run.
  void B_ImprimeClick(TObject* Sender) override;
  // One row (CHAVE, CARACTER as text, NUMERO) of the session's scratch table, on a query of its own.
  void IncluirClausulaIN(int chave, const QString& caracter, double numero);

  const korva::efd::EfdLayout& Layout() const { return layout_; }
  // The queries the window reads through its layout's folders (the account and the inventory editor's).
  static QStringList Consultas();
  int CodigoEmpresa() const { return v_CodigoEmpresa; }
  int IdApuracaoIcms() const { return v_idApuracaoIcms; }
  QDate DataInicial() const { return v_DataInicial; }
  QDate DataFinal() const { return v_DataFinal; }
  const QString& CaminhoArquivo() const { return v_caminhoArquivo; }
  int GeraBloco1010() const { return v_geraBloco1010; }
  const Variant& ContaContabil() const { return vconta_contabil; }
  // The last run of "&Gerar Arquivo" completed and moved its file into place. False until then, again
  // at the start of every run, and after a failed or cancelled one.
  bool ArquivoGerado() const { return arquivo_.IsValid(); }
  // The file that run moved into place and the digest of its bytes (not valid when ArquivoGerado is
  // false): the launcher stores the file only while the path still holds these bytes.
  const korva::rtl::WrittenFile& ArquivoGravado() const { return arquivo_; }

private:
  const korva::efd::EfdLayout& layout_;
  QString v_inscricao_estadual;
  QDate v_DataInicial;
  QDate v_DataFinal;
  int v_CodigoEmpresa = 0;
  int v_idApuracaoIcms = 0;
  int v_geraBloco1010 = 0;
  QString v_caminhoArquivo;
  double nSeq_TabelaPreco = 0;
  Variant vconta_contabil;
  korva::rtl::WrittenFile arquivo_;
  // The number of the account in vconta_contabil (the one handed in, or the one chosen last).
  QString numeroConta_;

  QString sql(const QString& nome) const;
  // The date of cxdDataBase, Null while the box is empty.
  Variant dataBase() const;
  void abreInventarioEFD();
  void abre_consulta_inventario(const QString& ultimoProcessamento);
  // Description and unit of the editor's row from the item list (cleared when the code has none).
  void buscaItem(const QString& codigo);
  void recalculaItem();
  void editaLinha();
  void bloqueiaEdicao(bool bloqueia);
};
