#include "fiscal/state_returns/dime/U_ExportacaoDIME.h"

#include <cmath>

#include "fiscal/state_returns/dime/ExecucaoDime.h"
#include "fiscal/state_returns/dime/LeiauteDime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Services.h"
#include "platform/vcl/StdCtrls.h"

QPointer<TF_ExportacaoDIME> F_ExportacaoDIME;

using namespace korva::retornos;

QString dime::msg::ValorDigitado(const QString& quadro, int linha, const QString& campo) {
  return QStringLiteral("Por favor verifique o campo %1 informado na linha %2 do quadro %3!").arg(campo).arg(linha).arg(quadro);
}

namespace {

// The header choices: each group's parameter, caption and buttons (number of the RadioButton, caption,
// value); the initially checked button; a disabled group keeps its first value.
struct Opcao {
  int Botao;
  const char* Legenda;
  int Valor;
};
struct GrupoEscolha {
  const char* Parametro;
  const char* Legenda;
  std::vector<Opcao> Opcoes;
  int Inicial;  // button number
  bool Habilitado;
};
const std::vector<GrupoEscolha>& Grupos() {
  static const std::vector<GrupoEscolha> g = {
      {"TIPO_DECLARACAO", "Tipo de Declaração",
       {{1, "1 - Normal", 1}, {2, "2 - Encerramento de Atividades", 2}, {3, "3 - Saída do Regime de Estimativa Fiscal", 3}},
       1, false},
      {"REGIME_APURACAO", "Regime de Apuração",
       {{4, "2 - Normal", 2}, {5, "3 - Estimativa Fiscal", 3}, {6, "7 - Bares, Restaurantes e Similares", 7},
        {7, "9 - Produtor Primário (Se o Declarante tiver inscrição no CPP)", 9}},
       4, false},
      {"PORTE_EMPRESA", "Porte Empresa",
       {{8, "1 - MicroEmpresa", 1}, {9, "2 - Empresa de Pequeno Porte", 2}, {10, "3 - Normal", 3},
        {11, "9 - Produtor Primário", 9}},
       10, true},
      {"APURACAO_CONSOLIDADA", "Apuração Consolidada",
       {{12, "1 - Não é Apuração Consolidada", 1}, {13, "2- É Estabelecimento Consolidador", 2},
        {14, "3 - Estabelecimento Consolidado", 3}},
       12, true},
      {"ESCRITA_CONTABIL", "Escrita Contábil",
       {{25, "1 - Sim é Estabelecimento Principal", 1}, {26, "2- Não", 2},
        {27, "3 -Sim, dados informados no Estabelecimento Principal", 3}},
       25, true},
      {"CREDITOS_INCENTIVOS_FISCAIS", "Tem Créditos por Incentivos Fiscais",
       {{19, "1 - Sim", 1}, {20, "2- Não", 2}, {21, "3 -Informação Desnecessária", 3}}, 21, true},
      {"SUBSTITUTO_TRIBUTARIO", "Substituto Tributário",
       {{22, "1 - Sim", 1}, {23, "2- Não", 2}, {24, "3 -Substituto Solidário", 3}}, 22, true},
      {"TRANSFERENCIA_CREDITO", "Transferência Créditos no Período",
       {{15, "1 - Não Transferiu nem Recebeu Créditos", 1}, {16, "2- Transferiu Créditos", 2},
        {17, "3 -Recebeu Créditos", 3}, {18, "4 -Transferiu e Recebeu Créditos ", 4}},
       15, true},
  };
  return g;
}

TRadioButton* TF_ExportacaoDIME::* const kBotoes[] = {
    nullptr, &TF_ExportacaoDIME::RadioButton1, &TF_ExportacaoDIME::RadioButton2, &TF_ExportacaoDIME::RadioButton3,
    &TF_ExportacaoDIME::RadioButton4, &TF_ExportacaoDIME::RadioButton5, &TF_ExportacaoDIME::RadioButton6,
    &TF_ExportacaoDIME::RadioButton7, &TF_ExportacaoDIME::RadioButton8, &TF_ExportacaoDIME::RadioButton9,
    &TF_ExportacaoDIME::RadioButton10, &TF_ExportacaoDIME::RadioButton11, &TF_ExportacaoDIME::RadioButton12,
    &TF_ExportacaoDIME::RadioButton13, &TF_ExportacaoDIME::RadioButton14, &TF_ExportacaoDIME::RadioButton15,
    &TF_ExportacaoDIME::RadioButton16, &TF_ExportacaoDIME::RadioButton17, &TF_ExportacaoDIME::RadioButton18,
    &TF_ExportacaoDIME::RadioButton19, &TF_ExportacaoDIME::RadioButton20, &TF_ExportacaoDIME::RadioButton21,
    &TF_ExportacaoDIME::RadioButton22, &TF_ExportacaoDIME::RadioButton23, &TF_ExportacaoDIME::RadioButton24,
    &TF_ExportacaoDIME::RadioButton25, &TF_ExportacaoDIME::RadioButton26, &TF_ExportacaoDIME::RadioButton27,
};

// The typed quadros: table, grid, page control (2 or 3), page, caption, the columns and the SQL of
// their empty result. A column: field, caption, number picture; a description column (no picture)
// shows the item's description from the item list of the annual page shown.
struct Coluna {
  const char* Campo;
  const char* Legenda;
  const char* Formato;
  const char* Descricao = nullptr;  // the description column's name
};
struct QuadroDigitado {
  const char* Registro;
  const char* Grade;
  int Paginas;
  const char* Pagina;
  const char* Legenda;
  std::vector<Coluna> Colunas;
  const char* Sql;
};
const char* const kValor = "###,###0.00";
// The annual quadros' columns: the item, its description and the amount.
std::vector<Coluna> anual(const char* descricao) {
  return {{"ITEM", "Item", "0##"}, {"ITEM", "Descrição", nullptr, descricao}, {"CONTEUDO", "Contéudo", kValor}};
}
const std::vector<QuadroDigitado>& QuadrosDigitados() {
  static const char* kAnual =
      "SELECT CAST(NULL AS varchar(2)) AS tipo, CAST(NULL AS varchar(2)) AS quadro, CAST(NULL AS integer) AS item, "
      "CAST(NULL AS numeric(17,2)) AS conteudo WHERE false";
  static const std::vector<QuadroDigitado> q = {
      {"33", "DBGrid1", 2, "TabSheet3", "Quadro 12",
       {{"ORIGEM", "Origem", ""}, {"CODIGO_RECEITA", "Receita", ""}, {"DATA", "Vencimento", ""},
        {"VALOR", "Valor", kValor}, {"CLASSE", "Classe", ""}, {"ACORDO", "Nº Acordo", ""}},
       "SELECT CAST(NULL AS varchar(2)) AS tipo_registro, CAST(NULL AS varchar(2)) AS quadro, "
       "CAST(NULL AS integer) AS origem, CAST(NULL AS integer) AS codigo_receita, CAST(NULL AS varchar(10)) AS data, "
       "CAST(NULL AS numeric(17,2)) AS valor, CAST(NULL AS integer) AS classe, CAST(NULL AS numeric(15)) AS acordo "
       "WHERE false"},
      {"46", "DBGrid8", 2, "TabSheet10", "Quadro 46",
       {{"IDENT_COD_REG", "Identificação Regime Especial", ""}, {"VALOR", "Valor", kValor}, {"ORIGEM", "Origem", ""}},
       "SELECT CAST(NULL AS varchar(2)) AS tipo, CAST(NULL AS varchar(2)) AS quadro, CAST(NULL AS integer) AS sequencial, "
       "CAST(NULL AS numeric(15)) AS ident_cod_reg, CAST(NULL AS numeric(17,2)) AS valor, CAST(NULL AS integer) AS origem "
       "WHERE false"},
      {"47", "DBGrid2", 2, "TabSheet4", "Quadro 47",
       {{"COD_MUNICIPIO", "Código Municipio", ""}, {"VALOR_COMPRA", "Valor Compra", kValor}},
       "SELECT CAST(NULL AS varchar(2)) AS tipo, CAST(NULL AS varchar(2)) AS quadro, CAST(NULL AS integer) AS cod_municipio, "
       "CAST(NULL AS numeric(17,2)) AS valor_compra WHERE false"},
      {"80", "DBGrid3", 3, "TabSheet5", "Quadro 80", anual("ds"), kAnual},
      {"81", "DBGrid4", 3, "TabSheet6", "Quadro 81", anual("Descricao"), kAnual},
      {"82", "DBGrid5", 3, "TabSheet7", "Quadro 82", anual("Descricao"), kAnual},
      {"83", "DBGrid6", 3, "TabSheet8", "Quadro 83", anual("Descricao"), kAnual},
      {"84", "DBGrid7", 3, "TabSheet9", "Quadro 84", anual("Descricao"), kAnual},
  };
  return q;
}

// The items of the annual quadros, in the order the list shows them.
const std::vector<std::vector<std::pair<int, const char*>>>& ItensAnuais() {
  static const std::vector<std::vector<std::pair<int, const char*>>> i = {
      {{10, "Resumo no inicio de exercicio"}, {20, "Estoque no fim do exercicio "}, {30, "Receita de vendas o serviços "}},
      {{110, "(=) Circulante"}, {111, "(+) Disponibilidades"}, {113, "(+) Contas a Receber do Circulante"},
       {121, "(+) Estoque de Mercadorias e Matéria-Prima"}, {123, "(+) Outros Estoques"},
       {128, "(+) Outras Contas do Ativo Circulante"}, {130, "(=) Realizável a longo prazo"},
       {131, "(+) Contas a Receber do Realizável"}, {148, "(+) Outras Contas do Realizável"}, {150, "(=) Permanente"},
       {151, "(+) Investimentos"}, {155, "(+) Imobilizado (Líquido)"}, {157, "(+) Diferido"},
       {199, "(=) Total Geral do Ativo"}},
      {{210, "(=) Circulante"}, {211, "(+) Fornecedores"}, {213, "(+) Empréstimos e Financiamentos"},
       {215, "(+) Outras Contas do Passivo Circulante"}, {230, "(=) Exigível a Longo Prazo"},
       {240, "(=) Resultados de Exercícios Futuros"}, {269, "(=) Passivo a Descoberto"}, {270, "(=) Patrimônio Líquido"},
       {271, "(+) Capital Social"}, {278, "(+) Outras Contas do Patrimônio Líquido"},
       {279, "(-) Outras Contas do Patrimônio Líquido (de valor negativo)"}, {299, "(=) Total Geral do Passivo"}},
      {{310, "(+) Receita Bruta Vendas/Serviços"}, {311, "(-) Deduções da Receita Bruta"},
       {320, "(=) Receita Líquida Vendas/Serviços"},
       {323, "(-) Custo da Mercadoria ou Produtos Vendida(os) ou dos Serviços Prestados"}, {330, "(=) Lucro Bruto"},
       {331, "(=) Prejuízo Bruto"}, {333, "(+) Outras Receitas Operacionais"}, {335, "(-) Despesas Operacionais"},
       {340, "(=) Lucro Operacional"}, {341, "(=) Prejuízo Operacional"}, {343, "(+) Receitas não Operacionais"},
       {345, "(-) Despesas não Operacionais"}, {350, "(=) Resultado antes do I.R. e da Contribuição Social"},
       {351, "(=) Resultado Negativo antes do I.R. e da Contribuição Social"},
       {353, "(-) Provisão para o I.R. e para a Contribuição Social"},
       {360, "(=) Resultado após o I.R. e a Contribuição Social"},
       {361, "(=) Resultado Negativo após o I.R. e a Contribuição Social"}, {363, "(-) Participações e Contribuições"},
       {398, "(=) Prejuízo do Exercício"}, {399, "(=) Lucro do Exercício"}},
      {{411, "(+) Pró-Labore"}, {412, "(+) Comissões, Salários, Ordenados"}, {431, "(+) Combustíveis e Lubrificantes"},
       {421, "(+) Encargos Sociais"}, {422, "(+) Tributos Federais"}, {423, "(+) Tributos Estaduais"},
       {424, "(+) Tributos Municipais"}, {432, "(+) Água e Telefone"}, {433, "(+) Energia Elétrica"},
       {441, "(+) Aluguéis"}, {451, "(+) Serviços Profissionais"}, {442, "(+) Seguros"},
       {443, "(+) Fretes e Carretos"}, {461, "(+) Despesas Financeiras"}, {498, "(+) Outras Despesas"},
       {499, "(=) Total"}},
  };
  return i;
}

// The typed numbers the file takes: record, field, caption, the largest value and the least.
struct LimiteDigitado {
  const char* Registro;
  const char* Campo;
  const char* Legenda;
  double Maximo;
  double Minimo;
};
const LimiteDigitado kLimites[] = {
    {"33", "ORIGEM", "Origem", 9, 1},          {"33", "CODIGO_RECEITA", "Receita", 9999, 0},
    {"33", "CLASSE", "Classe", 99999, 0},      {"33", "ACORDO", "Nº Acordo", 999999999999999.0, 0},
    {"46", "IDENT_COD_REG", "Identificação Regime Especial", 999999999999999.0, 0},
    {"46", "ORIGEM", "Origem", 99, 0},         {"47", "COD_MUNICIPIO", "Código Municipio", 99999, 0},
    {"80", "ITEM", "Item", 999, 0},            {"81", "ITEM", "Item", 999, 0},
    {"82", "ITEM", "Item", 999, 0},            {"83", "ITEM", "Item", 999, 0},
    {"84", "ITEM", "Item", 999, 0},
};

TQuery* novaTabela(QObject* dono, const QString& nome, const QString& sql) {
  auto* q = new TQuery(dono);
  q->SetName(nome);
  q->DatabaseName = QStringLiteral("Data_Base");
  q->SQL.Add(sql);
  q->CachedUpdates = true;
  return q;
}

}  // namespace

