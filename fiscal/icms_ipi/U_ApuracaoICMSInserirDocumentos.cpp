#include "fiscal/icms_ipi/U_ApuracaoICMSInserirDocumentos.h"

#include <cmath>

#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "fiscal/icms_ipi/U_ApuracaoICMSInserirCadHistorico.h"
#include "frame/Biblioteca.h"
#include "frame/Dados.h"
#include "frame/bases/C_PesquisaGlobal5.h"
#include "frame/bases/Montagem.h"
#include "platform/core/Format.h"

QPointer<TF_ApuracaoICMSInserirDocumentos> F_ApuracaoICMSInserirDocumentos;

namespace {

void EscreveJa(TQuery* q) {
  NaTransacao(BancoDe(q), [q] {
    if (EmEdicao(q)) q->Post();
    q->ApplyUpdates();
  });
  q->CommitUpdates();
}

}  // namespace

TF_ApuracaoICMSInserirDocumentos::TF_ApuracaoICMSInserirDocumentos(TF_ApuracaoICMSInserirCadHistorico* owner,
                                                                   const QString& name)
    : TF_DetailGrid5(owner, name), dialogo_(owner) {
  SetCaption(QStringLiteral("Detalhes Documentos"));
  resize(640, 520);
  TDataSource* ds = owner->DS_Documentos;

  DBRDG_Tipo = RadioDB(this, QStringLiteral("DBRDG_Tipo"), QStringLiteral("Tipo"),
                       {QStringLiteral("Entrada"), QStringLiteral("Saída")}, {QStringLiteral("E"), QStringLiteral("S")},
                       ds, QStringLiteral("TIPO"), 10, 44, 200, 44);
  lblEmitente = Rotulo(this, QStringLiteral("lblEmitente"), QStringLiteral("Emitente"), 10, 100);
  DBEEmitente = CaixaDB(this, QStringLiteral("DBEEmitente"), ds, QStringLiteral("ID_ENTIDADE_EMITENTE"), 110, 96, 80);
  B_Emitente =
      Botao(this, QStringLiteral("B_Emitente"), QStringLiteral("..."), QStringLiteral("Pesquisar"), 194, 96, 26, 24);
  txtRazaoSocial = TextoDB(this, QStringLiteral("txtRazaoSocial"), ds, QStringLiteral("RAZAO_SOCIAL"), 226, 100, 390);
  Rotulo(this, QStringLiteral("lblNumero"), QStringLiteral("Número"), 10, 130);
  DBENumero = CaixaDB(this, QStringLiteral("DBENumero"), ds, QStringLiteral("NUMERO_DOCUMENTO"), 110, 126, 110);
  Rotulo(this, QStringLiteral("lblSerie"), QStringLiteral("Série"), 232, 130);
  DBESerie = CaixaDB(this, QStringLiteral("DBESerie"), ds, QStringLiteral("SERIE"), 276, 126, 50);
  DBESerie->SetMaxLength(4);
  Rotulo(this, QStringLiteral("lblSubSerie"), QStringLiteral("SubSérie"), 336, 130);
  DBESubSerie = CaixaDB(this, QStringLiteral("DBESubSerie"), ds, QStringLiteral("SUBSERIE"), 396, 126, 40);
  DBESubSerie->SetMaxLength(3);
  Rotulo(this, QStringLiteral("lblEmissao"), QStringLiteral("Emissão"), 446, 130);
  DBEEmissao = DataDB(this, QStringLiteral("DBEEmissao"), ds, QStringLiteral("EMISSAO"), 500, 126);
  Rotulo(this, QStringLiteral("lblModelo"), QStringLiteral("Modelo"), 10, 160);
  DBEModelo = CaixaDB(this, QStringLiteral("DBEModelo"), ds, QStringLiteral("MODELO"), 110, 156, 80);
  B_Modelo =
      Botao(this, QStringLiteral("B_Modelo"), QStringLiteral("..."), QStringLiteral("Pesquisar"), 194, 156, 26, 24);
  txtModelo = TextoDB(this, QStringLiteral("txtModelo"), ds, QStringLiteral("MODELO_DESCRICAO"), 226, 160, 390);
  Rotulo(this, QStringLiteral("lblChaveAcesso"), QStringLiteral("Chave de Acesso"), 10, 190);
  DBEChaveAcesso = CaixaDB(this, QStringLiteral("DBEChaveAcesso"), ds, QStringLiteral("CHAVE_ACESSO"), 110, 186, 360);
  DBEChaveAcesso->SetMaxLength(44);

  Q_Itens = PastaSqlIcmsIpi().Query(this, QStringLiteral("CadHistorico_Itens"));
  Q_Itens->SetName(QStringLiteral("Q_Itens"));
  UPD_Itens = new TUpdateSQL(this);
  UPD_Itens->setObjectName(QStringLiteral("UPD_Itens"));
  UPD_Itens->InsertSQL.SetText(SqlIcmsIpi(QStringLiteral("CadHistorico_Itens_Insert")));
  UPD_Itens->ModifySQL.SetText(SqlIcmsIpi(QStringLiteral("CadHistorico_Itens_Modify")));
  UPD_Itens->DeleteSQL.SetText(SqlIcmsIpi(QStringLiteral("CadHistorico_Itens_Delete")));
  Q_Itens->CachedUpdates = true;
  Q_Itens->UpdateObject = UPD_Itens;
  DS_Itens = Fonte(this, QStringLiteral("DS_Itens"), Q_Itens);

  B_Add = Botao(this, QStringLiteral("B_Add"), QStringLiteral("Adiciona"), QStringLiteral("Adiciona um material"), 10,
                220, 90, 26);
  B_Remove = Botao(this, QStringLiteral("B_Remove"), QStringLiteral("Remove"), QStringLiteral("Remove o material"), 104,
                   220, 90, 26);
  CXG_Itens = new TcxGrid(this, QStringLiteral("CXG_Itens"));
  CXG_Itens->SetDataSource(DS_Itens);
  CXG_Itens->SetBounds(10, 250, 616, 230);
  CXG_Itens->AllowInsert = false;
  CXG_Itens->AllowDelete = false;
  TColumn* material = CXG_Itens->AddColumn(QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("Material"), 90);
  TColumn* nome = CXG_Itens->AddColumn(QStringLiteral("NOME_MATERIAL"), QStringLiteral("Nome"), 360);
  nome->SetReadOnly(true);
  TColumn* valor = CXG_Itens->AddColumn(QStringLiteral("VALOR_AJUSTE"), QStringLiteral("Valor Ajuste"), 120);
  valor->SetDisplayFormat(QStringLiteral("##0.00"));
  valor->SetFooter(skSum, QStringLiteral("##0.00"));
  CXG_Itens->SetFooterVisible(true);
  material->OnValidate = [this](TColumn* c, Variant& v) { CXG_ItensDBTableView1Column1PropertiesValidate(c, v); };
  valor->OnValidate = [this](TColumn* c, Variant& v) { CXG_ItensDBTableView1Column3PropertiesValidate(c, v); };

  DBRDG_Tipo->OnClick = [this](TObject* s) { DBRDG_TipoClick(s); };
  B_Emitente->OnClick = [this](TObject* s) { B_EmitenteClick(s); };
  DBEEmitente->OnExit = [this](TObject* s) { DBEEmitenteExit(s); };
  B_Modelo->OnClick = [this](TObject* s) { B_ModeloClick(s); };
  DBEModelo->OnExit = [this](TObject* s) { DBEModeloExit(s); };
  B_Add->OnClick = [this](TObject* s) { B_AddClick(s); };
  B_Remove->OnClick = [this](TObject* s) { B_RemoveClick(s); };
}

