#include "fiscal/state_returns/dief/U_ExportacaoDIEF.h"

#include <QFile>

#include "fiscal/state_returns/common/Escritores.h"
#include "fiscal/state_returns/dief/ExecucaoDief.h"
#include "fiscal/state_returns/dief/U_ExportarDIEFDetImpostosDevidos.h"
#include "frame/Biblioteca.h"
#include "frame/CadastroEmpresa.h"
#include "frame/PastaSql.h"
#include "frame/print/ArquivoGerado.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Services.h"
#include "platform/vcl/StdCtrls.h"

QPointer<TF_ExportacaoDIEF> F_ExportacaoDIEF;

using namespace korva::retornos;

QString dief::msg::DocumentoEmpresa(const QString& campo, int digitos, const QString& valor) {
  return QStringLiteral("O campo %1 da empresa (\"%2\") deve ter %3 dígitos para o Arquivo DIEF. Por favor, verifique!")
      .arg(campo, valor)
      .arg(digitos);
}

namespace {

const TPastaSql& Sql() {
  static const TPastaSql p(QStringLiteral(":/state_returns/dief/sql"));
  return p;
}

TField* campo(TDataSet* d, const char* nome) { return d->FieldByName(QLatin1String(nome)); }

QString texto(TDataSet* d, const char* nome) {
  TField* f = d->FindField(QLatin1String(nome));
  return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// A numeric declaration field as stored: its whole number, 0 when empty.
QString numero(TDataSet* d, const char* nome) {
  const QString t = texto(d, nome);
  bool ok = false;
  const int v = t.toInt(&ok);
  return QString::number(ok ? v : 0);
}

QString digitos(const QString& s) {
  QString d;
  for (QChar c : s)
    if (c.isDigit()) d += c;
  return d;
}

TRxDBComboBox* combo(QWidget* pai, const QString& nome, const QString& legenda, int x, int y, int w,
                     const std::vector<std::pair<const char*, const char*>>& itens, TDataSource* fonte,
                     const char* coluna) {
  auto* l = new TLabel(pai);
  l->SetCaption(legenda);
  l->SetBounds(x, y, w, 15);
  auto* c = new TRxDBComboBox(pai, nome);
  for (const auto& [t, v] : itens) c->AddItem(QString::fromUtf8(t), QString::fromLatin1(v));
  c->SetBounds(x, y + 16, w, 21);
  c->SetDataSource(fonte);
  c->SetDataField(QLatin1String(coluna));
  return c;
}

TDBEdit* caixa(QWidget* pai, const QString& nome, const QString& legenda, int x, int y, int w, TDataSource* fonte,
               const char* coluna) {
  auto* l = new TLabel(pai);
  l->SetCaption(legenda);
  l->SetBounds(x, y, w, 15);
  auto* e = new TDBEdit(pai, nome);
  e->SetBounds(x, y + 16, w, 21);
  e->SetDataSource(fonte);
  e->SetDataField(QLatin1String(coluna));
  return e;
}

TDBGrid* grade(QWidget* pai, const QString& nome, TQuery* q, QObject* dono, int x, int y, int w, int h) {
  auto* fonte = new TDataSource(dono);
  fonte->DataSet = q;
  auto* g = new TDBGrid(pai, nome);
  g->SetBounds(x, y, w, h);
  g->SetDataSource(fonte);
  g->SetReadOnly(true);
  return g;
}

}  // namespace

TF_ExportacaoDIEF::TF_ExportacaoDIEF(QObject* AOwner, TDataSet* periodo, const QString& caminho)
    : TF_Print_Form5(AOwner, QStringLiteral("F_ExportacaoDIEF")), periodo_(periodo), caminho_(caminho) {
  SetCaption(QStringLiteral("DIEF - Declaração de Informações Econômico Fiscais"));
  resize(800, 620);
  B_Visualiza->SetCaption(QStringLiteral("&Gerar Arquivo"));
  B_Visualiza->SetHint(QStringLiteral("Gerar arquivo DIEF"));
  B_Imprime->SetVisible(false);

  Q_Dief = Sql().Query(this, QStringLiteral("Q_Dief"));
  Q_Dief->CachedUpdates = true;
  Q_VerificaParametros = Sql().Query(this, QStringLiteral("Q_VerificaParametros"));
  Q_Contador = Sql().Query(this, QStringLiteral("Q_Contador"));
  Q_AnexoIII = Sql().Query(this, QStringLiteral("Q_AnexoIII"));
  Q_AnexoIII->CachedUpdates = true;
  auto* atualiza = new TUpdateSQL(this);
  atualiza->InsertSQL.Add(QStringLiteral(
      "INSERT INTO korva_fis.dief_anexo_iii (id_dief_anexo_iii, id_apuracao_icms, id_dief_outras_obrigacoes, valor, "
      "ressarcimento, valor_total) VALUES (:ID_DIEF_ANEXO_III, :ID_APURACAO_ICMS, :ID_DIEF_OUTRAS_OBRIGACOES, :VALOR, "
      ":RESSARCIMENTO, :VALOR_TOTAL)"));
  atualiza->ModifySQL.Add(QStringLiteral(
      "UPDATE korva_fis.dief_anexo_iii SET id_dief_anexo_iii = :ID_DIEF_ANEXO_III, id_apuracao_icms = :ID_APURACAO_ICMS, "
      "id_dief_outras_obrigacoes = :ID_DIEF_OUTRAS_OBRIGACOES, valor = :VALOR, ressarcimento = :RESSARCIMENTO, "
      "valor_total = :VALOR_TOTAL WHERE id_dief_anexo_iii = :OLD_ID_DIEF_ANEXO_III"));
  atualiza->DeleteSQL.Add(QStringLiteral("DELETE FROM korva_fis.dief_anexo_iii WHERE id_dief_anexo_iii = :OLD_ID_DIEF_ANEXO_III"));
  Q_AnexoIII->UpdateObject = atualiza;
  Q_AnexoIII->OnNewRecord = [this](TDataSet* d) { Q_AnexoIIINewRecord(d); };
  Q_AnexoIII->BeforePost = [this](TDataSet* d) { Q_AnexoIIIBeforePost(d); };
  Q_88_Subtipo18_B = Sql().Query(this, QStringLiteral("Q_88_Subtipo18_B"));
  Q_88_Subtipo19_B = Sql().Query(this, QStringLiteral("Q_88_Subtipo19_B"));
  Q_88_Subtipo20_B = Sql().Query(this, QStringLiteral("Q_88_Subtipo20_B"));
  Q_Despesas = Sql().Query(this, QStringLiteral("Q_Despesas"));
  Q_Estoque = Sql().Query(this, QStringLiteral("Q_Estoque"));
  Q_Filiais = Sql().Query(this, QStringLiteral("Q_Filiais"));
  DS_Dief = new TDataSource(this);
  DS_Dief->DataSet = Q_Dief;
  DS_AnexoIII = new TDataSource(this);
  DS_AnexoIII->DataSet = Q_AnexoIII;

  auto* topo = new TPanel(this, QStringLiteral("pnlDeclaracao"));
  topo->SetBounds(0, 40, 800, 190);
  criaDeclaracao(topo);
  criaPaginas();
}

void TF_ExportacaoDIEF::criaDeclaracao(QWidget* pai) {
  cbxTipoDeclaracao = combo(pai, QStringLiteral("cbxTipoDeclaracao"), QStringLiteral("Tipo Declaração"), 8, 4, 180,
                            {{"01 - Normal", "01"}, {"02 - Substutiva", "02"}, {"03 - Baixa", "03"}}, DS_Dief,
                            "TIPO_DECLARACAO_DIEF");
  cbxTributacaoImposto = combo(pai, QStringLiteral("cbxTributacaoImposto"), QStringLiteral("Tipo de Tributação do Imposto"),
                               196, 4, 200,
                               {{"0 - Imune", "0"}, {"1 - Lucro Presumido", "1"}, {"2 - Simples Nacional", "2"},
                                {"3 - Lucro Real", "3"}, {"4 - Lucro Arbitrado", "4"}},
                               DS_Dief, "TIPO_TRIBUTACAO_IMPOSTO_DIEF");
  cbxFormaTributacao = combo(pai, QStringLiteral("cbxFormaTributacao"), QStringLiteral("Forma de Tributação do Imposto"),
                             404, 4, 200, {{"1 - Caixa", "1"}, {"2 - Escrituração Contábil", "2"}}, DS_Dief,
                             "FORMA_TRIBUTACAO_IMPOSTO_DIEF");
  cbxTipoContribuinte = combo(pai, QStringLiteral("cbxTipoContribuinte"), QStringLiteral("Tipo do Contribuinte"), 8, 48,
                              396,
                              {{"0 - Contribuinte Norma", "0"}, {"1 - Produtor Rural (Pessoa Jurídica)", "1"},
                               {"2 - Prestador de Serv Trib pelo ICMS/Extrator de Minérios/Outros", "2"},
                               {"3 - Contribuinte Inscrição Centralizada", "3"}},
                              DS_Dief, "TIPO_CONTRIBUINTE_DIEF");
  cbxTrocaMunicipio = new TDBCheckBox(pai, QStringLiteral("cbxTrocaMunicipio"));
  cbxTrocaMunicipio->SetCaption(QStringLiteral("Troca de Município da Declaração"));
  cbxTrocaMunicipio->SetBounds(412, 64, 240, 17);
  cbxTrocaMunicipio->SetDataSource(DS_Dief);
  cbxTrocaMunicipio->SetDataField(QStringLiteral("TROCA_MUNICIPIO_DIEF"));
  dbeContador = caixa(pai, QStringLiteral("dbeContador"), QStringLiteral("Contador"), 8, 92, 300, DS_Dief,
                      "NOME_CONTADOR_DIEF");
  dbeCpf = caixa(pai, QStringLiteral("dbeCpf"), QStringLiteral("CPF"), 316, 92, 130, DS_Dief, "CPF_CONTADOR_DIEF");
  dbeCRC = caixa(pai, QStringLiteral("dbeCRC"), QStringLiteral("CRC"), 454, 92, 110, DS_Dief, "CRC_CONTADOR_DIEF");
  dbeUF = caixa(pai, QStringLiteral("dbeUF"), QStringLiteral("UF"), 572, 92, 40, DS_Dief, "UF_CONTADOR_DIEF");
  dbeEmail = caixa(pai, QStringLiteral("dbeEmail"), QStringLiteral("E-mail"), 8, 136, 300, DS_Dief, "EMAIL_CONTADOR_DIEF");
  dbeTelefone = caixa(pai, QStringLiteral("dbeTelefone"), QStringLiteral("Telefone"), 316, 136, 130, DS_Dief,
                      "TELEFONE_CONTADOR_DIEF");
  cbxGeraDados = new TCheckBox(pai, QStringLiteral("cbxGeraDados"));
  cbxGeraDados->SetCaption(QStringLiteral("Gera Dados do Ano Anterior"));
  cbxGeraDados->SetBounds(454, 156, 200, 17);
  cbxGeraDados->OnClick = [this](TObject* s) { cbxGeraDadosClick(s); };
  auto* rotulo = new TLabel(pai);
  rotulo->SetCaption(QStringLiteral("Versão"));
  rotulo->SetBounds(660, 4, 60, 15);
  dbtVersao = new TLabel(pai, QStringLiteral("dbtVersao"));
  dbtVersao->SetBounds(660, 20, 120, 15);
}

void TF_ExportacaoDIEF::criaPaginas() {
  pgcImpostos = new TPageControl(this, QStringLiteral("pgcImpostos"));
  pgcImpostos->SetBounds(0, 232, 800, 388);
  pgcImpostos->OnChange = [this](TObject* s) { pgcImpostosChange(s); };
  tbsApuracao = new TTabSheet(pgcImpostos, QStringLiteral("tbsApuracao"));
  tbsApuracao->SetCaption(QStringLiteral("Apuração do ICMS"));
  tbsAnexoIII = new TTabSheet(pgcImpostos, QStringLiteral("tbsAnexoIII"));
  tbsAnexoIII->SetCaption(QStringLiteral("Anexo III"));
  tbsAnoAnterior = new TTabSheet(pgcImpostos, QStringLiteral("tbsAnoAnterior"));
  tbsAnoAnterior->SetCaption(QStringLiteral("Ano Anterior"));

  struct Grade {
    TDBGrid** Alvo;
    const char* Nome;
    TQuery* Q;
    int X;
  };
  for (const Grade& g : {Grade{&grdDebito, "grdDebito", Q_88_Subtipo18_B, 0},
                         Grade{&grdCredito, "grdCredito", Q_88_Subtipo19_B, 264},
                         Grade{&grdApuracao, "grdApuracao", Q_88_Subtipo20_B, 528}}) {
    *g.Alvo = grade(tbsApuracao, QLatin1String(g.Nome), g.Q, this, g.X, 0, 260, 350);
    (*g.Alvo)->AddColumn(QStringLiteral("DISCRIMINACAO"), QStringLiteral("Discriminação"), 170);
    (*g.Alvo)->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 80);
    g.Q->AfterOpen = [](TDataSet* d) {
      if (TField* f = d->FindField(QStringLiteral("VALOR"))) f->DisplayFormat = QStringLiteral("#,0.00");
    };
  }

