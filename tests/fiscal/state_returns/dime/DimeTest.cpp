// The DIME window headless over a Santa Catarina company of two establishments (one group): the file
// of the start values and typed quadros byte for byte, "Substituto Tributário" 2 without record 32,
// the counts of records 98 and 99, the checks that refuse a run and write nothing, and the grids as the
// user types into them (the due date's mask, the annual items in three digits with their descriptions).
#include "fiscal/state_returns/dime/U_ExportacaoDIME.h"
#include "fiscal/state_returns/verificador/VerificadorDime.h"

#include <QDir>
#include <QFile>

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ScriptedServices.h"
#include "platform/vcl/StdCtrls.h"
#include "support/Fixtures.h"
#include "support/SpedScenario.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using namespace korva::retornos;

class DimeTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    base_ = new korva::test::scenario::CaseDatabase(korva::test::dbName() + QStringLiteral("_dime"));
    fixture::cidade({.Codigo = 4205407, .Nome = QStringLiteral("Florianópolis"), .Uf = QStringLiteral("SC")});
    for (int e : {1, 2})
      fixture::empresa({.Codigo = e, .Razao = e == 1 ? QStringLiteral("Korva Santa Catarina Ltda") : QStringLiteral("Korva SC Filial"),
                        .Cgc = QStringLiteral("11222333000181"), .Inscricao = QStringLiteral("25.123.456-7"),
                        .Uf = QStringLiteral("SC"), .CidadeCep = 4205407});
    fixture::Executa(QStringLiteral("INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 2)"));
    fixture::exercicio(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    periodo_ = fixture::periodo({.Empresa = 1, .Fechado = true});
    fixture::Executa(QStringLiteral(
        "UPDATE korva_fis.apuracao_icms SET valor_saida = 360, valor_entrada = 180, total_debito = 360, "
        "total_credito = 230, saldo_credor_periodo_anterior = 50, imposto_recolher = 130, saldo_credor_transportar = 0 "
        "WHERE id_apuracao_icms = %1").arg(periodo_));
    // Entries of CFOP 1102 in both establishments, one of them own-issued.
    int n1 = fixture::nota({.Entrada = true, .Empresa = 1, .Uf = QStringLiteral("PR"),
                            .Itens = {{.Valor = 1000, .Cfop = 1102, .Aliquota = 12}}});
    int n2 = fixture::nota({.Entrada = true, .Empresa = 2, .Origem = QStringLiteral("FE"), .Uf = QStringLiteral("SC"),
                            .Itens = {{.Valor = 500, .Cfop = 1102, .Aliquota = 17, .Outras = 20}}});
    for (int n : {n1, n2})
      fixture::Executa(QStringLiteral("INSERT INTO korva_mat.nota_entrada (id_nota_fiscal, codigo_empresa, uf, data_livro, "
                                      "valor_total) SELECT id_nota_fiscal, codigo_empresa, uf, data_saida_entrada, "
                                      "sum(valor_contabil) FROM korva_fis.v_nota_entrada_icms WHERE id_nota_fiscal = %1 "
                                      "GROUP BY 1, 2, 3, 4").arg(n));
    fixture::Executa(QStringLiteral("INSERT INTO korva_pec.parametros (codigo_empresa, imprime_imposto_livros) VALUES (2, 0)"));
    // Exits: to a contributor in SP, to a person in SC, and a CFOP 5602 left out.
    int s1 = fixture::nota({.Empresa = 1, .Ie = QStringLiteral("ISENTO"), .Uf = QStringLiteral("SP"),
                            .Itens = {{.Valor = 2000, .Cfop = 6102, .Aliquota = 12}}});
    int s2 = fixture::nota({.Empresa = 1, .Uf = QStringLiteral("SC"), .TipoPessoa = QStringLiteral("F"),
                            .Itens = {{.Valor = 300, .Cfop = 5102, .Aliquota = 17, .IcmsSt = 10}}});
    int s3 = fixture::nota({.Empresa = 1, .Uf = QStringLiteral("SC"), .Itens = {{.Valor = 90, .Cfop = 5602}}});
    for (int n : {s1, s2, s3})
      fixture::Executa(QStringLiteral("INSERT INTO korva_mat.nota_saida (id_nota_fiscal, codigo_empresa, data_emissao, situacao) "
                                      "VALUES (%1, 1, DATE '2024-12-02', 'A')").arg(n));
    // Record 32: the ST sale's items (category type "I") and a complement note with its tax rows ("C").
    fixture::Executa(QStringLiteral(
        "INSERT INTO korva_ven.categoria_pedido (id_categoria_pedido, descricao, registro_54, livro_fiscal, tipo_registro_54) "
        "VALUES (7, 'Venda ST', 1, 1, 'I'), (8, 'Complemento', 1, 1, 'C')"));
    fixture::Executa(QStringLiteral("UPDATE korva_mat.nota_saida SET id_categoria_pedido = 7 WHERE id_nota_fiscal = %1").arg(s2));
    fixture::Executa(QStringLiteral(
        "INSERT INTO korva_mat.nota_saida (id_nota_fiscal, codigo_empresa, data_emissao, situacao, id_categoria_pedido, "
        "valor_total) VALUES (9001, 1, DATE '2024-12-20', 'A', 8, 50)"));
    fixture::Executa(QStringLiteral(
        "INSERT INTO korva_fis.tributacao_saida (id_tributacao_saida, id_nota_fiscal, codigo_tipo_imposto, "
        "codigo_tipo_tributacao, base_calculo, imposto_debitado) VALUES (1, 9001, 1, 1, 50, 8.5), (2, 9001, 1, 4, 60, 0)"));
    // Record 51: the tax rows of an entry booked in the month.
    fixture::Executa(QStringLiteral("INSERT INTO korva_mat.categoria_nota_entrada (id_categoria_nota_entrada, descricao) "
                                    "VALUES (5, 'Compra')"));
    fixture::Executa(QStringLiteral("UPDATE korva_mat.nota_entrada SET id_categoria_nota_entrada = 5, situacao = 'A' "
                                    "WHERE id_nota_fiscal = %1").arg(n1));
    fixture::Executa(QStringLiteral(
        "INSERT INTO korva_mat.tributacao_entrada (id_tributacao_entrada, id_nota_fiscal, codigo_tipo_imposto, "
        "codigo_tipo_tributacao, base_calculo, imposto_creditado) VALUES (1, %1, 11, 1, 100, 0), (2, %1, 2, 1, 0, 15), "
        "(3, %1, 1, 5, 0, 7), (4, %1, 1, 1, 0, 0)").arg(n1));
  }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(base_ && base_->Ready());
    caminho_ = QDir(korva::test::outputDir()).filePath(QStringLiteral("DIME-%1.txt").arg(
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())));
    QFile::remove(caminho_);
    j_ = Create<TF_ExportacaoDIME>(nullptr, 1, periodo_, QDate(2024, 12, 1), QDate(2024, 12, 31), caminho_);
  }
  void TearDown() override {
    if (j_) j_->Free();
  }

  static void linha(TQuery* q, std::initializer_list<std::pair<const char*, Variant>> valores) {
    q->Append();
    for (const auto& [campo, valor] : valores) q->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
    q->Post();
  }
  // Every file written passes the structural check.
  QByteArray gera() {
    j_->B_VisualizaClick(nullptr);
    QFile f(caminho_);
    const QByteArray a = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (!a.isEmpty()) {
      EXPECT_EQ(verificador::VerificaDime(a).Erros.join('\n'), QString());
    }
    return a;
  }
  static QList<QByteArray> linhas(const QByteArray& arquivo) {
    QList<QByteArray> l = arquivo.split('\n');
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    for (QByteArray& x : l) x.chop(1);  // the CR
    return l;
  }

  static korva::test::scenario::CaseDatabase* base_;
  static int periodo_;
  ScriptedServices s_;
  QString caminho_;
  TF_ExportacaoDIME* j_ = nullptr;
};