TF_ExportacaoDIME::TF_ExportacaoDIME(QObject* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                                     const QDate&, const QString& caminhoArquivo)
    : TF_Print_Form5(AOwner, QStringLiteral("F_ExportacaoDIME")) {
  SetCaption(QStringLiteral("Declaração de Informações do ICMS e Movimento Econômico"));
  resize(760, 620);
  v_CodigoEmpresa = CodigoEmpresa;
  v_Ano = dataInicial.year();
  v_Mes = dataInicial.month();
  v_idApuracaoIcms = IdApuracao;
  v_caminhoArquivo = caminhoArquivo.trimmed();
  B_Visualiza->SetCaption(QStringLiteral("&Gerar Arquivo"));
  B_Imprime->SetVisible(false);

  auto* topo = new TPanel(this, QStringLiteral("Panel1"));
  topo->SetBounds(0, 40, 760, 40);
  CheckBox1 = new TCheckBox(topo, QStringLiteral("CheckBox1"));
  CheckBox1->SetCaption(QStringLiteral("Declaração ICMS"));
  CheckBox1->SetBounds(8, 10, 160, 17);
  CheckBox1->SetChecked(true);
  CheckBox1->SetEnabled(false);
  CheckBox1->SetVisible(false);
  CheckBox2 = new TCheckBox(topo, QStringLiteral("CheckBox2"));
  CheckBox2->SetCaption(QStringLiteral("Declaração Complementar Anual  "));
  CheckBox2->SetBounds(180, 10, 260, 17);
  ProgressBar1 = new TProgressBar(topo, QStringLiteral("ProgressBar1"));
  ProgressBar1->SetBounds(460, 10, 290, 17);
  CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
  CheckBox2->OnClick = [this](TObject* s) { CheckBox2Click(s); };

  PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
  PageControl1->SetBounds(0, 80, 760, 540);
  TabSheet1 = new TTabSheet(PageControl1, QStringLiteral("TabSheet1"));
  TabSheet1->SetCaption(QStringLiteral("Declaração de ICMS"));
  TabSheet2 = new TTabSheet(PageControl1, QStringLiteral("TabSheet2"));
  TabSheet2->SetCaption(QStringLiteral("Declaração Complementar Anual"));
  criaCabecalho(TabSheet1);
  PageControl2 = new TPageControl(TabSheet1, QStringLiteral("PageControl2"));
  PageControl2->SetBounds(0, 330, 750, 180);
  PageControl3 = new TPageControl(TabSheet2, QStringLiteral("PageControl3"));
  PageControl3->SetBounds(0, 0, 750, 500);
  PageControl3->OnChange = [this](TObject* s) { PageControl3Change(s); };
  criaQuadros();
}

