#include "fiscal/icms_ipi/U_ApuracaoICMSInserirCadHistorico.h"

#include <cmath>

#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "fiscal/icms_ipi/U_ApuracaoICMSCadHistorico.h"
#include "fiscal/icms_ipi/U_ApuracaoICMSInserirDocumentos.h"
#include "fiscal/icms_ipi/U_ApuracaoICMSInserirInfoAdicional.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"
#include "frame/Biblioteca.h"
#include "frame/Dados.h"
#include "frame/HabilitaControles.h"
#include "frame/bases/C_PesquisaGlobal5.h"
#include "frame/bases/Montagem.h"
#include "frame/bases/Recursos.h"

QPointer<TF_ApuracaoICMSInserirCadHistorico> F_ApuracaoICMSInserirCadHistorico;

QString TipoTabelaRessarcimento(int codSubItem) {
  switch (codSubItem) {
    case 218:
    case 219:
    case 704:
    case 705:
    case 706:
    case 707:
    case 729:
    case 730:
      return QStringLiteral("Q25");
    case 210:
    case 211:
      return QStringLiteral("Q26");
    case 701:
    case 702:
      return QStringLiteral("Q27");
    case 220:
    case 221:
    case 223:
    case 740:
    case 741:
    case 744:
    case 745:
      return QStringLiteral("Q28");
    default:
      return {};
  }
}

void ExigeDireitoLinha(char acao) {
  const TPermissoes p = LePermissoes();
  const bool negado = acao == 'I' ? p.NO_Insert : acao == 'A' ? p.NO_Update : p.NO_Delete;
  if (!negado) return;
  MessageDlg(acao == 'I'   ? QStringLiteral("Usuário sem permissão para incluir registros!")
             : acao == 'A' ? QStringLiteral("Usuário sem permissão para alterar registros!")
                           : QStringLiteral("Usuário sem permissão para excluir registros!"),
             mtWarning, mbOK);
  Abort();
}

namespace {

TUpdateSQL* Atualizacao(QObject* dono, const QString& nome, TQuery* q, const QString& recurso) {
  auto* u = new TUpdateSQL(dono);
  u->setObjectName(nome);
  u->InsertSQL.SetText(SqlIcmsIpi(recurso + QStringLiteral("_Insert")));
  u->ModifySQL.SetText(SqlIcmsIpi(recurso + QStringLiteral("_Modify")));
  u->DeleteSQL.SetText(SqlIcmsIpi(recurso + QStringLiteral("_Delete")));
  q->CachedUpdates = true;
  q->UpdateObject = u;
  return u;
}

void Cinza(TControl* c, bool ativo) {
  c->SetEnabled(ativo);
  c->SetColor(ativo ? clWindow : clBtnFace);
}

}  // namespace