TF_ApuracaoICMSInserirDocumentos::~TF_ApuracaoICMSInserirDocumentos() {}

TQuery* TF_ApuracaoICMSInserirDocumentos::Documento() const { return dialogo_->Q_Documentos; }

void TF_ApuracaoICMSInserirDocumentos::FormShow(TObject* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  AplicaRegraChaveAcesso();
  DBRDG_TipoClick(DBRDG_Tipo);
  AbreItens();
}

void TF_ApuracaoICMSInserirDocumentos::AbreItens() {
  Q_Itens->Close();
  Q_Itens->ParamByName(QStringLiteral("id_historico_icms_doc"))
      .SetAsFloat(Numero(Documento(), "ID_HISTORICO_ICMS_DOC"));
  Q_Itens->Open();
}

void TF_ApuracaoICMSInserirDocumentos::AplicaRegraChaveAcesso() {
  const Variant modelo = Campo(Documento(), "MODELO")->Value();
  Variant eletr;
  const bool eletronico =
      !VarIsNull(modelo) &&
      VarToFloat(
          VarIsNull(eletr = BuscaValor(QStringLiteral("KORVA_FIS.MODELO_DOCUMENTO_EFD"), QStringLiteral("ELETRONICO"),
                                       QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), QString(), modelo))
              ? Variant(0)
              : eletr) == 1;
  DBEChaveAcesso->SetEnabled(eletronico);
  DBEChaveAcesso->SetColor(eletronico ? clWindow : clBtnFace);
}