void TF_ExportacaoDIME::criaCabecalho(QWidget* pai) {
  int x = 4, y = 4;
  for (const GrupoEscolha& g : Grupos()) {
    auto* caixa = new TGroupBox(pai, QString::fromLatin1(g.Parametro));
    caixa->SetCaption(QString::fromUtf8(g.Legenda));
    const int altura = 22 + 18 * int(g.Opcoes.size());
    if (y + altura > 320) {
      y = 4;
      x += 372;
    }
    caixa->SetBounds(x, y, 368, altura);
    int yy = 18;
    for (const Opcao& o : g.Opcoes) {
      auto* b = new TRadioButton(caixa, QStringLiteral("RadioButton%1").arg(o.Botao));
      b->SetCaption(QString::fromUtf8(o.Legenda));
      b->SetBounds(8, yy, 350, 17);
      b->SetEnabled(g.Habilitado || o.Botao == g.Inicial);
      this->*kBotoes[o.Botao] = b;
      yy += 18;
    }
    (this->*kBotoes[g.Inicial])->SetChecked(true);
    caixa->SetEnabled(g.Habilitado);
    y += altura + 2;
  }
  RadioGroup2 = new TRadioGroup(pai, QStringLiteral("RadioGroup2"));
  RadioGroup2->SetCaption(QStringLiteral("Movimento"));
  RadioGroup2->SetItems({QStringLiteral("1- Sem Movimento e Sem Saldos"), QStringLiteral("2- Sem Movimento e Com Saldos"),
                         QStringLiteral("3- Com Movimento")});
  RadioGroup2->SetItemIndex(2);
  RadioGroup2->SetBounds(x, y, 368, 76);
  y += 78;
  RadioGroup1 = new TRadioGroup(pai, QStringLiteral("RadioGroup1"));
  RadioGroup1->SetCaption(QStringLiteral("Tem Créditos Presumidos"));
  RadioGroup1->SetItems({QStringLiteral("Sim"), QStringLiteral("Não")});
  RadioGroup1->SetItemIndex(1);
  RadioGroup1->SetColumns(2);
  RadioGroup1->SetBounds(x, y, 368, 40);
  y += 42;
  auto* rotulo = new TLabel(pai);
  rotulo->SetCaption(QStringLiteral("Quantidade de Trabalhadores"));
  rotulo->SetBounds(x, y + 3, 180, 15);
  cxSpinEdit1 = new TcxSpinEdit(pai, QStringLiteral("cxSpinEdit1"));
  cxSpinEdit1->SetRange(1, 99999);
  cxSpinEdit1->SetValue(1);
  cxSpinEdit1->SetBounds(x + 190, y, 80, 21);
}