TF_ApuracaoICMSInserirCadHistorico::TF_ApuracaoICMSInserirCadHistorico(TF_ApuracaoICMSCadHistorico* owner,
                                                                       const QString& Tipo, const QString& Detalhe,
                                                                       int CodigoEmpresa, int IdApuracao,
                                                                       const QString& name)
    : TF_DetailGrid5(owner, name), lista_(owner) {
  SetCaption(QStringLiteral("Detalhes ") + Detalhe);
  vDetalhe = Detalhe;
  vTipoApuracao = Tipo;
  vCodigoEmpresa = CodigoEmpresa;
  vIdApuracao = IdApuracao;
  resize(699, 606);

  TDataSource* ds = owner->DS_MainTable;
  lblCodigo = Rotulo(this, QStringLiteral("lblCodigo"), QStringLiteral("Código"), 10, 50);
  edt_Codigo = CaixaDB(this, QStringLiteral("edt_Codigo"), ds, QStringLiteral("Código"), 90, 46, 80);
  b_Historico = Botao(this, QStringLiteral("b_Historico"), QStringLiteral("..."), QStringLiteral("Pesquisar (F3)"), 174,
                      46, 26, 24);
  txt_DescricaoHistorico = Rotulo(this, QStringLiteral("txt_DescricaoHistorico"), QString(), 208, 50);
  txt_DescricaoHistorico->setFixedWidth(470);
  lblObservacao = Rotulo(this, QStringLiteral("lblObservacao"), QStringLiteral("Observação"), 10, 76);
  mmoObservacao = new TDBMemo(this, QStringLiteral("mmoObservacao"));
  mmoObservacao->SetDataSource(ds);
  mmoObservacao->SetDataField(QStringLiteral("Observação"));
  mmoObservacao->SetBounds(90, 76, 590, 96);
  lblValor = Rotulo(this, QStringLiteral("lblValor"), QStringLiteral("Valor"), 10, 186);
  edt_Valor = CaixaDB(this, QStringLiteral("edt_Valor"), ds, QStringLiteral("Valor"), 90, 183, 120);
  lblCodAjuste = Rotulo(this, QStringLiteral("lblCodAjuste"), QStringLiteral("Código Ajuste"), 226, 186);
  edtCodAjuste = CaixaDB(this, QStringLiteral("edtCodAjuste"), ds, QStringLiteral("CODIGO_AJUSTE"), 316, 183, 110);
  edtCodAjuste->SetHint(QStringLiteral(
      "Código do ajuste da apuração e dedução, conforme a tabela 5.1.1 de Códigos de Ajustes da Apuração do ICMS"));
  lblSubItem = Rotulo(this, QStringLiteral("lblSubItem"), QStringLiteral("SubItem"), 440, 186);
  txtSubItem = Rotulo(this, QStringLiteral("txtSubItem"), QString(), 500, 186);
  txtSubItem->setFixedWidth(120);

  // ---- Pages --------------------------------------------------------------------------------------
  PGC_Informacoes = new TPageControl(this, QStringLiteral("PGC_Informacoes"));
  PGC_Informacoes->SetBounds(4, 216, 690, 384);
  TBS_Ressarcimento = Pagina(PGC_Informacoes, QStringLiteral("TBS_Ressarcimento"), QStringLiteral("Ressarcimento"));
  TBS_InfoAdicional =
      Pagina(PGC_Informacoes, QStringLiteral("TBS_InfoAdicional"), QStringLiteral("Informações Adicionais"));
  TBS_Documentos = Pagina(PGC_Informacoes, QStringLiteral("TBS_Documentos"), QStringLiteral("Documentos"));

  Q_Historico = Consulta(this, QStringLiteral("Q_Historico"));
  Q_Ressarcimento = PastaSqlIcmsIpi().Query(this, QStringLiteral("CadHistorico_Ressarcimento"));
  Q_Ressarcimento->SetName(QStringLiteral("Q_Ressarcimento"));
  UPD_Ressarcimento = Atualizacao(this, QStringLiteral("UPD_Ressarcimento"), Q_Ressarcimento,
                                  QStringLiteral("CadHistorico_Ressarcimento"));
  DS_Ressarcimento = Fonte(this, QStringLiteral("DS_Ressarcimento"), Q_Ressarcimento);
  Q_Adicional = PastaSqlIcmsIpi().Query(this, QStringLiteral("CadHistorico_Adicional"));
  Q_Adicional->SetName(QStringLiteral("Q_Adicional"));
  UPD_Adicional =
      Atualizacao(this, QStringLiteral("UPD_Adicional"), Q_Adicional, QStringLiteral("CadHistorico_Adicional"));
  DS_Adicional = Fonte(this, QStringLiteral("DS_Adicional"), Q_Adicional);
  Q_Documentos = PastaSqlIcmsIpi().Query(this, QStringLiteral("CadHistorico_Documentos"));
  Q_Documentos->SetName(QStringLiteral("Q_Documentos"));
  UPD_Documentos =
      Atualizacao(this, QStringLiteral("UPD_Documentos"), Q_Documentos, QStringLiteral("CadHistorico_Documentos"));
  DS_Documentos = Fonte(this, QStringLiteral("DS_Documentos"), Q_Documentos);

  // Ressarcimento.
  GroupBox1 = Grupo(TBS_Ressarcimento, QStringLiteral("GroupBox1"), QStringLiteral("Ressarcimento"), 4, 4, 674, 346);
  DBGrid1 = new TDBGrid(GroupBox1, QStringLiteral("DBGrid1"));
  DBGrid1->SetDataSource(DS_Ressarcimento);
  DBGrid1->SetBounds(8, 20, 440, 150);
  DBGrid1->SetReadOnly(true);
  DBGrid1->AddColumn(QStringLiteral("IE"), QStringLiteral("I.E."), 110);
  DBGrid1->AddColumn(QStringLiteral("NOTA_FISCAL"), QStringLiteral("Nota Fiscal"), 70);
  DBGrid1->AddColumn(QStringLiteral("DATA_INICIAL"), QStringLiteral("Data"), 80);
  DBGrid1->AddColumn(QStringLiteral("CODIGO_AUTORIZACAO"), QStringLiteral("Código Autorização"), 110);
  DBGrid1->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
  B_Adiciona = Botao(GroupBox1, QStringLiteral("B_Adiciona"), QStringLiteral("Inclui Ressarcimento"),
                     QStringLiteral("Inclui uma linha de ressarcimento"), 456, 20, 170, 26);
  B_Exclui = Botao(GroupBox1, QStringLiteral("B_Exclui"), QStringLiteral("Exclui Ressarcimento"),
                   QStringLiteral("Exclui a linha de ressarcimento"), 456, 50, 170, 26);
  B_GravaRessarcimento =
      Botao(GroupBox1, QStringLiteral("B_GravaRessarcimento"), QStringLiteral("Gravar Ressarcimento"),
            QStringLiteral("Grava a linha de ressarcimento"), 456, 80, 170, 26);
  Rotulo(GroupBox1, QStringLiteral("lblIE"), QStringLiteral("I.E."), 8, 182);
  edt_IE = CaixaDB(GroupBox1, QStringLiteral("edt_IE"), DS_Ressarcimento, QStringLiteral("IE"), 8, 198, 130);
  Rotulo(GroupBox1, QStringLiteral("lblNF"), QStringLiteral("NF"), 146, 182);
  edt_NF = CaixaDB(GroupBox1, QStringLiteral("edt_NF"), DS_Ressarcimento, QStringLiteral("NOTA_FISCAL"), 146, 198, 70);
  edt_NF->SetMaxLength(6);
  Rotulo(GroupBox1, QStringLiteral("lblInicial"), QStringLiteral("Inicial"), 224, 182);
  dte_Inicial =
      DataDB(GroupBox1, QStringLiteral("dte_Inicial"), DS_Ressarcimento, QStringLiteral("DATA_INICIAL"), 224, 198);
  Rotulo(GroupBox1, QStringLiteral("lblFinal"), QStringLiteral("Final"), 346, 182);
  dte_Final = DataDB(GroupBox1, QStringLiteral("dte_Final"), DS_Ressarcimento, QStringLiteral("DATA_FINAL"), 346, 198);
  Rotulo(GroupBox1, QStringLiteral("lblCodAutorizacao"), QStringLiteral("Código de Autorização"), 8, 230);
  edt_CodAutorizacao = CaixaDB(GroupBox1, QStringLiteral("edt_CodAutorizacao"), DS_Ressarcimento,
                               QStringLiteral("CODIGO_AUTORIZACAO"), 8, 246, 160);
  Rotulo(GroupBox1, QStringLiteral("lblValorRessarcimento"), QStringLiteral("Valor"), 176, 230);
  edt_ValorRessarcimento = CaixaDB(GroupBox1, QStringLiteral("edt_ValorRessarcimento"), DS_Ressarcimento,
                                   QStringLiteral("VALOR"), 176, 246, 120);
  lblNotaRessarcimento =
      Rotulo(GroupBox1, QStringLiteral("lblNotaRessarcimento"),
             QStringLiteral("CR25: 2.18, 2.19, 7.04, 7.05, 7.06, 7.07, 7.29, 7.30    CR26: 2.10, 2.11\n"
                            "CR27: 7.01, 7.02    CR28: 2.20, 2.21, 2.23, 7.40, 7.41, 7.44, 7.45"),
             8, 290);

  // Additional information.
  DBGridInfo = new TDBGrid(TBS_InfoAdicional, QStringLiteral("DBGridInfo"));
  DBGridInfo->SetDataSource(DS_Adicional);
  DBGridInfo->SetBounds(4, 40, 674, 310);
  DBGridInfo->SetReadOnly(true);
  DBGridInfo->AddColumn(QStringLiteral("DOCUMENTO_ARRECADACAO"), QStringLiteral("Documento Arrecadação"), 150);
  DBGridInfo->AddColumn(QStringLiteral("NUMERO_PROCESSO"), QStringLiteral("Número Processo"), 150);
  DBGridInfo->AddColumn(QStringLiteral("ORIGEM_PROCESSO"), QStringLiteral("Origem Processo"), 100);
  DBGridInfo->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 250);
  B_AddInfo = Botao(TBS_InfoAdicional, QStringLiteral("B_AddInfo"), QStringLiteral("Adiciona"),
                    QStringLiteral("Adiciona uma informação"), 4, 6, 90, 26);
  B_AlteraInfo = Botao(TBS_InfoAdicional, QStringLiteral("B_AlteraInfo"), QStringLiteral("Altera"),
                       QStringLiteral("Altera a informação"), 98, 6, 90, 26);
  B_ExcluiInfo = Botao(TBS_InfoAdicional, QStringLiteral("B_ExcluiInfo"), QStringLiteral("Exclui"),
                       QStringLiteral("Exclui a informação"), 192, 6, 90, 26);

  // Documents.
  DBGridDocumentos = new TDBGrid(TBS_Documentos, QStringLiteral("DBGridDocumentos"));
  DBGridDocumentos->SetDataSource(DS_Documentos);
  DBGridDocumentos->SetBounds(4, 40, 674, 310);
  DBGridDocumentos->SetReadOnly(true);
  DBGridDocumentos->AddColumn(QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("Documento"), 90);
  DBGridDocumentos->AddColumn(QStringLiteral("DESC_TIPO"), QStringLiteral("Tipo"), 70);
  DBGridDocumentos->AddColumn(QStringLiteral("COD_MODELO"), QStringLiteral("Modelo"), 50);
  DBGridDocumentos->AddColumn(QStringLiteral("SERIE"), QStringLiteral("Série"), 50);
  DBGridDocumentos->AddColumn(QStringLiteral("EMISSAO"), QStringLiteral("Emissão"), 80);
  DBGridDocumentos->AddColumn(QStringLiteral("ID_ENTIDADE_EMITENTE"), QStringLiteral("Emitente"), 70);
  DBGridDocumentos->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 240);
  B_AddDoc = Botao(TBS_Documentos, QStringLiteral("B_AddDoc"), QStringLiteral("Adiciona"),
                   QStringLiteral("Adiciona um documento"), 4, 6, 90, 26);
  B_AlteraDoc = Botao(TBS_Documentos, QStringLiteral("B_AlteraDoc"), QStringLiteral("Altera"),
                      QStringLiteral("Altera o documento"), 98, 6, 90, 26);
  B_RemoveDoc = Botao(TBS_Documentos, QStringLiteral("B_RemoveDoc"), QStringLiteral("Remove"),
                      QStringLiteral("Remove o documento"), 192, 6, 90, 26);

  // The adjustment-code controls stay hidden for IPI.
  for (TControl* c : std::initializer_list<TControl*>{lblCodAjuste, edtCodAjuste, lblSubItem, txtSubItem})
    c->SetVisible(false);

  // The code check and the lookup of codes, by the tax type and the category.
  const TTipoApuracaoHistorico tipo = TipoApuracaoHistorico(vTipoApuracao);
  const bool extra = vDetalhe.contains(u"Valores recolhidos ou a recolher extra-apuração");
  switch (tipo) {
    case TTipoApuracaoHistorico::Icms:
      sqlHistorico_ = SqlIcmsIpi(extra ? QStringLiteral("CadHistorico_Historico_ICMSExtra")
                                       : QStringLiteral("CadHistorico_Historico_ICMS"));
      break;
    case TTipoApuracaoHistorico::Ipi:
      sqlHistorico_ = SqlIcmsIpi(QStringLiteral("CadHistorico_Historico_IPI"));
      break;
    default:
      sqlHistorico_ = SqlIcmsIpi(QStringLiteral("CadHistorico_Historico_EFD"));
      break;
  }
  if (tipo != TTipoApuracaoHistorico::Ipi)
    for (TControl* c : std::initializer_list<TControl*>{lblCodAjuste, edtCodAjuste, lblSubItem, txtSubItem})
      c->SetVisible(true);

  auto consulta = [this](const QString& recurso, const char* t, int estorno) {
    vTipo = QLatin1String(t);
    vEstorno = estorno;
    sqlConsulta_ = SqlIcmsIpi(recurso)
                       .replace(QStringLiteral(":tipo"), QStringLiteral("'%1'").arg(vTipo))
                       .replace(QStringLiteral(":estorno"), QString::number(estorno));
  };
  if (tipo == TTipoApuracaoHistorico::Ipi) {
    const QString r = QStringLiteral("CadHistorico_Consulta_IPI");
    if (vDetalhe.contains(u"Outros Débitos"))
      consulta(r, "D", 0);
    else if (vDetalhe.contains(u"Estorno de Créditos"))
      consulta(r, "C", 1);
    else if (vDetalhe.contains(u"Outros Créditos"))
      consulta(r, "C", 0);
    else if (vDetalhe.contains(u"Estorno de Débitos"))
      consulta(r, "D", 1);
    else
      consulta(r, "E", 0);
  } else {
    const QString r = QStringLiteral("CadHistorico_Consulta_ICMS");
    if (vDetalhe.contains(u"Outros Débitos"))
      consulta(r, "D", 0);
    else if (extra) {
      sqlConsulta_ = SqlIcmsIpi(QStringLiteral("CadHistorico_Consulta_ICMSExtra"));
      vTipo = QStringLiteral("D");
      vEstorno = 0;
    } else if (vDetalhe.contains(u"Estorno de Créditos"))
      consulta(r, "C", 1);
    else if (vDetalhe.contains(u"Outros Créditos"))
      consulta(r, "C", 0);
    else if (vDetalhe.contains(u"Estorno de Débitos"))
      consulta(r, "D", 1);
    else if (vDetalhe.contains(u"Deduções"))
      consulta(r, "E", 0);
  }
  Q_Historico->SQL.SetText(sqlHistorico_);

  edt_Codigo->OnExit = [this](TObject* s) {
    if (!edt_CodigoExit(s)) Abort();
  };
  edt_Codigo->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { edt_CodigoKeyDown(s, k, sh); };
  b_Historico->OnClick = [this](TObject* s) { b_HistoricoClick(s); };
  edt_Valor->OnEnter = [this](TObject* s) { edt_ValorEnter(s); };
  edtCodAjuste->OnEnter = [this](TObject* s) { edt_ValorEnter(s); };
  B_Adiciona->OnClick = [this](TObject* s) { B_AdicionaClick(s); };
  B_Exclui->OnClick = [this](TObject* s) { B_ExcluiClick(s); };
  B_GravaRessarcimento->OnClick = [this](TObject* s) { B_GravaRessarcimentoClick(s); };
  B_AddInfo->OnClick = [this](TObject* s) { B_AddInfoClick(s); };
  B_AlteraInfo->OnClick = [this](TObject* s) { B_AlteraInfoClick(s); };
  B_ExcluiInfo->OnClick = [this](TObject* s) { B_ExcluiInfoClick(s); };
  B_AddDoc->OnClick = [this](TObject* s) { B_AddDocClick(s); };
  B_AlteraDoc->OnClick = [this](TObject* s) { B_AlteraDocClick(s); };
  B_RemoveDoc->OnClick = [this](TObject* s) { B_RemoveDocClick(s); };
  DBGridInfo->OnDblClick = [this](TObject*) { B_AlteraInfo->Click(); };
  DBGridDocumentos->OnDblClick = [this](TObject*) { B_AlteraDoc->Click(); };
  Q_Ressarcimento->AfterInsert = [this](TDataSet* d) { Q_RessarcimentoAfterInsert(d); };
  Q_Ressarcimento->BeforePost = [this](TDataSet* d) { Q_RessarcimentoBeforePost(d); };
  Q_Ressarcimento->AfterOpen = [this](TDataSet* d) { Q_RessarcimentoAfterOpen(d); };
  Q_Adicional->AfterInsert = [this](TDataSet* d) { Q_AdicionalAfterInsert(d); };
  Q_Documentos->AfterInsert = [this](TDataSet* d) { Q_DocumentosAfterInsert(d); };
  Q_Documentos->BeforePost = [this](TDataSet* d) { Q_DocumentosBeforePost(d); };
  DesativaLinha();
}

