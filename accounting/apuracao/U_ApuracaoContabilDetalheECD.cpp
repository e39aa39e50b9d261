// The ECD page of the accounting ledger window: the path, the launch of the writer window of the
// period's layout, the stored file and the stamps, the term of verification and the extemporaneous
// entries.
#include <QFile>
#include <QFileInfo>

#include "accounting/apuracao/SqlContabil.h"
#include "accounting/apuracao/U_ApuracaoContabil.h"
#include "accounting/apuracao/U_ApuracaoContabilDetalhe.h"
#include "accounting/apuracao/U_MotivoLancamentoExtemporaneo.h"
#include "accounting/ecd/janelas/JanelasEcd.h"
#include "accounting/ecd/janelas/U_ExportacaoECDBase.h"
#include "accounting/ecd/janelas/U_Mensagem.h"
#include "frame/Biblioteca.h"
#include "frame/Dados.h"
#include "frame/bases/C_PesquisaGlobal5.h"
#include "frame/print/ArquivoGerado.h"
#include "platform/core/Exceptions.h"
#include "platform/rtl/AtomicFile.h"

const QString kMsgEcdSemApuracaoFechada =
    QStringLiteral("Operação não permitida! Não existe apuração fechada no período informado.");
const QString kMsgEcdSemCaminho = QStringLiteral("Operação não permitida! Informar o caminho do arquivo ECD.");
const QString kMsgEcdSemTermo = QStringLiteral(
    "Operação não permitida!\rÉ necessário Informar o Termo de Verificação quando a Finalidade da Escrituração for "
    "Substituta.");
const QString kMsgErroAnexarTermo = QStringLiteral("Ocorreu um erro ao anexar o arquivo. Por favor verifique.");
const QString kMsgLancamentoJaListado =
    QStringLiteral("Operação não permitida! O lançamento já está informado como extemporâneo na apuração %1.");
const QString kMsgLancamentoApuracaoFechada =
    QStringLiteral("Operação não permitida! A apuração está fechada.");

namespace {

// The layouts whose window the application owns; the ledger window owns the others.
bool DonoAplicacao(const QString& layout) {
  return layout == u"6.00" || layout == u"7.00" || layout == u"8.00" || layout == u"9.00";
}

// Layouts 5.00 to 9.00 take the period's ECD values, locked.
bool TomaValoresPeriodo(const QString& layout) { return layout == u"5.00" || DonoAplicacao(layout); }

}  // namespace