korva::test::scenario::CaseDatabase* DimeTest::base_ = nullptr;
int DimeTest::periodo_ = 0;

TEST_F(DimeTest, TheFileOfTheTypedQuadrosByteForByte) {
  linha(j_->Q_Tipo33, {{"ORIGEM", 1}, {"CODIGO_RECEITA", 1490}, {"DATA", QStringLiteral("10/01/2025")},
                       {"VALOR", 130.0}, {"CLASSE", 10}, {"ACORDO", 0}});
  linha(j_->Q_Tipo46, {{"IDENT_COD_REG", 123}, {"VALOR", 25.5}, {"ORIGEM", 1}});
  linha(j_->Q_Tipo47, {{"COD_MUNICIPIO", 8105}, {"VALOR_COMPRA", 1000.0}});
  const QByteArray arquivo = gera();
  EXPECT_EQ(s_.LastMessage().Text, QStringLiteral("Processamento Concluído!"));
  ASSERT_FALSE(arquivo.isEmpty());
  EXPECT_TRUE(j_->ArquivoGerado());
  korva::test::scenario::CompareOrRewrite(korva::test::sourceDir() + QStringLiteral("/tests/fiscal/state_returns/dime/golden/dime_quadros.txt"),
                                          arquivo, QStringLiteral("dime_quadros.txt"));
}

