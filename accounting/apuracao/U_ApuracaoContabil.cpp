#include "accounting/apuracao/U_ApuracaoContabil.h"

#include "accounting/apuracao/SqlContabil.h"
#include "accounting/apuracao/U_ApuracaoContabilDetalhe.h"
#include "frame/Biblioteca.h"
#include "frame/Rotinas.h"
#include "frame/bases/ListaPeriodos.h"

QPointer<TF_ApuracaoContabil> F_ApuracaoContabil;

const QString kMsgPeriodoSobreposto =
    QStringLiteral("Já existe apuração contábil da empresa no período informado. Verifique!");
const QString kMsgDatasInvertidas = QStringLiteral("A data final deve ser igual ou posterior à data inicial. Verifique!");
const QString kMsgExcluiFechada =
    QStringLiteral("Operação não permitida! A apuração está fechada e não pode ser excluída.");
const QString kMsgAlteraFechada = QStringLiteral("Operação não permitida! A apuração está fechada.");

namespace {

TField* Campo(TDataSet* d, const char* nome) { return d->FieldByName(QLatin1String(nome)); }

// Columns of the latest period a new one does not take over: its identity, dates, stamps and the
// layout codes computed for its own start.
const QStringList kNaoCopiadas = {
    QStringLiteral("ID_APURACAO_CONTABIL"),    QStringLiteral("CODIGO_EMPRESA"),
    QStringLiteral("DATA_INICIAL"),            QStringLiteral("DATA_FINAL"),
    QStringLiteral("DATA_FECHAMENTO"),         QStringLiteral("USUARIO_FECHAMENTO"),
    QStringLiteral("ULTIMA_DATA_GERACAO_ECD"), QStringLiteral("USUARIO_ECD"),
    QStringLiteral("ULTIMA_DATA_GERACAO_ECF"), QStringLiteral("USUARIO_ECF"),
    QStringLiteral("ECD_ARQUIVO_RTF"),         QStringLiteral("ECD_NOME_ARQUIVO_RTF"),
    QStringLiteral("ECD_ARQUIVO_GERADO"),      QStringLiteral("ECF_ARQUIVO_GERADO"),
    QStringLiteral("ECF_NUM_REC"),             QStringLiteral("ECD_HASH_ESCRITU_SUBSTITUIDA"),
    QStringLiteral("ECF_RETIFICADORA"),        QStringLiteral("ECD_FINALIDADE_ESCRITURACAO"),
    QStringLiteral("CODIGO_MOTIVO_SUBSTITUICAO"), QStringLiteral("JUSTITICATIVA_K915_K935"),
    QStringLiteral("VERSAO_ECD"),              QStringLiteral("VERSAO_ECF")};

}  // namespace

TF_ApuracaoContabil::TF_ApuracaoContabil(QObject* owner, const QString& name) : TF_EntryGrid5(owner, name) {
  if (!F_ApuracaoContabil) F_ApuracaoContabil = this;
  SetCaption(QStringLiteral("Apuração Contábil"));
  resize(900, 560);

  Q_Empresa = new TQuery(this);
  Q_Empresa->SetName(QStringLiteral("Q_Empresa"));
  Q_Empresa->DatabaseName = QStringLiteral("Data_Base");
  Q_Empresa->SQL.SetText(SqlContabil(QStringLiteral("Q_Empresa")));
  DS_Empresa = new TDataSource(this);
  DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
  DS_Empresa->DataSet = Q_Empresa;

  const TListaPeriodos lista = MontaListaPeriodos(this, SqlContabil, DS_Empresa,
                                                  {{"ID_APURACAO_CONTABIL", "Código", 70},
                                                   {"DATA_INICIAL", "Data Inicial", 100},
                                                   {"DATA_FINAL", "Data Final", 100},
                                                   {"VERSAO_ECD", "Versão ECD", 80},
                                                   {"VERSAO_ECF", "Versão ECF", 80},
                                                   {"DATA_FECHAMENTO", "Data Fechamento", 150},
                                                   {"USUARIO_FECHAMENTO", "Usuário Fechamento", 160}});
  Panel1 = lista.Painel;
  Label1 = lista.Rotulo;
  cmbEmpresa = lista.Empresa;
  cxGrid1 = lista.Grade;

  B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
  cxGrid1->OnDblClick = [this](TObject* s) { cxGrid1DblClick(s); };
  MainTable->BeforeOpen = [this](TDataSet* d) { MainTableBeforeOpen(d); };
  MainTable->OnNewRecord = [this](TDataSet* d) { MainTableNewRecord(d); };
  MainTable->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };
  MainTable->BeforeDelete = [this](TDataSet* d) { MainTableBeforeDelete(d); };
  Q_Empresa->AfterScroll = [this](TDataSet* d) { Q_EmpresaAfterScroll(d); };
}