void TF_ApuracaoContabilDetalhe::CriaPaginaECD() {
  TDataSource* ds = lista_->DS_MainTable;
  auto rotulo = [this](const char* nome, const char* texto, int x, int y, int w) {
    TLabel* l = new TLabel(TbsECD, QLatin1String(nome));
    l->SetCaption(QString::fromUtf8(texto));
    l->SetBounds(x, y, w, 16);
  };
  auto texto = [&](const char* nome, const char* campo, int x, int y, int w) {
    TDBText* t = new TDBText(TbsECD, QLatin1String(nome));
    t->SetDataSource(ds);
    t->SetDataField(QLatin1String(campo));
    t->SetBounds(x, y, w, 18);
    return t;
  };
  // Beside the path edit that CriaArquivos lays out at (90, 10).
  edtCaminhoECD->SetBounds(90, 10, 490, 24);
  btnCaminhoECD = new TSpeedButton(TbsECD, QStringLiteral("btnCaminhoECD"));
  btnCaminhoECD->SetCaption(QStringLiteral("..."));
  btnCaminhoECD->SetBounds(584, 10, 28, 24);

  rotulo("lblUltimaGeracaoECD", "Última Geração", 10, 48, 110);
  txtUltimaGeracaoECD = texto("txtUltimaGeracaoECD", "ULTIMA_DATA_GERACAO_ECD", 120, 48, 110);
  rotulo("lblUsuarioECD", "Usuário", 250, 48, 60);
  txtUsuarioECD = texto("txtUsuarioECD", "USUARIO_ECD", 310, 48, 200);

  rotulo("lblTermoVerificacao", "Termo de Verificação", 10, 82, 140);
  txtNomeArquivoRTF = texto("txtNomeArquivoRTF", "ECD_NOME_ARQUIVO_RTF", 150, 82, 430);
  btnBuscarTermo = new TButton(TbsECD, QStringLiteral("btnBuscarTermo"));
  btnBuscarTermo->SetCaption(QStringLiteral("Anexar &Termo..."));
  btnBuscarTermo->SetBounds(620, 76, 160, 28);

  gbLancaExtemporaneo = new TGroupBox(TbsECD, QStringLiteral("gbLancaExtemporaneo"));
  gbLancaExtemporaneo->SetCaption(QStringLiteral("Lançamentos Extemporâneos"));
  gbLancaExtemporaneo->SetBounds(10, 118, 900, 330);
  grdLancaExtemporaneo = new TDBGrid(gbLancaExtemporaneo, QStringLiteral("grdLancaExtemporaneo"));
  grdLancaExtemporaneo->SetBounds(10, 24, 740, 296);
  grdLancaExtemporaneo->SetReadOnly(true);
  B_InserirLancaExtemporaneo = new TButton(gbLancaExtemporaneo, QStringLiteral("B_InserirLancaExtemporaneo"));
  B_InserirLancaExtemporaneo->SetCaption(QStringLiteral("&Inserir"));
  B_InserirLancaExtemporaneo->SetBounds(760, 24, 130, 28);
  B_ExcluirLancaExtemporaneo = new TButton(gbLancaExtemporaneo, QStringLiteral("B_ExcluirLancaExtemporaneo"));
  B_ExcluirLancaExtemporaneo->SetCaption(QStringLiteral("E&xcluir"));
  B_ExcluirLancaExtemporaneo->SetBounds(760, 58, 130, 28);

  Q_LancaExtemporaneo = new TQuery(this);
  Q_LancaExtemporaneo->SetName(QStringLiteral("Q_LancaExtemporaneo"));
  Q_LancaExtemporaneo->DatabaseName = QStringLiteral("Data_Base");
  Q_LancaExtemporaneo->SQL.SetText(SqlContabil(QStringLiteral("Q_LancaExtemporaneo")));
  DS_LancaExtemporaneo = new TDataSource(this);
  DS_LancaExtemporaneo->setObjectName(QStringLiteral("DS_LancaExtemporaneo"));
  DS_LancaExtemporaneo->DataSet = Q_LancaExtemporaneo;
  grdLancaExtemporaneo->SetDataSource(DS_LancaExtemporaneo);
  grdLancaExtemporaneo->AddColumn(QStringLiteral("ID_LANCAMENTO_CONTABIL"), QStringLiteral("Código"), 70);
  grdLancaExtemporaneo->AddColumn(QStringLiteral("NUMERO_LANCAMENTO"), QStringLiteral("Número"), 70);
  grdLancaExtemporaneo->AddColumn(QStringLiteral("DATA_LANCAMENTO"), QStringLiteral("Data"), 90);
  grdLancaExtemporaneo->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100);
  grdLancaExtemporaneo->AddColumn(QStringLiteral("MOTIVO"), QStringLiteral("Motivo"), 380);

  SaveDialogECD = new TSaveDialog(this, QStringLiteral("SaveDialogECD"));
  SaveDialogECD->Filter = QStringLiteral("Arquivo Texto (*.txt)|*.TXT|Todos (*.*)|*.*");
  SaveDialogECD->DefaultExt = QStringLiteral("txt");
  OpenDialogRTF = new TOpenDialog(this, QStringLiteral("OpenDialogRTF"));
  OpenDialogRTF->Filter = QStringLiteral("RTF Files|*.rtf");

  btnCaminhoECD->OnClick = [this](TObject* s) { btnCaminhoECDClick(s); };
  btnGerarECD->OnClick = [this](TObject* s) { btnGerarECDClick(s); };
  btnBuscarTermo->OnClick = [this](TObject* s) { btnBuscarTermoClick(s); };
  B_InserirLancaExtemporaneo->OnClick = [this](TObject* s) { B_InserirLancaExtemporaneoClick(s); };
  B_ExcluirLancaExtemporaneo->OnClick = [this](TObject* s) { B_ExcluirLancaExtemporaneoClick(s); };
}

void TF_ApuracaoContabilDetalhe::AbreLancaExtemporaneo() {
  Q_LancaExtemporaneo->Close();
  Q_LancaExtemporaneo->ParamByName(QStringLiteral("id_apuracao_contabil")).SetAsFloat(IdApuracao());
  Q_LancaExtemporaneo->Open();
}

