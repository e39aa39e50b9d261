#include "fiscal/icms_ipi/U_ApuracaoICMSCadHistorico.h"

#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "fiscal/icms_ipi/U_ApuracaoICMSInserirCadHistorico.h"
#include "frame/Biblioteca.h"
#include "frame/Dados.h"
#include "frame/HabilitaControles.h"
#include "frame/bases/Montagem.h"

QPointer<TF_ApuracaoICMSCadHistorico> F_ApuracaoICMSCadHistorico;

namespace {

const QString kApuracaoFechada = QStringLiteral("Apuração já está fechada.");

// The suffix of the type's SQL resources.
QString SufixoSql(TTipoApuracaoHistorico t) {
  switch (t) {
    case TTipoApuracaoHistorico::Icms:
      return QStringLiteral("ICMS");
    case TTipoApuracaoHistorico::Ipi:
      return QStringLiteral("IPI");
    case TTipoApuracaoHistorico::IcmsSt:
      return QStringLiteral("ST");
    case TTipoApuracaoHistorico::Difal:
      return QStringLiteral("DIFAL");
    case TTipoApuracaoHistorico::Nenhum:
      break;
  }
  return {};
}

// The arguments of the list, checked before anything is built; gives back the window's name.
const QString& ValidaArgumentos(const QString& tipo, const QString& detalhe, int codigoEmpresa, int idApuracao,
                                const QString& name) {
  if (tipo.isEmpty()) throw Exception(QStringLiteral("Campos não foram preenchidos.(Tipo)"));
  if (detalhe.isEmpty()) throw Exception(QStringLiteral("Campos não foram preenchidos.(Detalhe)"));
  if (codigoEmpresa <= 0) throw Exception(QStringLiteral("Código da empresa é obrigatório"));
  if (idApuracao <= 0) throw Exception(QStringLiteral("Id da Apuração é obrigatório"));
  if (TipoApuracaoHistorico(tipo) == TTipoApuracaoHistorico::Nenhum)
    throw Exception(QStringLiteral("Os Tipos de Apuração só podem ser :\"ICMS,ST,IPI,DIFAL\". Por favor verifique!"));
  return name;
}

}  // namespace

TTipoApuracaoHistorico TipoApuracaoHistorico(const QString& tipo) {
  const QString t = tipo.toUpper();
  if (t.contains(u"ICMS")) return TTipoApuracaoHistorico::Icms;
  if (t.contains(u"IPI")) return TTipoApuracaoHistorico::Ipi;
  if (t.contains(u"ST")) return TTipoApuracaoHistorico::IcmsSt;
  if (t.contains(u"DIFAL") || t.contains(u"FCP")) return TTipoApuracaoHistorico::Difal;
  return TTipoApuracaoHistorico::Nenhum;
}

TCategoriaHistorico CategoriaHistorico(const QString& detalhe) {
  if (detalhe.contains(u"Outros Débitos")) return {QStringLiteral("D"), 0, 0};
  if (detalhe.contains(u"Estorno de Créditos")) return {QStringLiteral("C"), 1, 0};
  if (detalhe.contains(u"Outros Créditos")) return {QStringLiteral("C"), 0, 0};
  if (detalhe.contains(u"Estorno de Débitos")) return {QStringLiteral("D"), 1, 0};
  if (detalhe.contains(u"Valores recolhidos ou a recolher extra-apuração")) return {QStringLiteral("D"), 0, 1};
  return {QStringLiteral("E"), 0, 0};
}

