#include "frame/bases/C_FiltroGlobal2.h"

#include "frame/bases/C_EntryGrid5.h"
#include "frame/bases/Montagem.h"

namespace {

const QString kErroCriterio = QStringLiteral("Erro no Critério de Seleção!");
const QString kDataInvalida = QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA");

TTipoCampoCriterio TipoDoCampo(const TField* f) {
  switch (f->DataType()) {
  case ftString:
  case ftMemo: return TTipoCampoCriterio::Texto;
  case ftDate:
  case ftDateTime: return TTipoCampoCriterio::Data;
  default: return TTipoCampoCriterio::Numero;
  }
}

QString Texto(TDataSet* d, const char* campo) { return d->FieldByName(QLatin1String(campo))->AsString(); }

void Grava(TDataSet* d, const char* campo, const QString& valor) {
  TField* f = d->FieldByName(QLatin1String(campo));
  if (f->AsString() != valor) f->SetAsString(valor);
}

}  // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QObject* owner, const QString& name) : TForm(owner, name) {
  SetCaption(QStringLiteral("Filtro"));
  SetBorderStyle(bsDialog);
  Position = poScreenCenter;

  CriaBarraFerramentas(this, Panel_ToolBar, Bevel_Panel, ToolBar1);
  B_OK = CriaBotao(ToolBar1, "B_OK", "&OK", {}, TGlifo::OK);
  B_Cancela = CriaBotao(ToolBar1, "B_Cancela", "&Cancela", {}, TGlifo::Cancela);

  Q_Criterio = new TQuery(this);
  Q_Criterio->SetName(QStringLiteral("Q_Criterio"));
  Upd_Criterio = new TUpdateSQL(this);
  Upd_Criterio->setObjectName(QStringLiteral("Upd_Criterio"));
  PreparaQueryCriterio(Q_Criterio, Upd_Criterio);
  DS_Criterio = Fonte(this, QStringLiteral("DS_Criterio"), Q_Criterio);
  QryTeste = Consulta(this, QStringLiteral("QryTeste"));

  // Columns of a criteria row: field, operator, two values, connector.
  const int xCampo = 8, wCampo = 190, xOper = 204, wOper = 120, xV1 = 330, wV = 130, xV2 = 466, xCon = 602,
            wCon = 56;

  Panel2 = Painel(this, QStringLiteral("Panel2"), alTop, 48);
  Label1 = Rotulo(Panel2, QStringLiteral("Label1"), QStringLiteral("Critério de Seleção"), xCampo, 4);
  Label1->SetFontBold(true);
  Label2 = Rotulo(Panel2, QStringLiteral("Label2"), QStringLiteral("Campo"), xCampo, 28);
  Label3 = Rotulo(Panel2, QStringLiteral("Label3"), QStringLiteral("Operador"), xOper, 28);
  Label4 = Rotulo(Panel2, QStringLiteral("Label4"), QStringLiteral("Valor"), xV1, 28);
  DBNavigator1 = Painel(Panel2, QStringLiteral("DBNavigator1"), alNone);
  DBNavigator1->SetBounds(xCon - 4, 2, 64, 24);
  DBNavigator1Insert = Botao(DBNavigator1, QStringLiteral("DBNavigator1Insert"), QStringLiteral("+"),
                             QStringLiteral("Inserir registro"), 0, 0, 30, 24);
  DBNavigator1Delete = Botao(DBNavigator1, QStringLiteral("DBNavigator1Delete"), QStringLiteral("-"),
                             QStringLiteral("Excluir registro"), 32, 0, 30, 24);

  DBCtrlGrid1 = new TDBCtrlGrid(this, QStringLiteral("DBCtrlGrid1"));
  DBCtrlGrid1->SetAlign(alClient);
  DBCtrlGrid1->SetRowCount(8);
  DBCtrlGrid1->SetPanelHeight(30);
  DBCtrlGrid1->SetDataSource(DS_Criterio);
  QWidget* painel = DBCtrlGrid1->Panel();

  auto combo = [&](const char* nome, const char* campo, int x, int w) {
    auto* c = new TDBComboBox(painel, QLatin1String(nome));
    c->SetStyle(csDropDownList);
    c->SetDataSource(DS_Criterio);
    c->SetDataField(QLatin1String(campo));
    c->SetBounds(x, 3, w, 24);
    DBCtrlGrid1->AddField(c, QLatin1String(campo));
    return c;
  };
  auto edit = [&](const char* nome, const char* campo, int x) {
    auto* e = new TDBEdit(painel, QLatin1String(nome));
    e->SetDataSource(DS_Criterio);
    e->SetDataField(QLatin1String(campo));
    e->SetBounds(x, 3, wV, 24);
    e->SetMaxLength(40);
    DBCtrlGrid1->AddField(e, QLatin1String(campo));
    return e;
  };
  DBComboBox1 = combo("DBComboBox1", "CAMPO", xCampo, wCampo);
  DBComboBox2 = combo("DBComboBox2", "OPERADOR", xOper, wOper);
  DBComboBox2->SetSorted(true);
  DBComboBox2->SetItems(OperadoresCriterio());
  DBEdit1 = edit("DBEdit1", "VALOR1", xV1);
  DBEdit2 = edit("DBEdit2", "VALOR2", xV2);
  DBComboBox3 = combo("DBComboBox3", "CONECTOR", xCon, wCon);
  DBComboBox3->SetItems({QStringLiteral("E"), QStringLiteral("OU")});

  SetClientWidth(xCon + wCon + 12);
  SetClientHeight(37 + 48 + 8 * 30 + 4);

  B_OK->OnClick = [this](TObject* s) { B_OK1Click(s); };
  B_Cancela->OnClick = [this](TObject* s) { B_Cancela1Click(s); };
  Q_Criterio->AfterInsert = [this](TDataSet* d) { Q_CriterioAfterInsert(d); };
  DBComboBox2->OnChange = [this](TObject* s) { DBComboBox2Change(s); };
  DBEdit1->OnClick = [this](TObject* s) { DBEdit1Click(s); };
  DBEdit2->OnClick = [this](TObject* s) { DBEdit2Click(s); };
  DBEdit2->OnDblClick = [this](TObject* s) { DBEdit2Click(s); };
  DBEdit2->OnEnter = [this](TObject* s) { DBEdit2Click(s); };
  DBNavigator1Insert->OnClick = [this](TObject* s) { DBNavigator1InsertClick(s); };
  DBNavigator1Delete->OnClick = [this](TObject* s) { DBNavigator1DeleteClick(s); };
}