void TF_ApuracaoContabilDetalhe::mostraMensagem(bool ativa, const QString& tipoArquivo) {
  if (!F_Mensagem) return;
  if (ativa) {
    F_Mensagem->SetCaption(QStringLiteral("Apuração Contábil"));
    F_Mensagem->SetBorderStyle(bsSingle);
    F_Mensagem->lblMensagem2->SetCaption(QStringLiteral("Gerando arquivo ") + tipoArquivo + QStringLiteral("..."));
    F_Mensagem->Show();
    ProcessMessages();
  } else if (F_Mensagem->isVisible()) {
    F_Mensagem->Hide();
  }
}

// ---- The file --------------------------------------------------------------------------------------

void TF_ApuracaoContabilDetalhe::btnCaminhoECDClick(TObject*) {
  SaveDialogECD->FileName = QStringLiteral("ECD.txt");
  if (SaveDialogECD->Execute()) edtCaminhoECD->SetText(SaveDialogECD->FileName);
}

TChamadaEcd TF_ApuracaoContabilDetalhe::ChamadaEcd() {
  TChamadaEcd c;
  if (F_ApuracaoContabil && F_ApuracaoContabil->Q_Empresa->Active())
    c.Empresa = F_ApuracaoContabil->Q_Empresa->FieldByName(QStringLiteral("codigo_empresa"))->Value();
  TQuery* periodo = F_ApuracaoContabil ? F_ApuracaoContabil->MainTable : nullptr;
  c.Consolidada = periodo && periodo->Active() && !periodo->IsEmpty() &&
                  periodo->FieldByName(QStringLiteral("ESCRITURACAO_CONSOLIDADA"))->AsInteger() == 1;
  c.Devolve = [janela = QPointer<TF_ApuracaoContabilDetalhe>(this)](const korva::rtl::WrittenFile& arquivo) {
    if (janela) janela->GravaArquivoECD(arquivo);
  };
  return c;
}

void TF_ApuracaoContabilDetalhe::PreparaJanelaEcd(TF_ExportacaoECDBase* janela) {
  TQuery* mt = lista_->MainTable;
  const QString layout = janela->Layout();
  janela->Chamada(ChamadaEcd());
  if (TomaValoresPeriodo(layout)) janela->vIdApuracaoContabil = IdApuracao();
  janela->DBLookupComboBox1->SetKeyValue(Campo(mt, "CODIGO_EMPRESA")->Value());
  janela->cxDateEdit1->SetDate(Campo(mt, "DATA_INICIAL")->AsDateTime().date());
  janela->cxDateEdit2->SetDate(Campo(mt, "DATA_FINAL")->AsDateTime().date());
  janela->EditCaminho->SetText(edtCaminhoECD->Text());
  for (TControl* c : {static_cast<TControl*>(janela->EditCaminho), static_cast<TControl*>(janela->SpeedButton2),
                      static_cast<TControl*>(janela->cxDateEdit1), static_cast<TControl*>(janela->cxDateEdit2)})
    c->SetEnabled(false);

  const int finalidade = Campo(mt, "ECD_FINALIDADE_ESCRITURACAO")->AsInteger();
  if (layout == u"3.00" || layout == u"4.00") {
    janela->rdgFinalidade->SetItemIndex(finalidade != 0 ? 1 : 0);
  } else if (TomaValoresPeriodo(layout)) {
    // The purpose first: its click handler empties the hash.
    janela->rdgFinalidade->SetItemIndex(finalidade);
    janela->rdgFinalidade->SetEnabled(false);
    TField* tipo = Campo(mt, "ECF_ECD_TIPO");
    janela->CB_IndicadorTipoECD->SetItemIndex(tipo->IsNull() ? -1 : tipo->AsInteger());
    janela->CB_IndicadorTipoECD->SetEnabled(false);
    janela->EdCodigoSCP->SetText(Campo(mt, "ECF_ECD_COD_SCP")->AsString());
    janela->edtHash->SetText(Campo(mt, "ECD_HASH_ESCRITU_SUBSTITUIDA")->AsString());
    janela->EdCodigoSCP->SetReadOnly(true);
    janela->edtHash->SetReadOnly(true);
    for (TControl* c : {static_cast<TControl*>(janela->CB_IndicadorTipoECD),
                        static_cast<TControl*>(janela->EdCodigoSCP), static_cast<TControl*>(janela->edtHash)})
      c->SetColor(clBtnFace);
  }
}