TRotuloHistorico RotuloHistorico(const QString& nome) {
  struct TLinha {
    const char* Nome;
    const char* Tipo;
    const char* Detalhe;
  };
  static const TLinha linhas[] = {
      // The book: ICMS column.
      {"lblDetalheLivro_OUTROS_DEBITOS_ICMS", "ICMS", "Outros Débitos - ICMS"},
      {"lblDetalheLivro_ESTORNOS_CREDITO_ICMS", "ICMS", "Estorno de Créditos - ICMS"},
      {"lblDetalheLivro_OUTROS_CREDITO_ICMS", "ICMS", "Outros Créditos - ICMS"},
      {"lblDetalheLivro_ESTORNOS_DEBITO_ICMS", "ICMS", "Estorno de Débitos - ICMS"},
      {"lblDetalheLivro_DEDUCAO_ICMS", "ICMS", "Deduções - ICMS"},
      {"lblDetalheLivro_DEBITOS_EXTRA_APURACAO", "ICMS", "Valores recolhidos ou a recolher extra-apuração - ICMS"},
      {"Label15", "ICMS", "Outros Débitos - ICMS"},
      {"Label16", "ICMS", "Estorno de Créditos - ICMS"},
      {"Label1", "ICMS", "Outros Créditos - ICMS"},
      {"Label2", "ICMS", "Estorno de Débitos - ICMS"},
      {"Label10", "ICMS", "Deduções - ICMS"},
      {"Label32", "ICMS", "Valores recolhidos ou a recolher extra-apuração - ICMS"},
      {"Label4", "ICMS", "Valores recolhidos ou a recolher extra-apuração - ICMS"},
      // The book: IPI column.
      {"lblDetalheLivro_OUTROS_DEBITOS_IPI", "IPI", "Outros Débitos - IPI"},
      {"lblDetalheLivro_ESTORNOS_CREDITO_IPI", "IPI", "Estorno de Créditos - IPI"},
      {"lblDetalheLivro_OUTROS_CREDITO_IPI", "IPI", "Outros Créditos - ICMS IPI"},
      {"lblDetalheLivro_ESTORNOS_DEBITO_IPI", "IPI", "Estorno de Débitos - IPI"},
      {"lblDetalheLivro_DEDUCAO_IPI", "IPI", "Deduções - IPI"},
      {"Label17", "IPI", "Outros Débitos - IPI"},
      {"Label18", "IPI", "Estorno de Créditos - IPI"},
      {"Label20", "IPI", "Outros Créditos - ICMS IPI"},
      {"Label21", "IPI", "Estorno de Débitos - IPI"},
      {"Label22", "IPI", "Deduções - IPI"},
      // ICMS-ST.
      {"lblDetalheDebitosST", "ST", "Outros Débitos - ICMS ST"},
      {"lblDetalheEstornoCreditoST", "ST", "Estorno de Créditos - ICMS ST"},
      {"lblDetalheCreditosST", "ST", "Outros Créditos - ICMS ST"},
      {"lblDetalheEstornoCreditosST", "ST", "Estorno de Débitos - ICMS ST"},
      {"lblDetalheDeducoesST", "ST", "Deduções - ICMS ST"},
      // DIFAL.
      {"lblDetalheDebitoDIFAL", "DIFAL", "Outros Débitos - DIFAL"},
      {"lblDetalheEstornoCreditoDIFAL", "DIFAL", "Estorno de Créditos - DIFAL"},
      {"lblDetalheOutrosCreditosDIFAL", "DIFAL", "Outros Créditos - DIFAL"},
      {"lblDetalheEstornoDebitoDIFAL", "DIFAL", "Estorno de Débitos - DIFAL"},
      {"lblDetalheDeducoesDIFAL", "DIFAL", "Deduções - DIFAL"},
      // FCP.
      {"Label27", "FCP", "Outros Débitos - FCP"},
      {"Label28", "FCP", "Estorno de Créditos - FCP"},
      {"Label29", "FCP", "Outros Créditos - FCP"},
      {"Label30", "FCP", "Estorno de Débitos - FCP"},
      {"Label31", "FCP", "Deduções - FCP"},
  };
  for (const TLinha& l : linhas)
    if (nome == QLatin1String(l.Nome)) return {QLatin1String(l.Tipo), QString::fromUtf8(l.Detalhe)};
  return {};
}

// ---- Window ------------------------------------------------------------------------------------------

