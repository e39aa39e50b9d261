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
// The inventory options of block H (CheckBox2 ... cxRadioGroup3) and the H010 item editor
// (GroupBox1) are laid out here; their behaviour belongs to the inventory editor.
#include <QDate>

#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"
#include "frame/print/C_Print_Form5.h"
#include "platform/db/Variant.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/Edits.h"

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

  void FormShow(TObject* Sender) override;
  // The file run.
  void B_ImprimeClick(TObject* Sender) override;
  // One row (CHAVE, CARACTER as text, NUMERO) of the session's scratch table, on a query of its own.
  void IncluirClausulaIN(int chave, const QString& caracter, double numero);

  const korva::efd::EfdLayout& Layout() const { return layout_; }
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
};
