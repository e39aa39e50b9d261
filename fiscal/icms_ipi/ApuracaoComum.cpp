#include "fiscal/icms_ipi/ApuracaoComum.h"

#include <QStringList>

#include "frame/Dados.h"
#include "frame/bases/Montagem.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCGrids.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

void GravaApuracaoIpi(TDataSet* row, int id, TDataSet* resumo, const QDateTime& dataApuracao) {
  const int empresa = row->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
  bool existe = false;
  {
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL.SetText(QStringLiteral("SELECT 1 FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = :id "
                                 "AND codigo_empresa = :empresa"));
    q.ParamByName(QStringLiteral("id")).SetAsInteger(id);
    q.ParamByName(QStringLiteral("empresa")).SetAsInteger(empresa);
    q.Open();
    existe = !q.IsEmpty();
  }
  // The column of the table and the summary's column it takes.
  static const struct {
    const char* Tabela;
    const char* Resumo;
  } valores[] = {{"ESTORNO_CREDITO", "ESTORNOS_CREDITO_IPI"},
                 {"ESTORNO_DEBITO", "ESTORNOS_DEBITO_IPI"},
                 {"SALDO_CREDOR_PERIODO_ANTERIOR", "SALDO_CREDOR_IPI"},
                 {"DEDUCAO", "DEDUCAO_IPI"},
                 {"IMPOSTO_RECOLHER", "IMPOSTO_RECOLHER_IPI"},
                 {"SALDO_CREDOR_TRANSPORTAR", "SALDOCR_TRANS_SEGUINTE_IPI"},
                 {"VALOR_SAIDA", "VALOR_IMPOSTO_IPI_DEBITO"},
                 {"VALOR_ENTRADA", "VALOR_IMPOSTO_IPI_CREDITO"},
                 {"SALDO_DEVEDOR", "SALDO_DEVEDOR_IPI"},
                 {"TOTAL_DEBITO", "TOTAL_DEBITO_IMPOSTO_IPI"},
                 {"TOTAL_CREDITO", "TOTAL_CREDITO_IMPOSTO_IPI"}};
  static const char* const textos[] = {"NOME_CONTADOR",          "CPF_CONTADOR",     "CRC_CONTADOR",
                                       "ID_ENTIDADE_ESCRITORIO", "USUARIO_APURACAO", "USUARIO_FECHAMENTO"};
  QStringList colunas;
  for (const auto& c : valores) colunas << QLatin1String(c.Tabela);
  colunas << QStringLiteral("ANO") << QStringLiteral("MES") << QStringLiteral("DATA_INICIAL")
          << QStringLiteral("DATA_FINAL") << QStringLiteral("TIPO_ESCRITURACAO")
          << QStringLiteral("ATIVIDADE_PREPONDERANTE");
  for (const char* t : textos) colunas << QLatin1String(t);
  colunas << QStringLiteral("DATA_APURACAO") << QStringLiteral("DATA_FECHAMENTO");

  QString sql;
  if (existe) {
    QStringList sets;
    for (const QString& c : colunas) sets << QStringLiteral("%1 = :%1").arg(c);
    sql = QStringLiteral("UPDATE korva_fis.apuracao_ipi SET %1 WHERE id_apuracao_ipi = :ID_APURACAO_IPI "
                         "AND codigo_empresa = :CODIGO_EMPRESA")
              .arg(sets.join(QStringLiteral(", ")));
  } else {
    QStringList todas = colunas;
    todas.prepend(QStringLiteral("CODIGO_EMPRESA"));
    todas.prepend(QStringLiteral("ID_APURACAO_IPI"));
    QStringList params;
    for (const QString& c : todas) params << QLatin1Char(':') + c;
    sql = QStringLiteral("INSERT INTO korva_fis.apuracao_ipi (%1) VALUES (%2)")
              .arg(todas.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
  }
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(sql);
  q.ParamByName(QStringLiteral("ID_APURACAO_IPI")).SetAsInteger(id);
  q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(empresa);
  for (const auto& c : valores) q.ParamByName(QLatin1String(c.Tabela)).SetAsFloat(Numero(resumo, c.Resumo));
  q.ParamByName(QStringLiteral("ANO")).SetAsInteger(row->FieldByName(QStringLiteral("ANO"))->AsInteger());
  q.ParamByName(QStringLiteral("MES")).SetAsInteger(row->FieldByName(QStringLiteral("MES"))->AsInteger());
  for (const char* d : {"DATA_INICIAL", "DATA_FINAL"})
    q.ParamByName(QLatin1String(d)).SetAsDateTime(row->FieldByName(QLatin1String(d))->AsDateTime());
  for (const char* n : {"TIPO_ESCRITURACAO", "ATIVIDADE_PREPONDERANTE"}) {
    TField* f = row->FieldByName(QLatin1String(n));
    if (f->IsNull())
      q.ParamByName(QLatin1String(n)).Clear();
    else
      q.ParamByName(QLatin1String(n)).SetAsFloat(f->AsFloat());
  }
  for (const char* t : textos) {
    TField* f = row->FieldByName(QLatin1String(t));
    if (f->IsNull())
      q.ParamByName(QLatin1String(t)).Clear();
    else if (f->DataType() == ftString || f->DataType() == ftMemo)
      q.ParamByName(QLatin1String(t)).SetAsString(f->AsString());
    else
      q.ParamByName(QLatin1String(t)).SetAsFloat(f->AsFloat());
  }
  if (dataApuracao.isValid())
    q.ParamByName(QStringLiteral("DATA_APURACAO")).SetAsDateTime(dataApuracao);
  else
    q.ParamByName(QStringLiteral("DATA_APURACAO")).Clear();
  TField* fechamento = row->FieldByName(QStringLiteral("DATA_FECHAMENTO"));
  if (fechamento->IsNull())
    q.ParamByName(QStringLiteral("DATA_FECHAMENTO")).Clear();
  else
    q.ParamByName(QStringLiteral("DATA_FECHAMENTO")).SetAsDateTime(fechamento->AsDateTime());
  q.ExecSQL();
}

void VerificaPagamento(TDataSet* d, const QString& imposto, const QString& sufixo) {
  static const QString prefixo = QStringLiteral("Operação não permitida! Por favor informe ");
  TField* obrigacao = d->FieldByName(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"));
  if (obrigacao->IsNull() || obrigacao->AsFloat() == 0)
    throw Exception(prefixo + QStringLiteral("o Código Obrigação para o ") + imposto + sufixo);
  if (d->FieldByName(QStringLiteral("CODIGO_RECEITA_EFD"))->AsString().trimmed().isEmpty())
    throw Exception(prefixo + QStringLiteral("o Código Receita para o ") + imposto + sufixo);
  TField* vencimento = d->FieldByName(QStringLiteral("DATA_VENCIMENTO_RECOLHER"));
  if (vencimento->IsNull() || !vencimento->AsDateTime().isValid())
    throw Exception(prefixo + QStringLiteral("a Data do Vencimento do recolhimento para o ") + imposto + sufixo);
}

void VerificaResumo(TDataSet* d, const char* campoValor, const QString& imposto, bool primeiraAoFalhar) {
  if (!TemLinha(d)) return;
  d->DisableControls();
  try {
    d->First();
    while (!d->Eof()) {
      if (Numero(d, campoValor) > 0)
        VerificaPagamento(d, imposto, QStringLiteral(" (") + d->FieldByName(QStringLiteral("UF"))->AsString() +
                                          QStringLiteral(")."));
      d->Next();
    }
    d->First();
  } catch (...) {
    if (primeiraAoFalhar) d->First();
    d->EnableControls();
    throw;
  }
  d->EnableControls();
}

void LigaNumero(TQuery& q, const QString& param, TField* f) {
  if (f->IsNull())
    q.ParamByName(param).Clear();
  else
    q.ParamByName(param).SetAsFloat(f->AsFloat());
}

void ExecutaEConfirma(TQuery& q) {
  q.ExecSQL();
  TDatabase* db = BancoDados();
  if (db->InTransaction()) db->Commit();
}

namespace {

struct TColunaTotal {
  const char* Tabela;
  const char* Resumo;
};

void GravaTotais(TDataSet* resumo, const QString& tabela, const QString& chave,
                 std::initializer_list<TColunaTotal> colunas, const QStringList& extras,
                 const std::function<void(TQuery&, TDataSet*)>& liga) {
  resumo->Close();
  resumo->Open();
  resumo->First();
  QStringList sets;
  for (const TColunaTotal& c : colunas) sets << QStringLiteral("%1 = :%1").arg(QLatin1String(c.Tabela));
  for (const QString& e : extras) sets << QStringLiteral("%1 = :%1").arg(e);
  const QString sql = QStringLiteral("UPDATE korva_fis.%1 SET %2 WHERE %3 = :%3")
                          .arg(tabela, sets.join(QStringLiteral(", ")), chave);
  while (!resumo->Eof()) {
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL.SetText(sql);
    for (const TColunaTotal& c : colunas)
      q.ParamByName(QLatin1String(c.Tabela)).SetAsFloat(resumo->FieldByName(QLatin1String(c.Resumo))->AsFloat());
    if (liga) liga(q, resumo);
    q.ParamByName(chave).SetAsFloat(resumo->FieldByName(chave)->AsFloat());
    ExecutaEConfirma(q);
    resumo->Next();
  }
}

}  // namespace

void GravaTotaisIcmsST(TDataSet* resumo) {
  GravaTotais(resumo, QStringLiteral("apuracao_icms_st"), QStringLiteral("id_apuracao_icms_st"),
              {{"total_debito", "total_debito_imposto_icms"},
               {"outro_debito", "outros_debitos_icms"},
               {"total_credito", "total_credito_imposto_icms"},
               {"outro_credito", "outros_credito_icms"},
               {"estorno_credito", "estornos_credito_icms"},
               {"estorno_debito", "estornos_debito_icms"},
               {"saldo_devedor", "saldo_devedor_icms"},
               {"imposto_recolher", "imposto_recolher_icms"},
               {"saldo_credor_transportar", "saldocr_trans_seguinte_icms"},
               {"deducao", "deducao_icms"}},
              {}, {});
}

void GravaTotaisDifal(TDataSet* resumo, const QStringList& extras,
                      const std::function<void(TQuery&, TDataSet*)>& liga) {
  GravaTotais(resumo, QStringLiteral("apuracao_difal"), QStringLiteral("id_apuracao_difal"),
              {{"total_debito", "total_debito_imposto_difal"},
               {"outro_debito", "outros_debitos_difal"},
               {"total_credito", "total_credito_imposto_difal"},
               {"outro_credito", "outros_credito_difal"},
               {"estorno_credito", "estornos_credito_difal"},
               {"estorno_debito", "estornos_debito_difal"},
               {"saldo_devedor", "saldo_devedor_difal"},
               {"imposto_recolher", "imposto_recolher_difal"},
               {"saldo_credor_transportar", "saldocr_trans_seguinte_difal"},
               {"deducao", "deducao_difal"},
               {"valor_devolucao_difal", "devolucao_difal"}},
              extras, liga);
}

TPagamentoIcms CriaPagamentoIcms(QWidget* painel, TDataSource* ds, TDataSource* obrigacoes) {
  const int yPagamento = 28 + 22 * 14;
  TPagamentoIcms p;
  p.Obrigacao = new TDBLookupComboBox(painel, QStringLiteral("rcbCodigoObrigacaoIcms"));
  p.Obrigacao->SetBounds(330, yPagamento - 1, 300, 22);
  p.Obrigacao->SetDataSource(ds);
  p.Obrigacao->SetDataField(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"));
  p.Obrigacao->SetListSource(obrigacoes);
  p.Obrigacao->SetKeyField(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"));
  p.Obrigacao->SetListField(QStringLiteral("DESCRICAO_OBRIGACAO"));
  p.Obrigacao->view()->setMinimumWidth(500);
  p.Receita = CaixaDB(painel, QStringLiteral("dbeCodigoReceita"), ds, QStringLiteral("CODIGO_RECEITA_EFD"), 330,
                      yPagamento + 21, 120);
  p.Receita->SetHeight(22);
  p.Vencimento = DataDB(painel, QStringLiteral("ddeDataVencimentoIcms"), ds,
                        QStringLiteral("DATA_VENCIMENTO_RECOLHER"), 330, yPagamento + 43);
  p.Vencimento->SetHeight(22);
  return p;
}

const QList<TLinhaResumo> kLinhasIcmsSt = {
    {"Débitos por Saídas", "VALOR_IMPOSTO_ICMS_DEBITO"},
    {"Outros Débitos", "OUTROS_DEBITOS_ICMS", 0},
    {"Estorno de Créditos", "ESTORNOS_CREDITO_ICMS", 1},
    {"Total Débito", "TOTAL_DEBITO_IMPOSTO_ICMS"},
    {"Créditos por Entradas", "VALOR_IMPOSTO_ICMS_CREDITO"},
    {"Outros Créditos", "OUTROS_CREDITO_ICMS", 2},
    {"Estorno de Débitos", "ESTORNOS_DEBITO_ICMS", 3},
    {"Devoluções", "DEVOLUCAO_ICMS"},
    {"Subtotal", "SUBTOTAL_ICMS"},
    {"Saldo Credor Anterior", "SALDO_CREDOR_ICMS"},
    {"Total Crédito", "TOTAL_CREDITO_IMPOSTO_ICMS"},
    {"Saldo Devedor", "SALDO_DEVEDOR_ICMS"},
    {"Deduções", "DEDUCAO_ICMS", 4},
    {"Imposto a Recolher", "IMPOSTO_RECOLHER_ICMS"},
    {"Saldo Credor a Transportar", "SALDOCR_TRANS_SEGUINTE_ICMS"},
};

const QList<TLinhaResumo> kLinhasDifal = {
    {"Débitos por Saídas", "VALOR_IMPOSTO_DIFAL_DEBITO"},
    {"Outros Débitos", "OUTROS_DEBITOS_DIFAL", 0},
    {"Estorno de Créditos", "ESTORNOS_CREDITO_DIFAL", 1},
    {"Total Débito", "TOTAL_DEBITO_IMPOSTO_DIFAL"},
    {"Créditos por Entradas", "VALOR_IMPOSTO_DIFAL_CREDITO"},
    {"Outros Créditos", "OUTROS_CREDITO_DIFAL", 2},
    {"Estorno de Débitos", "ESTORNOS_DEBITO_DIFAL", 3},
    {"Devoluções", "DEVOLUCAO_DIFAL"},
    {"Subtotal", "SUBTOTAL_DIFAL"},
    {"Saldo Credor Anterior", "SALDO_CREDOR_DIFAL"},
    {"Total Crédito", "TOTAL_CREDITO_IMPOSTO_DIFAL"},
    {"Saldo Devedor", "SALDO_DEVEDOR_DIFAL"},
    {"Deduções", "DEDUCAO_DIFAL", 4},
    {"Imposto a Recolher", "IMPOSTO_RECOLHER_DIFAL"},
    {"Saldo Credor a Transportar", "SALDOCR_TRANS_SEGUINTE_DIFAL"},
};

TPaginaResumo CriaPaginaResumo(TTabSheet* pagina, const QString& painel, const QString& grade, TDataSource* ds,
                               const QList<TLinhaResumo>& linhas, const QString& receita, const QString& receitaCampo,
                               const QString& vencimento, const QString& vencimentoCampo, const QString& obrigacao,
                               const QStringList& detalhes) {
  TPaginaResumo r;
  r.Conteudo = Painel(pagina, painel, alClient);
  r.Grade = new TDBCtrlGrid(r.Conteudo, grade);
  r.Grade->SetAlign(alClient);
  // Four states side by side in one row.
  r.Grade->SetRowCount(1);
  r.Grade->SetColCount(4);
  r.Grade->SetPanelWidth(300);
  r.Grade->SetPanelHeight(30 + 22 * int(linhas.size()) + 86);
  r.Grade->SetDataSource(ds);
  QWidget* p = r.Grade->Panel();
  auto* uf = TextoDB(p, grade + QStringLiteral("_UF"), ds, QStringLiteral("UF"), 8, 6, 80);
  uf->SetFontBold(true);
  r.Grade->AddField(uf, QStringLiteral("UF"));
  int y = 30;
  int n = 0;
  for (const TLinhaResumo& l : linhas) {
    const QString campo = QLatin1String(l.Campo);
    const QString linha = QStringLiteral("_%1_").arg(++n);
    Rotulo(p, grade + QStringLiteral("_Rotulo") + linha + campo, QString::fromUtf8(l.Titulo), 6, y);
    auto* t = TextoDB(p, grade + linha + campo, ds, campo, 150, y, 90);
    t->SetAlignment(taRightJustify);
    r.Grade->AddField(t, campo);
    if (l.Detalhe >= 0 && l.Detalhe < detalhes.size()) {
      auto* d = Rotulo(p, detalhes.at(l.Detalhe), QStringLiteral("Detalhes"), 244, y);
      d->SetFontColor(clBlue);
      r.Detalhes << d;
    }
    y += 22;
  }
  Rotulo(p, grade + QStringLiteral("_RotuloObrigacao"), QStringLiteral("Código Obrigação"), 6, y + 3);
  r.Obrigacao = new TRxDBComboBox(p, obrigacao);
  r.Obrigacao->SetDataSource(ds);
  r.Obrigacao->SetDataField(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"));
  r.Obrigacao->SetBounds(106, y, 186, 24);
  y += 26;
  Rotulo(p, grade + QStringLiteral("_RotuloReceita"), QStringLiteral("Código Receita"), 6, y + 3);
  r.Receita = CaixaDB(p, receita, ds, receitaCampo, 150, y, 90);
  r.Grade->AddField(r.Receita, receitaCampo);
  y += 26;
  Rotulo(p, grade + QStringLiteral("_RotuloVencimento"), QStringLiteral("Data Vencimento"), 6, y + 3);
  r.Vencimento = DataDB(p, vencimento, ds, vencimentoCampo, 150, y);
  r.Grade->AddField(r.Vencimento, vencimentoCampo);
  return r;
}