void TF_ExportacaoDIME::criaQuadros() {
  // The items of the annual page shown, which label the annual grids.
  Query1 = novaTabela(this, QStringLiteral("Query1"),
                      QStringLiteral("SELECT CAST(NULL AS integer) AS id, CAST(NULL AS varchar(100)) AS ds WHERE false"));
  for (const QuadroDigitado& d : QuadrosDigitados()) {
    const QString registro = QString::fromLatin1(d.Registro);
    TPageControl* pc = d.Paginas == 2 ? PageControl2 : PageControl3;
    auto* pagina = new TTabSheet(pc, QString::fromLatin1(d.Pagina));
    pagina->SetCaption(QString::fromUtf8(d.Legenda));
    TQuery* q = novaTabela(this, QStringLiteral("Q_Tipo") + registro, QString::fromLatin1(d.Sql));
    auto* fonte = new TDataSource(this);
    fonte->DataSet = q;
    fontes_.push_back(fonte);
    auto* grade = new TDBGrid(pagina, QString::fromLatin1(d.Grade));
    grade->SetBounds(0, 0, 640, d.Paginas == 2 ? 150 : 470);
    grade->SetDataSource(fonte);
    for (const Coluna& c : d.Colunas) {
      TColumn* coluna = grade->AddColumn(QString::fromLatin1(c.Campo), QString::fromUtf8(c.Legenda));
      if (c.Descricao) {
        coluna->setObjectName(QString::fromLatin1(c.Descricao));
        coluna->SetLookup(Query1, QStringLiteral("ID"), QStringLiteral("DS"));
        coluna->SetReadOnly(true);
        coluna->SetWidth(360);
      } else if (c.Formato && *c.Formato) {
        coluna->SetDisplayFormat(QString::fromLatin1(c.Formato));
      }
    }
    Grades.push_back(grade);
    // Insert, post and delete on the table.
    const char* acoes[] = {"Incluir", "Gravar", "Excluir"};
    for (int i = 0; i < 3; ++i) {
      auto* b = new TSpeedButton(pagina, QStringLiteral("B_%1_%2").arg(QString::fromLatin1(acoes[i]), registro));
      b->SetCaption(QString::fromLatin1(acoes[i]));
      b->SetBounds(650, 4 + 28 * i, 90, 24);
      b->OnClick = [q, i](TObject*) {
        if (!q->Active()) return;
        if (i == 0) q->Insert();
        else if (i == 1) q->Post();
        else if (!q->IsEmpty()) q->Delete();
      };
    }
  }
  Q_Tipo33 = Quadro(QStringLiteral("33"));
  Q_Tipo46 = Quadro(QStringLiteral("46"));
  Q_Tipo47 = Quadro(QStringLiteral("47"));
  Q_Tipo80 = Quadro(QStringLiteral("80"));
  Q_Tipo81 = Quadro(QStringLiteral("81"));
  Q_Tipo82 = Quadro(QStringLiteral("82"));
  Q_Tipo83 = Quadro(QStringLiteral("83"));
  Q_Tipo84 = Quadro(QStringLiteral("84"));
  Q_Tipo33->AfterOpen = [this](TDataSet* d) { Q_Tipo33AfterOpen(d); };
}

