// Runs of the EFD ICMS/IPI writer of layout 018 over the stand-in database: the file of a closed
// period without documents byte for byte, the layout code and purpose of register 0000, the failure
// paths (the company's record lacking what registers 0000 and 0005 require among them), the file the
// run hands over, the 0015 work table with the state-registration decision and the inconsistency
// report.
#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/engine/ServicosEfd.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/GanchosEfd.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "frame/PastaSql.h"
#include "frame/sped/SpedLint.h"
#include "frame/sped/SpedTree.h"

#include "EfdArquivo.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportModel.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace korva::efd;
using namespace efdteste;
using fixture::Empresa;
using fixture::Entidade;

namespace {

std::unique_ptr<TDatabase> conecta() {
  auto db = std::make_unique<TDatabase>();
  db->DatabaseName = QStringLiteral("Data_Base");
  db->LoginPrompt = false;
  db->Params = QStringList{QStringLiteral("SERVER NAME=") + korva::test::serverName(),
                           QStringLiteral("USER NAME=") + korva::test::superUser()};
  db->Open();
  return db;
}

QByteArray le(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

// A value of the run's own session (the test's connection).
QString naSessao(const QString& sql) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(sql);
  q.Open();
  return q.Fields(0)->AsString();
}

void naSessaoExec(const QString& sql) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(sql);
  q.ExecSQL();
}

// Check of state registrations for the tests: refuses the "number|state" pairs it is given.
struct Validador {
  QSet<QString> Recusadas;
  QStringList Chamadas;
  std::function<int(const QString&, const QString&)> Funcao() {
    return [this](const QString& ie, const QString& uf) {
      Chamadas << ie + u'|' + uf;
      return Recusadas.contains(ie + u'|' + uf) ? 1 : 0;
    };
  }
};

class EfdRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!db_) db_ = conecta().release();
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
  }

  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
  }

  EfdParams parametros(int empresa, int id, QDate inicio, QDate fim) {
    EfdParams p;
    p.CodigoEmpresa = empresa;
    p.IdApuracao = id;
    p.DataInicial = inicio;
    p.DataFinal = fim;
    p.CaminhoArquivo = caminho();
    return p;
  }

  QString caminho() const { return dir_->filePath(QStringLiteral("EFD-01.txt")); }
  QStringList arquivosNaPasta() const {
    return QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  static TDatabase* db_;
  std::unique_ptr<QTemporaryDir> dir_;
};

TDatabase* EfdRunTest::db_ = nullptr;

// The company of the tests as its record is typed: punctuated CNPJ, registration and postal code,
// doubled blanks in the trade name and the street, a punctuated telephone.
Empresa empresaDigitada(int codigo = 1) {
  return {.Codigo = codigo, .Fantasia = QStringLiteral("Korva   Demo"), .Cgc = QStringLiteral("47.318.295/0001-02"),
          .Inscricao = QStringLiteral("536.182.070.017"), .Cep = QStringLiteral("01310-100"), .CidadeCep = 0,
          .Endereco = QStringLiteral("Avenida  Paulista"), .Telefone = QStringLiteral("(11) 3456-7890")};
}

// A closed period of a company with its accountant and accounting office.
void periodo(int id, int empresa, QDate inicio, QDate fim, int atividade = 0) {
  fixture::periodo({.Id = id, .Empresa = empresa, .Inicio = inicio, .Fim = fim, .Fechado = true,
                    .Contador = QStringLiteral("Maria  Contadora da Silva"),
                    .CpfContador = QStringLiteral("123.456.789-09"), .Escritorio = 500, .Atividade = atividade,
                    .Classificacao = QStringLiteral("05")});
}

void exercicio(int empresa, QDate inicio, QDate fim) { fixture::exercicio(empresa, inicio, fim); }

// One output note item with ICMS-ST to a partner.
void notaSaidaSt(int nota, int empresa, QDate emissao, int entidade, const QString& uf) {
  fixture::nota({.Id = nota, .Empresa = empresa, .Emissao = emissao, .Origem = QStringLiteral("NF"),
                 .Entidade = entidade, .Uf = uf, .TipoPessoa = QStringLiteral("J"),
                 .Itens = {{.BaseSt = 100, .AliquotaSt = 18, .IcmsSt = 18}}});
}