  grdAnexoIII = grade(tbsAnexoIII, QStringLiteral("grdAnexoIII"), Q_AnexoIII, this, 0, 0, 740, 350);
  grdAnexoIII->AddColumn(QStringLiteral("REFERENCIA"), QStringLiteral("Referência"));
  grdAnexoIII->AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código da Receita"));
  grdAnexoIII->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"));
  grdAnexoIII->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor ICMS"));
  grdAnexoIII->AddColumn(QStringLiteral("RESSARCIMENTO"), QStringLiteral("Ressarcimento/Compensação"));
  grdAnexoIII->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Total"))->SetFooter(skSum, QStringLiteral("#,0.00"));
  Q_AnexoIII->AfterOpen = [](TDataSet* d) {
    for (const char* c : {"VALOR", "RESSARCIMENTO", "VALOR_TOTAL"})
      if (TField* f = d->FindField(QLatin1String(c))) f->DisplayFormat = QStringLiteral("#,0.00");
  };
  int y = 4;
  for (auto [alvo, nome] : {std::pair{&btnIncluirAnexoIII, "btnIncluirAnexoIII"},
                            std::pair{&btnAlteraAnexoIII, "btnAlteraAnexoIII"},
                            std::pair{&btnExcluirAnexoIII, "btnExcluirAnexoIII"}}) {
    *alvo = new TSpeedButton(tbsAnexoIII, QLatin1String(nome));
    (*alvo)->SetBounds(748, y, 32, 28);
    y += 32;
  }
  btnIncluirAnexoIII->OnClick = [this](TObject* s) { btnIncluirAnexoIIIClick(s); };
  btnAlteraAnexoIII->OnClick = [this](TObject* s) { btnAlteraAnexoIIIClick(s); };
  btnExcluirAnexoIII->OnClick = [this](TObject* s) { btnExcluirAnexoIIIClick(s); };

