#pragma once
// TF_Documentos_Inconsistentes: the read-only list of the period's documents that the database holds
// inconsistent for the ICMS/IPI apuração (the print base with its preview and print buttons hidden).
#include <QPointer>

#include "frame/print/C_Print_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/vcl/DBGrids.h"

class TF_Documentos_Inconsistentes : public TF_Print_Form5 {
  Q_OBJECT

public:
  explicit TF_Documentos_Inconsistentes(QObject* owner,
                                        const QString& name = QStringLiteral("F_Documentos_Inconsistentes"));

  TQuery* Q_DocumentosInconsistentes;
  TDataSource* dsDocumentosInconsistentes;
  TcxGrid* cxGrid1;

  void FormShow(TObject* Sender) override;
  // The company and dates of the current row of the period list.
  virtual void Q_DocumentosInconsistentesBeforeOpen(TDataSet* DataSet);
};

extern QPointer<TF_Documentos_Inconsistentes> F_Documentos_Inconsistentes;