void TF_ApuracaoICMSInserirDocumentos::DBRDG_TipoClick(TObject*) {
  lblEmitente->SetCaption(Campo(Documento(), "TIPO")->AsString() == u"S" ? QStringLiteral("Destinatário")
                                                                         : QStringLiteral("Emitente"));
}

// ---- Entity and model --------------------------------------------------------------------------------

void TF_ApuracaoICMSInserirDocumentos::B_EmitenteClick(TObject*) {
  const bool saida = Campo(Documento(), "TIPO")->AsString() == u"S";
  const QString sql = SqlIcmsIpi(saida ? QStringLiteral("CadHistorico_ConsultaCliente")
                                       : QStringLiteral("CadHistorico_ConsultaFornecedor"));
  const Variant v = F_PesquisaGlobal5->Open(sql, 4, 2, 1, pgWordSearch, QString());
  if (VarIsNull(v)) return;
  if (!EmEdicao(Documento())) Documento()->Edit();
  Campo(Documento(), "ID_ENTIDADE_EMITENTE")->SetValue(v);
  DBEEmitenteExit(DBEEmitente);
}

void TF_ApuracaoICMSInserirDocumentos::DBEEmitenteExit(TObject*) {
  TQuery* d = Documento();
  if (Nulo(d, "ID_ENTIDADE_EMITENTE")) {
    if (EmEdicao(d)) Campo(d, "RAZAO_SOCIAL")->Clear();
    return;
  }
  const Variant nome = BuscaValor(QStringLiteral("KORVA_VEN.ENTIDADE"), QStringLiteral("NOME"),
                                  QStringLiteral("ID_ENTIDADE"), QString(), Campo(d, "ID_ENTIDADE_EMITENTE")->Value());
  if (!EmEdicao(d)) d->Edit();
  if (VarIsNull(nome)) {
    MessageDlg(QStringLiteral("Emitente/Destinatário não encontrado, Por Favor, Verifique!"), mtWarning, mbOK);
    Campo(d, "ID_ENTIDADE_EMITENTE")->Clear();
    Campo(d, "RAZAO_SOCIAL")->Clear();
    if (DBEEmitente->CanFocus()) DBEEmitente->SetFocus();
    Abort();
  }
  Campo(d, "RAZAO_SOCIAL")->SetValue(nome);
}

void TF_ApuracaoICMSInserirDocumentos::B_ModeloClick(TObject*) {
  const Variant v = F_PesquisaGlobal5->Open(SqlIcmsIpi(QStringLiteral("CadHistorico_ConsultaModelo")), 1, 3, 1,
                                            pgWordSearch, QString());
  if (VarIsNull(v)) return;
  if (!EmEdicao(Documento())) Documento()->Edit();
  Campo(Documento(), "MODELO")->SetValue(v);
  DBEModeloExit(DBEModelo);
}

