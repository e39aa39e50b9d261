#pragma once
// TF_ApuracaoContabil: the accounting period list. The periods of the company chosen in cmbEmpresa
// (the permitted companies of Q_Empresa), newest first; new, change and delete go through the one
// ledger window F_ApuracaoContabilDetalhe, which edits this list's MainTable through DS_MainTable.
// The one instance F_ApuracaoContabil carries the selected period (MainTable) and company (Q_Empresa)
// for the windows opened from the ledger.
#include <QDate>
#include <QPointer>

#include "frame/bases/C_EntryGrid5.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"

class TF_ApuracaoContabil : public TF_EntryGrid5 {
  Q_OBJECT

public:
  explicit TF_ApuracaoContabil(QObject* owner, const QString& name = QStringLiteral("F_ApuracaoContabil"));
  ~TF_ApuracaoContabil() override;

  TPanel* Panel1;
  TLabel* Label1;
  TDBLookupComboBox* cmbEmpresa;
  TcxGrid* cxGrid1;
  TQuery* Q_Empresa;
  TDataSource* DS_Empresa;

  // The code of the company chosen in the list (Null when there is none).
  Variant EmpresaSelecionada() const;
  // The year a new period of the company covers: the calendar year after its latest period, the
  // server's year when it has none.
  int AnoPeriodoCadastrar(double codigoEmpresa);
  // True when another period of the company than `id` overlaps the dates.
  bool ExistePeriodoSobreposto(double codigoEmpresa, const QDate& inicio, const QDate& fim, double id);
  // True when the period is closed (its closing stamp is set) in the database.
  static bool ApuracaoFechada(double idApuracao);

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void FormDestroy(TObject* Sender) override;
  void B_AlteraClick(TObject* Sender) override;
  void B_ExcluiClick(TObject* Sender) override;
  void B_LocalizaClick(TObject* Sender) override;
  virtual void B_NovoClick(TObject* Sender);
  virtual void cxGrid1DblClick(TObject* Sender);
  virtual void MainTableBeforeOpen(TDataSet* DataSet);
  virtual void MainTableNewRecord(TDataSet* DataSet);
  virtual void MainTableBeforePost(TDataSet* DataSet);
  virtual void MainTableBeforeDelete(TDataSet* DataSet);
  virtual void Q_EmpresaAfterScroll(TDataSet* DataSet);

private:
  [[noreturn]] void Recusa(const QString& mensagem);
};

extern QPointer<TF_ApuracaoContabil> F_ApuracaoContabil;

// Texts of the list's refusals.
extern const QString kMsgPeriodoSobreposto;
extern const QString kMsgDatasInvertidas;
extern const QString kMsgExcluiFechada;
extern const QString kMsgAlteraFechada;