// Data shared by the tests: company 1 in São Paulo with its accountant and accounting office in
// Campinas, exercises 2023 and 2024, and its periods.
class Base : public ::testing::Environment {
public:
  void SetUp() override {
    fixture::cidade({.Codigo = 1, .Nome = QStringLiteral("São Paulo"), .Uf = QStringLiteral("SP"), .Ibge = 3550308});
    fixture::cidade({.Codigo = 2, .Nome = QStringLiteral("Campinas"), .Uf = QStringLiteral("SP"), .Ibge = 3509502});
    fixture::cep(QStringLiteral("01310100"), 1);
    fixture::cep(QStringLiteral("13015904"), 2);
    fixture::cep(QStringLiteral("02002000"), 0);  // no city

    fixture::empresa(empresaDigitada());
    // The office's city is that of its postal code.
    fixture::entidade({.Id = 500, .Nome = QStringLiteral("Escritório Contábil Exemplo Ltda"),
                       .Cgc = QStringLiteral("11.222.333/0001-81"), .Municipio = QString(),
                       .Email = QStringLiteral("contato@escritorio.example"),
                       .Telefone = QStringLiteral("(19) 3232-1000"), .Cep = QStringLiteral("13015-904"),
                       .Endereco = QStringLiteral("Rua Barão de Jaguara"), .Numero = QStringLiteral("900"),
                       .Complemento = QStringLiteral("Sala 12"), .Bairro = QStringLiteral("Centro")});
    fixture::entidade({.Id = 501, .Nome = QStringLiteral("Maria Contadora da Silva"), .TipoPessoa = QStringLiteral("F"),
                       .Cgc = QStringLiteral("123.456.789-09"), .Municipio = QString(),
                       .Email = QStringLiteral("maria@escritorio.example")});
    exercicio(1, QDate(2023, 1, 1), QDate(2023, 12, 31));
    exercicio(1, QDate(2024, 1, 1), QDate(2024, 12, 31));

    periodo(10, 1, QDate(2024, 1, 1), QDate(2024, 1, 31));
    periodo(11, 1, QDate(2023, 12, 31), QDate(2023, 12, 31));
    periodo(12, 1, QDate(2024, 2, 1), QDate(2024, 2, 29), 1);
    // A period outside every exercise of the company.
    periodo(13, 1, QDate(2025, 1, 1), QDate(2025, 1, 31));

    // Companies whose address cannot give register 0000.
    Empresa semCep = empresaDigitada(2);
    semCep.Cep = QStringLiteral("99999-999");
    fixture::empresa(semCep);
    exercicio(2, QDate(2024, 1, 1), QDate(2024, 12, 31));
    periodo(20, 2, QDate(2024, 1, 1), QDate(2024, 1, 31));
    Empresa semCidade = empresaDigitada(3);
    semCidade.Cep = QStringLiteral("02002-000");
    fixture::empresa(semCidade);
    exercicio(3, QDate(2024, 1, 1), QDate(2024, 12, 31));
    periodo(30, 3, QDate(2024, 1, 1), QDate(2024, 1, 31));
  }
};

const auto* const kBase = ::testing::AddGlobalTestEnvironment(new Base);

} // namespace

// The file of a closed period without documents: every block opened and closed, block 9 listing
// each register with lines, 9900 for itself, 9990 and 9999; compared byte for byte.
TEST_F(EfdRunTest, EmptyPeriodWritesTheExpectedFile) {
  ScriptedServices s;
  EfdRun run(Layout018(), parametros(1, 10, QDate(2024, 1, 1), QDate(2024, 1, 31)));
  run.Execute();

  EXPECT_EQ(s.MessageTexts(), QStringList{msg::Concluido});
  EXPECT_EQ(s.LastMessage().Type, mtInformation);
  const QByteArray produzido = le(caminho());
  const QByteArray esperado = le(korva::test::sourceDir() + QStringLiteral(
                                     "/tests/fiscal/efd_icms_ipi/scenarios/periodo_sem_documentos/expected/018.txt"));
  ASSERT_FALSE(esperado.isEmpty());
  EXPECT_EQ(produzido, esperado) << produzido.toStdString();
  confereArquivo(produzido);
  EXPECT_EQ(arquivosNaPasta(), QStringList{QStringLiteral("EFD-01.txt")});

  // The count rows are the run's session's: another session sees none of them.
  EXPECT_EQ(naSessao(QStringLiteral("SELECT count(*) FROM korva.clausula_in WHERE chave = 2 AND numero > 0")),
            QStringLiteral("30"));
  EXPECT_EQ(korva::test::psql(QStringLiteral("SELECT count(*) FROM korva.clausula_in WHERE chave = 2")).trimmed(),
            QStringLiteral("0"));
}

