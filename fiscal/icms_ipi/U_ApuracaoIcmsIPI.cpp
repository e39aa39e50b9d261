#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"

#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"
#include "frame/Biblioteca.h"
#include "frame/Dados.h"
#include "frame/Rotinas.h"
#include "frame/bases/ListaPeriodos.h"
#include "frame/bases/Montagem.h"

QPointer<TF_ApuracaoIcmsIPI> F_ApuracaoIcmsIPI;

namespace {

// A null number copied as 0, a null text as the empty text.
Variant NuloComoZero(const Variant& v) { return VarIsNull(v) ? Variant(0) : v; }
Variant NuloComoVazio(const Variant& v) { return VarIsNull(v) ? Variant(QString()) : v; }

bool ZeroOuNulo(const Variant& v) { return VarIsNull(v) || VarToFloat(v) == 0; }

}  // namespace

void PreencheColunasCalculadas(TDataSet* periodo) {
  TField* inicio = Campo(periodo, "DATA_INICIAL");
  if (inicio->IsNull()) return;
  auto q = QueryIcmsIpi(QStringLiteral("Q_ColunasCalculadas"));
  q->ParamByName(QStringLiteral("data_inicial")).SetAsDateTime(inicio->AsDateTime());
  q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(Campo(periodo, "CODIGO_EMPRESA")->AsFloat());
  q->Open();
  if (q->IsEmpty()) return;
  for (int i = 0; i < q->FieldCount(); ++i) {
    TField* origem = q->Fields(i);
    if (TField* destino = periodo->FindField(origem->FieldName())) destino->SetValue(origem->Value());
  }
}

TF_ApuracaoIcmsIPI::TF_ApuracaoIcmsIPI(QObject* owner, const QString& name) : TF_EntryGrid5(owner, name) {
  if (!F_ApuracaoIcmsIPI) F_ApuracaoIcmsIPI = this;
  SetCaption(QStringLiteral("Apuração ICMS e IPI"));
  resize(900, 560);

  QryEmpresa = PastaSqlIcmsIpi().Query(this, QStringLiteral("QryEmpresa"));
  DsEmpresa = Fonte(this, QStringLiteral("DsEmpresa"), QryEmpresa);

  const TListaPeriodos lista = MontaListaPeriodos(this, SqlIcmsIpi, DsEmpresa,
                                                  {{"ID_APURACAO_ICMS", "Código", 80},
                                                   {"VERSAO_EFD", "Versão EFD", 80},
                                                   {"DATA_INICIAL", "Data Inicial", 110},
                                                   {"DATA_FINAL", "Data Final", 110},
                                                   {"DATA_FECHAMENTO", "Data Fechamento", 150},
                                                   {"USUARIO_FECHAMENTO", "Usuário Fechamento", 200}});
  Panel1 = lista.Painel;
  Label1 = lista.Rotulo;
  cmbEmpresa = lista.Empresa;
  cxGrid1 = lista.Grade;

  B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
  cxGrid1->OnDblClick = [this](TObject* s) { cxGrid1DblClick(s); };
  MainTable->BeforeOpen = [this](TDataSet* d) { MainTableBeforeOpen(d); };
  MainTable->OnNewRecord = [this](TDataSet* d) { MainTableNewRecord(d); };
  MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };
  MainTable->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };
  MainTable->BeforeDelete = [this](TDataSet* d) { MainTableBeforeDelete(d); };
  QryEmpresa->AfterScroll = [this](TDataSet* d) { QryEmpresaAfterScroll(d); };
}

TF_ApuracaoIcmsIPI::~TF_ApuracaoIcmsIPI() {
  MainTable->BeforeOpen = nullptr;
  MainTable->OnNewRecord = nullptr;
  MainTable->AfterInsert = nullptr;
  MainTable->BeforePost = nullptr;
  MainTable->BeforeDelete = nullptr;
  QryEmpresa->AfterScroll = nullptr;
}

Variant TF_ApuracaoIcmsIPI::EmpresaSelecionada() const { return EmpresaDaLista(QryEmpresa); }

// ---- Window ----------------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPI::FormCreate(TObject* Sender) {
  TF_EntryGrid5::FormCreate(Sender);
  QryEmpresa->Close();
  QryEmpresa->Open();
  F_ApuracaoIcmsIPIDetalhe = Create<TF_ApuracaoIcmsIPIDetalhe>(this);
}

void TF_ApuracaoIcmsIPI::FormShow(TObject* Sender) {
  TF_EntryGrid5::FormShow(Sender);
  SetWindowState(wsMaximized);
  cmbEmpresa->SetKeyValue(EmpresaSelecionada());
}