void TF_ApuracaoICMSInserirDocumentos::DBEModeloExit(TObject*) {
  TQuery* d = Documento();
  if (Nulo(d, "MODELO")) {
    if (EmEdicao(d)) Campo(d, "MODELO_DESCRICAO")->Clear();
    AplicaRegraChaveAcesso();
    return;
  }
  const Variant descricao =
      BuscaValor(QStringLiteral("KORVA_FIS.MODELO_DOCUMENTO_EFD"), QStringLiteral("DESCRICAO"),
                 QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), QString(), Campo(d, "MODELO")->Value());
  if (!EmEdicao(d)) d->Edit();
  if (VarIsNull(descricao)) {
    MessageDlg(QStringLiteral("Modelo de Documento não encontrado. Por Favor, Verifique!"), mtWarning, mbOK);
    Campo(d, "MODELO")->Clear();
    Campo(d, "MODELO_DESCRICAO")->Clear();
    if (DBEModelo->CanFocus()) DBEModelo->SetFocus();
    AplicaRegraChaveAcesso();
    Abort();
  }
  Campo(d, "MODELO_DESCRICAO")->SetValue(descricao);
  AplicaRegraChaveAcesso();
}

// ---- Items -------------------------------------------------------------------------------------------

void TF_ApuracaoICMSInserirDocumentos::GravaDocumentoPendente() {
  TQuery* d = Documento();
  if (!EmEdicao(d)) return;
  dialogo_->GravaEntradaPendente();
  MainTable = d;
  Grava();
  Altera();
}

void TF_ApuracaoICMSInserirDocumentos::IncluiMaterial(const Variant& codigo) {
  ExigeDireitoLinha('I');
  GravaDocumentoPendente();
  Q_Itens->Append();
  Campo(Q_Itens, "ID_DOC_ITEM")->SetAsFloat(ProximoSequencial(QStringLiteral("KORVA_FIS.SQ_HIST_ICMS_DOC_ITENS")));
  Campo(Q_Itens, "ID_HISTORICO_ICMS_DOC")->SetAsFloat(Numero(Documento(), "ID_HISTORICO_ICMS_DOC"));
  Campo(Q_Itens, "CODIGO_MATERIAL")->SetValue(codigo);
  EscreveJa(Q_Itens);
  AbreItens();
  Q_Itens->First();
  Q_Itens->Edit();
}

void TF_ApuracaoICMSInserirDocumentos::B_AddClick(TObject*) {
  const QString sql = SqlIcmsIpi(QStringLiteral("CadHistorico_ConsultaMaterial"))
                          .replace(QStringLiteral(":id_historico_icms_doc"),
                                   QString::number(qint64(Numero(Documento(), "ID_HISTORICO_ICMS_DOC"))));
  const Variant v = F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch, QString());
  if (VarIsNull(v)) return;
  IncluiMaterial(v);
}

void TF_ApuracaoICMSInserirDocumentos::CXG_ItensDBTableView1Column1PropertiesValidate(TColumn*, Variant& Value) {
  auto q = QueryIcmsIpi(QStringLiteral("CadHistorico_MaterialDisponivel"));
  q->ParamByName(QStringLiteral("codigo_material")).SetAsFloat(VarIsNull(Value) ? -1 : VarToFloat(Value));
  q->ParamByName(QStringLiteral("id_historico_icms_doc")).SetAsFloat(Numero(Documento(), "ID_HISTORICO_ICMS_DOC"));
  q->Open();
  if (q->FieldByName(QStringLiteral("TOTAL"))->AsInteger() == 0) {
    MessageDlg(QStringLiteral("Material não cadastrado ou já existe no Documento Histórico de ICMS"), mtWarning, mbOK);
    Abort();
  }
  ExigeDireitoLinha('A');
  GravaDocumentoPendente();
  if (!EmEdicao(Q_Itens)) Q_Itens->Edit();
  Campo(Q_Itens, "CODIGO_MATERIAL")->SetValue(Value);
  EscreveJa(Q_Itens);
  AbreItens();
  Abort();  // the item was written and read again
}

