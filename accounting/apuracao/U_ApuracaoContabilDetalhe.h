#pragma once
// TF_ApuracaoContabilDetalhe: the accounting ledger window. Edits the period list's MainTable row: the
// header (dates, layout codes, closing stamps, "Fechar"/"Reabrir"), the parameters page laid out from
// a table of (caption, column, kind, lookup) and the ECD and ECF pages. A closed period is read only.
//
// The ECD page: the path (proposed "ECD.txt"), the launch of the writer window of the period's layout
// with its hand-over and locks, the stored file and the generation stamps (only after a complete
// run), the term of verification (RTF) and the extemporaneous entries of the period.
#include <QPointer>
#include <vector>

#include "frame/bases/C_DetailGrid5.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"

class TF_ApuracaoContabil;
class TF_ExportacaoECDBase;
struct TChamadaEcd;

// How a parameter is edited.
enum class TTipoParametro { Texto, Data, Numero, SimNao, Marca, Opcoes, Qualificacao };

// One line of the parameters page.
struct TParametroContabil {
  const char* Titulo;
  const char* Coluna;
  TTipoParametro Tipo;
  // Opcoes: the items, separated by ";". Qualificacao: the text column that takes the chosen code.
  const char* Extra = nullptr;
};
// Every parameter of the page, in layout order.
const std::vector<TParametroContabil>& ParametrosContabeis();

class TF_ApuracaoContabilDetalhe : public TF_DetailGrid5 {
  Q_OBJECT

public:
  explicit TF_ApuracaoContabilDetalhe(QObject* owner,
                                      const QString& name = QStringLiteral("F_ApuracaoContabilDetalhe"));
  ~TF_ApuracaoContabilDetalhe() override;

  TPanel* pnlCabecalho;
  TDBText* DBTextCodigo;
  TDBDateEdit* dtpDataInicial;
  TDBDateEdit* dtpDataFinal;
  TDBText* txtVersaoECD;
  TDBText* txtVersaoECF;
  TDBText* DBTextDataFechamento;
  TDBText* DBTextUsuarioFechamento;
  TButton* btnReabrir;
  TPageControl* PageControl1;
  TTabSheet* TbsParametros;
  TTabSheet* TbsECD;
  TTabSheet* TbsECF;
  TEdit* edtCaminhoECD;
  TSpeedButton* btnCaminhoECD;
  TButton* btnGerarECD;
  TDBText* txtUltimaGeracaoECD;
  TDBText* txtUsuarioECD;
  TDBText* txtNomeArquivoRTF;
  TButton* btnBuscarTermo;
  TGroupBox* gbLancaExtemporaneo;
  TDBGrid* grdLancaExtemporaneo;
  TButton* B_InserirLancaExtemporaneo;
  TButton* B_ExcluirLancaExtemporaneo;
  TQuery* Q_LancaExtemporaneo;
  TDataSource* DS_LancaExtemporaneo;
  TSaveDialog* SaveDialogECD;
  TOpenDialog* OpenDialogRTF;
  TEdit* edtCaminhoECF;
  TButton* btnGerarECF;
  TSpeedButton* btnCaminhoECF;
  TSaveDialog* SaveDialogECF;
  TQuery* Q_Qualificacao;
  TDataSource* DS_Qualificacao;
  // The parameters page's controls, by the table's order.
  QList<TControl*> ControlesParametros;

  // True when the period is closed (its closing stamp set in the database).
  bool ApuracaoFechada();
  // Enables the editing controls by the period's state and the user's rights.
  void AplicaSomenteLeitura();

  void FormShow(TObject* Sender) override;
  virtual void btnReabrirClick(TObject* Sender);

  // ---- ECD ---------------------------------------------------------------------------------------
  // Proposes "ECD.txt" and puts the chosen path into edtCaminhoECD.
  virtual void btnCaminhoECDClick(TObject* Sender);
  // The refusals, then the writer window of txtVersaoECD shown modally; the stamps after a
  // complete run.
  virtual void btnGerarECDClick(TObject* Sender);
  // The writer window hands it the file of a complete run: stored into the period's
  // ECD_ARQUIVO_GERADO with the stamps USUARIO_ECD and ULTIMA_DATA_GERACAO_ECD in one statement, while
  // the file at its path is still the one committed (korva::frame::GuardaArquivoGerado).
  void GravaArquivoECD(const korva::rtl::WrittenFile& arquivo);
  // What this window hands an ECD writer window it opens: the period list's company and
  // consolidation, and GravaArquivoECD as the hand-back of the file.
  TChamadaEcd ChamadaEcd();
  // Shows or hides the wait window F_Mensagem for a file of `tipoArquivo`; reads nothing of the
  // window, so that it works without one.
  static void mostraMensagem(bool ativa, const QString& tipoArquivo);
  // ---- ECF (U_ApuracaoContabilDetalheECF.cpp) ------------------------------------------------------
  // Proposes "ECF.txt" and puts the chosen path into edtCaminhoECF.
  virtual void btnCaminhoECFClick(TObject* Sender);
  // The refusals, the wait window, the writer of txtVersaoECF's code; the stamps after a complete run.
  virtual void btnGerarECFClick(TObject* Sender);
  // As GravaArquivoECD, into ECF_ARQUIVO_GERADO with USUARIO_ECF and ULTIMA_DATA_GERACAO_ECF.
  bool GravaArquivoECF(const korva::rtl::WrittenFile& arquivo);
  // Attaches the term of verification (an RTF file) to the period row being edited.
  virtual void btnBuscarTermoClick(TObject* Sender);
  // Lists an entry of the company as extemporaneous in this period, with its reason.
  virtual void B_InserirLancaExtemporaneoClick(TObject* Sender);
  // Removes the selected listing of an open period.
  virtual void B_ExcluirLancaExtemporaneoClick(TObject* Sender);

private:
  void CriaCabecalho();
  void CriaParametros();
  void CriaArquivos();
  void CriaPaginaECD();
  void CriaPaginaECF();
  void AbreLancaExtemporaneo();
  // Hands the period's values to the writer window and locks them, by layout.
  void PreparaJanelaEcd(TF_ExportacaoECDBase* janela);
  double IdApuracao() const;
  // Reads the period row again and puts it back into edit state while it is open.
  void RelePeriodo(double id);
  // The hand-back of GravaArquivoECD and GravaArquivoECF: the file and its stamps through the
  // statement `sql` (:ARQUIVO, :DATA, :USUARIO, :ID_APURACAO_CONTABIL); true once stored.
  bool GuardaArquivoContabil(const korva::rtl::WrittenFile& arquivo, const QString& sql);
  TF_ApuracaoContabil* lista_;
  // Set by GravaArquivoECD and GravaArquivoECF: the launched window's file was stored.
  bool ecdDevolvido_ = false;
  bool ecfDevolvido_ = false;
};

extern QPointer<TF_ApuracaoContabilDetalhe> F_ApuracaoContabilDetalhe;

extern const QString kMsgConfirmaFechamento;
extern const QString kMsgConfirmaReabertura;
extern const QString kMsgJaFechada;
extern const QString kMsgJaAberta;
extern const QString kMsgPosteriorFechada;
extern const QString kMsgEcdSemApuracaoFechada;
extern const QString kMsgEcdSemCaminho;
extern const QString kMsgEcdSemTermo;
extern const QString kMsgEcfSemApuracaoFechada;
extern const QString kMsgEcfSemCaminho;
extern const QString kMsgEcfSemRetificadora;
extern const QString kMsgErroAnexarTermo;
extern const QString kMsgLancamentoJaListado;
extern const QString kMsgLancamentoApuracaoFechada;