  grdDespesas = grade(tbsAnoAnterior, QStringLiteral("grdDespesas"), Q_Despesas, this, 0, 0, 390, 350);
  grdDespesas->AddColumn(QStringLiteral("DESPESA"), QStringLiteral("Despesa"), 260);
  grdDespesas->AddColumn(QStringLiteral("V_VALUE"), QStringLiteral("Valor"), 100)->SetFooter(skSum, QStringLiteral("##,###,##0.00"));
  grdEstoque = grade(tbsAnoAnterior, QStringLiteral("grdEstoque"), Q_Estoque, this, 396, 0, 390, 350);
  grdEstoque->AddColumn(QStringLiteral("ESTOQUE"), QStringLiteral("Estoque"), 190);
  grdEstoque->AddColumn(QStringLiteral("INICIAL"), QStringLiteral("Inicial"), 90)->SetFooter(skSum, QStringLiteral("##,###,##0.00"));
  grdEstoque->AddColumn(QStringLiteral("FINAL"), QStringLiteral("Final"), 90)->SetFooter(skSum, QStringLiteral("##,###,##0.00"));
  Q_Despesas->AfterOpen = [](TDataSet* d) {
    if (TField* f = d->FindField(QStringLiteral("V_VALUE"))) f->DisplayFormat = QStringLiteral("##,###,##0.00");
  };
  Q_Estoque->AfterOpen = [](TDataSet* d) {
    for (const char* c : {"INICIAL", "FINAL"})
      if (TField* f = d->FindField(QLatin1String(c))) f->DisplayFormat = QStringLiteral("##,###,##0.00");
  };
}