TF_ApuracaoContabil::~TF_ApuracaoContabil() {
  MainTable->BeforeOpen = nullptr;
  MainTable->OnNewRecord = nullptr;
  MainTable->BeforePost = nullptr;
  MainTable->BeforeDelete = nullptr;
  Q_Empresa->AfterScroll = nullptr;
  if (F_ApuracaoContabil == this) F_ApuracaoContabil = nullptr;
}

Variant TF_ApuracaoContabil::EmpresaSelecionada() const { return EmpresaDaLista(Q_Empresa); }

// ---- Window ----------------------------------------------------------------------------------------

void TF_ApuracaoContabil::FormCreate(TObject* Sender) {
  TF_EntryGrid5::FormCreate(Sender);
  Q_Empresa->Close();
  Q_Empresa->Open();
}

void TF_ApuracaoContabil::FormShow(TObject* Sender) {
  if (!F_ApuracaoContabilDetalhe) F_ApuracaoContabilDetalhe = Create<TF_ApuracaoContabilDetalhe>(Application);
  TF_EntryGrid5::FormShow(Sender);
  SetWindowState(wsMaximized);
  cmbEmpresa->SetKeyValue(EmpresaSelecionada());
}

void TF_ApuracaoContabil::FormDestroy(TObject* Sender) {
  if (F_ApuracaoContabilDetalhe) {
    F_ApuracaoContabilDetalhe->Release();
    F_ApuracaoContabilDetalhe = nullptr;
  }
  TF_EntryGrid5::FormDestroy(Sender);
  Q_Empresa->Close();
}

void TF_ApuracaoContabil::MainTableBeforeOpen(TDataSet *) { ParametroEmpresa(MainTable, EmpresaSelecionada()); }

void TF_ApuracaoContabil::Q_EmpresaAfterScroll(TDataSet *) { AcompanhaEmpresa(MainTable, EmpresaSelecionada()); }

void TF_ApuracaoContabil::B_NovoClick(TObject*) {
  if (VarIsNull(EmpresaSelecionada())) return;
  F_ApuracaoContabilDetalhe->NovoRegistro(MainTable);
  B_Localiza->Click();
}

void TF_ApuracaoContabil::B_AlteraClick(TObject* Sender) {
  TF_EntryGrid5::B_AlteraClick(Sender);
  if (MainTable->IsEmpty()) return;
  F_ApuracaoContabilDetalhe->AlteraRegistro(MainTable);
}

void TF_ApuracaoContabil::cxGrid1DblClick(TObject*) { B_Altera->Click(); }