TF_ApuracaoICMSCadHistorico::TF_ApuracaoICMSCadHistorico(QObject* owner, const QString& Tipo, const QString& Detalhe,
                                                         int CodigoEmpresa, int IdApuracao, int Parcial,
                                                         const QString& name)
    : TF_EntryGrid5(owner, ValidaArgumentos(Tipo, Detalhe, CodigoEmpresa, IdApuracao, name)) {
  vTipo = Tipo.toUpper();
  vParcial = Parcial;
  vDetalhe = Detalhe;
  vCodigoEmpresa = CodigoEmpresa;
  vIdApuracao = IdApuracao;
  tipo_ = TipoApuracaoHistorico(vTipo);
  categoria_ = CategoriaHistorico(vDetalhe);
  SetCaption(QStringLiteral("Detalhes ") + Detalhe);
  resize(880, 420);

  dbgrid_Pricipal = new TDBGrid(this, QStringLiteral("dbgrid_Pricipal"));
  dbgrid_Pricipal->SetDataSource(DS_MainTable);
  dbgrid_Pricipal->SetAlign(alClient);
  dbgrid_Pricipal->SetTitleBold(true);
  dbgrid_Pricipal->SetRowSelect(true);
  dbgrid_Pricipal->SetReadOnly(true);
  dbgrid_Pricipal->AddColumn(QStringLiteral("Fundamentação Legal"), QStringLiteral("Fundamentação Legal"), 325);
  dbgrid_Pricipal->AddColumn(QStringLiteral("Observação"), QStringLiteral("Observação"), 343);
  dbgrid_Pricipal->AddColumn(QStringLiteral("Valor"), QStringLiteral("Valor"), 190);
  dbgrid_Pricipal->OnDblClick = [this](TObject* s) { dbgrid_PricipalDblClick(s); };
  dbgrid_Pricipal->OnCellClick = [this](TColumn*) { AtivaDesativaBotoesPorTipo(); };
  dbgrid_Pricipal->OnKeyUp = [this](TObject*, Word&, TShiftState) { AtivaDesativaBotoesPorTipo(); };

  B_Localiza->SetVisible(false);
  B_Filtro->SetVisible(false);
  B_Print->SetVisible(false);
  Imprime1->SetVisible(false);

  // The select of the type with the category's codes, and the type's three statements.
  const QString sufixo = SufixoSql(tipo_);
  MainTable->Close();
  MainTable->SQL.SetText(SqlIcmsIpi(QStringLiteral("CadHistorico_MainTable_") + sufixo));
  MainTable->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(vCodigoEmpresa);
  MainTable->ParamByName(QStringLiteral("id_apuracao")).SetAsFloat(vIdApuracao);
  MainTable->ParamByName(QStringLiteral("tipo")).SetAsString(categoria_.Tipo);
  MainTable->ParamByName(QStringLiteral("estorno")).SetAsFloat(categoria_.Estorno);
  if (TParam* extra = MainTable->Params().FindParam(QStringLiteral("extra_apuracao")))
    extra->SetAsFloat(categoria_.ExtraApuracao);
  UPD_MainTable->InsertSQL.SetText(SqlIcmsIpi(QStringLiteral("CadHistorico_Insert_") + sufixo));
  UPD_MainTable->ModifySQL.SetText(SqlIcmsIpi(QStringLiteral("CadHistorico_Modify_") + sufixo));
  UPD_MainTable->DeleteSQL.SetText(SqlIcmsIpi(QStringLiteral("CadHistorico_Delete_") + sufixo));

  B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
  MainTable->OnNewRecord = [this](TDataSet* d) { MainTableNewRecord(d); };
  MainTable->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };
  MainTable->BeforeDelete = [this](TDataSet* d) { MainTableBeforeDelete(d); };
  MainTable->Open();

  dialogo_ = Create<TF_ApuracaoICMSInserirCadHistorico>(this, vTipo, vDetalhe, vCodigoEmpresa, vIdApuracao);
  F_ApuracaoICMSInserirCadHistorico = dialogo_;
}

TF_ApuracaoICMSCadHistorico::~TF_ApuracaoICMSCadHistorico() {
  MainTable->OnNewRecord = nullptr;
  MainTable->BeforePost = nullptr;
  MainTable->BeforeDelete = nullptr;
}

int TF_ApuracaoICMSCadHistorico::IdPeriodo() const {
  if (tipo_ == TTipoApuracaoHistorico::Icms || tipo_ == TTipoApuracaoHistorico::Ipi) return vIdApuracao;
  auto q = QueryIcmsIpi(QStringLiteral("CadHistorico_Periodo"));
  q->ParamByName(QStringLiteral("tipo")).SetAsString(SufixoSql(tipo_));
  q->ParamByName(QStringLiteral("id_apuracao")).SetAsFloat(vIdApuracao);
  q->Open();
  return q->FieldByName(QStringLiteral("ID_PERIODO"))->AsInteger();
}

bool TF_ApuracaoICMSCadHistorico::ApuracaoFechada() const {
  auto q = QueryIcmsIpi(QStringLiteral("CadHistorico_ApuracaoFechada"));
  q->ParamByName(QStringLiteral("id_apuracao")).SetAsFloat(IdPeriodo());
  q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(vCodigoEmpresa);
  q->Open();
  return q->FieldByName(QStringLiteral("TOTAL"))->AsInteger() > 0;
}

void TF_ApuracaoICMSCadHistorico::FormShow(TObject* Sender) {
  TF_EntryGrid5::FormShow(Sender);
  AtivaDesativaBotoesPorTipo();
}

void TF_ApuracaoICMSCadHistorico::FormDestroy(TObject* Sender) {
  TF_EntryGrid5::FormDestroy(Sender);
  if (F_ApuracaoICMSInserirCadHistorico == dialogo_) F_ApuracaoICMSInserirCadHistorico = nullptr;
  TF_ApuracaoICMSInserirCadHistorico* d = dialogo_;
  dialogo_ = nullptr;
  if (d) d->Free();
}