int TF_ExportacaoDIEF::IdApuracao() const { return campo(periodo_, "ID_APURACAO_ICMS")->AsInteger(); }
int TF_ExportacaoDIEF::CodigoEmpresa() const { return campo(periodo_, "CODIGO_EMPRESA")->AsInteger(); }
QDate TF_ExportacaoDIEF::DataInicial() const { return campo(periodo_, "DATA_INICIAL")->AsDateTime().date(); }
QDate TF_ExportacaoDIEF::DataFinal() const { return campo(periodo_, "DATA_FINAL")->AsDateTime().date(); }
QDate TF_ExportacaoDIEF::InicioAnoAnterior() const { return QDate(DataInicial().year() - 1, 1, 1); }
QDate TF_ExportacaoDIEF::FimAnoAnterior() const { return QDate(DataFinal().year() - 1, 12, 31); }

QString TF_ExportacaoDIEF::Caminho() const {
  QObject* dono = parent();
  if (dono)
    if (auto* e = dono->findChild<TEdit*>(QStringLiteral("edtSalvarEmDIEF"))) return e->Text().trimmed();
  return caminho_.trimmed();
}

// Binds the parameters the window's queries take and opens the query.
void TF_ExportacaoDIEF::abre(TQuery* q) {
  q->Close();
  TParams& p = q->Params();
  for (int i = 0; i < p.Count(); ++i) {
    TParam& x = p[i];
    const QString n = x.Name().toLower();
    if (n == u"id_apuracao_icms") x.SetAsInteger(IdApuracao());
    else if (n == u"codigo_empresa") x.SetAsInteger(CodigoEmpresa());
    else if (n == u"data_inicial") x.SetAsDate(DataInicial());
    else if (n == u"data_final") x.SetAsDate(DataFinal());
    else if (n == u"inicio_ano_anterior") x.SetAsDate(InicioAnoAnterior());
    else if (n == u"fim_ano_anterior") x.SetAsDate(FimAnoAnterior());
  }
  q->Open();
}

