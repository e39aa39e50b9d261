#pragma once
// TF_ExportacaoDIEF: the DIEF of Pará for the period open in the ICMS/IPI ledger window. The
// declaration (over Q_Dief, stored only by a run through AtualizaDIEF), the period's figures, the
// Anexo III lines and, in February, the previous year's expenses and stock; "&Gerar Arquivo" runs
// the file. A complete run stores the file in ARQUIVO_DIEF and leaves the stamps in the ledger's
// period row unposted; a refused or failed run stores no file and stamps nothing.
#include <QDate>
#include <QPointer>

#include "frame/print/C_Print_Form5.h"
#include "platform/rtl/AtomicFile.h"

class TCheckBox;
class TDataSet;
class TDataSource;
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBText;
class TEdit;
class TLabel;
class TPageControl;
class TQuery;
class TRxDBComboBox;
class TSpeedButton;
class TTabSheet;

namespace korva::retornos {
struct TPedidoRetorno;
}

namespace korva::retornos::dief::msg {
inline const QString SemContador = QStringLiteral("É necessário informar o responsável. Por favor, verifique!");
inline const QString SemTipoDeclaracao =
    QStringLiteral("É necessário informar o Tipo Declaração. Por favor, verifique!");
inline const QString CfopsSemOperacaoST = QStringLiteral(
    "Atenção! Encontramos CFOPs no registros do tipo 88 - Subtipo 23 - Anexo II com o campo \"Operação ST DIEF\" "
    "sem preenchimento! Por favor, verifique os códigos (");
inline const QString Falha = QStringLiteral("Falha na geração do Arquivo DIEF: ");
inline const QString Sucesso = QStringLiteral("Arquivo DIEF gerado com sucesso!");
inline const QString Titulo = QStringLiteral("Exportação DIEF");
// The company's state registration or CNPJ has not the digits the file takes.
QString DocumentoEmpresa(const QString& campo, int digitos, const QString& valor);
}  // namespace korva::retornos::dief::msg

class TF_ExportacaoDIEF : public TF_Print_Form5 {
  Q_OBJECT

public:
  // `periodo` is the ledger window's period row; the path is the text of the owner's
  // edtSalvarEmDIEF (or `caminho` when the owner has no such box).
  TF_ExportacaoDIEF(QObject* AOwner, TDataSet* periodo, const QString& caminho = QString());

  // Declaration (bound to Q_Dief).
  TRxDBComboBox* cbxTipoDeclaracao;
  TRxDBComboBox* cbxTributacaoImposto;
  TRxDBComboBox* cbxFormaTributacao;
  TRxDBComboBox* cbxTipoContribuinte;
  TDBCheckBox* cbxTrocaMunicipio;
  TDBEdit* dbeContador;
  TDBEdit* dbeCpf;
  TDBEdit* dbeCRC;
  TDBEdit* dbeEmail;
  TDBEdit* dbeTelefone;
  TDBEdit* dbeUF;
  TCheckBox* cbxGeraDados;
  TLabel* dbtVersao;

  TPageControl* pgcImpostos;
  TTabSheet* tbsApuracao;
  TTabSheet* tbsAnexoIII;
  TTabSheet* tbsAnoAnterior;
  TDBGrid* grdDebito;
  TDBGrid* grdCredito;
  TDBGrid* grdApuracao;
  TDBGrid* grdAnexoIII;
  TDBGrid* grdDespesas;
  TDBGrid* grdEstoque;
  TSpeedButton* btnIncluirAnexoIII;
  TSpeedButton* btnAlteraAnexoIII;
  TSpeedButton* btnExcluirAnexoIII;

  TQuery* Q_Dief;
  TQuery* Q_VerificaParametros;
  TQuery* Q_Contador;
  TQuery* Q_AnexoIII;
  TQuery* Q_88_Subtipo18_B;
  TQuery* Q_88_Subtipo19_B;
  TQuery* Q_88_Subtipo20_B;
  TQuery* Q_Despesas;
  TQuery* Q_Estoque;
  TQuery* Q_Filiais;
  TDataSource* DS_Dief;
  TDataSource* DS_AnexoIII;

  void FormShow(TObject* Sender) override;
  void B_VisualizaClick(TObject* Sender) override;
  virtual void cbxGeraDadosClick(TObject* Sender);
  virtual void pgcImpostosChange(TObject* Sender);
  virtual void btnIncluirAnexoIIIClick(TObject* Sender);
  virtual void btnAlteraAnexoIIIClick(TObject* Sender);
  virtual void btnExcluirAnexoIIIClick(TObject* Sender);
  virtual void Q_AnexoIIINewRecord(TDataSet* DataSet);
  virtual void Q_AnexoIIIBeforePost(TDataSet* DataSet);

  // Stores the declaration of Q_Dief in the period's row (no stamps).
  void AtualizaDIEF();
  // Key 55: the branches of the period's company and 0 for the head office.
  void CarregaFiliais();
  // True (after showing them) when CFOPs of the period's ICMS-ST operations have no "Operação ST DIEF".
  bool ExistemCFOPsSemOperacaoST();
  // Writes the file at `caminho`, stores it and stamps the period row; false after a failure (shown).
  bool GerarArquivoDIEF(const QString& caminho);

  int IdApuracao() const;
  int CodigoEmpresa() const;
  QDate DataInicial() const;
  QDate DataFinal() const;
  // The first and last day of the previous calendar year.
  QDate InicioAnoAnterior() const;
  QDate FimAnoAnterior() const;
  QString Caminho() const;

  bool ArquivoGerado() const { return arquivo_.IsValid(); }
  const korva::rtl::WrittenFile& ArquivoGravado() const { return arquivo_; }

private:
  void criaDeclaracao(QWidget* pai);
  void criaPaginas();
  void abre(TQuery* q);
  // The company's IE and CNPJ as the file takes them; false after the refusal was shown.
  bool verificaEmpresa();

  TDataSet* periodo_ = nullptr;
  QString caminho_;
  korva::rtl::WrittenFile arquivo_;
};

extern QPointer<TF_ExportacaoDIEF> F_ExportacaoDIEF;

namespace korva::retornos::dief {
// The launcher's entry: the window over the request's period row, shown modally and released.
korva::rtl::WrittenFile ExecutaDief(const korva::retornos::TPedidoRetorno& pedido);
}  // namespace korva::retornos::dief
