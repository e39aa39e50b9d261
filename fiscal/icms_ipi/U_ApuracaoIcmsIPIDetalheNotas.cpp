// The invoice item pages, the CAT 66 pages, the presumed-credit change and the inconsistent documents.
#include <QThread>

#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumido.h"
#include "fiscal/icms_ipi/U_Documentos_Inconsistentes_Apuracao_ICMS.h"
#include "frame/Biblioteca.h"
#include "frame/Dados.h"
#include "frame/Rotinas.h"
#include "frame/bases/C_PesquisaGlobal5.h"
#include "frame/bases/Recursos.h"
#include "frame/print/ExportaGrid.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/vcl/Services.h"

namespace {

const QString kSaida = QStringLiteral("S");
const QString kBandaCredito = QStringLiteral("Crédito Presumido / Crédito Outorgado");
const QString kBandaDesoneracao = QStringLiteral("Desoneração ICMS");
const QString kFormatoValor = QStringLiteral("#,0.00");

// The columns the user may change while the period is open.
const char* const kColunasCodigo[] = {"COD_AJUSTE_CREDITO_PRESUMIDO", "COD_AJUSTE_PRESUMIDO_APURACAO",
                                      "ID_HISTORICO_CRED_PRESUMIDO", "DESCRICAO_HIST_CRED_PRESUMIDO",
                                      "COD_AJUSTE_ICMS_DESONERADO"};

struct TDefColuna {
  const char* Campo;
  const char* Titulo;
  int Largura;
  bool Valor;  // an amount: "#,0.00"
};

void Colunas(TcxGrid* g, const QString& banda, std::initializer_list<TDefColuna> colunas) {
  for (const TDefColuna& d : colunas) {
    TColumn* c = g->AddColumn(QLatin1String(d.Campo), QString::fromUtf8(d.Titulo), d.Largura);
    c->SetBand(banda);
    c->SetReadOnly(true);
    if (d.Valor) c->SetDisplayFormat(kFormatoValor);
  }
}

// The item grid of either side; `saida` picks the outgoing columns.
void ColunasItens(TcxGrid* g, bool saida) {
  TColumn* marca = g->AddColumn(QStringLiteral("SELECIONADO"), QString(), 28);
  marca->SetCheckBox(true, QStringLiteral("1"), QStringLiteral("0"));
  marca->SetTitleCaption(QString());
  Colunas(g, QString(), {{"MODELO", "Modelo", 50, false}, {"COD_SIT", "Situação", 60, false},
                         {"REGISTRO_EFD", "Bloco SPED", 70, false}});
  if (saida) {
    Colunas(g, QStringLiteral("Nota Fiscal de Saída"),
            {{"ECF", "ECF", 50, false}, {"ESPECIE", "Espécie", 60, false}, {"SERIE", "Série", 45, false},
             {"DOCUMENTO", "Documento", 80, false}, {"DATA_EMISSAO", "Data Emissão", 80, false},
             {"CATEGORIA", "Categoria", 120, false}, {"SITUACAO_NFE", "Situação NFe", 80, false},
             {"FORMA_EMISSAO", "Forma Emissão", 90, false}, {"CODIGO_EMPRESA", "Empresa", 60, false}});
  } else {
    Colunas(g, QStringLiteral("Nota Fiscal de Entrada"),
            {{"ESPECIE", "Espécie", 60, false}, {"SERIE", "Série", 45, false}, {"DOCUMENTO", "Documento", 80, false},
             {"DATA_EMISSAO", "Data Emissão", 80, false}, {"DATA_SAIDA_ENTRADA", "Data Entrada", 80, false},
             {"CATEGORIA", "Categoria", 120, false}, {"SITUACAO_NFE", "Situação NFe", 80, false},
             {"FORMA_EMISSAO", "Forma Emissão", 90, false}, {"CODIGO_EMPRESA", "Empresa", 60, false}});
  }
  Colunas(g, QStringLiteral("Participante"),
          {{"CNPJ_CPF", "CNPJ", 110, false}, {"IE", "IE", 90, false}, {"RAZAO_SOCIAL", "Razão Social", 180, false},
           {"CODIGO_MUNICIPIO", "Código Município", 70, false}, {"UF", "UF", 35, false},
           {"TIPO_PESSOA", "Tipo Pessoa", 50, false}, {"INSCRICAO_SUFRAMA", "Sufarma", 70, false},
           {"VALIDADE_SUFRAMA", "Validade", 80, false}, {"SIMPLES_NACIONAL", "Simples Nac.", 60, false},
           {"CONSUMIDOR_FINAL", "Consumidor Final", 60, false}});
  if (!saida)
    Colunas(g, QStringLiteral("Dados Bem"),
            {{"CODIGO_BEM_INICIAL", "Código Bem", 80, false}, {"ID_CATEGORIA_BEM", "Código Categoria", 70, false},
             {"CATEGORIA_BEM", "Descrição Categoria", 140, false}});
  Colunas(g, QStringLiteral("Item"),
          {{"NCM", "NCM", 70, false}, {"CODIGO_PRODUTO", "Produto", 80, false}, {"DESCRICAO", "Descrição", 180, false},
           {"QUANTIDADE", "Quantidade", 80, false}, {"UNIDADE", "Unidade", 50, false},
           {"VALOR_UNITARIO", "Unitário", 80, false}, {"VALOR_DESCONTO", "Desconto", 80, true},
           {"VALOR_DESPESAS_ACESSORIAS", "Desp. Acessorias", 80, true},
           {"VALOR_TOTAL_PRODUTOS", "Total Produtos", 90, true}, {"VALOR_CONTABIL", "Valor Contábil", 90, true},
           {"CFOP", "CFOP", 50, false}, {"CONTA_CONTABIL", "Conta Contábil", 110, false}});
  Colunas(g, QStringLiteral("ICMS"),
          {{"CST_ICMS", "CST", 40, false}, {"BASE_CALCULO_ICMS", "Base Cálculo", 90, true},
           {"ALIQUOTA_ICMS", "Alíquota", 60, false}, {"ALIQUOTA_REDUCAO_ICMS", "Redução", 60, false},
           {"VALOR_ICMS", "Valor Imposto", 90, true}, {"VALOR_ICMS_OUTRAS", "Outras", 90, true},
           {"VALOR_ICMS_ISENTAS", "Isentas", 90, true}});
  if (!saida) Colunas(g, QStringLiteral("ICMS"), {{"VALOR_DESONERACAO_ICMS", "Valor Desoneração", 90, true}});
  if (saida)
    Colunas(g, kBandaDesoneracao,
            {{"BASE_DESONERACAO_ICMS", "Base Cálculo", 90, true}, {"ALIQUOTA_DESONERACAO_ICMS", "Alíquota", 60, false},
             {"ALIQ_DESONERACAO_REDUCAO_ICMS", "Redução", 60, false},
             {"VALOR_DESONERACAO_ICMS", "Valor Imposto", 90, true}, {"MOTIVO_DESONERACAO_ICMS", "Motivo", 50, false},
             {"COD_AJUSTE_ICMS_DESONERADO", "Código Ajuste Doc. Fiscal", 100, false}});
  else
    Colunas(g, kBandaDesoneracao,
            {{"BASE_DESONERACAO_ICMS", "Base Cálculo", 90, true}, {"ALIQ_DESONERACAO_ICMS", "Alíquota", 60, false},
             {"ALIQ_DESONERACAO_REDUCAO_ICMS", "Redução", 60, false},
             {"DESONERACAO_VALOR_ICMS", "Valor Imposto", 90, true}, {"MOTIVO_DESONERACAO_ICMS", "Motivo", 50, false},
             {"COD_AJUSTE_ICMS_DESONERADO", "Código Ajuste Doc. Fiscal", 100, false}});
  if (!saida)
    Colunas(g, QStringLiteral("Diferencial"),
            {{"DIFERENCIAL_ALIQUOTA_ICMS", "Alíquota", 60, false}, {"VALOR_DIFAL", "Valor", 90, true}});
  Colunas(g, QStringLiteral("IPI"),
          {{"CST_IPI", "CST", 40, false}, {"BASE_CALCULO_IPI", "Base Cálculo", 90, true},
           {"ALIQUOTA_IPI", "Alíquota", 60, false}, {"VLR_IPI_ITEM", "Valor Imposto", 90, true},
           {"VALOR_IPI_ISENTAS", "Isentas", 90, true}, {"VALOR_IPI_OUTRAS", "Outras", 90, true}});
  Colunas(g, QStringLiteral("ST"),
          {{"BASE_CALCULO_ICMS_ST", "Base Cálculo", 90, true}, {"ALIQUOTA_ICMS_ST", "Alíquota", 60, false},
           {"ALIQUOTA_REDUCAO_ST", "Redução", 60, false}, {"VALOR_ICMS_ST", "Valor Imposto", 90, true}});
  if (saida)
    Colunas(g, QStringLiteral("DIFAL"),
            {{"BASE_CALCULO_ICMS_UF_DESTINO", "Base Cálculo", 90, true},
             {"ALIQ_INT_REDUCAO_DEST_DIFAL", "Redução", 60, false},
             {"ALIQ_ICMS_INTERNA_UF_DESTINO", "Alíquota Interna", 70, false},
             {"ALIQUOTA_ICMS_INTER", "Alíquota ICMS", 70, false},
             {"VR_ICMS_INTER_UF_REM_TOT", "Valor Remetente", 90, true},
             {"VLR_ICMS_INTER_UF_DESTINO_TOT", "Valor Destinatário", 90, true},
             {"VLR_COMBATE_POBREZA_TOT", "Fundo Combate Pobreza", 90, true}});
  Colunas(g, kBandaCredito,
          {{"BASE_CREDITO_PRESUMIDO", "Base Cálculo", 90, true}, {"ALIQUOTA_CREDITO_PRESUMIDO", "Alíquota", 60, false},
           {"VALOR_CREDITO_PRESUMIDO", "Valor", 90, true},
           {"COD_AJUSTE_CREDITO_PRESUMIDO", "Código Ajuste Doc. Fiscal", 100, false},
           {"COD_AJUSTE_PRESUMIDO_APURACAO", "Código Ajuste Apuração ICMS", 110, false},
           {"ID_HISTORICO_CRED_PRESUMIDO", "Histórico", 70, false},
           {"DESCRICAO_HIST_CRED_PRESUMIDO", "Descrição", 200, false}});
  if (saida) Colunas(g, kBandaCredito, {{"VALOR_ESTORNO_DEBITO_INDEVIDO", "Estorno Débito Indevido", 90, true}});
  g->ColumnByField(QStringLiteral("ID_HISTORICO_CRED_PRESUMIDO"))->SetButtonStyle(cbsEllipsis);
  g->AllowInsert = false;
  g->AllowDelete = false;
  for (const char* campo : {"VALOR_CONTABIL", "BASE_CALCULO_ICMS", "VALOR_ICMS", "VLR_IPI_ITEM", "VALOR_ICMS_ST",
                            "VALOR_CREDITO_PRESUMIDO"})
    g->ColumnByField(QLatin1String(campo))->SetFooter(skSum, kFormatoValor);
}

// The CAT 66 comparison grid; `saida` picks the column of the untaxed amount.
void ColunasComparacao(TcxGrid* g, bool saida, TcxStyle* gia, TcxStyle* c190) {
  Colunas(g, QString(),
          {{"DIVERGENCIA_PORTARIA_CAT", "Divergência", 70, false}, {"DOCUMENTO", "Documento", 80, false},
           {"SERIE", "Série", 45, false}, {"CST_ICMS", "CST/ICMS", 60, false}, {"CFOP", "CFOP", 50, false},
           {"ALIQUOTA_ICMS", "Alíquota do ICMS (%)", 80, false}, {"VALOR_CONTABIL", "Valor Contábil", 100, true}});
  Colunas(g, QStringLiteral("GIA"),
          {{"BASE_CALCULO_GIA", "Base Cálculo ICMS", 100, true}, {"VALOR_ICMS_GIA", "Valor ICMS", 90, true},
           {"VALOR_ICMS_ISENTAS_GIA", "Isentas e Não Tributadas", 100, true}, {"OUTRAS_GIA", "Outras", 90, true},
           {"IMP_RET_SUBSTITUTO_ST_GIA", "ICMS ST Substituto", 90, true},
           {"VALOR_ICMS_ST_SUBSTITUIDO_GIA", "ICMS ST Substituído", 90, true}});
  Colunas(g, QStringLiteral("GIA"),
          {{saida ? "VALOR_IPI_OUTROS_GIA" : "VALOR_IPI_OUTRAS_GIA", "Outros Impostos", 90, true}});
  Colunas(g, QStringLiteral("C190/D190"),
          {{"VLR_IPI_ITEM", "Valor IPI", 90, true}, {"BASE_CALCULO_ICMS", "Base Cálculo ICMS", 100, true},
           {"VALOR_ICMS", "Valor ICMS", 90, true}, {"BASE_CALCULO_ICMS_ST", "Base Cálculo ICMS ST", 100, true},
           {"VALOR_ICMS_ST", "Valor ICMS ST", 90, true}});
  Colunas(g, QStringLiteral("C190/D190"),
          {{saida ? "VALOR_REDUCAO" : "VALOR_DESONERACAO", "Valor não tributado na base do ICMS", 120, true}});
  g->SetBandStyle(QStringLiteral("GIA"), gia);
  g->SetBandStyle(QStringLiteral("C190/D190"), c190);
  g->SetReadOnly(true);
}

void ColunasAjustes(TcxGrid* g) {
  Colunas(g, QString(),
          {{"COD_AJUSTE", "Código Ajuste", 90, false}, {"DECRICAO", "Descrição", 240, false},
           {"ALIQUOTA_ICMS", "Alíquota ICMS", 70, false}, {"BASE_CALCULO_ICMS", "Base Cálculo ICMS", 100, true},
           {"VALOR_ICMS", "Valor ICMS", 90, true}, {"OUTROS_VALORES", "Outros", 90, true},
           {"DOCUMENTO", "Documento", 80, false}, {"SERIE", "Série", 45, false}});
  g->SetReadOnly(true);
}

// An export button: the grid to a spreadsheet when its list is open with rows (or always).
void LigaExportacao(TSpeedButton* b, TcxGrid* g, bool sempre = false) {
  b->OnClick = [g, sempre](TObject*) {
    TDataSet* d = g->DataSet();
    if (sempre || (d && d->Active() && !d->IsEmpty())) ExportaGridExcel(g);
  };
}

QString Texto(TDataSet* d, const char* campo) { return d->FieldByName(QLatin1String(campo))->AsString(); }

bool Mudou(TDataSet* d, const char* campo) {
  TField* f = d->FieldByName(QLatin1String(campo));
  return VarToStr(f->OldValue()) != VarToStr(f->Value());
}

// One statement on "Data_Base" whose values are all bound; committed with what the connection holds.
void ExecutaAtualizacao(const QString& sql, const std::function<void(TQuery&)>& parametros) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(sql);
  parametros(q);
  q.ExecSQL();
  TDatabase* db = BancoDados();
  if (db->InTransaction()) db->Commit();
}