void TF_ExportacaoDIEF::FormShow(TObject* Sender) {
  TF_Print_Form5::FormShow(Sender);
  const int mes = periodo_->FindField(QStringLiteral("MES")) && !campo(periodo_, "MES")->IsNull()
                      ? campo(periodo_, "MES")->AsInteger()
                      : DataInicial().month();
  tbsAnoAnterior->SetTabVisible(mes == 2);
  pgcImpostos->SetActivePage(tbsApuracao);
  dbtVersao->SetCaption(texto(periodo_, "VERSAO_DIEF"));
  abre(Q_VerificaParametros);
  abre(Q_AnexoIII);
  for (TQuery* q : {Q_88_Subtipo18_B, Q_88_Subtipo19_B, Q_88_Subtipo20_B}) abre(q);
  abre(Q_Dief);
  Q_Dief->First();
  if (Q_Dief->IsEmpty()) {
    Q_Dief->Append();
    // A first declaration starts from the usual choices.
    campo(Q_Dief, "TIPO_DECLARACAO_DIEF")->SetAsString(QStringLiteral("01"));
    campo(Q_Dief, "TIPO_TRIBUTACAO_IMPOSTO_DIEF")->SetAsString(QStringLiteral("0"));
    campo(Q_Dief, "FORMA_TRIBUTACAO_IMPOSTO_DIEF")->SetAsString(QStringLiteral("1"));
    campo(Q_Dief, "TIPO_CONTRIBUINTE_DIEF")->SetAsString(QStringLiteral("0"));
    campo(Q_Dief, "TROCA_MUNICIPIO_DIEF")->SetAsString(QStringLiteral("0"));
    campo(Q_Dief, "GERA_DADOS_ANO_ANTERIOR")->SetValue(0);
  } else {
    Q_Dief->Edit();
  }
  if (cbxTipoDeclaracao->CanFocus()) cbxTipoDeclaracao->SetFocus();
  if (texto(Q_Dief, "NOME_CONTADOR_DIEF").isEmpty()) {
    abre(Q_Contador);
    if (!Q_Contador->IsEmpty()) {
      const std::pair<const char*, const char*> copia[] = {
          {"NOME_CONTADOR_DIEF", "CONTADOR_NOME"}, {"CPF_CONTADOR_DIEF", "CONTADOR_CPF"},
          {"CRC_CONTADOR_DIEF", "CONTADOR_CRC"},   {"EMAIL_CONTADOR_DIEF", "CONTADOR_EMAIL"},
          {"TELEFONE_CONTADOR_DIEF", "CONTADOR_FONE"}, {"UF_CONTADOR_DIEF", "CONTADOR_UF"}};
      for (const auto& [d, o] : copia) campo(Q_Dief, d)->SetValue(campo(Q_Contador, o)->Value());
      Q_Dief->Post();
      Q_Dief->Edit();
    }
    Q_Contador->Close();
  }
  cbxGeraDados->SetChecked(false);
}