void TF_ApuracaoContabilDetalhe::btnGerarECDClick(TObject*) {
  TQuery* mt = lista_->MainTable;
  if (!ApuracaoFechada()) {
    MessageDlg(kMsgEcdSemApuracaoFechada, mtInformation, mbOK);
    return;
  }
  if (edtCaminhoECD->Text().trimmed().isEmpty()) {
    MessageDlg(kMsgEcdSemCaminho, mtInformation, mbOK);
    if (edtCaminhoECD->CanFocus()) edtCaminhoECD->SetFocus();
    return;
  }
  if (Campo(mt, "ECD_FINALIDADE_ESCRITURACAO")->AsInteger() == 1 &&
      Campo(mt, "ECD_NOME_ARQUIVO_RTF")->AsString().isEmpty()) {
    MessageDlg(kMsgEcdSemTermo, mtInformation, mbOK);
    return;
  }

  const QString layout = txtVersaoECD->Caption();
  const double id = IdApuracao();
  QObject* dono = DonoAplicacao(layout) ? static_cast<QObject*>(ApplicationInstance()) : this;
  TF_ExportacaoECDBase* janela = CriaJanelaEcd(layout, dono);
  // A code without a writer opens nothing and stamps nothing.
  if (!janela) return;
  ecdDevolvido_ = false;
  try {
    PreparaJanelaEcd(janela);
    janela->ShowModal();
  } catch (...) {
    janela->Release();
    throw;
  }
  janela->Release();

  // A complete run of the window stored its file with its stamps through GravaArquivoECD (a later
  // refused or failed run in the same window leaves that file, stored and in place). A closed period
  // takes no post of its row: the row is read again.
  if (!ecdDevolvido_) return;
  RelePeriodo(id);
  AplicaSomenteLeitura();
}

void TF_ApuracaoContabilDetalhe::GravaArquivoECD(const korva::rtl::WrittenFile& arquivo) {
  const bool guardado = GuardaArquivoContabil(arquivo, QStringLiteral("Q_GravaArquivoECD"));
  ecdDevolvido_ = ecdDevolvido_ || guardado;
}

bool TF_ApuracaoContabilDetalhe::GuardaArquivoContabil(const korva::rtl::WrittenFile& arquivo, const QString& sql) {
  const double id = IdApuracao();
  return korva::frame::GuardaArquivoGerado(arquivo, [&](korva::frame::TArquivoGerado& conteudo) {
    auto q = QueryContabil(sql);
    q->ParamByName(QStringLiteral("ID_APURACAO_CONTABIL")).SetAsFloat(id);
    q->ParamByName(QStringLiteral("DATA")).SetAsDate(DataServidor().date());
    q->ParamByName(QStringLiteral("USUARIO")).SetAsString(UsuarioBanco());
    conteudo.Grava(*q);
  });
}

// ---- Term of verification --------------------------------------------------------------------------

void TF_ApuracaoContabilDetalhe::btnBuscarTermoClick(TObject*) {
  TQuery* mt = lista_->MainTable;
  // A closed period stays in its edit state but is read only.
  if (!EmEdicao(mt) || ReadOnlyMode() || ApuracaoFechada()) return;
  if (!OpenDialogRTF->Execute()) return;
  try {
    QFile arquivo(OpenDialogRTF->FileName);
    if (!arquivo.open(QIODevice::ReadOnly))
      throw EInOutError(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                            .arg(OpenDialogRTF->FileName, arquivo.errorString()));
    const QByteArray conteudo = arquivo.readAll();
    arquivo.close();
    Campo(mt, "ECD_ARQUIVO_RTF")->SetAsBlob(conteudo);
    Campo(mt, "ECD_NOME_ARQUIVO_RTF")->SetAsString(QFileInfo(OpenDialogRTF->FileName).fileName());
    Grava();
    if (!EmEdicao(mt) && !mt->IsEmpty()) mt->Edit();
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    MessageDlg(kMsgErroAnexarTermo + u'\r' + e.Message(), mtError, mbOK);
  }
}

// ---- Extemporaneous entries ------------------------------------------------------------------------