TEST_F(DimeTest, LineLengthsAndTheTwoCountRecords) {
  linha(j_->Q_Tipo46, {{"IDENT_COD_REG", 1}, {"VALOR", -5.0}, {"ORIGEM", 1}});  // sums below zero: no total line
  const QList<QByteArray> l = linhas(gera());
  ASSERT_GE(l.size(), 4);
  const QHash<QByteArray, int> comprimento = {{"20", 65}, {"21", 85}, {"22", 94}, {"23", 94}, {"24", 24}, {"25", 24},
                                              {"26", 24}, {"30", 24}, {"32", 24}, {"33", 54}, {"46", 41}, {"47", 26},
                                              {"49", 91}, {"50", 108}, {"51", 24}, {"98", 9},  {"99", 14}};
  for (const QByteArray& x : l) EXPECT_EQ(x.size(), comprimento.value(x.left(2), -1)) << x.constData();
  const int n = int(l.size()) - 2;
  EXPECT_EQ(l[n], QByteArray("98  ") + QByteArray::number(n).rightJustified(5, '0'));
  EXPECT_EQ(l[n + 1], QByteArray("99  ") + QByteArray::number(n + 2).rightJustified(5, '0') + "00001");
  int linhas46 = 0;
  for (const QByteArray& x : l) linhas46 += x.startsWith("4646");
  EXPECT_EQ(linhas46, 1) << "the row, and no total line for a total below zero";
  // Record 30: the items in the layout's order, only the positive ones, one of 120 and 140.
  QByteArrayList itens30;
  for (const QByteArray& x : l)
    if (x.startsWith("3009")) itens30 << x.mid(4, 3);
  EXPECT_EQ(itens30.join(','), QByteArray("010,040,050,080,120,999"));
}

TEST_F(DimeTest, SubstitutoTributarioNaoLeavesRecord32Out) {
  auto conta32 = [&](const QByteArray& a) {
    int n = 0;
    for (const QByteArray& x : linhas(a)) n += x.startsWith("32");
    return n;
  };
  fixture::livroSt(periodo_, QStringLiteral("SC"), 40);
  const int com = conta32(gera());
  EXPECT_GT(com, 0);
  j_->RadioButton23->SetChecked(true);
  EXPECT_EQ(j_->Escolha(QStringLiteral("SUBSTITUTO_TRIBUTARIO")), 2);
  EXPECT_EQ(conta32(gera()), 0);
  fixture::Executa(QStringLiteral("DELETE FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = %1").arg(periodo_));
}

TEST(VerificadorDime, FindsWhatAWriterCouldGetWrong) {
  auto linha49 = [](const char* uf, qint64 contabil) {
    return QByteArray("4949") + uf + QByteArray::number(contabil).rightJustified(17, '0') + QByteArray(4 * 17, '0') + "\r\n";
  };
  const QByteArray base = linha49("SC", 1000) + linha49("TT", 1000);
  struct Caso {
    const char* Nome;
    QByteArray Arquivo;
    const char* Erro;
  };
  const Caso casos[] = {
      {"a TT line that is not the sum", linha49("SC", 1000) + linha49("TT", 2000), "difere da soma"},
      {"a short line", "2100\r\n", "com 4 caracteres"},
      {"98 with a wrong count", base + "98  00003\r\n99  0000400001\r\n", "registro 98 declara 3"},
      {"an unknown record", "77\r\n", "desconhecido"},
      {"no CR LF at the end", base + "98  00002\r\n99  0000400001", "CR LF"},
  };
  for (const Caso& c : casos) {
    const auto r = verificador::VerificaDime(c.Arquivo);
    EXPECT_TRUE(r.Erros.join('\n').contains(QString::fromLatin1(c.Erro))) << c.Nome << ": " << r.Erros.join('\n').toStdString();
  }
  EXPECT_TRUE(verificador::VerificaDime(base + "98  00002\r\n99  0000400001\r\n").Ok());
}