TF_ApuracaoICMSInserirCadHistorico::~TF_ApuracaoICMSInserirCadHistorico() {
  for (TQuery* q : {Q_Ressarcimento, Q_Adicional, Q_Documentos}) {
    q->AfterInsert = nullptr;
    q->BeforePost = nullptr;
    q->AfterOpen = nullptr;
  }
}

TQuery* TF_ApuracaoICMSInserirCadHistorico::Entrada() const { return lista_->MainTable; }

bool TF_ApuracaoICMSInserirCadHistorico::JanelaCompleta() const { return lista_->vTipo.contains(u"ICMS"); }

QString TF_ApuracaoICMSInserirCadHistorico::DescricaoFundamentacao() const {
  if (!TemLinha(Q_Historico)) return {};
  return Q_Historico->FieldByName(QStringLiteral("Descrição Fundamentação Legal"))->AsString();
}

void TF_ApuracaoICMSInserirCadHistorico::GravaEntradaPendente() {
  if (!EmEdicao(Entrada())) return;
  MainTable = Entrada();
  Grava();
  Altera();
}

void TF_ApuracaoICMSInserirCadHistorico::EscreveJa(TQuery* q) {
  NaTransacao(BancoDe(q), [q] {
    if (EmEdicao(q)) q->Post();
    q->ApplyUpdates();
  });
  q->CommitUpdates();
}

