#pragma once
// TF_ApuracaoIcmsIPI: the ICMS/IPI period list. The monthly apurações of the company chosen in
// cmbEmpresa, newest first; new, change and delete go through the one ledger window
// F_ApuracaoIcmsIPIDetalhe, which edits this list's MainTable through DS_MainTable. The one instance
// F_ApuracaoIcmsIPI carries the selected period (MainTable) and company (QryEmpresa) for the windows
// opened from the ledger.
#include <QDateTime>
#include <QPointer>

#include "frame/bases/C_EntryGrid5.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"

class TF_ApuracaoIcmsIPI : public TF_EntryGrid5 {
  Q_OBJECT

public:
  explicit TF_ApuracaoIcmsIPI(QObject* owner, const QString& name = QStringLiteral("F_ApuracaoIcmsIPI"));
  ~TF_ApuracaoIcmsIPI() override;

  TPanel* Panel1;
  TLabel* Label1;
  TDBLookupComboBox* cmbEmpresa;
  TcxGrid* cxGrid1;
  TQuery* QryEmpresa;
  TDataSource* DsEmpresa;

  // The date whose month a new period of the company should cover.
  QDateTime BuscaPeriodoCadastrar(double codigoEmpresa);
  // True when no principal period of the company touches the month of `data`.
  bool VerificaSeDataDisponivel(double codigoEmpresa, const QDateTime& data);
  // The code of the company chosen in the list (Null when there is none).
  Variant EmpresaSelecionada() const;

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void FormDestroy(TObject* Sender) override;
  void B_AlteraClick(TObject* Sender) override;
  void B_ExcluiClick(TObject* Sender) override;
  void B_LocalizaClick(TObject* Sender) override;
  void MainTableAfterPost(TDataSet* DataSet) override;
  virtual void B_NovoClick(TObject* Sender);
  virtual void cxGrid1DblClick(TObject* Sender);
  virtual void MainTableBeforeOpen(TDataSet* DataSet);
  virtual void MainTableNewRecord(TDataSet* DataSet);
  virtual void MainTableAfterInsert(TDataSet* DataSet);
  virtual void MainTableBeforePost(TDataSet* DataSet);
  virtual void MainTableBeforeDelete(TDataSet* DataSet);
  virtual void QryEmpresaAfterScroll(TDataSet* DataSet);

private:
  // True when a principal period of the company other than `excluido` overlaps the month of `data`.
  bool ExistePeriodo(double codigoEmpresa, const QDateTime& data, const Variant& excluido);
  // Refuses the save: the message with an OK button, then a silent abort.
  [[noreturn]] void Recusa(const QString& mensagem, TMsgDlgType tipo);
};

extern QPointer<TF_ApuracaoIcmsIPI> F_ApuracaoIcmsIPI;

// The version columns and the company columns of a new period row, computed for its start date as
// the list's query computes them for the stored rows.
void PreencheColunasCalculadas(TDataSet* periodo);