TEST_F(DimeTest, RefusedRunsWriteNothing) {
  struct Caso {
    const char* Nome;
    std::function<void(TF_ExportacaoDIME*)> Prepara;
    QString Mensagem;
  };
  const Caso casos[] = {
      {"complement checked and empty", [](TF_ExportacaoDIME* j) { j->CheckBox2->SetChecked(true); },
       dime::msg::PreencherComplementar},
      {"due date of 31/02",
       [](TF_ExportacaoDIME* j) {
         linha(j->Q_Tipo33, {{"ORIGEM", 1}, {"CODIGO_RECEITA", 1490}, {"DATA", QStringLiteral("31/02/2025")}, {"VALOR", 1.0}});
       },
       dime::msg::VencimentoQuadro12},
      {"empty due date",
       [](TF_ExportacaoDIME* j) { linha(j->Q_Tipo33, {{"ORIGEM", 1}, {"CODIGO_RECEITA", 1490}, {"VALOR", 1.0}}); },
       dime::msg::VencimentoQuadro12},
      {"empty origin",
       [](TF_ExportacaoDIME* j) {
         linha(j->Q_Tipo33, {{"CODIGO_RECEITA", 1490}, {"DATA", QStringLiteral("10/01/2025")}, {"VALOR", 1.0}});
       },
       dime::msg::ValorDigitado(QStringLiteral("12"), 1, QStringLiteral("Origem"))},
      {"a revenue code of five digits",
       [](TF_ExportacaoDIME* j) {
         linha(j->Q_Tipo33, {{"ORIGEM", 1}, {"CODIGO_RECEITA", 14900}, {"DATA", QStringLiteral("10/01/2025")}});
       },
       dime::msg::ValorDigitado(QStringLiteral("12"), 1, QStringLiteral("Receita"))},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    if (j_) j_->Free();
    j_ = Create<TF_ExportacaoDIME>(nullptr, 1, periodo_, QDate(2024, 12, 1), QDate(2024, 12, 31), caminho_);
    s_.ClearMessages();
    QFile::remove(caminho_);
    c.Prepara(j_);
    EXPECT_THROW(j_->B_VisualizaClick(nullptr), EAbort);
    EXPECT_EQ(s_.LastMessage().Text, c.Mensagem);
    EXPECT_FALSE(QFile::exists(caminho_));
    EXPECT_FALSE(j_->ArquivoGerado());
  }
}

TEST_F(DimeTest, TheAnnualComplementWritesItsRowsAsTyped) {
  j_->CheckBox2->SetChecked(true);
  EXPECT_TRUE(j_->TabSheet2->TabVisible());
  j_->PageControl3->SetActivePageIndex(1);
  j_->PageControl3Change(j_->PageControl3);
  EXPECT_EQ(j_->Query1->RecordCount(), 14) << "the items of quadro 81";
  TQuery* q81 = j_->Q_Tipo81;
  if (q81->State() == dsInsert) q81->Cancel();
  linha(q81, {{"ITEM", 111}, {"CONTEUDO", 500.0}});
  linha(j_->Q_Tipo80, {{"ITEM", 10}, {"CONTEUDO", 10.0}});
  linha(j_->Q_Tipo84, {{"ITEM", 777}, {"CONTEUDO", 1.0}});  // outside the list: written as typed
  QByteArrayList anuais;
  for (const QByteArray& x : linhas(gera()))
    if (x.left(2).toInt() >= 80 && x.left(2).toInt() <= 84) anuais << x;
  EXPECT_EQ(anuais, QByteArrayList({"808001000000000000001000", "818111100000000000050000", "848477700000000000000100"}));
  // Unchecked with rows: refused.
  j_->CheckBox2->SetChecked(false);
  EXPECT_EQ(j_->Q_Tipo81->Active(), false) << "unchecking discards the rows";
  j_->CheckBox2->SetChecked(true);
  EXPECT_TRUE(j_->Q_Tipo81->IsEmpty());
}