TQuery* TF_ExportacaoDIME::Quadro(const QString& registro) const {
  return findChild<TQuery*>(QStringLiteral("Q_Tipo") + registro, Qt::FindDirectChildrenOnly);
}

int TF_ExportacaoDIME::Escolha(const QString& parametro) const {
  if (parametro == u"MOVIMENTO") return RadioGroup2->ItemIndex() + 1;
  if (parametro == u"CREDITOS_PRESUMIDOS") return RadioGroup1->ItemIndex() + 1;
  if (parametro == u"QUANTIDADE_TRABALHADORES") return cxSpinEdit1->Value();
  if (parametro == u"APURACAO_CENTRALIZADA") return 1;
  for (const GrupoEscolha& g : Grupos()) {
    if (parametro != QLatin1String(g.Parametro)) continue;
    for (const Opcao& o : g.Opcoes)
      if ((this->*kBotoes[o.Botao])->Checked()) return o.Valor;
    return 0;
  }
  throw Exception(QStringLiteral("Escolha desconhecida: %1").arg(parametro));
}

void TF_ExportacaoDIME::FormCreate(TObject* Sender) {
  TF_Print_Form5::FormCreate(Sender);
  TabSheet2->SetTabVisible(false);
  Q_Tipo33->Close();
  Q_Tipo33->Open();
  Q_Tipo46->Open();
  Q_Tipo47->Open();
  PageControl1->SetActivePageIndex(0);
  PageControl2->SetActivePageIndex(0);
  PageControl3->SetActivePageIndex(0);
  PageControl3Change(PageControl3);
}

