#include "fiscal/pis_cofins/U_ApuracaoPisCofins.h"

#include "fiscal/pis_cofins/U_ApuracaoPISCOFINSDetalhe.h"
#include "frame/bases/Montagem.h"

QPointer<TF_ApuracaoPisCofins> F_ApuracaoPisCofins;

const TPastaSql& PastaSqlPisCofins() {
  static const TPastaSql pasta(QStringLiteral(":/pis_cofins/sql"));
  return pasta;
}

TF_ApuracaoPisCofins::TF_ApuracaoPisCofins(QObject* owner, const QString& name) : TF_EntryGrid5(owner, name) {
  SetCaption(QStringLiteral("Registro de Apuração PIS/COFINS"));

  Q_Empresa = PastaSqlPisCofins().Query(this, QStringLiteral("Q_Empresa"));
  DS_Empresa = Fonte(this, QStringLiteral("DS_Empresa"), Q_Empresa);

  Panel1 = Painel(this, QStringLiteral("Panel1"), alTop, 36);
  Label1 = Rotulo(Panel1, QStringLiteral("Label1"), QStringLiteral("Empresa"), 8, 10);
  DBLookupComboBox1 = ListaDB(Panel1, QStringLiteral("DBLookupComboBox1"), DS_Empresa,
                              QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), 64, 6, 420);

  MainTable->SQL.SetText(PastaSqlPisCofins().Texto(QStringLiteral("MainTable")));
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