// COD_VER by the period's first day, COD_FIN by the purpose, IND_ATIV and register 0002 by the
// preponderant activity.
TEST_F(EfdRunTest, OpeningRegisterFollowsThePeriodAndThePurpose) {
  struct Caso {
    const char* nome;
    int id;
    QDate inicio, fim;
    int finalidade;
    QString inicio0000;
    bool tem0002;
  } casos[] = {
      {"2024", 10, QDate(2024, 1, 1), QDate(2024, 1, 31), 0,
       QStringLiteral("|0000|018|0|01012024|31012024|"), true},
      {"31/12/2023", 11, QDate(2023, 12, 31), QDate(2023, 12, 31), 0,
       QStringLiteral("|0000|017|0|31122023|31122023|"), true},
      {"substituto", 10, QDate(2024, 1, 1), QDate(2024, 1, 31), 1,
       QStringLiteral("|0000|018|1|01012024|31012024|"), true},
      {"atividade 1", 12, QDate(2024, 2, 1), QDate(2024, 2, 29), 0,
       QStringLiteral("|0000|018|0|01022024|29022024|"), false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ScriptedServices s;
    EfdParams p = parametros(1, c.id, c.inicio, c.fim);
    p.CodigoFinalidade = c.finalidade;
    EfdRun run(Layout018(), p);
    run.Execute();
    const QByteArray bytes = le(caminho());
    const QStringList ls = linhas(bytes);
    ASSERT_FALSE(ls.isEmpty());
    EXPECT_TRUE(ls[0].startsWith(c.inicio0000)) << ls[0].toStdString();
    EXPECT_TRUE(ls[0].endsWith(c.tem0002 ? QStringLiteral("|A|0|") : QStringLiteral("|A|1|")));
    EXPECT_EQ(ls.contains(QStringLiteral("|0002|05|")), c.tem0002);
    EXPECT_EQ(ls.contains(QStringLiteral("|9900|0002|1|")), c.tem0002);
    confereArquivo(bytes);
  }
}

// A second run replaces the file and writes the same bytes: its keys start empty, key 92 included.
// An older layout written as layout 018 plus its differences: register 0002 removed, 0005 with one
// field less, the query of B001 from its own folder and its own COD_VER. It writes exactly its
// expected file; layout 018 keeps what it had.
TEST_F(EfdRunTest, LayoutDerivedFrom018WritesItsExpectedFile) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  {
    QFile f(pasta.filePath(QStringLiteral("Q_RegistroB001.sql")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SELECT 'B001' AS reg, '0' AS ind_dad FROM dual");
  }
  using namespace korva::sped::diff;
  EfdLayout antigo = Layout018();
  antigo.Table = korva::sped::Derive(
      Layout018().Table, QStringLiteral("016"),
      {SetFolders({pasta.path()}, korva::sped::SqlInherit::All, {}, QStringLiteral("a abertura do bloco B própria")),
       Remove(QStringLiteral("0002"), QStringLiteral("sem o registro 0002")),
       SetFields(QStringLiteral("0005"), 9, QStringLiteral("o 0005 com um campo a menos"))});
  antigo.CodVer = [](const QDate&) { return QStringLiteral("016"); };
  EXPECT_TRUE(korva::sped::UnorderedMerges(antigo.Table).isEmpty());
  EXPECT_TRUE(korva::sped::ShadowlessFiles(antigo.Table, Layout018().Table, GanchosEfd().Catalog()).isEmpty());

  ScriptedServices s;
  EfdRun run(antigo, parametros(1, 10, QDate(2024, 1, 1), QDate(2024, 1, 31)));
  run.Execute();
  const QByteArray produzido = le(caminho());
  const QString golden = korva::test::sourceDir() + QStringLiteral("/tests/fiscal/efd_icms_ipi/golden/leiaute_derivado.txt");
  if (qEnvironmentVariableIsSet("KORVA_REWRITE_EXPECTED")) {
    QFile f(golden);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(produzido);
  }
  const QByteArray esperado = le(golden);
  ASSERT_FALSE(esperado.isEmpty());
  EXPECT_EQ(produzido, esperado) << produzido.toStdString();
  korva::test::SpedFileCheck check = verificador();
  check.AllowFields(QStringLiteral("0005"), 9);
  confereArquivo(produzido, check);
  EXPECT_EQ(s.MessageTexts(), QStringList{msg::Concluido});

  EXPECT_NE(Layout018().Table.Find(QStringLiteral("0002")), nullptr);
  EXPECT_EQ(Layout018().Table.SqlFolders, (QStringList{PastaSql018, PastaSqlEfd}));
}

TEST_F(EfdRunTest, SecondRunStartsFromEmptyKeys) {
  ScriptedServices s;
  naSessaoExec(QStringLiteral("INSERT INTO korva.clausula_in (chave, caracter) VALUES (92, 'ITEM-ANTIGO')"));
  EfdRun run(Layout018(), parametros(1, 10, QDate(2024, 1, 1), QDate(2024, 1, 31)));
  run.Execute();
  EXPECT_EQ(naSessao(QStringLiteral("SELECT count(*) FROM korva.clausula_in WHERE chave = 92")), QStringLiteral("0"));
  const QByteArray primeiro = le(caminho());
  EfdRun outro(Layout018(), parametros(1, 10, QDate(2024, 1, 1), QDate(2024, 1, 31)));
  outro.Execute();
  EXPECT_EQ(le(caminho()), primeiro);
  EXPECT_EQ(s.MessageTexts(), (QStringList{msg::Concluido, msg::Concluido}));
}

// Failures: the run's own message (when it has one), then "Erro ao tentar gerar o arquivo!", the
// failure going on, the previous file untouched and nothing else left in the folder.
TEST_F(EfdRunTest, FailedRunsLeaveThePreviousFileAndNothingElse) {
  struct Caso {
    const char* nome;
    int empresa, id;
    QStringList mensagens;  // before "Erro ao tentar gerar o arquivo!"
    bool silencioso;        // EAbort (the messages said it all) or a failure for the error window
  } casos[] = {
      {"sem configuração do exercício", 1, 13, {msg::SemConfiguracao}, true},
      {"CEP não cadastrado", 2, 20,
       {QStringLiteral("O CEP 99999-999 da empresa 2 não está cadastrado! O arquivo EFD exige o município do "
                       "estabelecimento (registro 0000). Por favor, cadastre o CEP e verifique!")},
       true},
      {"CEP sem cidade", 3, 30,
       {QStringLiteral("O CEP 02002-000 da empresa 3 não tem cidade cadastrada! O arquivo EFD exige o município "
                       "do estabelecimento (registro 0000). Por favor, verifique o cadastro do CEP!")},
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    {
      QFile anterior(caminho());
      ASSERT_TRUE(anterior.open(QIODevice::WriteOnly | QIODevice::Truncate));
      anterior.write("arquivo anterior\r\n");
    }
    ScriptedServices s;
    EfdRun run(Layout018(), parametros(c.empresa, c.id, QDate(2024, 1, 1), QDate(2024, 1, 31)));
    bool abortou = false;
    try {
      run.Execute();
      ADD_FAILURE() << "the run did not fail";
    } catch (const EAbort&) {
      abortou = true;
    } catch (const Exception& e) {
      ADD_FAILURE() << e.Message().toStdString();
    }
    EXPECT_EQ(abortou, c.silencioso);
    EXPECT_EQ(s.MessageTexts(), c.mensagens + QStringList{msg::Erro});
    ASSERT_GE(s.Messages().size(), 2);
    EXPECT_EQ(s.Messages().first().Type, mtError);
    EXPECT_EQ(s.Messages().last().Type, mtInformation);
    EXPECT_EQ(le(caminho()), QByteArray("arquivo anterior\r\n"));
    EXPECT_EQ(arquivosNaPasta(), QStringList{QStringLiteral("EFD-01.txt")});
  }
}

// A company whose record lacks what registers 0000 and 0005 require: the run stops before writing,
// naming the missing field, and the previous file stays.
TEST_F(EfdRunTest, ACompanyLackingARequiredFieldStopsTheRun) {
  const auto texto = [](int empresa, const char* falta, const char* exige, const char* registro) {
    return QStringLiteral("A empresa %1 não tem %2 no seu cadastro! O arquivo EFD exige %3 do estabelecimento "
                          "(registro %4). Por favor, verifique!")
        .arg(empresa)
        .arg(QString::fromUtf8(falta), QString::fromUtf8(exige), QLatin1String(registro));
  };
  struct Caso {
    const char* nome;
    std::function<void(Empresa&)> altera;
    const char* falta;  // null: the run completes
    const char* exige;
    const char* registro;
  } casos[] = {
      {"razão social em branco", [](Empresa& e) { e.Razao = QStringLiteral("   "); },
       "a Razão Social informada", "o nome empresarial", "0000"},
      {"sem CNPJ", [](Empresa& e) { e.Cgc = QString(); }, "o CNPJ informado", "o CNPJ", "0000"},
      {"CNPJ só de pontuação", [](Empresa& e) { e.Cgc = QStringLiteral(" ../- "); }, "o CNPJ informado", "o CNPJ",
       "0000"},
      {"pessoa física sem CPF",
       [](Empresa& e) {
         e.TipoPessoa = QStringLiteral("F");
         e.Cgc = QStringLiteral("");
       },
       "o CPF informado", "o CPF", "0000"},
      {"sem UF", [](Empresa& e) { e.Uf = QString(); }, "a UF informada", "a UF", "0000"},
      {"UF em branco", [](Empresa& e) { e.Uf = QStringLiteral("  "); }, "a UF informada", "a UF", "0000"},
      {"sem inscrição estadual", [](Empresa& e) { e.Inscricao = QString(); }, "a Inscrição Estadual informada",
       "a inscrição estadual", "0000"},
      {"sem nome fantasia", [](Empresa& e) { e.Fantasia = QStringLiteral("  "); }, "o Nome Fantasia informado",
       "o nome de fantasia", "0005"},
      {"sem endereço", [](Empresa& e) { e.Endereco = QString(); }, "o Endereço informado", "o endereço", "0005"},
      {"sem bairro", [](Empresa& e) { e.Bairro = QStringLiteral(""); }, "o Bairro informado", "o bairro", "0005"},
      {"a primeira falta pela ordem do arquivo",
       [](Empresa& e) {
         e.Bairro = QString();
         e.Inscricao = QString();
       },
       "a Inscrição Estadual informada", "a inscrição estadual", "0000"},
      {"pessoa física com CPF", [](Empresa& e) {
         e.TipoPessoa = QStringLiteral("F");
         e.Cgc = QStringLiteral("123.456.789-09");
       },
       nullptr, nullptr, nullptr},
  };
  int codigo = 60;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ++codigo;
    Empresa e = empresaDigitada(codigo);
    c.altera(e);
    fixture::empresa(e);
    exercicio(codigo, QDate(2024, 1, 1), QDate(2024, 12, 31));
    periodo(codigo * 10, codigo, QDate(2024, 1, 1), QDate(2024, 1, 31));
    {
      QFile anterior(caminho());
      ASSERT_TRUE(anterior.open(QIODevice::WriteOnly | QIODevice::Truncate));
      anterior.write("arquivo anterior\r\n");
    }
    ScriptedServices s;
    EfdRun run(Layout018(), parametros(codigo, codigo * 10, QDate(2024, 1, 1), QDate(2024, 1, 31)));
    if (!c.falta) {
      run.Execute();
      EXPECT_EQ(s.MessageTexts(), QStringList{msg::Concluido});
      EXPECT_TRUE(le(caminho()).startsWith(QStringLiteral("|0000|018|0|01012024|31012024|Korva Demonstração "
                                                          "Comércio Ltda||12345678909|SP|")
                                               .toLatin1()));
      continue;
    }
    EXPECT_THROW(run.Execute(), EAbort);
    EXPECT_EQ(s.MessageTexts(), (QStringList{texto(codigo, c.falta, c.exige, c.registro), msg::Erro}));
    EXPECT_EQ(s.Messages().first().Type, mtError);
    EXPECT_EQ(le(caminho()), QByteArray("arquivo anterior\r\n"));
    EXPECT_EQ(arquivosNaPasta(), QStringList{QStringLiteral("EFD-01.txt")});
    EXPECT_FALSE(run.Written().IsValid());
  }
}

// The run hands over the file it moved into place; a later run to the same path makes it another's.
TEST_F(EfdRunTest, TheRunHandsOverTheFileItMovedIntoPlace) {
  ScriptedServices s;
  EfdRun janeiro(Layout018(), parametros(1, 10, QDate(2024, 1, 1), QDate(2024, 1, 31)));
  janeiro.Execute();
  const QByteArray bytes = le(caminho());
  const korva::rtl::WrittenFile& w = janeiro.Written();
  EXPECT_EQ(w.Path, caminho());
  EXPECT_EQ(w.Size, bytes.size());
  EXPECT_EQ(w.Sha256, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
  EXPECT_EQ(korva::rtl::ReadCommitted(w), std::optional<QByteArray>(bytes));

  EfdRun fevereiro(Layout018(), parametros(1, 12, QDate(2024, 2, 1), QDate(2024, 2, 29)));
  fevereiro.Execute();
  EXPECT_FALSE(korva::rtl::ReadCommitted(w));
  EXPECT_EQ(korva::rtl::ReadCommitted(fevereiro.Written()), std::optional<QByteArray>(le(caminho())));
}

// A protected file at the path is refused and kept as it was; a link at the path is written through.
TEST_F(EfdRunTest, AProtectedFileIsRefusedAndALinkWrittenThrough) {
  ScriptedServices s;
  {
    QFile f(caminho());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("protegido\r\n");
  }
  ASSERT_EQ(::chmod(QFile::encodeName(caminho()).constData(), 0444), 0);
  EfdRun recusado(Layout018(), parametros(1, 10, QDate(2024, 1, 1), QDate(2024, 1, 31)));
  try {
    recusado.Execute();
    ADD_FAILURE() << "the run did not fail";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Não foi possível criar o arquivo \"%1\": o arquivo está protegido contra gravação.")
                  .arg(caminho()));
  }
  EXPECT_EQ(s.MessageTexts(), QStringList{msg::Erro});
  EXPECT_EQ(le(caminho()), QByteArray("protegido\r\n"));
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(caminho()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);

  const QString ligacao = dir_->filePath(QStringLiteral("EFD-atual.txt"));
  ASSERT_TRUE(QFile::remove(caminho()));
  ASSERT_EQ(::symlink("EFD-01.txt", QFile::encodeName(ligacao).constData()), 0);
  EfdParams p = parametros(1, 10, QDate(2024, 1, 1), QDate(2024, 1, 31));
  p.CaminhoArquivo = ligacao;
  EfdRun run(Layout018(), p);
  run.Execute();
  EXPECT_TRUE(QFileInfo(ligacao).isSymLink());
  EXPECT_TRUE(le(caminho()).startsWith("|0000|018|"));
  EXPECT_EQ(run.Written().Target, caminho());
  EXPECT_EQ(arquivosNaPasta(), (QStringList{QStringLiteral("EFD-01.txt"), QStringLiteral("EFD-atual.txt")}));
}

TEST_F(EfdRunTest, UnwritablePathFailsAndCreatesNothing) {
  ScriptedServices s;
  EfdParams p = parametros(1, 10, QDate(2024, 1, 1), QDate(2024, 1, 31));
  p.CaminhoArquivo = dir_->filePath(QStringLiteral("nao-existe/EFD-01.txt"));
  EfdRun run(Layout018(), p);
  EXPECT_THROW(run.Execute(), EInOutError);
  EXPECT_EQ(s.MessageTexts(), QStringList{msg::Erro});
  EXPECT_TRUE(arquivosNaPasta().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(dir_->filePath(QStringLiteral("nao-existe"))));
}

// The state-registration decision: the row's own registration unless the check is on for a legal
// person outside the own-issue origin; a refused one is replaced by the entity's, which goes to key 7
// when it is refused too; in Pernambuco the entity's own registration prevails when it differs.
TEST_F(EfdRunTest, StateRegistrationDecision) {
  Entidade rj{.Id = 600, .Nome = QStringLiteral("Cliente RJ Ltda"), .Inscricao = QStringLiteral("12.345.678-9"),
              .Uf = QStringLiteral("RJ")};
  Entidade peIsento{.Id = 601, .Nome = QStringLiteral("Cliente PE Isento"), .Inscricao = QStringLiteral("isento"),
                    .Uf = QStringLiteral("PE")};
  Entidade pe{.Id = 602, .Nome = QStringLiteral("Cliente PE Ltda"), .Inscricao = QStringLiteral("0321418-40"),
              .Uf = QStringLiteral("PE")};
  fixture::entidade(rj);
  fixture::entidade(peIsento);
  fixture::entidade(pe);

  struct Caso {
    const char* nome;
    int chave;  // validar_inscricao_estadual
    QString tipo, origem, uf, inscricao;
    int entidade;
    QStringList recusadas;
    QString decidida;
    bool naChave7;
    int verificacoes;
  } casos[] = {
      {"pessoa física", 1, "F", "NF", "RJ", "999", 600, {"999|RJ"}, "999", false, 0},
      {"emissão própria", 1, "J", "FE", "RJ", "999", 600, {"999|RJ"}, "999", false, 0},
      {"verificação desligada", 0, "J", "NF", "RJ", "999", 600, {"999|RJ"}, "999", false, 0},
      {"recusada, a da entidade vale", 1, "J", "NF", "RJ", "999", 600, {"999|RJ"}, "123456789", false, 2},
      {"recusada, a da entidade também", 1, "J", "NF", "RJ", "999", 600, {"999|RJ", "123456789|RJ"},
       "123456789", true, 2},
      {"aceita fora de PE", 1, "J", "NF", "SP", "536182070017", 600, {}, "536182070017", false, 1},
      {"PE, a mesma da entidade", 1, "J", "NF", "PE", "032141840", 602, {}, "032141840", false, 1},
      {"PE, a da entidade difere e vale", 1, "J", "NF", "PE", "111", 602, {}, "032141840", false, 2},
      {"PE, entidade isenta recusada", 1, "J", "NF", "PE", "111", 601, {" |PE"}, " ", true, 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    korva::test::psql(QStringLiteral("UPDATE korva.config_korva SET validar_inscricao_estadual = %1").arg(c.chave));
    naSessaoExec(QStringLiteral("DELETE FROM korva.clausula_in WHERE chave = 7"));
    Validador v;
    for (const QString& r : c.recusadas) v.Recusadas << r;
    EfdRun run(Layout018(), parametros(1, 10, QDate(2024, 1, 1), QDate(2024, 1, 31)));
    run.ValidaInscricao = v.Funcao();
    EXPECT_EQ(run.DecideInscricao(c.tipo, c.origem, c.uf, c.inscricao, c.entidade), c.decidida);
    EXPECT_EQ(naSessao(QStringLiteral("SELECT count(*) FROM korva.clausula_in WHERE chave = 7 AND numero = %1")
                           .arg(c.entidade)),
              c.naChave7 ? QStringLiteral("1") : QStringLiteral("0"));
    EXPECT_EQ(v.Chamadas.size(), c.verificacoes) << v.Chamadas.join(u',').toStdString();
  }
  korva::test::psql(QStringLiteral("UPDATE korva.config_korva SET validar_inscricao_estadual = 0"));
}

// Register 0015 from the ICMS-ST notes: the company's own state with its registration, a state where
// it is a substitute with that registration (the first row of each state); with the check on, a
// refused substitute registration is replaced by the partner's and the partner is reported.
TEST_F(EfdRunTest, Register0015AndTheInconsistencyReport) {
  Empresa e = empresaDigitada(4);
  e.Cgc = QStringLiteral("12.345.678/0001-95");
  fixture::empresa(e);
  exercicio(4, QDate(2024, 1, 1), QDate(2024, 12, 31));
  periodo(40, 4, QDate(2024, 3, 1), QDate(2024, 3, 31));
  fixture::entidade({.Id = 700, .Nome = QStringLiteral("Distribuidora Carioca Ltda"),
                     .Inscricao = QStringLiteral("77.452.816"), .Uf = QStringLiteral("RJ")});
  fixture::entidade({.Id = 701, .Nome = QStringLiteral("Mercado Paulista Ltda"),
                     .Inscricao = QStringLiteral("110.042.490.114"), .Uf = QStringLiteral("SP")});
  fixture::substituto(4, QStringLiteral("RJ"), QStringLiteral("99.111.222"));
  fixture::substituto(4, QStringLiteral("RJ"), QStringLiteral("99.333.444"));
  fixture::substituto(4, QStringLiteral("MG"), QStringLiteral("062.307.904.0081"));
  notaSaidaSt(4001, 4, QDate(2024, 3, 5), 700, QStringLiteral("RJ"));
  notaSaidaSt(4002, 4, QDate(2024, 3, 6), 701, QStringLiteral("SP"));
  notaSaidaSt(4003, 4, QDate(2024, 4, 1), 700, QStringLiteral("MG"));  // outside the period

  {
    SCOPED_TRACE("verificação desligada");
    ScriptedServices s;
    EfdRun run(Layout018(), parametros(4, 40, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    run.Execute();
    const QStringList ls = linhas(le(caminho()));
    QStringList l0015;
    for (const QString& l : ls)
      if (l.startsWith(QStringLiteral("|0015|"))) l0015 << l;
    EXPECT_EQ(l0015, (QStringList{QStringLiteral("|0015|RJ|99111222|"), QStringLiteral("|0015|SP|536182070017|")}));
    EXPECT_TRUE(ls.contains(QStringLiteral("|9900|0015|2|")));
    EXPECT_EQ(s.MessageTexts(), QStringList{msg::Concluido});
    confereArquivo(le(caminho()), verificadorDeFragmento());
    // The work table is the session's.
    EXPECT_EQ(naSessao(QStringLiteral("SELECT count(*) FROM korva_nfe.temp_inscricao_estadual_0015")),
              QStringLiteral("2"));
    EXPECT_EQ(korva::test::psql(QStringLiteral("SELECT count(*) FROM korva_nfe.temp_inscricao_estadual_0015"))
                  .trimmed(),
              QStringLiteral("0"));
  }
  {
    SCOPED_TRACE("verificação ligada, recusas");
    korva::test::psql(QStringLiteral("UPDATE korva.config_korva SET validar_inscricao_estadual = 1"));
    ScriptedServices s;
    s.Answer(mrYes);
    Validador v;
    v.Recusadas = {QStringLiteral("99111222|RJ"), QStringLiteral("77452816|RJ")};
    EfdRun run(Layout018(), parametros(4, 40, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    run.ValidaInscricao = v.Funcao();
    QStringList textos;
    int vistas = 0;
    run.Preview = [&](Report& r) {
      ++vistas;
      EXPECT_EQ(r.Name, QStringLiteral("RB_Inscricao"));
      const ReportDocument doc = r.Generate();
      for (const ReportPage& p : doc.Pages) textos += p.Texts();
    };
    run.Execute();
    korva::test::psql(QStringLiteral("UPDATE korva.config_korva SET validar_inscricao_estadual = 0"));

    const QStringList ls = linhas(le(caminho()));
    EXPECT_TRUE(ls.contains(QStringLiteral("|0015|RJ|77452816|")));
    EXPECT_EQ(s.MessageTexts(), (QStringList{msg::Inconsistencias, msg::Concluido}));
    EXPECT_EQ(s.Messages().first().Buttons, TMsgDlgButtons(mbYes | mbNo));
    EXPECT_EQ(vistas, 1);
    // Entity 700 is refused twice: for register 0015 and as a participant of register 0150.
    for (const char* t : {"Inconsistências Inscrição Estadual", "Código", "Nome", "Inscrição", "UF", "700",
                          "Distribuidora Carioca Ltda", "77.452.816", "RJ",
                          "Numero de inconsistências encontradas: ", "2"})
      EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << "\n" << textos.join(u'\n').toStdString();
  }
  {
    SCOPED_TRACE("recusas, relatório não visto");
    korva::test::psql(QStringLiteral("UPDATE korva.config_korva SET validar_inscricao_estadual = 1"));
    ScriptedServices s;
    s.Answer(mrNo);
    Validador v;
    v.Recusadas = {QStringLiteral("99111222|RJ"), QStringLiteral("77452816|RJ")};
    EfdRun run(Layout018(), parametros(4, 40, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    run.ValidaInscricao = v.Funcao();
    bool visto = false;
    run.Preview = [&](Report&) { visto = true; };
    run.Execute();
    korva::test::psql(QStringLiteral("UPDATE korva.config_korva SET validar_inscricao_estadual = 0"));
    EXPECT_FALSE(visto);
    EXPECT_EQ(s.MessageTexts(), (QStringList{msg::Inconsistencias, msg::Concluido}));
  }
}

// Every query of the layout's folders, the family's included, prepares against the stand-in schema,
// as the run reads it (with the parts it takes in).
TEST_F(EfdRunTest, EveryQueryOfTheLayoutPrepares) {
  int consultas = 0;
  for (const QString& nomePasta : Layout018().Table.SqlFolders) {
    const TPastaSql pasta(nomePasta);
    for (const QString& f : pasta.Nomes()) {
      ++consultas;
      SCOPED_TRACE((nomePasta + u'/' + f).toStdString());
      TQuery q;
      q.DatabaseName = QStringLiteral("Data_Base");
      q.SQL.SetText(pasta.Texto(f));
      try {
        q.Prepare();
      } catch (const Exception& e) {
        ADD_FAILURE() << e.Message().toStdString();
      }
    }
  }
  EXPECT_GT(consultas, 20);
}