void TF_ExportacaoDIME::CheckBox1Click(TObject*) { TabSheet1->SetTabVisible(CheckBox1->Checked()); }

void TF_ExportacaoDIME::CheckBox2Click(TObject*) {
  TabSheet2->SetTabVisible(CheckBox2->Checked());
  for (TQuery* q : {Q_Tipo80, Q_Tipo81, Q_Tipo82, Q_Tipo83, Q_Tipo84}) {
    q->Close();
    if (CheckBox2->Checked()) q->Open();
  }
  if (CheckBox2->Checked()) PageControl1->SetActivePageIndex(0);
}

void TF_ExportacaoDIME::PageControl3Change(TObject*) {
  Query1->Close();
  Query1->Open();
  const int pagina = PageControl3->ActivePageIndex();
  if (pagina < 0 || pagina >= int(ItensAnuais().size())) return;
  for (const auto& [id, descricao] : ItensAnuais()[size_t(pagina)]) {
    Query1->Append();
    Query1->FieldByName(QStringLiteral("ID"))->SetValue(id);
    Query1->FieldByName(QStringLiteral("DS"))->SetValue(QString::fromUtf8(descricao));
    Query1->Post();
  }
  if (!CheckBox2->Checked()) return;
  TQuery* q = Quadro(QString::number(80 + pagina));
  if (!q->Active()) return;
  if (q->State() != dsEdit && q->State() != dsInsert) {
    if (q->IsEmpty()) q->Append();
    else q->Edit();
  }
  if (!q->IsEmpty() && q->State() == dsEdit) q->Post();
}

