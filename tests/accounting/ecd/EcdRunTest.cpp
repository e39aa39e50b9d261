// Runs of the ECD layout 9.00 (blocks 0 and 9) on a small company whose expected files are worked out
// by hand below, checked byte for byte and by the structural checker; the line-total pass wired as
// the run's after-file step; a failing run leaves the earlier file.
//
//   company 10  "Contábil Ltda"  CNPJ 12.345.678/0001-90  IE 123.456.789.110  SP  CEP 01001000 (IBGE 3550308)
//   branch company 11 (id_filial 5)  RJ  IE 987.654.321.000  CNPJ 12.345.678/0002-71
//   company 13, no branch, with company 11's CNPJ and IE (other marks, blanks around): the same 0007 line, written once
//   branch company 12 (id_filial 6)  MG  IE "ISENTO": an empty registration
//   company 14  without a CEP row: no 0000 line
#include "accounting/ecd/EcdGeracao.h"
#include "accounting/ecd/EcdLayout.h"
#include "accounting/ecd/EcdRun.h"

#include "frame/Biblioteca.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/FixturesContabil.h"
#include "support/SpedFileCheck.h"
#include "support/Conexao.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korva::ecd;
using namespace korva::sped;

namespace {

class EcdRunTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    korva::test::psql(QStringLiteral(
        "INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) VALUES (1, 'São Paulo', 'SP', 3550308);"
        "INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES ('01001000', 1);"
        "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf, cep,"
        " inscricao_municipal, nire, empresa_grande_porte) VALUES"
        " (10, 'Contábil Ltda', '12.345.678/0001-90', '123.456.789.110', 'SP', '01001000', '9876', '35212345678', 0),"
        " (11, 'Filial RJ', '12.345.678/0002-71', '987.654.321.000', 'RJ', NULL, NULL, NULL, 0),"
        " (12, 'Filial MG', '12.345.678/0003-52', 'ISENTO', 'MG', NULL, NULL, NULL, 0),"
        " (13, 'Outra RJ', ' 12.345.678/000271', '987.654.321.000 ', 'RJ', NULL, NULL, NULL, 0),"
        " (14, 'Sem Cep  ', '1', 'ISENTO', 'SP', '99999999', NULL, NULL, 1),"
        " (15, 'Situação Ω | especial ', '11.111.111/0001-11', '1', 'SP', '01001000', NULL, NULL, 1);"
        "INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial, id_filial) VALUES (10, 11, 5), (10, 12, 6);"
        "INSERT INTO korva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial, data_final,"
        " codigo_plano_referencial) VALUES (20, 10, '2022-01-01', '2022-12-31', '1'), (21, 14, '2022-01-01', '2022-12-31', NULL);"
        "INSERT INTO korva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial, data_final,"
        " ecf_sit_especial, ecd_data_sit_esp, ecd_finalidade_escrituracao, ecd_hash_escritu_substituida, ecf_ecd_tipo,"
        " ecf_ecd_cod_scp, escrituracao_consolidada, ecf_ind_sit_ini_per, indicador_mudanca_plano_contas,"
        " codigo_plano_referencial) VALUES"
        " (22, 15, '2022-01-01', '2022-12-31', 5, '2022-06-30', 1, 'ABC123', 2, 'SCP01', 1, 1, 1, '10'),"
        " (23, 15, '2022-01-01', '2022-12-31', NULL, '2022-06-30', 0, 'ABC123', 0, NULL, 0, 0, 0, NULL);"));
    db_ = abreConexao();
  }
  static void TearDownTestSuite() { db_.reset(); }

  // Key 3 (the session's scratch rows): the head company and both branches.
  void SetUp() override { lista({0, 5, 6}); }

  static void lista(std::initializer_list<int> filiais) {
    ApagaClausulaIn(3);
    for (int f : filiais) InsereValorClausulaIn(3, double(f));
  }

  EcdParams params(int empresa, int apuracao) const {
    EcdParams p;
    p.CodigoEmpresa = empresa;
    p.IdApuracao = apuracao;
    p.DataInicial = QDate(2022, 1, 1);
    p.DataFinal = QDate(2022, 12, 31);
    p.Caminho = dir_.filePath(QStringLiteral("ECD.txt"));
    return p;
  }

  QByteArray roda(const SpedLayout& l, const EcdParams& p) {
    EcdRun run(l, p);
    run.Execute();
    QFile f(p.Caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }

  static void estrutura(const QByteArray& bytes) {
    korva::test::SpedFileCheck check(korva::test::SpedKind::Ecd);
    check.AllowFields(QStringLiteral("9999"), 2);  // the published table's further rows are rule names
    const QStringList faltas = check.Check(bytes);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
  }

  static inline std::unique_ptr<TDatabase> db_;
  ScriptedServices services_;
  QTemporaryDir dir_;
};