// ---- Show and close ----------------------------------------------------------------------------------

void TF_ApuracaoICMSInserirCadHistorico::FormCreate(TObject* Sender) {
  TF_DetailGrid5::FormCreate(Sender);
  PGC_Informacoes->SetActivePage(TBS_Ressarcimento);
}

void TF_ApuracaoICMSInserirCadHistorico::FormShow(TObject* Sender) {
  mmoObservacao->SetReadOnly(false);
  for (TControl* c : std::initializer_list<TControl*>{edt_Codigo, edt_Valor, edtCodAjuste}) c->SetEnabled(true);
  Grava1->SetEnabled(true);
  TF_DetailGrid5::FormShow(Sender);
  edt_CodigoExit(edt_Codigo);
  if (edt_Codigo->CanFocus()) edt_Codigo->SetFocus();

  if (!JanelaCompleta()) {
    resize(642, 245);
    lblObservacao->SetTop(90);
    mmoObservacao->SetBounds(90, 90, 540, 86);
    for (TControl* c : std::initializer_list<TControl*>{lblValor, lblCodAjuste, lblSubItem, txtSubItem}) c->SetTop(186);
    for (TControl* c : std::initializer_list<TControl*>{edt_Valor, edtCodAjuste}) c->SetTop(183);
    GroupBox1->SetVisible(false);
    PGC_Informacoes->SetVisible(false);
  } else {
    resize(699, 606);
    GroupBox1->SetVisible(true);
    PGC_Informacoes->SetVisible(true);
    AbreDetalhes();
    const bool transportado = !Nulo(Entrada(), "ID_APURACAO_ICMS_ITEM_PARCIAL");
    if (lista_->vParcial != 0 || !transportado) {
      if (!ReadOnlyMode()) HabilitaControles(this, true);
      Grava1->SetEnabled(!ReadOnlyMode());
      DesativaLinha();
    } else {
      HabilitaControles(this, false);
      B_Sair->SetEnabled(true);
      Sair1->SetEnabled(true);
      Grava1->SetEnabled(false);
    }
  }
  if (Numero(Entrada(), "AUTOMATICO") == 1) {
    HabilitaControles(this, false);
    B_Sair->SetEnabled(true);
    Sair1->SetEnabled(true);
    for (TControl* c : std::initializer_list<TControl*>{edt_Codigo, edt_Valor, edtCodAjuste}) c->SetEnabled(false);
    Grava1->SetEnabled(false);
    mmoObservacao->SetEnabled(true);
    mmoObservacao->SetReadOnly(true);
  }
}