TEST_F(DimeTest, TheGridsTakeTheDueDateThroughItsMaskAndLabelTheItemsOfThePageShown) {
  // Quadro 12: the due date is put in its mask; what does not fit is refused and the cell keeps its date.
  TDBGrid* g12 = j_->Grades[0];
  ASSERT_EQ(g12->objectName(), "DBGrid1");
  QAbstractItemModel* m12 = g12->model();
  const int data = g12->ColumnByField("DATA")->Index();
  const int valor = g12->ColumnByField("VALOR")->Index();
  j_->Q_Tipo33->Append();
  ASSERT_TRUE(m12->setData(m12->index(0, data), "10012025", Qt::EditRole));
  EXPECT_EQ(j_->Q_Tipo33->FieldByName("DATA")->AsString(), "10/01/2025");
  for (const char* ruim : {"1o/01/2025", "10/01/25"}) {
    EXPECT_FALSE(m12->setData(m12->index(0, data), ruim, Qt::EditRole)) << ruim;
    EXPECT_EQ(s_.LastMessage().Text, "Valor de entrada inválido.  Use a tecla Esc para abandonar as alterações");
    EXPECT_EQ(g12->CellText(0, data), "10/01/2025") << ruim;
  }
  ASSERT_TRUE(m12->setData(m12->index(0, valor), "1234,5", Qt::EditRole));
  EXPECT_EQ(g12->CellText(0, valor), "1.234,50");
  j_->Q_Tipo33->Cancel();

  // The annual pages: the item in three digits, its description from the list of the page shown.
  j_->CheckBox2->SetChecked(true);
  const auto mostra = [this](int pagina) {
    j_->PageControl3->SetActivePageIndex(pagina);
    j_->PageControl3Change(j_->PageControl3);
  };
  const auto digita = [](TDBGrid* g, int linha, const QString& item) {
    QAbstractItemModel* m = g->model();
    return m->setData(m->index(linha, 0), item, Qt::EditRole);
  };
  TDBGrid* g80 = j_->Grades[3];
  TDBGrid* g83 = j_->Grades[6];
  ASSERT_EQ(g83->objectName(), "DBGrid6");
  mostra(0);
  ASSERT_EQ(g80->RowCount(), 1) << "a row open for typing";
  ASSERT_TRUE(digita(g80, 0, "10"));
  j_->Q_Tipo80->Post();
  EXPECT_EQ(g80->CellText(0, 0), "010");
  EXPECT_EQ(g80->CellText(0, 1), "Resumo no inicio de exercicio");
  EXPECT_FALSE(g80->model()->flags(g80->model()->index(0, 1)) & Qt::ItemIsEditable) << "the description is read only";

  mostra(3);
  EXPECT_EQ(j_->Q_Tipo83->State(), dsInsert) << "the empty quadro 83 opens a row";
  EXPECT_EQ(g80->CellText(0, 1), "") << "quadro 80's labels only while its page is shown";
  ASSERT_TRUE(digita(g83, 0, "310"));
  j_->Q_Tipo83->Post();
  j_->Q_Tipo83->Append();
  ASSERT_TRUE(digita(g83, 1, "777"));
  j_->Q_Tipo83->Post();
  EXPECT_EQ(g83->CellText(0, 1), "(+) Receita Bruta Vendas/Serviços");
  EXPECT_EQ(g83->CellText(1, 0), "777");
  EXPECT_EQ(g83->CellText(1, 1), "") << "an item outside the list has no description";

  mostra(0);
  EXPECT_EQ(g80->CellText(0, 1), "Resumo no inicio de exercicio");
  EXPECT_EQ(g83->CellText(0, 1), "");
  EXPECT_EQ(g83->CellText(0, 0), "310");
}

}  // namespace