TEST_F(EcdRunTest, Blocks0And9OfACompanyWithBranches) {
  const QByteArray esperado =
      "|0000|LECD|01012022|31122022|Contábil Ltda|12345678000190|SP|123456789110|3550308|9876| |0|1|0||0|0||N|N|0|0|1|\r\n"
      "|0001|0|\r\n"
      "|0007|MG||\r\n"
      "|0007|RJ|987654321000|\r\n"
      "|0007|SP|123456789110|\r\n"
      "|0990|6|\r\n"
      "|9001|0|\r\n"
      "|9900|0000|1|\r\n"
      "|9900|0001|1|\r\n"
      "|9900|0007|3|\r\n"
      "|9900|0990|1|\r\n"
      "|9900|9001|1|\r\n"
      "|9900|9900|8|\r\n"
      "|9900|9990|1|\r\n"
      "|9900|9999|1|\r\n"
      "|9990|11|\r\n"
      "|9999|17|\r\n";
  const QByteArray bytes = roda(Layout90(), params(10, 20));
  EXPECT_EQ(QString::fromLatin1(bytes), QString::fromUtf8(esperado));
  estrutura(bytes);
}

// The structural checker accepts the file and refuses its mutants.
TEST_F(EcdRunTest, TheCheckerRefusesMutants) {
  const QByteArray bom = roda(Layout90(), params(10, 20));
  korva::test::SpedFileCheck check(korva::test::SpedKind::Ecd);
  check.AllowFields(QStringLiteral("9999"), 2);
  ASSERT_TRUE(check.Check(bom).isEmpty());
  const struct {
    const char* nome;
    QByteArray de, para;
  } mutantes[] = {
      {"a line removed", "|0007|RJ|987654321000|\r\n", ""},
      {"a 9900 count changed", "|9900|0007|3|", "|9900|0007|2|"},
      {"a field added", "|0001|0|", "|0001|0|X|"},
      {"0990 off by one", "|0990|6|", "|0990|7|"},
      {"9999 off by one", "|9999|17|", "|9999|18|"},
  };
  for (const auto& m : mutantes) {
    QByteArray b = bom;
    ASSERT_TRUE(b.contains(m.de)) << m.nome;
    b.replace(m.de, m.para);
    EXPECT_FALSE(check.Check(b).isEmpty()) << m.nome;
  }
}