void LigaTexto(TQuery& q, const char* nome, const QString& valor) {
  if (valor.isEmpty())
    q.ParamByName(QLatin1String(nome)).Clear();
  else
    q.ParamByName(QLatin1String(nome)).SetAsString(valor);
}

// The posted row's cached change: written through the update object only when a code changed (the
// update keeps the item's conference), else dropped, so that a row posted without edits writes nothing.
void AplicaLinha(TQuery* q, bool alterou) {
  if (alterou) {
    q->ApplyUpdates();
    TDatabase* db = BancoDados();
    if (db->InTransaction()) db->Commit();
  }
  q->CommitUpdates();
}

QString DescricaoHistorico(double historico) {
  if (historico <= 0) return QString();
  return VarToStr(BuscaValor(QStringLiteral("KORVA_FIS.HISTORICO_ICMS"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("ID_HISTORICO_ICMS"), QString(), Variant(qlonglong(historico))));
}

}  // namespace

void TF_ApuracaoIcmsIPIDetalhe::LigaNotas() {
  cxStylePermiteAlteracao = new TcxStyle(this, QStringLiteral("cxStylePermiteAlteracao"));
  // 13303807 as the system writes colours (blue, green, red from the high byte down).
  cxStylePermiteAlteracao->Color = QColor(13303807 & 0xFF, (13303807 >> 8) & 0xFF, (13303807 >> 16) & 0xFF);
  cxStylePortariaCATGia = new TcxStyle(this, QStringLiteral("cxStylePortariaCATGia"));
  cxStylePortariaCATGia->Color = QColor(0xD6, 0xE8, 0xFA);
  cxStylePortariaCATGia->Bold = true;
  cxStylePortariaCATC190D190 = new TcxStyle(this, QStringLiteral("cxStylePortariaCATC190D190"));
  cxStylePortariaCATC190D190->Color = QColor(0xDD, 0xF2, 0xD6);
  cxStylePortariaCATC190D190->Bold = true;

  ColunasItens(cxGrid1, true);
  ColunasItens(cxGrid4, false);
  ColunasComparacao(cxGridDebitoPortariaCAT, true, cxStylePortariaCATGia, cxStylePortariaCATC190D190);
  ColunasComparacao(cxGridCreditoPortariaCAT, false, cxStylePortariaCATGia, cxStylePortariaCATC190D190);
  ColunasAjustes(cxGridDebitoC197D197);
  ColunasAjustes(cxGridCreditoC197D197);

  // The cached change of a posted row reaches the item only as an update that keeps its conference.
  for (TUpdateSQL* u : {Upd_NotasSaida, Upd_NotasEntrada})
    u->ModifySQL.SetText(QStringLiteral(
        "UPDATE korva_nfe.item_nota SET conferido = conferido, usuario_conferido = usuario_conferido, "
        "data_conferido = data_conferido WHERE id_item_nota = :OLD_ID_ITEM_NOTA"));
  Q_NotaSaidaICMS->AfterPost = [this](TDataSet* d) { Q_NotaSaidaICMSAfterPost(d); };
  Q_NotaEntradaICMS->AfterPost = [this](TDataSet* d) { Q_NotaEntradaICMSAfterPost(d); };

  for (TcxGrid* g : {cxGrid1, cxGrid4}) {
    for (const char* campo : kColunasCodigo) {
      TColumn* c = g->ColumnByField(QLatin1String(campo));
      if (QLatin1String(campo) == QLatin1String("ID_HISTORICO_CRED_PRESUMIDO"))
        c->OnValidate = [this, g](TColumn*, Variant& v) { HistoricoValidate(g, v); };
      else
        c->OnValidate = [this](TColumn*, Variant&) { vAtualizaCreditoPresumidoManual = true; };
    }
    g->ColumnByField(QStringLiteral("ID_HISTORICO_CRED_PRESUMIDO"))->OnEditButtonClick = [this, g](TObject*) {
      HistoricoButtonClick(g);
    };
  }

  b_SelecionarTodosEtqOV->OnClick = [this](TObject*) { SelecionaNotas(0, kSaida); };
  b_DesmarcarTodosEtqOv->OnClick = [this](TObject*) { SelecionaNotas(1, kSaida); };
  b_InverterSelecaoEtqOV->OnClick = [this](TObject*) { SelecionaNotas(2, kSaida); };
  SpeedButton3->OnClick = [this](TObject*) { SelecionaNotas(0, QStringLiteral("E")); };
  SpeedButton4->OnClick = [this](TObject*) { SelecionaNotas(1, QStringLiteral("E")); };
  SpeedButton5->OnClick = [this](TObject*) { SelecionaNotas(2, QStringLiteral("E")); };
  SpdB_CreditoPresumido_Debito->OnClick = [this](TObject* s) { SpdB_CreditoPresumido_DebitoClick(s); };
  SpdB_CreditoPresumido_Credito->OnClick = [this](TObject* s) { SpdB_CreditoPresumido_CreditoClick(s); };
  btnVisualizarDocInconsistencias->SetHint(QStringLiteral("Clique para Visualizar os Documentos Inconsistentes"));
  btnVisualizarDocInconsistencias->OnClick = [this](TObject* s) { btnVisualizarDocInconsistenciasClick(s); };

  LigaExportacao(btnExportaExcel, cxGrid1);
  LigaExportacao(SpeedButton2, cxGrid2);
  LigaExportacao(SpeedButton1, cxGrid3);
  LigaExportacao(SpeedButton6, cxGrid4);
  LigaExportacao(SpeedButton7, cxGrid5);
  LigaExportacao(SpeedButton8, cxGrid6);
  LigaExportacao(SpeedButton15, cxGridDebitoPortariaCAT, true);
  LigaExportacao(SpeedButton9, cxGridDebitoC197D197);
  LigaExportacao(SpeedButton11, cxGridCreditoPortariaCAT);
  LigaExportacao(SpeedButton13, cxGridCreditoC197D197);

  // The CAT 66 lists: the comparison from the period row, its adjustments following its cursor.
  const TPastaSql& pasta = PastaSqlIcmsIpi();
  const struct {
    TQuery* Lista;
    TQuery* Ajustes;
    const char* SqlLista;
    int Saidas;
  } cat[] = {{Qr_DebitoPortariaCAT, Qr_DebitoPortariaC197D197, "Qr_DebitoPortariaCAT", 1},
             {Qr_CreditoPortariaCAT, Qr_CreditoPortariaC197D197, "Qr_CreditoPortariaCAT", 0}};
  for (const auto& c : cat) {
    TQuery* lista = c.Lista;
    TQuery* ajustes = c.Ajustes;
    const int saidas = c.Saidas;
    lista->SQL.SetText(pasta.Texto(QLatin1String(c.SqlLista)));
    ajustes->SQL.SetText(pasta.Texto(QStringLiteral("Qr_PortariaC197D197")));
    lista->BeforeOpen = [this, lista](TDataSet*) {
      TQuery* periodo = Lista()->MainTable;
      lista->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(CodigoEmpresa());
      lista->ParamByName(QStringLiteral("DATA_INICIAL"))
          .SetAsDate(periodo->FieldByName(QStringLiteral("DATA_INICIAL"))->AsDateTime().date());
      lista->ParamByName(QStringLiteral("DATA_FINAL"))
          .SetAsDate(periodo->FieldByName(QStringLiteral("DATA_FINAL"))->AsDateTime().date());
    };
    lista->AfterOpen = [lista](TDataSet*) {
      for (int i = 0; i < lista->FieldCount(); ++i)
        if (TField* f = lista->Fields(i); f->IsNumeric() && f->FieldName().compare(QStringLiteral("ID_NOTA_FISCAL"), Qt::CaseInsensitive) != 0)
          f->DisplayFormat = kFormatoValor;
    };
    lista->AfterScroll = [lista, ajustes](TDataSet*) {
      if (lista->ControlsDisabled()) return;
      ajustes->Close();
      ajustes->Open();
    };
    lista->AfterClose = [ajustes](TDataSet*) { ajustes->Close(); };
    ajustes->BeforeOpen = [this, lista, ajustes, saidas](TDataSet*) {
      ajustes->ParamByName(QStringLiteral("id_apuracao_icms")).SetAsInteger(IdApuracao());
      ajustes->ParamByName(QStringLiteral("SAIDAS")).SetAsInteger(saidas);
      const bool linha = lista->Active() && !lista->IsEmpty();
      if (linha) {
        ajustes->ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(Numero(lista, "ID_NOTA_FISCAL"));
        ajustes->ParamByName(QStringLiteral("cst")).SetAsString(Texto(lista, "CST_ICMS"));
        ajustes->ParamByName(QStringLiteral("cfop")).SetAsString(Texto(lista, "CFOP"));
      } else {
        for (const char* p : {"id_nota_fiscal", "cst", "cfop"}) ajustes->ParamByName(QLatin1String(p)).Clear();
      }
    };
  }
  pgDebitos->OnChange = [this](TObject* s) { pgDebitosChange(s); };
  PageControlEntradas->OnChange = [this](TObject* s) { PageControlEntradasChange(s); };

  // The code columns follow the period's closing whenever an item page is shown.
  const TNotifyEvent antes = PageControl1->OnChange;
  PageControl1->OnChange = [this, antes](TObject* s) {
    if (antes) antes(s);
    TTabSheet* pagina = PageControl1->ActivePage();
    if (pagina != TabSheet2 && pagina != TabSheet3) return;
    const bool altera = Nulo(Lista()->MainTable, "USUARIO_FECHAMENTO") && !SomenteLeitura();
    TcxGrid* g = pagina == TabSheet2 ? cxGrid1 : cxGrid4;
    // The selection mark and the open codes are edited in the grid, except in the read-only mode.
    g->SetReadOnly(SomenteLeitura());
    TColumn* valor = g->ColumnByField(QStringLiteral("VALOR_CREDITO_PRESUMIDO"));
    for (const char* campo : kColunasCodigo) {
      TColumn* c = g->ColumnByField(QLatin1String(campo));
      c->SetReadOnly(!altera);
      c->SetContentStyle(altera ? cxStylePermiteAlteracao : valor->ContentStyle());
    }
    (pagina == TabSheet2 ? SpdB_CreditoPresumido_Debito : SpdB_CreditoPresumido_Credito)->SetEnabled(altera);
  };
}