// ---- Handlers ---------------------------------------------------------------------------------------

void TF_FiltroGlobal2::B_OK1Click(TObject*) { SetModalResult(mrOk); }

void TF_FiltroGlobal2::B_Cancela1Click(TObject*) { SetModalResult(mrCancel); }

void TF_FiltroGlobal2::Q_CriterioAfterInsert(TDataSet* DataSet) {
  DataSet->FieldByName(QStringLiteral("CONECTOR"))->SetAsString(QStringLiteral("E"));
  DataSet->FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QStringLiteral("IGUAL"));
  if (DBComboBox1->ItemIndex() < 0)
    DataSet->FieldByName(QStringLiteral("CAMPO"))->SetAsString(CampoDefault);
}

void TF_FiltroGlobal2::DBComboBox2Change(TObject*) {
  if (!Q_Criterio->Active() || Q_Criterio->IsEmpty()) return;
  const QString op = DBComboBox2->Text().trimmed();
  if (op == u"ENTRE") return;
  if (Q_Criterio->State() == dsBrowse) Q_Criterio->Edit();
  if (op == u"NULO") Grava(Q_Criterio, "VALOR1", QString());
  Grava(Q_Criterio, "VALOR2", QString());
}

void TF_FiltroGlobal2::DBEdit1Click(TObject*) {
  const bool nulo = DBComboBox2->Text().trimmed() == u"NULO";
  DBEdit1->SetReadOnly(nulo);
  DBEdit1->SetCursor(nulo ? crNo : crIBeam);
}

void TF_FiltroGlobal2::DBEdit2Click(TObject*) {
  const bool entre = DBComboBox2->Text().trimmed() == u"ENTRE";
  DBEdit2->SetReadOnly(!entre);
  DBEdit2->SetCursor(entre ? crIBeam : crNo);
}