TEST_F(EcdRunTest, Block0Variants) {
  struct Caso {
    const char* nome;
    int empresa, apuracao;
    const char* esperado;  // UTF-8; the file holds its Windows-1252 bytes
  } casos[] = {
      // No postal code row: no 0000 line, and 0990 counts without it.
      {"no 0000 without a CEP", 14, 21,
       "|0001|0|\r\n|0007|SP|ISENTO|\r\n|0990|3|\r\n|9001|0|\r\n|9900|0001|1|\r\n|9900|0007|1|\r\n"
       "|9900|0990|1|\r\n|9900|9001|1|\r\n|9900|9900|7|\r\n|9900|9990|1|\r\n|9900|9999|1|\r\n|9990|10|\r\n|9999|13|\r\n"},
      // Cisão with its date, a substitute bookkeeping with its hash; untrimmed texts, "|" and a character
      // outside Windows-1252 written as a blank and "?".
      {"special situation, substitute, consolidated", 15, 22,
       "|0000|LECD|01012022|30062022|Situação ?   especial |11111111000111|SP|1|3550308||1|1|0|1|ABC123|1|2|SCP01|N|S|0|1|10|\r\n"
       "|0001|0|\r\n|0007|SP|1|\r\n|0990|4|\r\n|9001|0|\r\n|9900|0000|1|\r\n|9900|0001|1|\r\n|9900|0007|1|\r\n"
       "|9900|0990|1|\r\n|9900|9001|1|\r\n|9900|9900|8|\r\n|9900|9990|1|\r\n|9900|9999|1|\r\n|9990|11|\r\n|9999|15|\r\n"},
      // A null situation takes the period's end; the hash is not written for an original bookkeeping.
      {"null situation, original", 15, 23,
       "|0000|LECD|01012022|31122022|Situação ?   especial |11111111000111|SP|1|3550308|| |0|0|0||1|0||N|N|0|0||\r\n"
       "|0001|0|\r\n|0007|SP|1|\r\n|0990|4|\r\n|9001|0|\r\n|9900|0000|1|\r\n|9900|0001|1|\r\n|9900|0007|1|\r\n"
       "|9900|0990|1|\r\n|9900|9001|1|\r\n|9900|9900|8|\r\n|9900|9990|1|\r\n|9900|9999|1|\r\n|9990|11|\r\n|9999|15|\r\n"},
  };
  for (const Caso& c : casos) {
    const QByteArray bytes = roda(Layout90(), params(c.empresa, c.apuracao));
    EXPECT_EQ(QString::fromLatin1(bytes), QString::fromUtf8(c.esperado)) << c.nome;
    if (c.empresa != 14) estrutura(bytes);  // a file without 0000 is what the checker refuses
  }
}

// Only the head company listed: only its own 0007 line.
TEST_F(EcdRunTest, OnlyTheHeadCompanyListed) {
  lista({0});
  const QByteArray bytes = roda(Layout90(), params(10, 20));
  EXPECT_TRUE(bytes.contains("|0001|0|\r\n|0007|SP|123456789110|\r\n|0990|4|\r\n")) << bytes.constData();
}