TcxGrid* TF_ApuracaoIcmsIPIDetalhe::GradeNotas(const QString& grade) const { return grade == kSaida ? cxGrid1 : cxGrid4; }

TQuery* TF_ApuracaoIcmsIPIDetalhe::ListaNotas(const QString& grade) const {
  return grade == kSaida ? Q_NotaSaidaICMS : Q_NotaEntradaICMS;
}

// ---- After a list opens --------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::Q_NotaSaidaICMSAfterOpen(TDataSet* DataSet) {
  const bool estorno = Numero(DataSet, "QTDE_ESTORNO_DEBITO_INDEVIDO") > 0;
  if (TColumn* c = cxGrid1->ColumnByField(QStringLiteral("VALOR_ESTORNO_DEBITO_INDEVIDO"))) c->SetVisible(estorno);
}

void TF_ApuracaoIcmsIPIDetalhe::Q_NotaEntradaICMSAfterOpen(TDataSet* DataSet) {
  const bool desoneracao = Numero(DataSet, "QTDE_VALOR_DESONERACAO_ICMS") > 0;
  if (TColumn* c = cxGrid4->ColumnByField(QStringLiteral("VALOR_DESONERACAO_ICMS"))) c->SetVisible(desoneracao);
}

// ---- History column -----------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::HistoricoButtonClick(TcxGrid* grade) {
  TDataSet* d = grade->DataSet();
  if (!d || !d->Active() || d->IsEmpty() || grade->ColumnByField(QStringLiteral("ID_HISTORICO_CRED_PRESUMIDO"))->ReadOnly())
    return;
  if (!F_PesquisaGlobal5) throw Exception(QStringLiteral("Janela de pesquisa não disponível."));
  const Variant v =
      F_PesquisaGlobal5->Open(SqlIcmsIpi(QStringLiteral("Q_PesquisaHistorico")), 1, 2, 1, pgWordSearch, QString());
  if (VarIsNull(v)) return;
  if (d->State() != dsEdit && d->State() != dsInsert) d->Edit();
  vAtualizaCreditoPresumidoManual = true;
  d->FieldByName(QStringLiteral("ID_HISTORICO_CRED_PRESUMIDO"))->SetValue(v);
  d->FieldByName(QStringLiteral("DESCRICAO_HIST_CRED_PRESUMIDO"))->SetAsString(DescricaoHistorico(VarToFloat(v)));
}

