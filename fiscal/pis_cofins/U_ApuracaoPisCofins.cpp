#include "fiscal/pis_cofins/U_ApuracaoPisCofins.h"

#include <QFile>

#include "fiscal/pis_cofins/U_ApuracaoPISCOFINSDetalhe.h"

QPointer<TF_ApuracaoPisCofins> F_ApuracaoPisCofins;

QString SqlPisCofins(const QString& nome) {
  QFile f(QStringLiteral(":/pis_cofins/sql/") + nome + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("SQL %1 não encontrado").arg(nome));
  return QString::fromUtf8(f.readAll());
}

TF_ApuracaoPisCofins::TF_ApuracaoPisCofins(QObject* owner, const QString& name) : TF_EntryGrid5(owner, name) {
  SetCaption(QStringLiteral("Registro de Apuração PIS/COFINS"));

  Q_Empresa = new TQuery(this);
  Q_Empresa->SetName(QStringLiteral("Q_Empresa"));
  Q_Empresa->DatabaseName = QStringLiteral("Data_Base");
  Q_Empresa->SQL.SetText(SqlPisCofins(QStringLiteral("Q_Empresa")));
  DS_Empresa = new TDataSource(this);
  DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
  DS_Empresa->DataSet = Q_Empresa;

  Panel1 = new TPanel(this, QStringLiteral("Panel1"));
  Panel1->SetAlign(alTop);
  Panel1->SetHeight(36);
  Panel1->SetBevelOuter(bvNone);
  Label1 = new TLabel(Panel1, QStringLiteral("Label1"));
  Label1->SetCaption(QStringLiteral("Empresa"));
  Label1->SetBounds(8, 10, 50, 16);
  DBLookupComboBox1 = new TDBLookupComboBox(Panel1, QStringLiteral("DBLookupComboBox1"));
  DBLookupComboBox1->SetBounds(64, 6, 420, 24);
  DBLookupComboBox1->SetListSource(DS_Empresa);
  DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
  DBLookupComboBox1->SetListField(QStringLiteral("RAZAO_SOCIAL"));

  MainTable->SQL.SetText(SqlPisCofins(QStringLiteral("MainTable")));
  cxGrid1 = new TcxGrid(this, QStringLiteral("cxGrid1"));
  cxGrid1->SetAlign(alClient);
  cxGrid1->SetDataSource(DS_MainTable);
  cxGrid1->SetReadOnly(true);
}

void TF_ApuracaoPisCofins::FormCreate(TObject* Sender) {
  TF_EntryGrid5::FormCreate(Sender);
  Application->CreateForm(F_ApuracaoPISCOFINSDetalhe);
  Q_Empresa->Open();
}

void TF_ApuracaoPisCofins::FormShow(TObject* Sender) {
  TF_EntryGrid5::FormShow(Sender);
  SetWindowState(wsMaximized);
  Q_Empresa->First();
  if (!Q_Empresa->IsEmpty())
    DBLookupComboBox1->SetKeyValue(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
}

void TF_ApuracaoPisCofins::FormDestroy(TObject* Sender) {
  TF_EntryGrid5::FormDestroy(Sender);
  if (F_ApuracaoPISCOFINSDetalhe) F_ApuracaoPISCOFINSDetalhe->Release();
}