void TF_FiltroGlobal2::DBNavigator1InsertClick(TObject*) {
  if (!Q_Criterio->Active()) Q_Criterio->Open();
  Q_Criterio->Insert();
}

void TF_FiltroGlobal2::DBNavigator1DeleteClick(TObject*) {
  if (Q_Criterio->Active() && !Q_Criterio->IsEmpty()) Q_Criterio->Delete();
}

// ---- The filter -------------------------------------------------------------------------------------

bool TF_FiltroGlobal2::TestaCriterio(TQuery* Query) {
  try {
    Query->Open();
    Query->Close();
    return true;
  } catch (...) {
    try {
      Query->Close();
    } catch (...) {
    }
    return false;
  }
}

QList<TLinhaCriterio> TF_FiltroGlobal2::LeCriterios() {
  QList<TLinhaCriterio> l;
  if (!Q_Criterio->Active()) return l;
  if (Q_Criterio->State() == dsInsert || Q_Criterio->State() == dsEdit) Q_Criterio->Post();
  Q_Criterio->DisableControls();
  try {
    Q_Criterio->First();
    while (!Q_Criterio->Eof()) {
      l.append({Texto(Q_Criterio, "CONECTOR"), Texto(Q_Criterio, "CAMPO"), Texto(Q_Criterio, "OPERADOR"),
                Texto(Q_Criterio, "VALOR1"), Texto(Q_Criterio, "VALOR2")});
      Q_Criterio->Next();
    }
    Q_Criterio->First();
  } catch (...) {
    Q_Criterio->EnableControls();
    throw;
  }
  Q_Criterio->EnableControls();
  return l;
}

void TF_FiltroGlobal2::AtribuiParametros(TQuery* q, const QList<TParametroSQL>& criterios) {
  for (const TValorParametro& v : ParametersValues)
    if (TParam* p = q->Params().FindParam(v.Nome)) {
      p->SetValue(v.Valor);
      if (v.Tipo != ftUnknown) p->SetDataType(v.Tipo);
    }
  for (const TParametroSQL& c : criterios) q->ParamByName(c.Nome).SetAsString(c.Valor.toString());
}

void TF_FiltroGlobal2::Filtro(TQuery* MTable) {
  struct Limpa {
    QList<TValorParametro>& l;
    ~Limpa() { l.clear(); }
  } limpa{ParametersValues};

  const QStringList campos = MTable->FieldNames();
  DBComboBox1->SetItems(campos);
  CampoDefault = campos.value(0);
  ParametersValues.clear();
  for (int i = 0; i < MTable->Params().Count(); ++i) {
    TParam& p = MTable->Params()[i];
    ParametersValues.append({p.Name(), p.Value(), p.DataType()});
  }

  const QStringList sql = MTable->SQL.List();
  if (!Q_Criterio->Active()) Q_Criterio->Open();
  Q_Criterio->First();
  OK = false;
  if (ShowModal() != mrOk) return;

  const TCriterioMontado m = MontaCriterio(sql, LeCriterios(), [MTable](const QString& campo) {
    const TField* f = MTable->FieldByName(campo);
    return TCampoCriterio{f->FieldName(), TipoDoCampo(f)};
  });
  if (m.Resultado == TResultadoCriterio::DataInvalida) {
    MessageDlg(kDataInvalida, mtError, mbOK);
    Abort();
  }

  bool valido = m.Resultado == TResultadoCriterio::Montado;
  if (valido) {
    QryTeste->Close();
    QryTeste->SQL = m.LinhasTeste();
    AtribuiParametros(QryTeste, m.Parametros);
    valido = TestaCriterio(QryTeste);
  }
  if (!valido) {
    MessageDlg(kErroCriterio, mtError, mbOK);
    return;
  }

  MTable->Close();
  MTable->SQL = m.LinhasFinais();
  AtribuiParametros(MTable, m.Parametros);
  try {
    MTable->Open();
  } catch (...) {
    // The statement passed its test but did not open: the query goes back to what it was.
    MTable->Close();
    MTable->SQL = sql;
    AtribuiParametros(MTable, {});
    try {
      MTable->Open();
    } catch (...) {
    }
    throw;
  }
  OK = true;
}