void TF_ExportacaoDIEF::cbxGeraDadosClick(TObject*) {
  Q_Despesas->Close();
  Q_Estoque->Close();
  if (!cbxGeraDados->Checked()) return;
  CarregaFiliais();
  abre(Q_Despesas);
  CarregaFiliais();
  abre(Q_Estoque);
}

void TF_ExportacaoDIEF::pgcImpostosChange(TObject*) {
  if (pgcImpostos->ActivePage() != tbsApuracao) return;
  abre(Q_88_Subtipo19_B);
  abre(Q_88_Subtipo20_B);
}

namespace {

// The line dialog for one action, freed with its global cleared however the action ends.
template <class F>
void comDialogo(TF_ExportacaoDIEF* janela, F acao) {
  F_ExportacaoDIEF = janela;  // the dialog's boxes bind to its lines
  auto* d = Create<TF_ExportarDIEFDetImpostosDevidos>(janela);
  F_ExportarDIEFDetImpostosDevidos = d;
  try {
    acao(d);
  } catch (...) {
    F_ExportarDIEFDetImpostosDevidos = nullptr;
    d->Free();
    throw;
  }
  F_ExportarDIEFDetImpostosDevidos = nullptr;
  d->Free();
}

}  // namespace

void TF_ExportacaoDIEF::btnIncluirAnexoIIIClick(TObject*) {
  comDialogo(this, [this](TF_ExportarDIEFDetImpostosDevidos* d) { d->NovoRegistro(Q_AnexoIII); });
  abre(Q_AnexoIII);
}

void TF_ExportacaoDIEF::btnAlteraAnexoIIIClick(TObject*) {
  if (Q_AnexoIII->IsEmpty()) return;
  comDialogo(this, [this](TF_ExportarDIEFDetImpostosDevidos* d) { d->AlteraRegistro(Q_AnexoIII); });
  abre(Q_AnexoIII);
}

void TF_ExportacaoDIEF::btnExcluirAnexoIIIClick(TObject*) {
  if (Q_AnexoIII->IsEmpty()) return;
  comDialogo(this, [this](TF_ExportarDIEFDetImpostosDevidos* d) { d->ExcluiRegistro(Q_AnexoIII, true, 0); });
  abre(Q_AnexoIII);
}

void TF_ExportacaoDIEF::Q_AnexoIIINewRecord(TDataSet* d) {
  campo(d, "ID_DIEF_ANEXO_III")->SetValue(qlonglong(ProximoSequencial(QStringLiteral("KORVA_FIS.SQ_DIEF_ANEXO_III"))));
  campo(d, "ID_APURACAO_ICMS")->SetValue(IdApuracao());
  campo(d, "DATA_INICIAL")->SetValue(DataInicial());
  campo(d, "REFERENCIA")->SetAsString(DataInicial().toString(QStringLiteral("MM/yyyy")));
  campo(d, "RESSARCIMENTO")->SetValue(0);
}

void TF_ExportacaoDIEF::Q_AnexoIIIBeforePost(TDataSet* d) {
  if (campo(d, "ID_DIEF_OUTRAS_OBRIGACOES")->IsNull() || campo(d, "VALOR")->IsNull()) {
    MessageDlg(korva::retornos::dief::msg::ReceitaEValor, mtInformation, mbOK);
    Abort();
  }
  if (campo(d, "RESSARCIMENTO")->IsNull()) campo(d, "RESSARCIMENTO")->SetValue(0);
}

void TF_ExportacaoDIEF::CarregaFiliais() {
  ApagaClausulaIn(55);
  abre(Q_Filiais);
  for (Q_Filiais->First(); !Q_Filiais->Eof(); Q_Filiais->Next())
    InsereValorClausulaIn(55, Variant(campo(Q_Filiais, "CODIGO")->AsFloat()));
  Q_Filiais->Close();
}