void TF_ApuracaoIcmsIPI::FormDestroy(TObject* Sender) {
  TF_EntryGrid5::FormDestroy(Sender);
  QryEmpresa->Close();
}

void TF_ApuracaoIcmsIPI::MainTableBeforeOpen(TDataSet *) { ParametroEmpresa(MainTable, EmpresaSelecionada()); }

void TF_ApuracaoIcmsIPI::QryEmpresaAfterScroll(TDataSet *) { AcompanhaEmpresa(MainTable, EmpresaSelecionada()); }

void TF_ApuracaoIcmsIPI::B_NovoClick(TObject*) {
  F_ApuracaoIcmsIPIDetalhe->NovoRegistro(MainTable);
  B_Localiza->Click();
}

void TF_ApuracaoIcmsIPI::B_AlteraClick(TObject* Sender) {
  TF_EntryGrid5::B_AlteraClick(Sender);
  F_ApuracaoIcmsIPIDetalhe->AlteraRegistro(MainTable);
}

void TF_ApuracaoIcmsIPI::cxGrid1DblClick(TObject*) { B_Altera->Click(); }

void TF_ApuracaoIcmsIPI::B_ExcluiClick(TObject* Sender) {
  TF_EntryGrid5::B_ExcluiClick(Sender);
  F_ApuracaoIcmsIPIDetalhe->ExcluiRegistro(MainTable);
}

void TF_ApuracaoIcmsIPI::B_LocalizaClick(TObject* Sender) {
  TF_EntryGrid5::B_LocalizaClick(Sender);
  MainTable->Close();
  MainTable->Open();
}

void TF_ApuracaoIcmsIPI::MainTableAfterPost(TDataSet* DataSet) {
  TF_EntryGrid5::MainTableAfterPost(DataSet);
  if (!F_ApuracaoIcmsIPIDetalhe) return;
  TQuery* st = F_ApuracaoIcmsIPIDetalhe->Q_ResumoIcmsST;
  if (st->Active() && !st->IsEmpty() && EmEdicao(st)) st->Post();
}

// ---- New period ------------------------------------------------------------------------------------

bool TF_ApuracaoIcmsIPI::ExistePeriodo(double codigoEmpresa, const QDateTime& data, const Variant& excluido) {
  auto q = QueryIcmsIpi(QStringLiteral("Q_PeriodoSobreposto"));
  q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(codigoEmpresa);
  q->ParamByName(QStringLiteral("id_apuracao_icms")).SetAsFloat(VarIsNull(excluido) ? 0 : VarToFloat(excluido));
  q->ParamByName(QStringLiteral("primeiro")).SetAsDate(PrimeiroDiaMes(data.date()));
  q->ParamByName(QStringLiteral("ultimo")).SetAsDate(UltimoDiaMes(data.date()));
  q->Open();
  return q->FieldByName(QStringLiteral("TOTAL"))->AsInteger() > 0;
}

bool TF_ApuracaoIcmsIPI::VerificaSeDataDisponivel(double codigoEmpresa, const QDateTime& data) {
  return !ExistePeriodo(codigoEmpresa, data, Null());
}

QDateTime TF_ApuracaoIcmsIPI::BuscaPeriodoCadastrar(double codigoEmpresa) {
  if (VerificaSeDataDisponivel(codigoEmpresa, DataServidor())) return DataServidor();
  auto q = QueryIcmsIpi(QStringLiteral("Q_UltimaApuracao"));
  q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(codigoEmpresa);
  q->Open();
  return q->FieldByName(QStringLiteral("DATA_INICIAL"))->AsDateTime().addMonths(1);
}

void TF_ApuracaoIcmsIPI::MainTableNewRecord(TDataSet*) {
  Campo(MainTable, "CODIGO_EMPRESA")->SetValue(EmpresaSelecionada());
  Campo(MainTable, "ID_APURACAO_ICMS")->SetAsFloat(ProximoSequencial(QStringLiteral("KORVA_FIS.SQ_APURACAO_ICMS")));
  for (const char* c : {"VALOR_SAIDA_SUBST", "VALOR_ENTRADA_SUBST", "ESTORNO_CREDITO", "ESTORNO_DEBITO",
                        "SALDO_CREDOR_PERIODO_ANTERIOR", "DEDUCAO", "IMPOSTO_RECOLHER", "SALDO_CREDOR_TRANSPORTAR",
                        "VALOR_SAIDA", "VALOR_ENTRADA", "TOTAL_DEBITO", "TOTAL_CREDITO"})
    Campo(MainTable, c)->SetAsFloat(0);
  Campo(MainTable, "TIPO")->SetAsString(QStringLiteral("P"));
  for (const char* c : {"TIPO_ESCRITURACAO", "SALDO_DEVEDOR", "ATIVIDADE_PREPONDERANTE"})
    Campo(MainTable, c)->SetAsFloat(0);
  const QDateTime d = BuscaPeriodoCadastrar(Campo(MainTable, "CODIGO_EMPRESA")->AsFloat());
  Campo(MainTable, "DATA_INICIAL")->SetAsDateTime(PrimeiroDiaMes(d));
  Campo(MainTable, "DATA_FINAL")->SetAsDateTime(UltimoDiaMes(d));
  // The layout codes and company columns the stored rows get from the list's query.
  PreencheColunasCalculadas(MainTable);
}