void TF_ApuracaoICMSCadHistorico::MainTableAfterOpen(TDataSet* DataSet) {
  TF_EntryGrid5::MainTableAfterOpen(DataSet);
  if (TField* valor = MainTable->FindField(QStringLiteral("Valor")))
    valor->DisplayFormat = QStringLiteral(",0.00;-,0.00");
}

// ---- Buttons -----------------------------------------------------------------------------------------

void TF_ApuracaoICMSCadHistorico::B_NovoClick(TObject*) {
  if (ApuracaoFechada()) {
    Application->MessageBox(kApuracaoFechada, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    Abort();
  }
  dialogo_->NovoRegistro(MainTable);
}

void TF_ApuracaoICMSCadHistorico::B_AlteraClick(TObject* Sender) {
  TF_EntryGrid5::B_AlteraClick(Sender);
  if (!MainTable->Active() || MainTable->IsEmpty()) Abort();
  if (ApuracaoFechada()) {
    Application->MessageBox(kApuracaoFechada, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    Abort();
  }
  dialogo_->AlteraRegistro(MainTable);
  AtivaDesativaBotoesPorTipo();
}

void TF_ApuracaoICMSCadHistorico::B_ExcluiClick(TObject* Sender) {
  TF_EntryGrid5::B_ExcluiClick(Sender);
  if (!MainTable->Active() || MainTable->IsEmpty()) Abort();
  if (ApuracaoFechada()) {
    Application->MessageBox(kApuracaoFechada, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    Abort();
  }
  if (Numero(MainTable, "AUTOMATICO") == 1 &&
      Application->MessageBox(
          QStringLiteral("Este registro foi gerado automaticamente pelo processo de apuração. Confirma a exclusão?"),
          QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
    Abort();
  dialogo_->ExcluiRegistro(MainTable, true, 0);
}

void TF_ApuracaoICMSCadHistorico::dbgrid_PricipalDblClick(TObject*) { B_Altera->Click(); }

// ---- Rows --------------------------------------------------------------------------------------------

void TF_ApuracaoICMSCadHistorico::MainTableNewRecord(TDataSet*) {
  switch (tipo_) {
    case TTipoApuracaoHistorico::Icms:
      Campo(MainTable, "ID_APURACAO_ICMS_ITEM")
          ->SetAsFloat(ProximoSequencial(QStringLiteral("KORVA_FIS.SQ_APURACAO_ICMS_ITEM")));
      Campo(MainTable, "ID_APURACAO_ICMS")->SetAsInteger(vIdApuracao);
      Campo(MainTable, "AUTOMATICO")->SetAsInteger(0);
      break;
    case TTipoApuracaoHistorico::Ipi:
      Campo(MainTable, "ID_APURACAO_IPI_ITEM")
          ->SetAsFloat(ProximoSequencial(QStringLiteral("KORVA_FIS.SQ_APURACAO_IPI_ITEM")));
      Campo(MainTable, "ID_APURACAO_IPI")->SetAsInteger(vIdApuracao);
      break;
    case TTipoApuracaoHistorico::IcmsSt:
      // The list's state row, and the apuração (period or partial) that row belongs to.
      Campo(MainTable, "ID_APURACAO_ICMS_ST_ITEM")
          ->SetAsFloat(ProximoSequencial(QStringLiteral("KORVA_FIS.SQ_APURACAO_ICMS_ST_ITEM")));
      Campo(MainTable, "ID_APURACAO_ICMS_ST")->SetAsInteger(vIdApuracao);
      Campo(MainTable, "ID_APURACAO_ICMS")->SetAsInteger(IdPeriodo());
      break;
    case TTipoApuracaoHistorico::Difal:
      Campo(MainTable, "ID_APURACAO_DIFAL_ITEM")
          ->SetAsFloat(ProximoSequencial(QStringLiteral("KORVA_FIS.SQ_APURACAO_DIFAL_ITEM")));
      Campo(MainTable, "ID_APURACAO_DIFAL")->SetAsInteger(vIdApuracao);
      break;
    case TTipoApuracaoHistorico::Nenhum:
      break;
  }
  if (tipo_ != TTipoApuracaoHistorico::Ipi) Campo(MainTable, "CODIGO_AJUSTE")->Clear();
}

void TF_ApuracaoICMSCadHistorico::MainTableBeforePost(TDataSet*) {
  auto foca = [](TControl* c) {
    if (c && c->CanFocus()) c->SetFocus();
  };
  TF_ApuracaoICMSInserirCadHistorico* d = dialogo_;
  if (MainTable->FieldByName(QStringLiteral("Código"))->IsNull()) {
    Application->MessageBox(QStringLiteral("Código é obrigatório."), QStringLiteral("Advertência"),
                            MB_OK | MB_ICONINFORMATION);
    if (d) foca(d->edt_Codigo);
    Abort();
  }
  if (d && d->edtCodAjuste->Visible() && Campo(MainTable, "CODIGO_AJUSTE")->AsString().trimmed().isEmpty()) {
    MessageDlg(QStringLiteral("O campo Código Ajuste deve ser preenchido!"), mtWarning, mbOK);
    foca(d->edtCodAjuste);
    Abort();
  }
  if (d && d->GroupBox1->Visible() && tipo_ == TTipoApuracaoHistorico::Icms) {
    auto q = QueryIcmsIpi(QStringLiteral("CadHistorico_CodigoParcialRepetido"));
    q->ParamByName(QStringLiteral("id_apuracao")).SetAsFloat(vIdApuracao);
    q->ParamByName(QStringLiteral("id_historico"))
        .SetAsFloat(MainTable->FieldByName(QStringLiteral("Código"))->AsFloat());
    q->ParamByName(QStringLiteral("id_apuracao_icms_item")).SetAsFloat(Numero(MainTable, "ID_APURACAO_ICMS_ITEM"));
    q->Open();
    if (q->FieldByName(QStringLiteral("TOTAL"))->AsInteger() > 0) {
      MessageDlg(QStringLiteral("Já existe uma apuração parcial com esse Código do Histórico!, Código:") +
                     MainTable->FieldByName(QStringLiteral("Código"))->AsString() + QStringLiteral(", Histórico: ") +
                     d->DescricaoFundamentacao(),
                 mtWarning, mbOK);
      foca(d->edt_Codigo);
      Abort();
    }
  }
}

void TF_ApuracaoICMSCadHistorico::MainTableBeforeDelete(TDataSet*) {
  if (tipo_ != TTipoApuracaoHistorico::Icms) return;
  const double id = Numero(MainTable, "ID_APURACAO_ICMS_ITEM");
  PastaSqlIcmsIpi().Executa(QStringLiteral("CadHistorico_ExcluiTransportados"),
                            [id](TQuery& q) { q.ParamByName(QStringLiteral("id_apuracao_icms_item")).SetAsFloat(id); });
}

// An entry carried from a partial apuração is read only in the full apuração: it can be looked at, not
// deleted; new entries can still be added.
void TF_ApuracaoICMSCadHistorico::AtivaDesativaBotoesPorTipo() {
  if (tipo_ != TTipoApuracaoHistorico::Icms) return;
  const bool transportado = vParcial == 0 && TemLinha(MainTable) && !Nulo(MainTable, "ID_APURACAO_ICMS_ITEM_PARCIAL");
  if (transportado) {
    HabilitaControles(this, false);
    for (TControl* c : std::initializer_list<TControl*>{B_Sair, B_Altera, B_Novo}) c->SetEnabled(true);
    for (TMenuItem* m : {Sair1, Altera1, Novo1}) m->SetEnabled(true);
    for (TMenuItem* m : {Exclui1, Imprime1, Filtro1}) m->SetEnabled(false);
  } else {
    HabilitaControles(this, true);
    Ativa_Desativa_Botoes();
    for (TMenuItem* m : {Novo1, Exclui1, Imprime1, Filtro1}) m->SetEnabled(true);
    Novo1->SetEnabled(B_Novo->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
  }
}

// ---- Opening from a label ----------------------------------------------------------------------------

bool AbreCadHistorico(const QString& nomeRotulo, int codigoEmpresa, int idApuracao, int idApuracaoIcmsSt,
                      int idApuracaoDifal, int parcial) {
  const TRotuloHistorico r = RotuloHistorico(nomeRotulo);
  if (r.Tipo.isEmpty()) return false;
  int id = idApuracao;
  switch (TipoApuracaoHistorico(r.Tipo)) {
    case TTipoApuracaoHistorico::IcmsSt:
      id = idApuracaoIcmsSt;
      break;
    case TTipoApuracaoHistorico::Difal:
      id = idApuracaoDifal;
      break;
    default:
      break;
  }
  F_ApuracaoICMSCadHistorico =
      Create<TF_ApuracaoICMSCadHistorico>(Application, r.Tipo, r.Detalhe, codigoEmpresa, id, parcial);
  try {
    F_ApuracaoICMSCadHistorico->ShowModal();
  } catch (...) {
    FreeAndNil(F_ApuracaoICMSCadHistorico);
    throw;
  }
  FreeAndNil(F_ApuracaoICMSCadHistorico);
  return true;
}
