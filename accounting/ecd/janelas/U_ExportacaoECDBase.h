#pragma once
// TF_ExportacaoECDBase: the one implementation behind the eight ECD writer windows. A window of a
// layout is its name, caption, layout code and client size; the controls come from one of three
// control sets (1.00; 3.00/4.00 with ComboBox2 and cxRadioGroup2; 5.00 to 9.00) laid out from tables.
// Controls a layout lacks are null.
//
// "&Gerar Arquivo" (B_Visualiza, behind the print base's re-entry guard) runs korva::ecd::GeraEcd
// over the window's values. Opened by the ledger window (which hands it a TChamadaEcd before showing
// it), the path is the file itself and the file of each complete run is handed back to the caller;
// standalone, the company is the current company's head company, the file is "ECD.txt" in the folder
// given and the window keeps a wait window of its own.
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "frame/print/C_Print_Form5.h"
#include "platform/db/Query.h"
#include "platform/db/Variant.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/StdCtrls.h"

class TDataSource;

// What the window that opens a writer window hands it, before showing it (the accounting ledger
// window does): its period list's values and the hand-back of the file.
struct TChamadaEcd {
  // The company of the caller's period list, when its list is open: from 4.00 the window's company.
  std::optional<Variant> Empresa;
  // The period's bookkeeping is consolidated: the branches of its companies go to key 4.
  bool Consolidada = false;
  // Takes the file of each complete run (the ledger stores it in the period's row).
  std::function<void(const korva::rtl::WrittenFile& arquivo)> Devolve;
};

class TF_ExportacaoECDBase : public TF_Print_Form5 {
  Q_OBJECT

public:
  // layout: "1.00", "3.00" ... "9.00"; alturaCliente x larguraCliente: the client area.
  TF_ExportacaoECDBase(QObject* owner, const QString& name, const QString& caption, const QString& layout,
                       int alturaCliente, int larguraCliente);
  ~TF_ExportacaoECDBase() override;

  TLabel* Label1 = nullptr;  // "Empresa"
  TDBLookupComboBox* DBLookupComboBox1 = nullptr;
  TLabel* Label2 = nullptr;  // "Filial"
  TMemo* MemoFilial = nullptr;
  TSpeedButton* b_filial = nullptr;
  TLabel* Label3 = nullptr;  // "Período"
  TDateEdit* cxDateEdit1 = nullptr;
  TLabel* Label6 = nullptr;  // " a "
  TDateEdit* cxDateEdit2 = nullptr;
  TLabel* Label7 = nullptr;  // "Ordem"
  TEdit* Edit2 = nullptr;
  TLabel* Label5 = nullptr;  // "Instituição Responsável Cadastro"
  TComboBox* ComboBox2 = nullptr;
  TLabel* Label9 = nullptr;  // "Indicador Descentralização"
  TRadioGroup* cxRadioGroup2 = nullptr;
  TLabel* Label10 = nullptr;  // "Indicador Tipo ECD"
  TComboBox* CB_IndicadorTipoECD = nullptr;
  TLabel* Label11 = nullptr;  // "Código SCP"
  TEdit* EdCodigoSCP = nullptr;
  TRadioGroup* rdgFinalidade = nullptr;
  TLabel* lblHash = nullptr;
  TLabel* lblHashSubstituida = nullptr;
  TLabel* Label4 = nullptr;
  TEdit* edtHash = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TCheckBox* CheckBox1 = nullptr;
  TCheckBox* CheckBox2 = nullptr;
  TCheckBox* CheckBox3 = nullptr;
  TCheckBox* CheckBox4 = nullptr;
  TCheckBox* CheckBox5 = nullptr;
  TCheckBox* CheckBox6 = nullptr;
  TCheckBox* CheckBox7 = nullptr;
  TCheckBox* CheckBox8 = nullptr;
  TCheckBox* CheckBox9 = nullptr;
  TCheckBox* CheckBox10 = nullptr;
  TCheckBox* CheckBox11 = nullptr;
  TCheckBox* CheckBox12 = nullptr;
  TLabel* Label8 = nullptr;  // "Salvar em"
  TEdit* EditCaminho = nullptr;
  TSpeedButton* SpeedButton2 = nullptr;
  TMemo* Memo1 = nullptr;
  TQuery* Q_Empresa = nullptr;
  TDataSource* DSEmpresa = nullptr;
  TQuery* Q_filial = nullptr;
  TDataSource* DsFilial = nullptr;

  double vIdApuracaoContabil = 0;

  // "1.00" ... "9.00".
  QString Layout() const { return layout_; }
  // Box n (1 to 12).
  TCheckBox* Caixa(int n) const;

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  virtual void FormDestroy(TObject* Sender);
  void B_VisualizaClick(TObject* Sender) override;
  virtual void DBLookupComboBox1CloseUp(TObject* Sender);
  virtual void DBLookupComboBox1KeyUp(TObject* Sender, Word& Key, TShiftState Shift);
  virtual void CheckBox11Click(TObject* Sender);
  virtual void CheckBox12Click(TObject* Sender);
  virtual void b_filialClick(TObject* Sender);
  virtual void MemoFilialKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  virtual void SpeedButton2Click(TObject* Sender);
  virtual void rdgFinalidadeClick(TObject* Sender);
  virtual void CB_IndicadorTipoECDCloseUp(TObject* Sender);

  void mostraMensagem(bool ativa, const QString& tipoArquivo);

  // Opened by a caller (before FormShow): the file is the path itself and goes back through
  // `chamada.Devolve`; the wait window is the caller's.
  void Chamada(TChamadaEcd chamada) { chamada_ = std::move(chamada); }

  // A run of this window completed: its file is in place and was handed back.
  bool ArquivoGerado() const { return arquivoGerado_; }
  // The file of the last complete run.
  const QString& ArquivoFinal() const { return arquivoFinal_; }

private:
  enum class Conjunto { V100, V3040, V5090 };
  void MontaControles();
  void AplicaNatureza();
  void AbreFiliais();
  void TravaDuranteExecucao(bool travar);
  bool Ledger() const;

  QString layout_;
  Conjunto conjunto_;
  double empresa = 0;
  bool arquivoGerado_ = false;
  QString arquivoFinal_;
  QList<QPair<TControl*, bool>> travados_;
  std::optional<TChamadaEcd> chamada_;
};
