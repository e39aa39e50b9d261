#pragma once
// TF_ApuracaoPisCofins: the PIS/COFINS period list, with its company box and its record window.
#include <QPointer>

#include "frame/PastaSql.h"
#include "frame/bases/C_EntryGrid5.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"

class TF_ApuracaoPisCofins : public TF_EntryGrid5 {
  Q_OBJECT

public:
  explicit TF_ApuracaoPisCofins(QObject* owner, const QString& name = QStringLiteral("F_ApuracaoPisCofins"));

  TPanel* Panel1;
  TLabel* Label1;
  TDBLookupComboBox* DBLookupComboBox1;
  TcxGrid* cxGrid1;
  TQuery* Q_Empresa;
  TDataSource* DS_Empresa;

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void FormDestroy(TObject* Sender) override;
};

extern QPointer<TF_ApuracaoPisCofins> F_ApuracaoPisCofins;

// SQL of the PIS/COFINS windows (fiscal/pis_cofins/sql).
const TPastaSql& PastaSqlPisCofins();
