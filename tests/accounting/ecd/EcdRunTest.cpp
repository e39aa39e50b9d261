// Runs of the ECD layout 9.00 (blocks 0 and 9) on a small company (the expected files of every layout
// are the scenarios' of EcdScenarioTest): the structural checker on a produced file, the line-total
// pass wired as the run's after-file step, the run behind the button, and failures that leave the
// earlier file.
//
//   company 10  "Contábil Ltda"  CNPJ 12.345.678/0001-90  IE 123.456.789.110  SP  CEP 01001000 (IBGE 3550308)
//   branch company 11 (id_filial 5)  RJ  IE 987.654.321.000
//   branch company 12 (id_filial 6)  MG  IE "ISENTO"
//   period 20: company 10, 2022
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
#include <csignal>
#include <sys/resource.h>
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
        " (12, 'Filial MG', '12.345.678/0003-52', 'ISENTO', 'MG', NULL, NULL, NULL, 0);"
        "INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial, id_filial) VALUES (10, 11, 5), (10, 12, 6);"
        "INSERT INTO korva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial, data_final,"
        " codigo_plano_referencial) VALUES (20, 10, '2022-01-01', '2022-12-31', '1');"));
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

  // A run of 9.00 for company 10 over 2022 (period 20), order 1, the head office alone; no path.
  static EcdGeracao geracao() {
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
    return g;
  }

  QByteArray roda(const SpedLayout& l, const EcdParams& p) {
    EcdRun run(l, p);
    run.Execute();
    QFile f(p.Caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }

  static inline std::unique_ptr<TDatabase> db_;
  ScriptedServices services_;
  QTemporaryDir dir_;
};

// The structural checker accepts the file and refuses its mutants.
TEST_F(EcdRunTest, TheCheckerRefusesMutants) {
  const QByteArray bom = roda(Layout90(), params(10, 20));
  korva::test::SpedFileCheck check(korva::test::SpedKind::Ecd);
  ASSERT_TRUE(check.Check(bom).isEmpty()) << check.Check(bom).join(u'\n').toStdString();
  const qsizetype linhas = bom.count('\n');
  auto nove999 = [](qsizetype n) { return "|9999|" + QByteArray::number(n) + "|"; };
  const struct {
    const char* nome;
    QByteArray de, para;
  } mutantes[] = {
      {"a line removed", "|0007|RJ|987654321000|\r\n", ""},
      {"a 9900 count changed", "|9900|0007|3|", "|9900|0007|2|"},
      {"a field added", "|0001|0|", "|0001|0|X|"},
      {"0990 off by one", "|0990|6|", "|0990|7|"},
      {"9999 off by one", nove999(linhas), nove999(linhas + 1)},
  };
  for (const auto& m : mutantes) {
    QByteArray b = bom;
    ASSERT_TRUE(b.contains(m.de)) << m.nome;
    b.replace(m.de, m.para);
    EXPECT_FALSE(check.Check(b).isEmpty()) << m.nome;
  }
}

// The pass runs on the remembered lines of the run: a placeholder line written and remembered in
// block 0 (as I030 will be in block I) gets the file's line count; the physical counter counts the
// further lines of a multi-line record.
TEST_F(EcdRunTest, ThePassFillsTheRememberedLine) {
  // Blocks 0 and 9 only, with a term of their own.
  using namespace korva::sped::diff;
  const SpedStep termo = Action(QStringLiteral("termo"), [](SpedRun& run) {
    EcdRun& ecd = EcdRun::Of(run);
    run.WriteLine(QStringLiteral("|J801|a\r\nb|"), QStringLiteral("J801"));
    ecd.AddPhysicalLines(1);
    run.StoreCount(QStringLiteral("J801"));
    run.WriteLine(QStringLiteral("|I030|QTD_LIN_I030|QTD_LIN_I030|"), QStringLiteral("I030"));
    ecd.RememberPosition(QStringLiteral("I030"));
    run.StoreCount(QStringLiteral("I030"));
  });
  const SpedLayout l = Derive(Layout90(), QStringLiteral("9.00"),
                              {RemoveBlock(QStringLiteral("I"), QStringLiteral("só os blocos 0 e 9")),
                               RemoveBlock(QStringLiteral("J"), QStringLiteral("só os blocos 0 e 9")),
                               RemoveBlock(QStringLiteral("K"), QStringLiteral("só os blocos 0 e 9")),
                               InsertAfter(QStringLiteral("0007"), termo, QStringLiteral("um termo próprio"))});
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

// A failing run (a query that fails) leaves the earlier file byte for byte and nothing else.
TEST_F(EcdRunTest, AFailureLeavesTheEarlierFile) {
  const EcdParams p = params(10, 20);
  {
    QFile f(p.Caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("anterior\r\n");
  }
  const SpedLayout l = Derive(Layout90(), QStringLiteral("9.00"),
                              {korva::sped::diff::SetQuery(QStringLiteral("0007"), QStringLiteral("Q_Inexistente"),
                                                           QStringLiteral("uma consulta que não existe"))});
  EcdRun run(l, p);
  EXPECT_ANY_THROW(run.Execute());
  QFile f(p.Caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("anterior\r\n"));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("ECD.txt")});
}