void TF_ApuracaoIcmsIPIDetalhe::HistoricoValidate(TcxGrid* grade, Variant& valor) {
  TDataSet* d = grade->DataSet();
  vAtualizaCreditoPresumidoManual = true;
  TField* id = d->FieldByName(QStringLiteral("ID_HISTORICO_CRED_PRESUMIDO"));
  TField* descricao = d->FieldByName(QStringLiteral("DESCRICAO_HIST_CRED_PRESUMIDO"));
  const QString texto = VarToStr(valor).trimmed();
  if (texto.isEmpty()) {
    id->Clear();
    descricao->Clear();
    return;
  }
  // A value equal to the row's code never reaches here: the grid writes nothing for it.
  if (d->State() != dsEdit && d->State() != dsInsert) return;
  bool numero = false;
  const double codigo = texto.toDouble(&numero);
  const THistoricoIcms h = numero ? LeHistoricoIcms(Variant(codigo)) : THistoricoIcms{};
  if (!h.Existe) {
    MessageDlg(QStringLiteral("Código Histórico ") + texto + QStringLiteral(" inválido ou não cadastrado."), mtWarning,
               mbOK);
    descricao->Clear();
    if (grade->CanFocus()) grade->SetFocus();
    grade->SetSelectedIndex(grade->ColumnByField(QStringLiteral("ID_HISTORICO_CRED_PRESUMIDO"))->Index());
    Abort();
  }
  id->SetValue(codigo);
  descricao->SetAsString(h.Descricao);
}

