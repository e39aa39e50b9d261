#pragma once
// TF_ApuracaoContabilDetalhe: the accounting ledger window. Edits the period list's MainTable row: the
// header (dates, layout codes, closing stamps, "Fechar"/"Reabrir"), the parameters page laid out from
// a table of (caption, column, kind, lookup) and the ECD and ECF pages. A closed period is read only.
#include <QPointer>
#include <vector>

#include "frame/bases/C_DetailGrid5.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"

class TF_ApuracaoContabil;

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
  TButton* btnGerarECD;
  TEdit* edtCaminhoECF;
  TButton* btnGerarECF;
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

private:
  void CriaCabecalho();
  void CriaParametros();
  void CriaArquivos();
  double IdApuracao() const;
  // Reads the period row again and puts it back into edit state while it is open.
  void RelePeriodo(double id);
  TF_ApuracaoContabil* lista_;
};

extern QPointer<TF_ApuracaoContabilDetalhe> F_ApuracaoContabilDetalhe;

extern const QString kMsgConfirmaFechamento;
extern const QString kMsgConfirmaReabertura;
extern const QString kMsgJaFechada;
extern const QString kMsgJaAberta;
extern const QString kMsgPosteriorFechada;