// From the ledger, whatever the file's name: the earlier file replaced by the complete one, handed back,
// and no other file left beside it.
TEST_F(EcdRunTest, TheEarlierFileIsReplacedWhateverItsName) {
  for (const char* nome : {"ECD.txt", "ECD.TXT", "ECD_BKP.txt", "ECD"}) {
    SCOPED_TRACE(nome);
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QLatin1String(nome));
    {
      QFile f(arquivo);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("anterior\r\n");
    }
    EcdGeracao g = geracao();
    g.Entrada.Caminho = arquivo;
    QStringList devolvidos;
    g.Devolve = [&](const korva::rtl::WrittenFile& f) { devolvidos << f.Path; };
    EXPECT_FALSE(GeraEcd(g));
    EXPECT_EQ(devolvidos, QStringList{arquivo});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("|0000|LECD|01012022|31122022|")) << bytes.left(60).constData();
    // The whole file: its last line counts every line.
    EXPECT_TRUE(bytes.endsWith("|9999|" + QByteArray::number(bytes.count('\n')) + "|\r\n")) << bytes.right(60).constData();
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QLatin1String(nome)});
  }
}

// The line-total pass that cannot write (the process may not write past the file's tenth byte while
// the pass runs): the run fails naming the file, the earlier file stays byte for byte, no temporary.
TEST_F(EcdRunTest, APassThatCannotWriteLeavesTheEarlierFile) {
  const EcdParams p = params(10, 20);
  {
    QFile f(p.Caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("anterior\r\n");
  }
  EcdRun run(Layout90(), p);
  const auto passo = run.AfterFile;
  ASSERT_TRUE(passo);
  bool passou = false;
  run.AfterFile = [&](SpedRun& r, const QString& temp) {
    struct rlimit antes {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    struct rlimit limite = antes;
    limite.rlim_cur = 10;
    const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    try {
      passo(r, temp);
    } catch (...) {
      setrlimit(RLIMIT_FSIZE, &antes);
      std::signal(SIGXFSZ, sinal);
      throw;
    }
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, sinal);
    passou = true;
  };
  QString texto;
  try {
    run.Execute();
  } catch (const Exception& x) {
    texto = x.Message();
  }
  EXPECT_FALSE(passou);
  EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível gravar o arquivo "))) << texto.toStdString();
  QFile f(p.Caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("anterior\r\n"));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("ECD.txt")});
}

// Failures of the run behind the button, standalone and from the ledger: the earlier file byte for
// byte, no temporary, the wrapping text with the failure's own text on line two, no message and
// nothing handed back.
TEST_F(EcdRunTest, GeraEcdFailures) {
  const struct {
    const char* nome;
    bool ledger;
    QString pasta;      // the folder of the file
    const char* antes;  // a statement run before the run (0007's query then fails); undone by `depois`
    const char* depois;
    const char* causa;  // part of line two
  } casos[] = {
      {"a folder no one may write to", true, QStringLiteral("/sys"), nullptr, nullptr, "/sys/ECD.txt"},
      {"a folder no one may write to, standalone", false, QStringLiteral("/sys"), nullptr, nullptr, "/sys/ECD.txt"},
      {"a query failing mid-run", true, dir_.path(), "ALTER FUNCTION korva.so_numero(text) RENAME TO so_numero_fora",
       "ALTER FUNCTION korva.so_numero_fora(text) RENAME TO so_numero", "so_numero"},
      {"a query failing mid-run, standalone", false, dir_.path(), "ALTER FUNCTION korva.so_numero(text) RENAME TO so_numero_fora",
       "ALTER FUNCTION korva.so_numero_fora(text) RENAME TO so_numero", "so_numero"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString arquivo = QDir(c.pasta).filePath(QStringLiteral("ECD.txt"));
    const bool anterior = c.pasta == dir_.path();
    if (anterior) {
      QFile f(arquivo);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write("anterior\r\n");
    }
    EcdGeracao g = geracao();
    g.Entrada.Caminho = c.ledger ? arquivo : c.pasta;
    QStringList devolvidos;
    if (c.ledger) g.Devolve = [&](const korva::rtl::WrittenFile& f) { devolvidos << f.Path; };
    services_.ClearMessages();
    if (c.antes) korva::test::psql(QString::fromLatin1(c.antes));
    QString texto;
    try {
      GeraEcd(g);
    } catch (const Exception& x) {
      texto = x.Message();
    }
    if (c.depois) korva::test::psql(QString::fromLatin1(c.depois));
    const QStringList partes = texto.split(u'\r');
    ASSERT_EQ(partes.size(), 2) << texto.toStdString() << "\n" << services_.MessageTexts().join(u'\n').toStdString();
    EXPECT_EQ(partes[0], msg::Falha);
    EXPECT_TRUE(partes[1].contains(QLatin1String(c.causa))) << texto.toStdString();
    EXPECT_TRUE(services_.MessageTexts().isEmpty()) << services_.MessageTexts().join(u'\n').toStdString();
    EXPECT_TRUE(devolvidos.isEmpty());
    if (anterior) {
      QFile f(arquivo);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), QByteArray("anterior\r\n"));
      EXPECT_EQ(QDir(c.pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList{QStringLiteral("ECD.txt")});
    } else {
      EXPECT_FALSE(QFile::exists(arquivo));
    }
  }
}

// The whole run behind the button: the checks, the file, the completion message, the hand-back.
TEST_F(EcdRunTest, GeraEcd) {
  EcdGeracao g = geracao();

  // Standalone: "ECD.txt" in the folder, nothing handed back.
  g.Entrada.Caminho = dir_.path();
  EXPECT_FALSE(GeraEcd(g));
  EXPECT_EQ(services_.MessageTexts(), QStringList{msg::Concluido});
  EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("ECD.txt"))));

  // From the ledger: the path is the file, handed back once complete.
  services_.ClearMessages();
  QStringList devolvidos;
  g.Devolve = [&](const korva::rtl::WrittenFile& f) { devolvidos << f.Path; };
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