// ---- After a row is posted ----------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::Q_NotaSaidaICMSAfterPost(TDataSet* DataSet) {
  const bool credito = Mudou(DataSet, "COD_AJUSTE_CREDITO_PRESUMIDO") || Mudou(DataSet, "ID_HISTORICO_CRED_PRESUMIDO") ||
                       Mudou(DataSet, "COD_AJUSTE_PRESUMIDO_APURACAO");
  const bool desonerado = Mudou(DataSet, "COD_AJUSTE_ICMS_DESONERADO");
  AplicaLinha(Q_NotaSaidaICMS, credito || desonerado);
  // Cleared before the stores: the refreshed rows are posted again and must not store anew.
  const bool manual = vAtualizaCreditoPresumidoManual;
  vAtualizaCreditoPresumidoManual = false;
  if (!manual) return;
  const double id = Numero(DataSet, "ID_ITEM_NOTA");
  if (credito)
    AtualizaCreditoPresumidoSaida(Texto(DataSet, "COD_AJUSTE_CREDITO_PRESUMIDO"),
                                  Texto(DataSet, "COD_AJUSTE_PRESUMIDO_APURACAO"),
                                  Numero(DataSet, "ID_HISTORICO_CRED_PRESUMIDO"), id);
  if (desonerado) AtualizaAjusteDesoneradoSaida(Texto(DataSet, "COD_AJUSTE_ICMS_DESONERADO"), id);
}

