#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the inconsistencies that the suite's on-line accounting
// posting recorded (korva_fis.inconsistencia_contabilizacao), in a grid and in a printed list.
// The error window opens it for a failure whose text holds "CTB_ONLINE", through
// ExibeInconsistenciasContabilizacao, and clears the table afterwards.
#include <QPointer>
#include <memory>

#include "frame/bases/C_Form5.h"
#include "frame/print/DBPipeline.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/ReportModel.h"
#include "platform/vcl/DBGrids.h"

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
  Q_OBJECT

public:
  explicit TF_ProcessarContabilizacaoInconsistencia(
      QObject* owner, const QString& name = QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
  ~TF_ProcessarContabilizacaoInconsistencia() override;

  TSpeedButton* B_Imprime;
  TcxGrid* cxGrid1;
  TQuery* Q_Inconsistencia;
  TDataSource* DS_Inconsistencia;
  TppDBPipeline Q_Relatorio;
  Report Relatorio;

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  virtual void B_ImprimeClick(TObject* Sender);
  virtual void RelatorioBeforePrint(TObject* Sender);

  // The texts of the report's header.
  QString EmpresaContabil() const { return sEmpresaContabil; }
  QString PeriodoContabil() const { return sPeriodoContabil; }

private:
  void MontaRelatorio();

  QString sEmpresaContabil;
  QString sPeriodoContabil;
};

extern QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

// Creates the window through the application's create-form operation into
// F_ProcessarContabilizacaoInconsistencia (its list opens as it is created) and gives it back. For
// the error window's factory:
//   RegistraListaInconsistencia([] {
//     auto* f = CriaProcessarContabilizacaoInconsistencia();
//     return TListaInconsistencia{f, f->Q_Inconsistencia};
//   });
TF_ProcessarContabilizacaoInconsistencia* CriaProcessarContabilizacaoInconsistencia();

// The error window's part for a failed accounting posting, once the inconsistencies are recorded:
// creates the window into F_ProcessarContabilizacaoInconsistencia, opens its list again and shows it
// modally when the list has rows. The window is released in every case; a failure reaches the caller
// after that (who then clears the table).
void ExibeInconsistenciasContabilizacao();