void TF_ApuracaoContabilDetalhe::B_InserirLancaExtemporaneoClick(TObject*) {
  TQuery* mt = lista_->MainTable;
  if (!mt->Active() || mt->IsEmpty() || mt->State() == dsInsert) return;
  const double id = IdApuracao();
  if (ApuracaoFechada()) {
    MessageDlg(kMsgLancamentoApuracaoFechada, mtInformation, mbOK);
    return;
  }
  // The company's entries not listed in any period; the company code is a number of the row.
  QString sql = SqlContabil(QStringLiteral("Q_PesquisaLancamento"));
  sql.replace(QStringLiteral(":codigo_empresa"), QString::number(Campo(mt, "CODIGO_EMPRESA")->AsInteger()));
  const Variant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 4, pgWordSearch, QStringLiteral("Data"));
  if (VarIsNull(escolhido)) return;
  const int lancamento = VarToInt(escolhido);

  auto listado = QueryContabil(QStringLiteral("Q_LancamentoListado"));
  listado->ParamByName(QStringLiteral("id_lancamento_contabil")).SetAsInteger(lancamento);
  listado->Open();
  if (!listado->IsEmpty()) {
    MessageDlg(kMsgLancamentoJaListado.arg(listado->FieldByName(QStringLiteral("id_apuracao_contabil"))->AsString()),
               mtInformation, mbOK);
    return;
  }
  listado->Close();

  auto* motivo = Create<TF_MotivoLancamentoExtemporaneo>(this);
  QString texto;
  try {
    motivo->lblLancamento->SetCaption(QStringLiteral("Lançamento %1").arg(lancamento));
    if (motivo->ShowModal() == mrOk) texto = motivo->Motivo();
  } catch (...) {
    motivo->Release();
    throw;
  }
  motivo->Release();
  if (texto.isEmpty()) return;

  NaTravaDosPeriodosContabeis(Campo(mt, "CODIGO_EMPRESA")->AsFloat(), [&] {
    // Closed, or listed elsewhere, while the reason was typed: nothing is inserted.
    if (TF_ApuracaoContabil::ApuracaoFechada(id)) {
      MessageDlg(kMsgLancamentoApuracaoFechada, mtInformation, mbOK);
      Abort();
    }
    listado->Open();
    if (!listado->IsEmpty()) {
      MessageDlg(
          kMsgLancamentoJaListado.arg(listado->FieldByName(QStringLiteral("id_apuracao_contabil"))->AsString()),
          mtInformation, mbOK);
      Abort();
    }
    auto q = QueryContabil(QStringLiteral("Q_InsereLancaExtemporaneo"));
    q->ParamByName(QStringLiteral("id_lancamento_contabil")).SetAsInteger(lancamento);
    q->ParamByName(QStringLiteral("id_apuracao_contabil")).SetAsFloat(id);
    q->ParamByName(QStringLiteral("motivo")).SetAsString(texto);
    q->ExecSQL();
  });
  AbreLancaExtemporaneo();
  Q_LancaExtemporaneo->Locate(QStringLiteral("ID_LANCAMENTO_CONTABIL"), Variant(lancamento));
}

void TF_ApuracaoContabilDetalhe::B_ExcluirLancaExtemporaneoClick(TObject*) {
  if (!Q_LancaExtemporaneo->Active() || Q_LancaExtemporaneo->IsEmpty()) return;
  if (ApuracaoFechada()) {
    MessageDlg(kMsgLancamentoApuracaoFechada, mtInformation, mbOK);
    return;
  }
  const int lancamento = Q_LancaExtemporaneo->FieldByName(QStringLiteral("ID_LANCAMENTO_CONTABIL"))->AsInteger();
  if (MessageDlg(QStringLiteral("Confirma a exclusão do lançamento %1 da lista de extemporâneos?").arg(lancamento),
                 mtConfirmation, mbYesNo) != mrYes)
    return;
  auto q = QueryContabil(QStringLiteral("Q_ExcluiLancaExtemporaneo"));
  q->ParamByName(QStringLiteral("id_lancamento_contabil")).SetAsInteger(lancamento);
  q->ParamByName(QStringLiteral("id_apuracao_contabil")).SetAsFloat(IdApuracao());
  q->ExecSQL();
  AbreLancaExtemporaneo();
}