void TF_ApuracaoICMSInserirDocumentos::CXG_ItensDBTableView1Column3PropertiesValidate(TColumn*, Variant& Value) {
  const QString texto = VarIsNull(Value) ? QString() : VarToStr(Value).trimmed();
  double valor = 0;
  bool ok = !texto.isEmpty();
  if (ok) valor = StrToFloatDef(texto, 0);
  if (!ok || valor <= 0) {
    MessageDlg(QStringLiteral("O Valor não pode ser zero ou negativo, Por favor, Verifique!"), mtWarning, mbOK);
    Abort();
  }
  ExigeDireitoLinha('A');
  if (!EmEdicao(Q_Itens)) Q_Itens->Edit();
  Campo(Q_Itens, "VALOR_AJUSTE")->SetAsFloat(valor);
  auto q = QueryIcmsIpi(QStringLiteral("CadHistorico_SomaItens"));
  q->ParamByName(QStringLiteral("id_historico_icms_doc")).SetAsFloat(Numero(Documento(), "ID_HISTORICO_ICMS_DOC"));
  q->ParamByName(QStringLiteral("id_doc_item")).SetAsFloat(Numero(Q_Itens, "ID_DOC_ITEM"));
  q->Open();
  const double soma = q->FieldByName(QStringLiteral("TOTAL"))->AsFloat() + valor;
  const double ajuste = Numero(dialogo_->Entrada(), "Valor");
  // Compared in cents, so that sums of two-decimal values are exact.
  if (std::llround(soma * 100) <= std::llround(ajuste * 100)) {
    EscreveJa(Q_Itens);
    return;
  }
  MessageDlg(QStringLiteral("A Soma dos Itens (R$") + FormatFloat(QStringLiteral(",0.00"), soma) +
                 QStringLiteral(") Não pode ser maior do que o Valor do Ajuste (R$") +
                 FormatFloat(QStringLiteral(",0.00"), ajuste) + QStringLiteral(")"),
             mtError, mbOK);
  Campo(Q_Itens, "VALOR_AJUSTE")->Clear();
  CXG_Itens->SetSelectedIndex(0);
  Abort();
}

void TF_ApuracaoICMSInserirDocumentos::B_RemoveClick(TObject*) {
  if (!TemLinha(Q_Itens)) return;
  ExigeDireitoLinha('E');
  if (MessageDlg(QStringLiteral("Tem Certeza que deseja excluir esse Material?"), mtConfirmation, mbYesNo) != mrYes)
    Abort();
  if (EmEdicao(Q_Itens)) Q_Itens->Cancel();
  NaTransacao(BancoDe(Q_Itens), [this] {
    Q_Itens->Delete();
    Q_Itens->ApplyUpdates();
  });
  Q_Itens->CommitUpdates();
}

void TF_ApuracaoICMSInserirDocumentos::VerificaItensSemValor() {
  if (EmEdicao(Q_Itens)) Q_Itens->Cancel();
  bool semValor = false;
  Q_Itens->First();
  while (!Q_Itens->Eof()) {
    if (Nulo(Q_Itens, "VALOR_AJUSTE")) semValor = true;
    Q_Itens->Next();
  }
  if (semValor) {
    MessageDlg(QStringLiteral("Existem itens sem Valor de Ajuste. Por Favor, Verifique!"), mtError, mbOK);
    Abort();
  }
}

void TF_ApuracaoICMSInserirDocumentos::B_GravaClick(TObject* Sender) {
  VerificaItensSemValor();
  dialogo_->GravaEntradaPendente();
  TF_DetailGrid5::B_GravaClick(Sender);
}

void TF_ApuracaoICMSInserirDocumentos::B_SairClick(TObject* Sender) {
  VerificaItensSemValor();
  TF_DetailGrid5::B_SairClick(Sender);
}