void TF_ApuracaoIcmsIPI::MainTableAfterInsert(TDataSet*) {
  const Variant empresa = EmpresaSelecionada();
  Campo(MainTable, "GERA_BLOCO_1400")
      ->SetValue(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("GERA_BLOCO_1400"),
                            QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
  for (const char* c : {"GERA_BLOCO_K", "BLOCO_K_COMPLETO", "TIPO_DOC_BLOCO_K", "UTILIZA_DATA_AVERBACAO_1100",
                        "CONSIDERA_NOTA_CANCELADA_1100", "SAIDA_REGISTRO_E111"})
    Campo(MainTable, c)->SetAsFloat(0);
  Campo(MainTable, "EFD_CLAS_ESTAB_IND")->Clear();
  for (const char* c : {"GERA_REGISTRO_C197", "SAIDA_CREDITO_REGISTRO_E110", "DEVOLUCAO_SAIDA_DEBITO_E110",
                        "DEVOLUCAO_SAIDA_CREDITO_E110", "DEVOLUCAO_SAIDA_E111"})
    Campo(MainTable, c)->SetAsFloat(1);
  Campo(MainTable, "CODIGO_EMPRESA")->SetValue(empresa);

  auto q = QueryIcmsIpi(QStringLiteral("Q_UltimaApuracao"));
  q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(VarToFloat(empresa));
  q->Open();
  if (q->IsEmpty()) return;
  auto copia = [&](const char* c, Variant (*nulo)(const Variant&)) {
    Campo(MainTable, c)->SetValue(nulo(Campo(q.get(), c)->Value()));
  };
  copia("ATIVIDADE_PREPONDERANTE", NuloComoZero);
  copia("NOME_CONTADOR", NuloComoVazio);
  copia("CPF_CONTADOR", NuloComoVazio);
  copia("CRC_CONTADOR", NuloComoVazio);
  if (!ZeroOuNulo(Campo(q.get(), "ID_ENTIDADE_ESCRITORIO")->Value())) copia("ID_ENTIDADE_ESCRITORIO", NuloComoZero);
  copia("GERA_REGISTRO_C197", NuloComoZero);
  copia("SAIDA_CREDITO_REGISTRO_E110", NuloComoZero);
  copia("SAIDA_REGISTRO_E111", NuloComoZero);
  copia("DEVOLUCAO_SAIDA_DEBITO_E110", NuloComoZero);
  copia("DEVOLUCAO_SAIDA_CREDITO_E110", NuloComoZero);
  const Variant historico = Campo(q.get(), "ID_HISTORICO_ICMS")->Value();
  if (!ZeroOuNulo(historico)) {
    Campo(MainTable, "ID_HISTORICO_ICMS")->SetValue(historico);
    Campo(MainTable, "DESCRICAO_HISTORICO_ICMS")
        ->SetValue(BuscaValor(QStringLiteral("KORVA_FIS.HISTORICO_ICMS"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("ID_HISTORICO_ICMS"), QString(), historico));
  }
  copia("DEVOLUCAO_SAIDA_E111", NuloComoZero);
}

// ---- Save ------------------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPI::Recusa(const QString& mensagem, TMsgDlgType tipo) {
  MessageDlg(mensagem, tipo, mbOK);
  Abort();
}

void TF_ApuracaoIcmsIPI::MainTableBeforePost(TDataSet*) {
  TF_ApuracaoIcmsIPIDetalhe* detalhe = F_ApuracaoIcmsIPIDetalhe;
  auto foca = [](TControl* c) {
    if (c && c->CanFocus()) c->SetFocus();
  };

  // 1. Year and month of the start.
  TField* inicio = Campo(MainTable, "DATA_INICIAL");
  if (!inicio->IsNull()) {
    Campo(MainTable, "ANO")->SetAsInteger(inicio->AsDateTime().date().year());
    Campo(MainTable, "MES")->SetAsInteger(inicio->AsDateTime().date().month());
  }

  // 2. Establishment classification.
  TField* classificacao = Campo(MainTable, "EFD_CLAS_ESTAB_IND");
  TField* atividade = Campo(MainTable, "ATIVIDADE_PREPONDERANTE");
  const bool atividadeZero = !atividade->IsNull() && atividade->AsFloat() == 0;
  if (!classificacao->IsNull() && !atividadeZero) {
    classificacao->Clear();
  } else if (atividadeZero && Campo(MainTable, "VERSAO_EFD")->AsString() == u"014" &&
             classificacao->AsString().trimmed().isEmpty()) {
    MessageDlg(QStringLiteral("A Classificação Estabecimento não foi informada. Por favor verifique!"), mtInformation,
               mbOK);
    if (detalhe) foca(detalhe->cmbClassificacaoEstabelecimento);
    Abort();
  }

  // 3. The accounting office must be an active supplier.
  TField* escritorio = Campo(MainTable, "ID_ENTIDADE_ESCRITORIO");
  if (!escritorio->IsNull()) {
    auto q = QueryIcmsIpi(QStringLiteral("Q_Fornecedor"));
    q->ParamByName(QStringLiteral("id_entidade")).SetAsFloat(escritorio->AsFloat());
    q->Open();
    if (q->FieldByName(QStringLiteral("TOTAL"))->AsInteger() == 0) {
      MessageDlg(QStringLiteral("Escritório de Contabilidade não cadastrado como fornecedor. Por favor verifique!"),
                 mtInformation, mbOK);
      if (detalhe) foca(detalhe->edtEscritorioContabilidade);
      Abort();
    }
  }

  // 4. No other period in the month. A changed period is checked too when its start moved, against the
  // other periods only.
  const double empresa = Campo(MainTable, "CODIGO_EMPRESA")->AsFloat();
  if (MainTable->State() == dsInsert) {
    if (!VerificaSeDataDisponivel(empresa, inicio->AsDateTime()))
      Recusa(QStringLiteral("Existem apurações no período informado, Verifique!"), mtInformation);
  } else if (VarToDateTime(inicio->OldValue()).date() != inicio->AsDateTime().date() &&
             ExistePeriodo(empresa, inicio->AsDateTime(), Campo(MainTable, "ID_APURACAO_ICMS")->Value())) {
    Recusa(QStringLiteral("Existem apurações no período informado, Verifique!"), mtInformation);
  }

  // 5. The accountant's CRC.
  if (Campo(MainTable, "CRC_CONTADOR")->IsNull())
    Recusa(QStringLiteral("É obrigatório informar o crc do contador! Verifique!"), mtInformation);

  // 6. Block K from the ledger's check box.
  if (detalhe) Campo(MainTable, "GERA_BLOCO_K")->SetAsInteger(detalhe->chkGeraBlocoK->Checked() ? 1 : 0);

  // 7. The history of the returned sales, when both of their flags are on.
  if (Campo(MainTable, "DEVOLUCAO_SAIDA_DEBITO_E110")->AsFloat() != 1 ||
      Campo(MainTable, "DEVOLUCAO_SAIDA_CREDITO_E110")->AsFloat() != 1)
    return;
  TField* historico = Campo(MainTable, "ID_HISTORICO_ICMS");
  if (historico->AsString().trimmed().isEmpty()) {
    MessageDlg(QStringLiteral("O Histórico da Devoluções de Saída deve ser informado."), mtWarning, mbOK);
    if (detalhe) {
      detalhe->PageControl1->SetActivePage(detalhe->TbsParametros);
      foca(detalhe->DBEdt_HistoricoDevolucaoSaida);
    }
    Abort();
  }
  const THistoricoIcms h = LeHistoricoIcms(historico->Value());
  if (!h.Existe)
    Recusa(QStringLiteral("Código Histórico ") + historico->AsString() + QStringLiteral(" inválido ou não cadastrado."),
           mtWarning);
  if (h.Tipo != u"D") Recusa(MensagemHistoricoNaoDebito(h.Descricao), mtWarning);
  if (h.Estorno > 0) Recusa(MensagemHistoricoEstorno(h.Descricao), mtWarning);
  Campo(MainTable, "DESCRICAO_HISTORICO_ICMS")->SetAsString(h.Descricao);
}

// ---- Delete ----------------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPI::MainTableBeforeDelete(TDataSet*) {
  const double id = Campo(MainTable, "ID_APURACAO_ICMS")->AsFloat();
  PastaSqlIcmsIpi().Executa(QStringLiteral("Q_ExcluiApuracao"),
                            [id](TQuery& q) { q.ParamByName(QStringLiteral("p_id_Apuracao_Icms")).SetAsFloat(id); });
}