void TF_ExportacaoDIME::Q_Tipo33AfterOpen(TDataSet* DataSet) {
  if (TField* f = DataSet->FindField(QStringLiteral("DATA"))) f->EditMask = QStringLiteral("!99/99/0000;1;_");
}

void TF_ExportacaoDIME::verificaDigitados() {
  // A row being typed is posted; one opened and left untouched is no row.
  for (TQuery* q : {Q_Tipo33, Q_Tipo46, Q_Tipo47, Q_Tipo80, Q_Tipo81, Q_Tipo82, Q_Tipo83, Q_Tipo84}) {
    if (!q->Active()) continue;
    if (q->State() == dsInsert && !q->Modified()) q->Cancel();
    else if (q->State() == dsEdit || q->State() == dsInsert) q->Post();
  }
  auto temLinhas = [](TQuery* q) { return q->Active() && !q->IsEmpty(); };
  bool algumAnual = false;
  for (TQuery* q : {Q_Tipo80, Q_Tipo81, Q_Tipo82, Q_Tipo83, Q_Tipo84}) algumAnual = algumAnual || temLinhas(q);
  if (CheckBox2->Checked() && !algumAnual) {
    MessageDlg(dime::msg::PreencherComplementar, mtInformation, mbOK);
    Abort();
  }
  if (!CheckBox2->Checked() && algumAnual) {
    MessageDlg(dime::msg::SelecionarComplementar, mtInformation, mbOK);
    Abort();
  }
  if (Q_Tipo33->Active())
    for (Q_Tipo33->First(); !Q_Tipo33->Eof(); Q_Tipo33->Next())
      if (!dime::ExecucaoDime::Vencimento(Q_Tipo33).isValid()) {
        MessageDlg(dime::msg::VencimentoQuadro12, mtError, mbOK);
        Abort();
      }
  for (const LimiteDigitado& l : kLimites) {
    TQuery* q = Quadro(QString::fromLatin1(l.Registro));
    if (!q->Active() || (q->Name() != u"Q_Tipo33" && q->Name() != u"Q_Tipo46" && q->Name() != u"Q_Tipo47" &&
                         !CheckBox2->Checked()))
      continue;
    int linha = 0;
    for (q->First(); !q->Eof(); q->Next()) {
      ++linha;
      TField* f = q->FieldByName(QString::fromLatin1(l.Campo));
      const double v = f->IsNull() ? 0 : VarToFloat(f->Value());
      if (v < l.Minimo || v > l.Maximo || v != std::floor(v)) {
        const QString quadro = QString::fromLatin1(l.Registro) == u"33" ? QStringLiteral("12") : QString::fromLatin1(l.Registro);
        MessageDlg(dime::msg::ValorDigitado(quadro, linha, QString::fromUtf8(l.Legenda)), mtError, mbOK);
        Abort();
      }
    }
  }
}