void TF_ExportacaoDIEF::AtualizaDIEF() {
  if (Q_Dief->State() == dsEdit || Q_Dief->State() == dsInsert) Q_Dief->Post();
  auto q = Sql().Query(QStringLiteral("Q_Upd_DIEF"));
  for (const char* c : {"TIPO_DECLARACAO_DIEF", "NOME_CONTADOR_DIEF", "CPF_CONTADOR_DIEF", "CRC_CONTADOR_DIEF",
                        "EMAIL_CONTADOR_DIEF", "TELEFONE_CONTADOR_DIEF", "UF_CONTADOR_DIEF"}) {
    const QString t = texto(Q_Dief, c);
    if (t.isEmpty()) q->ParamByName(QLatin1String(c)).Clear();
    else q->ParamByName(QLatin1String(c)).SetAsString(t);
  }
  for (const char* c : {"TIPO_TRIBUTACAO_IMPOSTO_DIEF", "TIPO_CONTRIBUINTE_DIEF", "FORMA_TRIBUTACAO_IMPOSTO_DIEF",
                        "TROCA_MUNICIPIO_DIEF"})
    q->ParamByName(QLatin1String(c)).SetAsString(numero(Q_Dief, c));
  q->ParamByName(QStringLiteral("GERA_DADOS_ANO_ANTERIOR")).SetAsInteger(cbxGeraDados->Checked() ? 1 : 0);
  q->ParamByName(QStringLiteral("ID_APURACAO_ICMS")).SetAsInteger(IdApuracao());
  q->ExecSQL();
  Q_Dief->Edit();
}

bool TF_ExportacaoDIEF::ExistemCFOPsSemOperacaoST() {
  auto q = Sql().Query(QStringLiteral("Q_ValidaRegistro88A2"));
  abre(q.get());
  QStringList cfops;
  for (q->First(); !q->Eof(); q->Next()) {
    const QString c = campo(q.get(), "CFOP")->AsString().trimmed();
    if (!c.isEmpty() && !cfops.contains(c)) cfops << c;
  }
  q->Close();
  if (cfops.isEmpty()) return false;
  MessageDlg(dief::msg::CfopsSemOperacaoST + cfops.join(u',') + QStringLiteral(")"), mtError, mbOK);
  return true;
}

bool TF_ExportacaoDIEF::verificaEmpresa() {
  const QString ie = digitos(VarToStr(BuscaValor(QStringLiteral("korva_fis.empresa"), QStringLiteral("inscricao_estadual"),
                                                 QStringLiteral("codigo_empresa"), QString(), QString::number(CodigoEmpresa()))));
  const QString cnpj = digitos(VarToStr(BuscaValor(QStringLiteral("korva_fis.empresa"), QStringLiteral("cgc"),
                                                   QStringLiteral("codigo_empresa"), QString(), QString::number(CodigoEmpresa()))));
  if (ie.size() != 9) {
    MessageDlg(dief::msg::DocumentoEmpresa(QStringLiteral("Inscrição Estadual"), 9, ie), mtWarning, mbOK);
    return false;
  }
  if (cnpj.size() != 14) {
    MessageDlg(dief::msg::DocumentoEmpresa(QStringLiteral("CNPJ"), 14, cnpj), mtWarning, mbOK);
    return false;
  }
  auto q = Sql().Query(QStringLiteral("Q_CadastroEmpresa"));
  abre(q.get());
  const QString falta = korva::FaltaNoCadastro(*q, QStringLiteral("DIEF"),
                                               {{korva::DadoEmpresa::Uf, QStringLiteral("registro 88-10")},
                                                {korva::DadoEmpresa::Endereco, QStringLiteral("registro 88-10")}});
  q->Close();
  if (falta.isEmpty()) return true;
  MessageDlg(falta, mtWarning, mbOK);
  return false;
}