void TF_ApuracaoICMSInserirCadHistorico::FormClose(TObject* Sender, TCloseAction& Action) {
  TF_DetailGrid5::FormClose(Sender, Action);
  TQuery* q = Entrada();
  if (!EmEdicao(q)) {
    q->Close();
    q->Open();
  }
}

void TF_ApuracaoICMSInserirCadHistorico::AbreDetalhes() {
  const double item = Numero(Entrada(), "ID_APURACAO_ICMS_ITEM");
  for (TQuery* q : {Q_Ressarcimento, Q_Adicional, Q_Documentos}) {
    q->Close();
    q->ParamByName(QStringLiteral("id_apuracao_icms_item")).SetAsFloat(item);
    q->Open();
  }
}

// ---- History code ------------------------------------------------------------------------------------

bool TF_ApuracaoICMSInserirCadHistorico::AbreHistorico() {
  Q_Historico->Close();
  Q_Historico->ParamByName(QStringLiteral("tipo")).SetAsString(vTipo);
  Q_Historico->ParamByName(QStringLiteral("estorno")).SetAsFloat(vEstorno);
  Q_Historico->ParamByName(QStringLiteral("id_historico"))
      .SetAsFloat((TemLinha(Entrada()) ? Entrada()->FieldByName(QStringLiteral("Código"))->AsFloat() : 0.0));
  Q_Historico->Open();
  return !Q_Historico->IsEmpty();
}