void TF_ApuracaoContabil::B_ExcluiClick(TObject* Sender) {
  TF_EntryGrid5::B_ExcluiClick(Sender);
  if (MainTable->IsEmpty()) return;
  F_ApuracaoContabilDetalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_ApuracaoContabil::B_LocalizaClick(TObject* Sender) {
  TF_EntryGrid5::B_LocalizaClick(Sender);
  MainTable->Close();
  MainTable->Open();
}

// ---- New period ------------------------------------------------------------------------------------

int TF_ApuracaoContabil::AnoPeriodoCadastrar(double codigoEmpresa) {
  auto q = QueryContabil(QStringLiteral("Q_UltimaApuracao"));
  q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(codigoEmpresa);
  q->Open();
  if (q->IsEmpty()) return DataServidor().date().year();
  return Campo(q.get(), "DATA_FINAL")->AsDateTime().date().year() + 1;
}

bool TF_ApuracaoContabil::ExistePeriodoSobreposto(double codigoEmpresa, const QDate& inicio, const QDate& fim,
                                                  double id) {
  auto q = QueryContabil(QStringLiteral("Q_PeriodoSobreposto"));
  q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(codigoEmpresa);
  q->ParamByName(QStringLiteral("id_apuracao_contabil")).SetAsFloat(id);
  q->ParamByName(QStringLiteral("data_inicial")).SetAsDate(inicio);
  q->ParamByName(QStringLiteral("data_final")).SetAsDate(fim);
  q->Open();
  return Campo(q.get(), "TOTAL")->AsInteger() > 0;
}

bool TF_ApuracaoContabil::ApuracaoFechada(double idApuracao) {
  auto q = QueryContabil(QStringLiteral("Q_ApuracaoFechada"));
  q->ParamByName(QStringLiteral("id_apuracao_contabil")).SetAsFloat(idApuracao);
  q->Open();
  return !q->IsEmpty() && !Campo(q.get(), "DATA_FECHAMENTO")->IsNull();
}

void TF_ApuracaoContabil::MainTableNewRecord(TDataSet*) {
  const Variant empresa = EmpresaSelecionada();
  Campo(MainTable, "CODIGO_EMPRESA")->SetValue(empresa);
  Campo(MainTable, "ID_APURACAO_CONTABIL")
      ->SetAsFloat(ProximoSequencial(QStringLiteral("KORVA_FIS.SQ_APURACAO_CONTABIL")));

  // The parameters and signatories of the latest period carry over.
  auto q = QueryContabil(QStringLiteral("Q_UltimaApuracao"));
  q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(VarToFloat(empresa));
  q->Open();
  if (!q->IsEmpty()) {
    for (int i = 0; i < q->FieldCount(); ++i) {
      TField* origem = q->Fields(i);
      if (kNaoCopiadas.contains(origem->FieldName().toUpper())) continue;
      if (TField* destino = MainTable->FindField(origem->FieldName())) destino->SetValue(origem->Value());
    }
  } else {
    Campo(MainTable, "ESCRITURACAO_CONSOLIDADA")->SetAsInteger(0);
    Campo(MainTable, "ECD_FORMA_ESCRITURACAO")->SetAsString(QStringLiteral("G"));
    Campo(MainTable, "ECF_FORMA_TRIBUTACAO")->SetAsInteger(1);
    Campo(MainTable, "ECF_FORMA_APURACAO")->SetAsString(QStringLiteral("A"));
    Campo(MainTable, "ECF_FORMA_TRIB_PER")->SetAsString(QStringLiteral("R"));
    Campo(MainTable, "ECF_MES_BAL_RED")->SetAsString(QStringLiteral("B"));
  }
  Campo(MainTable, "ECD_FINALIDADE_ESCRITURACAO")->SetAsInteger(0);
  Campo(MainTable, "ECF_RETIFICADORA")->SetAsString(QStringLiteral("N"));

  const int ano = AnoPeriodoCadastrar(VarToFloat(empresa));
  Campo(MainTable, "DATA_INICIAL")->SetAsDate(QDate(ano, 1, 1));
  Campo(MainTable, "DATA_FINAL")->SetAsDate(QDate(ano, 12, 31));
  auto versoes = std::make_unique<TQuery>();
  versoes->DatabaseName = QStringLiteral("Data_Base");
  versoes->SQL.SetText(QStringLiteral(
      "SELECT substr(pkg_apuracao_contabil.buscaversaoecd(:inicio), 1, 4) AS versao_ecd, "
      "substr(pkg_apuracao_contabil.buscaversaoecf(:inicio, :situacao), 1, 4) AS versao_ecf FROM dual"));
  versoes->ParamByName(QStringLiteral("inicio")).SetAsDate(QDate(ano, 1, 1));
  versoes->ParamByName(QStringLiteral("situacao")).SetAsFloat(Campo(MainTable, "ECF_SIT_ESPECIAL")->AsFloat());
  versoes->Open();
  Campo(MainTable, "VERSAO_ECD")->SetValue(Campo(versoes.get(), "VERSAO_ECD")->Value());
  Campo(MainTable, "VERSAO_ECF")->SetValue(Campo(versoes.get(), "VERSAO_ECF")->Value());
}

// ---- Save and delete -------------------------------------------------------------------------------

void TF_ApuracaoContabil::Recusa(const QString& mensagem) {
  MessageDlg(mensagem, mtInformation, mbOK);
  Abort();
}

void TF_ApuracaoContabil::MainTableBeforePost(TDataSet*) {
  const double id = Campo(MainTable, "ID_APURACAO_CONTABIL")->AsFloat();
  // A closed period is read only; only its own closing and reopening change it.
  if (MainTable->State() == dsEdit && ApuracaoFechada(id) && Campo(MainTable, "DATA_FECHAMENTO")->IsNull() == false)
    Recusa(kMsgAlteraFechada);
  const QDate inicio = Campo(MainTable, "DATA_INICIAL")->AsDateTime().date();
  const QDate fim = Campo(MainTable, "DATA_FINAL")->AsDateTime().date();
  if (!inicio.isValid() || !fim.isValid() || fim < inicio) Recusa(kMsgDatasInvertidas);
  if (ExistePeriodoSobreposto(Campo(MainTable, "CODIGO_EMPRESA")->AsFloat(), inicio, fim, id))
    Recusa(kMsgPeriodoSobreposto);
}

void TF_ApuracaoContabil::MainTableBeforeDelete(TDataSet*) {
  const double id = Campo(MainTable, "ID_APURACAO_CONTABIL")->AsFloat();
  if (ApuracaoFechada(id)) Recusa(kMsgExcluiFechada);
  ExecutaBlocoContabil(QStringLiteral("Q_ExcluiApuracao"),
                       [id](TQuery& q) { q.ParamByName(QStringLiteral("id_apuracao_contabil")).SetAsFloat(id); });
}