// The pass runs on the remembered lines of the run: a placeholder line written and remembered in
// block 0 (as I030 will be in block I) gets the file's line count; the physical counter counts the
// further lines of a multi-line record.
TEST_F(EcdRunTest, ThePassFillsTheRememberedLine) {
  SpedLayout l = Layout90();
  l.InsertAfter(QStringLiteral("0007"), Action(QStringLiteral("termo"), [](SpedRun& run) {
                  EcdRun& ecd = EcdRun::Of(run);
                  run.WriteLine(QStringLiteral("|J801|a\r\nb|"), QStringLiteral("J801"));
                  ecd.AddPhysicalLines(1);
                  run.StoreCount(QStringLiteral("J801"));
                  run.WriteLine(QStringLiteral("|I030|QTD_LIN_I030|QTD_LIN_I030|"), QStringLiteral("I030"));
                  ecd.RememberPosition(QStringLiteral("I030"));
                  run.StoreCount(QStringLiteral("I030"));
                }));
  EcdParams p = params(10, 20);
  EcdRun run(l, p);
  run.Execute();
  EXPECT_EQ(run.Position(QStringLiteral("I030")), 8);  // 0000, 0001, three 0007, J801 over two lines
  QFile f(p.Caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray tudo = f.readAll();
  const QList<QByteArray> linhas = tudo.split('\n');
  SCOPED_TRACE(tudo.toStdString());
  ASSERT_GT(linhas.size(), 8);
  EXPECT_EQ(linhas[7], QByteArray("|I030|21|QTD_LIN_I030|\r"));
  EXPECT_TRUE(linhas[linhas.size() - 2].startsWith("|9999|21|"));
}

// Block 9 after a block 0 of 0000, 0001, three 0007 lines and 0990: the same in every layout.
const char kBloco9[] =
    "|9001|0|\r\n|9900|0000|1|\r\n|9900|0001|1|\r\n|9900|0007|3|\r\n|9900|0990|1|\r\n|9900|9001|1|\r\n"
    "|9900|9900|8|\r\n|9900|9990|1|\r\n|9900|9999|1|\r\n|9990|11|\r\n|9999|17|\r\n";
// 0007 of 9.00: grouped, the CNPJ match included; of 8.00 and older: the company, then its listed
// branch companies by branch.
const char k0007Agrupado[] = "|0007|MG||\r\n|0007|RJ|987654321000|\r\n|0007|SP|123456789110|\r\n";
const char k0007Lista[] = "|0007|SP|123456789110|\r\n|0007|RJ|987654321000|\r\n|0007|MG||\r\n";

// Every layout on company 10's period, with the window's values that layouts 1.00 to 4.00 write.
TEST_F(EcdRunTest, EveryLayoutOnOnePeriod) {
  const struct {
    const char* layout;
    const char* l0000;
    const char* l0007;
  } casos[] = {
      {"9.00", "|0000|LECD|01012022|31122022|Contábil Ltda|12345678000190|SP|123456789110|3550308|9876| |0|1|0||0|0||N|N|0|0|1|",
       k0007Agrupado},
      {"8.00", "|0000|LECD|01012022|31122022|Contábil Ltda|12345678000190|SP|123456789110|3550308|9876| |0|1|0||0|0||N|N|0|0|1|",
       k0007Lista},
      {"7.00", "|0000|LECD|01012022|31122022|Contábil Ltda|12345678000190|SP|123456789110|3550308|9876| |0|1|0||0|0||N|N|",
       k0007Lista},
      {"6.00", "|0000|LECD|01012022|31122022|Contábil Ltda|12345678000190|SP|123456789110|3550308|9876| |0|1|0||0|0||N|N|",
       k0007Lista},
      {"5.00", "|0000|LECD|01012022|31122022|Contábil Ltda|12345678000190|SP|123456789110|3550308|9876| |0|1|0||0|0||N|N|",
       k0007Lista},
      {"4.00", "|0000|LECD|01012022|31122022|Contábil Ltda|12345678000190|SP|123456789110|3550308|9876| |0|1|3|H1|35212345678|0|1|S1|N|",
       k0007Lista},
      {"3.00", "|0000|LECD|01012022|31122022|Contábil Ltda|12345678000190|SP|123456789110|3550308|9876| |0|1|3|H1|35212345678|0|1|S1|",
       k0007Lista},
      {"1.00", "|0000|LECD|01012022|31122022|Contábil Ltda|12345678000190|SP|123456789110|3550308|9876|0|", k0007Lista},
  };
  for (const auto& c : casos) {
    EcdParams p = params(10, 20);
    p.Finalidade = 3;
    p.Hash = QStringLiteral("H1");
    p.TipoEcd = 1;
    p.CodigoScp = QStringLiteral("S1");
    p.Instituicao = 2;
    const QByteArray bytes = roda(Layout(QLatin1String(c.layout)), p);
    const QString esperado = QString::fromUtf8(c.l0000) + QStringLiteral("\r\n|0001|0|\r\n") + QLatin1String(c.l0007) +
                             QStringLiteral("|0990|6|\r\n") + QLatin1String(kBloco9);
    EXPECT_EQ(QString::fromLatin1(bytes), esperado) << c.layout;
    if (QLatin1String(c.layout) == QLatin1String("9.00")) estrutura(bytes);  // the published tables are 9.00's
  }
}

// The end date and fixed values of the older 0000 forms, and the fallback 0007.
TEST_F(EcdRunTest, OlderForms) {
  const struct {
    const char* nome;
    const char* layout;
    int empresa, apuracao, instituicao;
    const char* inicio;  // the file's start, UTF-8
  } casos[] = {
      {"6.00: a null situation takes the situation's date", "6.00", 15, 23, 0,
       "|0000|LECD|01012022|30062022|Situação ?   especial |11111111000111|SP|1|3550308|| |0|0|0||1|0||N|N|\r\n|0001|0|\r\n"},
      {"5.00: the period's end, no situation, not consolidated", "5.00", 15, 22, 0,
       "|0000|LECD|01012022|31122022|Situação ?   especial |11111111000111|SP|1|3550308|| |0|0|1|ABC123|1|2|SCP01|N|N|\r\n"},
      {"4.00: no 0007 row, the chosen institution", "4.00", 99, 20, 2,
       "|0001|0|\r\n|0007|03||\r\n|0990|3|\r\n|9001|0|\r\n"},
      {"1.00: no 0007 row and no institution: no line", "1.00", 99, 20, -1, "|0001|0|\r\n|0990|2|\r\n|9001|0|\r\n"},
  };
  for (const auto& c : casos) {
    EcdParams p = params(c.empresa, c.apuracao);
    p.Instituicao = c.instituicao;
    const QByteArray bytes = roda(Layout(QLatin1String(c.layout)), p);
    EXPECT_TRUE(QString::fromLatin1(bytes).startsWith(QString::fromUtf8(c.inicio))) << c.nome << "\n" << bytes.constData();
  }
}

// A failing run (a query that fails) leaves the earlier file byte for byte and nothing else.
TEST_F(EcdRunTest, AFailureLeavesTheEarlierFile) {
  const EcdParams p = params(10, 20);
  {
    QFile f(p.Caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("anterior\r\n");
  }
  SpedLayout l = Layout90();
  l.SetQuery(QStringLiteral("0007"), QStringLiteral("Q_Inexistente"));
  EcdRun run(l, p);
  EXPECT_ANY_THROW(run.Execute());
  QFile f(p.Caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("anterior\r\n"));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("ECD.txt")});
}