bool TF_ApuracaoICMSInserirCadHistorico::edt_CodigoExit(TObject*) {
  if (edt_Codigo->Text().trimmed().isEmpty() || !TemLinha(Entrada()) ||
      (!TemLinha(Entrada()) || Entrada()->FieldByName(QStringLiteral("Código"))->IsNull())) {
    if (edt_Codigo->Text().trimmed().isEmpty()) {
      txt_DescricaoHistorico->SetCaption(QString());
      txtSubItem->SetCaption(QString());
    }
    return true;
  }
  if (!AbreHistorico()) {
    Application->MessageBox(QStringLiteral("Histórico não cadastrado."), QStringLiteral("Advertência"),
                            MB_OK | MB_ICONINFORMATION);
    if (edt_Codigo->CanFocus()) edt_Codigo->SetFocus();
    return false;
  }
  txt_DescricaoHistorico->SetCaption(DescricaoFundamentacao());
  txtSubItem->SetCaption(Q_Historico->FieldByName(QStringLiteral("Código SubItem"))->AsString());
  return true;
}

void TF_ApuracaoICMSInserirCadHistorico::edt_CodigoKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_F3 && b_Historico->Enabled()) b_Historico->Click();
}

void TF_ApuracaoICMSInserirCadHistorico::b_HistoricoClick(TObject*) {
  if (edt_Codigo->CanFocus()) edt_Codigo->SetFocus();
  const Variant v = F_PesquisaGlobal5->Open(sqlConsulta_, 1, 2, 1, pgWordSearch, QString());
  if (!VarIsNull(v)) {
    if (!EmEdicao(Entrada())) Entrada()->Edit();
    Entrada()->FieldByName(QStringLiteral("Código"))->SetValue(v);
  }
  edt_CodigoExit(edt_Codigo);
}

void TF_ApuracaoICMSInserirCadHistorico::edt_ValorEnter(TObject*) {
  if (TField* f = Entrada()->FindField(QStringLiteral("Valor"))) f->DisplayFormat = QStringLiteral("0.00;-0.00");
}

// ---- Ressarcimento -----------------------------------------------------------------------------------

void TF_ApuracaoICMSInserirCadHistorico::DesativaLinha() {
  for (TControl* c : std::initializer_list<TControl*>{edt_IE, edt_NF, dte_Inicial, dte_Final, edt_CodAutorizacao,
                                                      edt_ValorRessarcimento})
    Cinza(c, false);
}

void TF_ApuracaoICMSInserirCadHistorico::ConfiguraLinha(const QString& tipoTabela) {
  struct TCaixa {
    TControl* Caixa;
    const char* Campo;
    bool Ativa;
  };
  const bool q25 = tipoTabela == u"Q25", q26 = tipoTabela == u"Q26", q27 = tipoTabela == u"Q27",
             q28 = tipoTabela == u"Q28";
  const TCaixa caixas[] = {
      {edt_IE, "IE", q25 || q26 || q27},
      {edt_NF, "NOTA_FISCAL", q26 || q27},
      {dte_Inicial, "DATA_INICIAL", q26},
      {dte_Final, "DATA_FINAL", q26},
      {edt_CodAutorizacao, "CODIGO_AUTORIZACAO", q28},
      {edt_ValorRessarcimento, "VALOR", !tipoTabela.isEmpty()},
  };
  for (const TCaixa& c : caixas) {
    Cinza(c.Caixa, c.Ativa);
    if (!c.Ativa && EmEdicao(Q_Ressarcimento)) Campo(Q_Ressarcimento, c.Campo)->Clear();
  }
  if (q28 && edt_CodAutorizacao->CanFocus()) edt_CodAutorizacao->SetFocus();
}

void TF_ApuracaoICMSInserirCadHistorico::B_AdicionaClick(TObject*) {
  codSubItem_ = 0;
  if (TemLinha(Entrada()) && !(!TemLinha(Entrada()) || Entrada()->FieldByName(QStringLiteral("Código"))->IsNull()) &&
      AbreHistorico())
    codSubItem_ = int(std::lround(
        (TemLinha(Q_Historico) ? Q_Historico->FieldByName(QStringLiteral("Código SubItem"))->AsFloat() : 0.0) * 100));
  if (codSubItem_ == 0) {
    MessageDlg(QStringLiteral("Não existe SubItem para ressarcimento!"), mtError, mbOK);
    return;
  }
  ExigeDireitoLinha('I');
  Cinza(edt_IE, true);
  Cinza(edt_ValorRessarcimento, true);
  if (edt_IE->CanFocus())
    edt_IE->SetFocus();
  else if (edt_CodAutorizacao->Enabled() && edt_CodAutorizacao->CanFocus())
    edt_CodAutorizacao->SetFocus();
  try {
    Q_Ressarcimento->Insert();
  } catch (...) {
    if (EmEdicao(Q_Ressarcimento)) Q_Ressarcimento->Cancel();
    DesativaLinha();
    throw;
  }
  tipoTabela_ = TipoTabelaRessarcimento(codSubItem_);
  ConfiguraLinha(tipoTabela_);
  if (tipoTabela_.isEmpty()) Q_Ressarcimento->Cancel();
}