void TF_ExportacaoDIME::gera() {
  arquivo_ = korva::rtl::WrittenFile();
  // DCIP: the typed credits of quadro 46 summed exactly, in cents.
  qint64 dcip = 0;
  for (Q_Tipo46->First(); !Q_Tipo46->Eof(); Q_Tipo46->Next())
    dcip += dime::Centavos(Q_Tipo46->FieldByName(QStringLiteral("VALOR"))->Value());
  dime::ExecucaoDime run([this](const QString& r) -> TDataSet* { return Quadro(r); }, v_caminhoArquivo);
  run.Progresso = [this](int linha, int linhas) {
    ProgressBar1->SetMax(linhas);
    ProgressBar1->SetPosition(linha);
  };
  run.SetValue(QStringLiteral("codigo_empresa"), v_CodigoEmpresa);
  run.SetValue(QStringLiteral("id_apuracao_icms"), v_idApuracaoIcms);
  run.SetValue(QStringLiteral("mes"), v_Mes);
  run.SetValue(QStringLiteral("ano"), v_Ano);
  run.SetValue(QStringLiteral("dcip"), QString::number(double(dcip) / 100.0, 'f', 2));
  for (const char* p : {"TIPO_DECLARACAO", "REGIME_APURACAO", "PORTE_EMPRESA", "APURACAO_CONSOLIDADA",
                        "TRANSFERENCIA_CREDITO", "CREDITOS_PRESUMIDOS", "CREDITOS_INCENTIVOS_FISCAIS", "MOVIMENTO",
                        "SUBSTITUTO_TRIBUTARIO", "ESCRITA_CONTABIL", "QUANTIDADE_TRABALHADORES"})
    run.SetValue(QString::fromLatin1(p), Escolha(QString::fromLatin1(p)));
  run.SetValue(QStringLiteral("complementar"), CheckBox2->Checked() ? 1 : 0);
  run.Pulse = [] { ProcessMessages(); };
  try {
    run.Execute();
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    ProgressBar1->SetPosition(0);
    MessageDlg(dime::msg::ErroProcesso + QStringLiteral("\r\r") + e.Message(), mtInformation, mbOK);
    return;
  } catch (const std::exception& e) {
    MessageDlg(dime::msg::ErroProcesso + QStringLiteral("\r\r") + QString::fromUtf8(e.what()), mtInformation, mbOK);
    return;
  }
  arquivo_ = run.Written();
  ProgressBar1->SetPosition(0);
}

void TF_ExportacaoDIME::B_VisualizaClick(TObject* Sender) {
  TF_Print_Form5::B_VisualizaClick(Sender);
  arquivo_ = korva::rtl::WrittenFile();
  verificaDigitados();
  gera();
}