// The whole run behind the button: the checks, the file, the completion message, the hand-back.
TEST_F(EcdRunTest, GeraEcd) {
  EcdGeracao g;
  g.Entrada.Layout = QStringLiteral("9.00");
  g.Entrada.CodigoEmpresa = 10;
  g.Entrada.DataInicial = QDate(2022, 1, 1);
  g.Entrada.DataFinal = QDate(2022, 12, 31);
  g.Entrada.TextoDataInicial = QStringLiteral("01/01/2022");
  g.Entrada.TextoDataFinal = QStringLiteral("31/12/2022");
  g.Entrada.Ordem = QStringLiteral("1");
  g.Entrada.Filiais = QStringLiteral("0");
  g.Entrada.IdApuracao = 20;

  // Standalone: "ECD.txt" in the folder, nothing handed back.
  g.Entrada.Caminho = dir_.path();
  EXPECT_FALSE(GeraEcd(g));
  EXPECT_EQ(services_.MessageTexts(), QStringList{msg::Concluido});
  EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("ECD.txt"))));

  // From the ledger: the path is the file, handed back once complete.
  services_.ClearMessages();
  QStringList devolvidos;
  g.Devolve = [&](const QString& f) { devolvidos << f; };
  g.Entrada.Caminho = dir_.filePath(QStringLiteral("ECD2022.txt"));
  EXPECT_FALSE(GeraEcd(g));
  EXPECT_EQ(devolvidos, QStringList{g.Entrada.Caminho});
  QFile f(g.Entrada.Caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("|0000|LECD|01012022|"));

  // A refusal: its message, no file, nothing handed back.
  services_.ClearMessages();
  devolvidos.clear();
  g.Entrada.Ordem.clear();
  g.Entrada.Caminho = dir_.filePath(QStringLiteral("recusado.txt"));
  const auto r = GeraEcd(g);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Foco, QStringLiteral("Edit2"));
  EXPECT_EQ(services_.MessageTexts(), QStringList{msg::Ordem});
  EXPECT_FALSE(QFile::exists(g.Entrada.Caminho));
  EXPECT_TRUE(devolvidos.isEmpty());

  // A failure (a folder that does not exist): wrapped, the cause on line two; 1.00 unwrapped.
  services_.ClearMessages();
  g.Entrada.Ordem = QStringLiteral("1");
  g.Entrada.Caminho = dir_.filePath(QStringLiteral("nao/existe/ECD.txt"));
  for (const char* layout : {"9.00", "1.00"}) {
    g.Entrada.Layout = QLatin1String(layout);
    QString texto;
    try {
      GeraEcd(g);
    } catch (const Exception& x) {
      texto = x.Message();
    }
    const QStringList partes = texto.split(u'\r');
    if (QLatin1String(layout) == QLatin1String("9.00")) {
      ASSERT_EQ(partes.size(), 2) << texto.toStdString();
      EXPECT_EQ(partes[0], msg::Falha);
      EXPECT_TRUE(partes[1].contains(QLatin1String("nao/existe"))) << texto.toStdString();
    } else {
      EXPECT_FALSE(texto.isEmpty());
      EXPECT_FALSE(texto.startsWith(msg::Falha)) << texto.toStdString();
    }
  }
  EXPECT_TRUE(services_.MessageTexts().isEmpty());
  EXPECT_TRUE(devolvidos.isEmpty());
}

} // namespace