void TF_ApuracaoICMSInserirCadHistorico::Q_RessarcimentoAfterInsert(TDataSet*) {
  Campo(Q_Ressarcimento, "ID_RESSARCIMENTO")
      ->SetAsFloat(ProximoSequencial(QStringLiteral("KORVA_FIS.SQ_RESSARCIMENTO")));
  Campo(Q_Ressarcimento, "ID_APURACAO_ICMS_ITEM")->SetAsFloat(Numero(Entrada(), "ID_APURACAO_ICMS_ITEM"));
  // The dates of the period chosen in the period list, else of the list's period.
  QDate inicio, fim;
  if (F_ApuracaoIcmsIPI && TemLinha(F_ApuracaoIcmsIPI->MainTable)) {
    inicio = Campo(F_ApuracaoIcmsIPI->MainTable, "DATA_INICIAL")->AsDateTime().date();
    fim = Campo(F_ApuracaoIcmsIPI->MainTable, "DATA_FINAL")->AsDateTime().date();
  } else {
    const int periodo = lista_->IdPeriodo();
    inicio = VarToDateTime(BuscaValor(QStringLiteral("KORVA_FIS.APURACAO_ICMS"), QStringLiteral("DATA_INICIAL"),
                                      QStringLiteral("ID_APURACAO_ICMS"), QString(), periodo))
                 .date();
    fim = VarToDateTime(BuscaValor(QStringLiteral("KORVA_FIS.APURACAO_ICMS"), QStringLiteral("DATA_FINAL"),
                                   QStringLiteral("ID_APURACAO_ICMS"), QString(), periodo))
              .date();
  }
  if (inicio.isValid()) Campo(Q_Ressarcimento, "DATA_INICIAL")->SetAsDate(inicio);
  if (fim.isValid()) Campo(Q_Ressarcimento, "DATA_FINAL")->SetAsDate(fim);
  GravaEntradaPendente();
}

void TF_ApuracaoICMSInserirCadHistorico::Q_RessarcimentoBeforePost(TDataSet*) {
  Campo(Q_Ressarcimento, "TIPO_TABELA")->SetAsString(tipoTabela_);
}

void TF_ApuracaoICMSInserirCadHistorico::B_GravaRessarcimentoClick(TObject*) {
  if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
  if (EmEdicao(Q_Ressarcimento)) {
    ExigeDireitoLinha(Q_Ressarcimento->State() == dsInsert ? 'I' : 'A');
    EscreveJa(Q_Ressarcimento);
  }
  DesativaLinha();
}

void TF_ApuracaoICMSInserirCadHistorico::B_ExcluiClick(TObject*) {
  if (TemLinha(Q_Ressarcimento)) {
    if (EmEdicao(Q_Ressarcimento)) Q_Ressarcimento->Cancel();
    if (TemLinha(Q_Ressarcimento)) {
      ExigeDireitoLinha('E');
      NaTransacao(BancoDe(Q_Ressarcimento), [this] {
        Q_Ressarcimento->Delete();
        Q_Ressarcimento->ApplyUpdates();
      });
      Q_Ressarcimento->CommitUpdates();
    }
  }
  DesativaLinha();
  Q_Ressarcimento->Close();
  Q_Ressarcimento->ParamByName(QStringLiteral("id_apuracao_icms_item"))
      .SetAsFloat(Numero(Entrada(), "ID_APURACAO_ICMS_ITEM"));
  Q_Ressarcimento->Open();
}

void TF_ApuracaoICMSInserirCadHistorico::Q_RessarcimentoAfterOpen(TDataSet*) {
  Campo(Q_Ressarcimento, "IE")->EditMask = QStringLiteral("999.999.999.999");
  Campo(Q_Ressarcimento, "VALOR")->DisplayFormat = QStringLiteral(",0.00");
  const QString tipo =
      Q_Ressarcimento->IsEmpty() ? QString() : Campo(Q_Ressarcimento, "TIPO_TABELA")->AsString().trimmed();
  const bool q25 = tipo == u"Q25", q26 = tipo == u"Q26", q27 = tipo == u"Q27", q28 = tipo == u"Q28";
  const bool visiveis[] = {q25 || q26 || q27, q26 || q27, q26, q28, !tipo.isEmpty()};
  for (int i = 0; i < DBGrid1->ColumnCount(); ++i) DBGrid1->Columns(i)->SetVisible(visiveis[i]);
  DBGrid1->Columns(0)->SetTitleCaption(q25 ? QStringLiteral("I.E.") : QStringLiteral("I.E.Substituído"));
  B_Adiciona->SetEnabled(true);
  B_Exclui->SetEnabled(true);
}

// ---- Additional information --------------------------------------------------------------------------

void TF_ApuracaoICMSInserirCadHistorico::Q_AdicionalAfterInsert(TDataSet*) {
  Campo(Q_Adicional, "ID_HIST_ICMS_ADICIONAIS")
      ->SetAsFloat(ProximoSequencial(QStringLiteral("KORVA_FIS.SQ_HIST_ICMS_INF_ADICIONAL")));
  Campo(Q_Adicional, "ID_APURACAO_ICMS_ITEM")->SetAsFloat(Numero(Entrada(), "ID_APURACAO_ICMS_ITEM"));
  Campo(Q_Adicional, "ORIGEM_PROCESSO")->SetAsInteger(0);
}