void TF_ApuracaoIcmsIPIDetalhe::Q_NotaEntradaICMSAfterPost(TDataSet* DataSet) {
  const bool credito = Mudou(DataSet, "COD_AJUSTE_CREDITO_PRESUMIDO") || Mudou(DataSet, "ID_HISTORICO_CRED_PRESUMIDO") ||
                       Mudou(DataSet, "COD_AJUSTE_PRESUMIDO_APURACAO");
  const bool desonerado = Mudou(DataSet, "COD_AJUSTE_ICMS_DESONERADO");
  AplicaLinha(Q_NotaEntradaICMS, credito || desonerado);
  // Cleared before the stores: the refreshed rows are posted again and must not store anew.
  const bool manual = vAtualizaCreditoPresumidoManual;
  vAtualizaCreditoPresumidoManual = false;
  if (!manual) return;
  const double id = Numero(DataSet, "ID_ITEM_NOTA");
  if (credito)
    AtualizaCreditoPresumidoEntrada(Texto(DataSet, "COD_AJUSTE_CREDITO_PRESUMIDO"),
                                    Texto(DataSet, "COD_AJUSTE_PRESUMIDO_APURACAO"),
                                    Numero(DataSet, "ID_HISTORICO_CRED_PRESUMIDO"), id);
  if (desonerado) AtualizaAjusteDesoneradoEntrada(Texto(DataSet, "COD_AJUSTE_ICMS_DESONERADO"), id);
}

// ---- Stores and refreshes -----------------------------------------------------------------------------

namespace {

// Rights are checked where the items are written.
void VerificaDireitoAlterar() {
  if (!LePermissoes().NO_Update) return;
  MessageDlg(QStringLiteral("Usuário sem permissão para alterar registros!"), mtWarning, mbOK);
  Abort();
}

void GravaCreditoPresumido(const QStringList& tabelas, const QString& codAjusteDoc, const QString& codAjusteApuracao,
                           double historico, double idItemNota) {
  VerificaDireitoAlterar();
  for (const QString& tabela : tabelas)
    ExecutaAtualizacao(QStringLiteral("UPDATE %1 SET cod_ajuste_credito_presumido = :cod_ajuste_doc, "
                                      "id_historico_cred_presumido = :id_historico, "
                                      "cod_ajuste_presumido_apuracao = :cod_ajuste_apuracao "
                                      "WHERE id_item_nota = :id_item_nota")
                           .arg(tabela),
                       [&](TQuery& q) {
                         LigaTexto(q, "cod_ajuste_doc", codAjusteDoc);
                         LigaTexto(q, "cod_ajuste_apuracao", codAjusteApuracao);
                         if (FloatToStr(historico) == u"0")
                           q.ParamByName(QStringLiteral("id_historico")).Clear();
                         else
                           q.ParamByName(QStringLiteral("id_historico")).SetAsFloat(historico);
                         q.ParamByName(QStringLiteral("id_item_nota")).SetAsFloat(idItemNota);
                       });
}

void GravaAjusteDesonerado(const QStringList& tabelas, const QString& codAjuste, double idItemNota) {
  VerificaDireitoAlterar();
  for (const QString& tabela : tabelas)
    ExecutaAtualizacao(
        QStringLiteral("UPDATE %1 SET cod_ajuste_icms_desonerado = :cod_ajuste WHERE id_item_nota = :id_item_nota")
            .arg(tabela),
        [&](TQuery& q) {
          LigaTexto(q, "cod_ajuste", codAjuste);
          q.ParamByName(QStringLiteral("id_item_nota")).SetAsFloat(idItemNota);
        });
}

const QStringList kTabelasSaida{QStringLiteral("korva_ven.item_saida_produto"),
                                QStringLiteral("korva_mat.item_nota_servico")};
const QStringList kTabelasEntrada{QStringLiteral("korva_mat.item_entrada")};

}  // namespace

void TF_ApuracaoIcmsIPIDetalhe::AtualizaCreditoPresumidoSaida(const QString& codAjusteDoc,
                                                              const QString& codAjusteApuracao, double historico,
                                                              double idItemNota) {
  GravaCreditoPresumido(kTabelasSaida, codAjusteDoc, codAjusteApuracao, historico, idItemNota);
  AtualizaSelecionadas(kSaida, false);
}

void TF_ApuracaoIcmsIPIDetalhe::AtualizaCreditoPresumidoEntrada(const QString& codAjusteDoc,
                                                                const QString& codAjusteApuracao, double historico,
                                                                double idItemNota) {
  GravaCreditoPresumido(kTabelasEntrada, codAjusteDoc, codAjusteApuracao, historico, idItemNota);
  AtualizaSelecionadas(QStringLiteral("E"), false);
}

void TF_ApuracaoIcmsIPIDetalhe::AtualizaAjusteDesoneradoSaida(const QString& codAjuste, double idItemNota) {
  GravaAjusteDesonerado(kTabelasSaida, codAjuste, idItemNota);
  AtualizaSelecionadas(kSaida, true);
}