bool TF_ExportacaoDIEF::GerarArquivoDIEF(const QString& caminho) {
  arquivo_ = korva::rtl::WrittenFile();
  dief::ExecucaoDief run(caminho);
  run.SetValue(QStringLiteral("codigo_empresa"), CodigoEmpresa());
  run.SetValue(QStringLiteral("id_apuracao_icms"), IdApuracao());
  run.SetValue(QStringLiteral("data_inicial"), DataInicial());
  run.SetValue(QStringLiteral("data_final"), DataFinal());
  run.SetValue(QStringLiteral("inicio_ano_anterior"), InicioAnoAnterior());
  run.SetValue(QStringLiteral("fim_ano_anterior"), FimAnoAnterior());
  run.SetValue(QStringLiteral("gera_dados_ano_anterior"), cbxGeraDados->Checked() ? 1 : 0);
  run.Pulse = [] { ProcessMessages(); };
  QString erro;
  bool guardado = false;
  QString usuario;
  QDateTime quando;
  try {
    run.Execute();
    // The file this run committed, stored with its stamps in one transaction.
    guardado = korva::frame::GuardaArquivoGerado(run.Written(), [&](korva::frame::TArquivoGerado& arquivo) {
      usuario = UsuarioBanco();
      quando = DataServidor();
      auto q = std::make_unique<TQuery>();
      q->DatabaseName = QStringLiteral("Data_Base");
      q->SQL.Add(QStringLiteral("UPDATE korva_fis.apuracao_icms SET arquivo_dief = lo_get(:arquivo), "
                                "usuario_geracao_dief = :usuario, data_geracao_dief = :data WHERE id_apuracao_icms = :id"));
      q->ParamByName(QStringLiteral("usuario")).SetAsString(usuario);
      q->ParamByName(QStringLiteral("data")).SetAsDateTime(quando);
      q->ParamByName(QStringLiteral("id")).SetAsInteger(IdApuracao());
      arquivo.Grava(*q, QStringLiteral("arquivo"));
    });
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    erro = e.Message();
  } catch (const std::exception& e) {
    erro = QString::fromUtf8(e.what());
  }
  if (!erro.isEmpty()) {
    MessageDlg(dief::msg::Falha + erro, mtError, mbOK);
    return false;
  }
  if (!guardado) return false;
  arquivo_ = run.Written();
  // The ledger window's row shows the stamps stored; its own save writes them again unchanged.
  if (periodo_->State() != dsEdit && periodo_->State() != dsInsert) periodo_->Edit();
  campo(periodo_, "USUARIO_GERACAO_DIEF")->SetAsString(usuario);
  campo(periodo_, "DATA_GERACAO_DIEF")->SetAsDateTime(quando);
  ApplicationInstance()->MessageBox(dief::msg::Sucesso, dief::msg::Titulo, MB_OK | MB_ICONINFORMATION);
  return true;
}

void TF_ExportacaoDIEF::B_VisualizaClick(TObject* Sender) {
  TF_Print_Form5::B_VisualizaClick(Sender);
  arquivo_ = korva::rtl::WrittenFile();
  if (Q_Dief->State() == dsEdit || Q_Dief->State() == dsInsert) Q_Dief->Post();
  Q_Dief->Edit();
  if (texto(Q_Dief, "NOME_CONTADOR_DIEF").isEmpty() || dbeContador->Text().trimmed().isEmpty()) {
    MessageDlg(dief::msg::SemContador, mtWarning, mbOK);
    if (dbeContador->CanFocus()) dbeContador->SetFocus();
    return;
  }
  if (texto(Q_Dief, "TIPO_DECLARACAO_DIEF").isEmpty()) {
    MessageDlg(dief::msg::SemTipoDeclaracao, mtWarning, mbOK);
    if (cbxTipoDeclaracao->CanFocus()) cbxTipoDeclaracao->SetFocus();
    return;
  }
  AtualizaDIEF();
  if (ExistemCFOPsSemOperacaoST()) return;
  if (!verificaEmpresa()) return;
  CarregaFiliais();
  GerarArquivoDIEF(Caminho());
}

namespace korva::retornos::dief {

korva::rtl::WrittenFile ExecutaDief(const TPedidoRetorno& p) {
  TF_ExportacaoDIEF* janela = Create<TF_ExportacaoDIEF>(p.Dono, p.Periodo, p.CaminhoArquivo);
  F_ExportacaoDIEF = janela;
  korva::rtl::WrittenFile gravado;
  try {
    janela->ShowModal();
    gravado = janela->ArquivoGravado();
  } catch (...) {
    janela->Release();
    throw;
  }
  janela->Release();
  return gravado;
}

}  // namespace korva::retornos::dief