void TF_ApuracaoICMSInserirCadHistorico::B_AddInfoClick(TObject*) {
  F_ApuracaoICMSInserirInfoAdicional = Create<TF_ApuracaoICMSInserirInfoAdicional>(this);
  try {
    F_ApuracaoICMSInserirInfoAdicional->NovoRegistro(Q_Adicional);
  } catch (...) {
    FreeAndNil(F_ApuracaoICMSInserirInfoAdicional);
    throw;
  }
  FreeAndNil(F_ApuracaoICMSInserirInfoAdicional);
}

void TF_ApuracaoICMSInserirCadHistorico::B_AlteraInfoClick(TObject*) {
  if (!TemLinha(Q_Adicional)) return;
  F_ApuracaoICMSInserirInfoAdicional = Create<TF_ApuracaoICMSInserirInfoAdicional>(this);
  try {
    F_ApuracaoICMSInserirInfoAdicional->AlteraRegistro(Q_Adicional);
  } catch (...) {
    FreeAndNil(F_ApuracaoICMSInserirInfoAdicional);
    throw;
  }
  FreeAndNil(F_ApuracaoICMSInserirInfoAdicional);
}

void TF_ApuracaoICMSInserirCadHistorico::B_ExcluiInfoClick(TObject*) {
  if (!TemLinha(Q_Adicional)) return;
  F_ApuracaoICMSInserirInfoAdicional = Create<TF_ApuracaoICMSInserirInfoAdicional>(this);
  try {
    F_ApuracaoICMSInserirInfoAdicional->ExcluiRegistro(Q_Adicional, true, 0);
  } catch (...) {
    FreeAndNil(F_ApuracaoICMSInserirInfoAdicional);
    throw;
  }
  FreeAndNil(F_ApuracaoICMSInserirInfoAdicional);
}

// ---- Documents ---------------------------------------------------------------------------------------

void TF_ApuracaoICMSInserirCadHistorico::Q_DocumentosAfterInsert(TDataSet*) {
  Campo(Q_Documentos, "ID_HISTORICO_ICMS_DOC")
      ->SetAsFloat(ProximoSequencial(QStringLiteral("KORVA_FIS.SQ_HIST_ICMS_DOCS")));
  Campo(Q_Documentos, "ID_APURACAO_ICMS_ITEM")->SetAsFloat(Numero(Entrada(), "ID_APURACAO_ICMS_ITEM"));
  Campo(Q_Documentos, "TIPO")->SetAsString(QStringLiteral("E"));
  Campo(Q_Documentos, "EMISSAO")->SetAsDate(Now().date());
}

void TF_ApuracaoICMSInserirCadHistorico::Q_DocumentosBeforePost(TDataSet*) {
  auto recusa = [](const QString& texto) {
    MessageDlg(texto, mtWarning, mbOK);
    Abort();
  };
  if (Nulo(Q_Documentos, "NUMERO_DOCUMENTO") || Numero(Q_Documentos, "NUMERO_DOCUMENTO") <= 0)
    recusa(QStringLiteral("O Número do Documento é obrigatório e/ou não pode ser zero."));
  if (Nulo(Q_Documentos, "MODELO"))
    recusa(QStringLiteral("Atenção. É obrigatório informar o Modelo do documento. Por Favor, Verifique!"));
  if (Nulo(Q_Documentos, "ID_ENTIDADE_EMITENTE"))
    recusa(QStringLiteral("É obrigatorio informar o Emitente/Destinatário. Por Favor, Verifique!"));
  if (Nulo(Q_Documentos, "EMISSAO"))
    recusa(QStringLiteral("É obrigatório informar a Data de Emissão. Por Favor, Verifique!"));
}

namespace {

// Runs one mode of the documents window over Q_Documentos, then reads the documents again.
template <class Passo>
void JanelaDocumentos(TF_ApuracaoICMSInserirCadHistorico* dono, Passo passo) {
  F_ApuracaoICMSInserirDocumentos = Create<TF_ApuracaoICMSInserirDocumentos>(dono);
  auto relê = [dono] {
    TQuery* q = dono->Q_Documentos;
    if (EmEdicao(q)) q->Cancel();
    q->CancelUpdates();
    q->Close();
    q->Open();
  };
  try {
    passo(F_ApuracaoICMSInserirDocumentos.data());
  } catch (...) {
    FreeAndNil(F_ApuracaoICMSInserirDocumentos);
    relê();
    throw;
  }
  FreeAndNil(F_ApuracaoICMSInserirDocumentos);
  relê();
}

}  // namespace

void TF_ApuracaoICMSInserirCadHistorico::B_AddDocClick(TObject*) {
  JanelaDocumentos(this, [this](TF_ApuracaoICMSInserirDocumentos* w) { w->NovoRegistro(Q_Documentos); });
}

void TF_ApuracaoICMSInserirCadHistorico::B_AlteraDocClick(TObject*) {
  if (!TemLinha(Q_Documentos)) return;
  JanelaDocumentos(this, [this](TF_ApuracaoICMSInserirDocumentos* w) { w->AlteraRegistro(Q_Documentos); });
}

void TF_ApuracaoICMSInserirCadHistorico::B_RemoveDocClick(TObject*) {
  if (!TemLinha(Q_Documentos)) return;
  JanelaDocumentos(this, [this](TF_ApuracaoICMSInserirDocumentos* w) { w->ExcluiRegistro(Q_Documentos, true, 0); });
}