void TF_ApuracaoIcmsIPIDetalhe::AtualizaAjusteDesoneradoEntrada(const QString& codAjuste, double idItemNota) {
  GravaAjusteDesonerado(kTabelasEntrada, codAjuste, idItemNota);
  AtualizaSelecionadas(QStringLiteral("E"), true);
}

void TF_ApuracaoIcmsIPIDetalhe::BuscaDadosAlterados(double p_idnota, QString& vCodAjusteDoc,
                                                    QString& vCodAjusteApuracao, QString& vCodAjusteDesoneracao,
                                                    double& vHistorico, double& vAliquota, double& vValor,
                                                    double& vBase) {
  if (p_idnota <= 0) return;
  auto q = QueryIcmsIpi(QStringLiteral("Q_BuscaDadosAlterados"));
  q->ParamByName(QStringLiteral("p_idnota")).SetAsFloat(p_idnota);
  q->Open();
  if (q->IsEmpty()) return;
  vCodAjusteDoc = Texto(q.get(), "COD_AJUSTE_CREDITO_PRESUMIDO");
  vCodAjusteApuracao = Texto(q.get(), "COD_AJUSTE_PRESUMIDO_APURACAO");
  vCodAjusteDesoneracao = Texto(q.get(), "COD_AJUSTE_ICMS_DESONERADO");
  vHistorico = Numero(q.get(), "ID_HISTORICO_CRED_PRESUMIDO");
  vAliquota = Numero(q.get(), "ALIQUOTA_CREDITO_PRESUMIDO");
  vValor = Numero(q.get(), "VALOR_CREDITO_PRESUMIDO");
  vBase = Numero(q.get(), "BASE_CREDITO_PRESUMIDO");
}

void TF_ApuracaoIcmsIPIDetalhe::AtualizaSelecionadas(const QString& grade, bool soDesonerado) {
  TQuery* q = ListaNotas(grade);
  if (!q->Active()) return;
  const int marca = q->FieldByName(QStringLiteral("SELECIONADO"))->Index();
  const int chave = q->FieldByName(QStringLiteral("ID_ITEM_NOTA"))->Index();
  TBookmark marcador = q->GetBookmark();
  q->DisableControls();
  try {
    // The grid's rows in order, each read where it is (nothing of the list is held beside its records): a
    // change goes to the first row of its key, never to a row still to be read.
    for (int r = 1; r <= q->RecordCount(); ++r) {
      if (VarToFloat(q->RecordValue(r, marca)) != 1) continue;
      const double id = VarToFloat(q->RecordValue(r, chave));
      QString doc, apuracao, desonerado;
      double historico = 0, aliquota = 0, valor = 0, base = 0;
      BuscaDadosAlterados(id, doc, apuracao, desonerado, historico, aliquota, valor, base);
      if (!q->Locate(QStringLiteral("ID_ITEM_NOTA"), Variant(id))) continue;
      q->Edit();
      q->FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(0);
      if (soDesonerado) {
        q->FieldByName(QStringLiteral("COD_AJUSTE_ICMS_DESONERADO"))->SetAsString(desonerado);
      } else {
        q->FieldByName(QStringLiteral("COD_AJUSTE_CREDITO_PRESUMIDO"))->SetAsString(doc);
        q->FieldByName(QStringLiteral("COD_AJUSTE_PRESUMIDO_APURACAO"))->SetAsString(apuracao);
        TField* h = q->FieldByName(QStringLiteral("ID_HISTORICO_CRED_PRESUMIDO"));
        if (historico > 0)
          h->SetAsFloat(historico);
        else
          h->Clear();
        q->FieldByName(QStringLiteral("ALIQUOTA_CREDITO_PRESUMIDO"))->SetAsFloat(aliquota);
        q->FieldByName(QStringLiteral("VALOR_CREDITO_PRESUMIDO"))->SetAsFloat(valor);
        q->FieldByName(QStringLiteral("BASE_CREDITO_PRESUMIDO"))->SetAsFloat(base);
        q->FieldByName(QStringLiteral("DESCRICAO_HIST_CRED_PRESUMIDO"))->SetAsString(DescricaoHistorico(historico));
      }
      q->Post();
    }
  } catch (...) {
    q->EnableControls();
    throw;
  }
  q->EnableControls();
  if (q->RecordCount() > 1 && q->BookmarkValid(marcador)) q->GotoBookmark(marcador);
  q->FreeBookmark(marcador);
}

// ---- Selection ----------------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::SelecionaNotas(int modo, const QString& grade) {
  TQuery* q = ListaNotas(grade);
  if (!q->Active()) return;
  const int marca = q->FieldByName(QStringLiteral("SELECIONADO"))->Index();
  const int chave = q->FieldByName(QStringLiteral("ID_ITEM_NOTA"))->Index();
  q->DisableControls();
  try {
    // Each row read where it is, as AtualizaSelecionadas reads them.
    for (int r = 1; r <= q->RecordCount(); ++r) {
      const bool marcado = VarToFloat(q->RecordValue(r, marca)) == 1;
      if (modo == 0 && marcado) continue;
      if (modo == 1 && !marcado) continue;
      if (!q->Locate(QStringLiteral("ID_ITEM_NOTA"), Variant(VarToFloat(q->RecordValue(r, chave))))) continue;
      q->Edit();
      q->FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(marcado ? 0 : 1);
      q->Post();
    }
  } catch (...) {
    q->EnableControls();
    throw;
  }
  q->EnableControls();
}

int TF_ApuracaoIcmsIPIDetalhe::CarregaNotasSelecionadas(const QString& grade) {
  TQuery* q = ListaNotas(grade);
  ApagaClausulaIn(99);
  if (!q->Active()) return 0;
  const int marca = q->FieldByName(QStringLiteral("SELECIONADO"))->Index();
  const int chave = q->FieldByName(QStringLiteral("ID_ITEM_NOTA"))->Index();
  int n = 0;
  for (int r = 1; r <= q->RecordCount(); ++r) {
    if (VarToFloat(q->RecordValue(r, marca)) != 1) continue;
    InsereValorClausulaIn(99, Variant(VarToFloat(q->RecordValue(r, chave))));
    ++n;
  }
  return n;
}

// ---- Bulk change --------------------------------------------------------------------------------------

namespace {

void AlteraEmLote(TF_ApuracaoIcmsIPIDetalhe* f, const QString& tipo) {
  TQuery* q = f->ListaNotas(tipo);
  if (q->State() == dsEdit) q->Post();
  if (f->CarregaNotasSelecionadas(tipo) == 0) {
    MessageDlg(tipo == kSaida ? QStringLiteral("Não foi selecionado Notas Saídas.")
                              : QStringLiteral("Não foi selecionado Notas Entradas."),
               mtWarning, mbOK);
    Abort();
  }
  TBookmark marcador = q->GetBookmark();
  auto volta = [&] {
    if (F_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito) {
      delete F_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito.data();
      F_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito = nullptr;
    }
    if (q->Active() && q->RecordCount() > 1 && q->BookmarkValid(marcador)) q->GotoBookmark(marcador);
    q->FreeBookmark(marcador);
  };
  try {
    F_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito = new TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito(f);
    F_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito->V_TipoNota = tipo;
    F_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito->ShowModal();
  } catch (...) {
    volta();
    throw;
  }
  volta();
}

}  // namespace

void TF_ApuracaoIcmsIPIDetalhe::SpdB_CreditoPresumido_DebitoClick(TObject*) {
  vAtualizaCreditoPresumidoManual = false;
  AlteraEmLote(this, kSaida);
}

void TF_ApuracaoIcmsIPIDetalhe::SpdB_CreditoPresumido_CreditoClick(TObject*) {
  vAtualizaCreditoPresumidoManual = false;
  AlteraEmLote(this, QStringLiteral("E"));
}

// ---- Inconsistent documents ---------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::btnVisualizarDocInconsistenciasClick(TObject*) {
  F_Documentos_Inconsistentes = new TF_Documentos_Inconsistentes(this);
  try {
    F_Documentos_Inconsistentes->ShowModal();
  } catch (...) {
    delete F_Documentos_Inconsistentes.data();
    throw;
  }
  delete F_Documentos_Inconsistentes.data();
}

// ---- CAT 66 -------------------------------------------------------------------------------------------

namespace {

void AbreCAT66(TF_ApuracaoIcmsIPIDetalhe* f, TQuery* lista, TQuery* ajustes, TLabel* rotulo, const QString& tipo) {
  rotulo->SetVisible(false);
  if (lista->Active()) return;
  rotulo->SetVisible(true);
  rotulo->Repaint();
  ProcessMessages();
  QThread::msleep(300);
  try {
    lista->Open();
    if (!lista->IsEmpty() && Numero(lista, "EXITE_C197_D197") == 0 && !f->ReadOnlyMode()) {
      rotulo->Repaint();
      lista->Close();
      TQuery* periodo = f->Lista()->MainTable;
      f->AtualizarPortariaCAT66(int(Numero(periodo, "CODIGO_EMPRESA")), int(Numero(periodo, "ID_APURACAO_ICMS")),
                                periodo->FieldByName(QStringLiteral("DATA_INICIAL"))->AsDateTime().date(),
                                periodo->FieldByName(QStringLiteral("DATA_FINAL"))->AsDateTime().date(), tipo);
      lista->Open();
      ajustes->Close();
      if (!lista->IsEmpty()) ajustes->Open();
    }
  } catch (...) {
    rotulo->SetVisible(false);
    throw;
  }
  rotulo->SetVisible(false);
}

}  // namespace

void TF_ApuracaoIcmsIPIDetalhe::pgDebitosChange(TObject*) {
  if (pgDebitos->ActivePage() != TabS_DebitoPortariaCAT) return;
  AbreCAT66(this, Qr_DebitoPortariaCAT, Qr_DebitoPortariaC197D197, Lbl_DebitoProcessamentoCAT, kSaida);
}

void TF_ApuracaoIcmsIPIDetalhe::PageControlEntradasChange(TObject*) {
  if (PageControlEntradas->ActivePage() != TabS_CreditoPortariaCAT) return;
  AbreCAT66(this, Qr_CreditoPortariaCAT, Qr_CreditoPortariaC197D197, Lbl_CreditoProcessamentoCAT, QStringLiteral("E"));
}

void TF_ApuracaoIcmsIPIDetalhe::AtualizarPortariaCAT66(int P_CodigoEmpresa, int P_IdCodigoApuracaoICMS,
                                                       const QDate& P_DataInicial, const QDate& P_DataFinal,
                                                       const QString& P_TipoNota) {
  TQuery* periodo = Lista()->MainTable;
  if (periodo->State() == dsEdit || periodo->State() == dsInsert) Grava();
  auto q = QueryIcmsIpi(QStringLiteral("Q_AtualizaPortariaCAT66"));
  auto volta = [&] {
    if (periodo->Active() && periodo->State() == dsBrowse && !periodo->IsEmpty()) periodo->Edit();
  };
  try {
    q->ParamByName(QStringLiteral("P_CODIGO_EMPRESA")).SetAsFloat(P_CodigoEmpresa);
    q->ParamByName(QStringLiteral("P_ID_APURACAO_ICMS")).SetAsFloat(P_IdCodigoApuracaoICMS);
    q->ParamByName(QStringLiteral("P_DATA_INICIAL")).SetAsDate(P_DataInicial);
    q->ParamByName(QStringLiteral("P_DATA_FINAL")).SetAsDate(P_DataFinal);
    q->ParamByName(QStringLiteral("P_CONSOLIDAR_EMPRESA_CNPJ")).SetAsFloat(1);
    q->ParamByName(QStringLiteral("P_TIPO_NOTA")).SetAsString(P_TipoNota);
    q->ExecSQL();
    TDatabase* db = BancoDados();
    if (db->InTransaction()) db->Commit();
  } catch (...) {
    volta();
    throw;
  }
  volta();
}
