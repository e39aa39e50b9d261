// The PGVAT file over the stand-in database: the files of small periods byte for byte, the
// registration pass of the participants (as a table of cases) with the report's question, the
// register cases (an "08" note, CFOPs 1604 and 1356, a participant abroad, a quantity truncated before
// it is written, the access key before April 2012), the refusal of a company without its CEP, the
// window and its launcher entry. Every file also passes the file's checker.
#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/state_returns/common/Escritores.h"
#include "fiscal/state_returns/pgvat/LeiautePgvat.h"
#include "fiscal/state_returns/pgvat/U_ExportacaoPGVAT.h"
#include "fiscal/state_returns/verificador/VerificadorPgvat.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportModel.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace korva::efd;
using namespace korva::retornos;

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

QByteArray golden(const char* nome) {
  return le(korva::test::sourceDir() + QStringLiteral("/tests/fiscal/state_returns/pgvat/golden/") +
            QLatin1String(nome));
}

// The lines of a file (CR LF each), as text of the file's code page.
QStringList linhas(const QByteArray& bytes) {
  QStringList out;
  for (const QByteArray& l : bytes.split('\n'))
    if (!l.isEmpty()) out << QString::fromLatin1(l.endsWith('\r') ? l.chopped(1) : l);
  return out;
}

QStringList doRegistro(const QStringList& ls, const QString& reg) {
  QStringList out;
  for (const QString& l : ls)
    if (l.startsWith(reg + u'|')) out << l;
  return out;
}

void confere(const QByteArray& bytes) {
  const verificador::Resultado r = verificador::VerificaPgvat(bytes);
  EXPECT_TRUE(r.Ok()) << r.Erros.join(u'\n').toStdString();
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

void chave(bool ligada) {
  korva::test::psql(QStringLiteral("UPDATE korva.config_korva SET validar_inscricao_estadual = %1").arg(ligada ? 1 : 0));
}

class PgvatTest : public ::testing::Test {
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

  QString caminho() const { return dir_->filePath(QStringLiteral("PGVAT-01.txt")); }

  EfdParams parametros(int id, QDate inicio, int empresa = 1) const {
    EfdParams p;
    p.CodigoEmpresa = empresa;
    p.IdApuracao = id;
    p.DataInicial = inicio;
    p.DataFinal = inicio.addMonths(1).addDays(-1);
    p.CaminhoArquivo = caminho();
    p.CodigoFinalidade = 1;
    return p;
  }

  // A run as the window makes it; the file's bytes.
  QByteArray executa(const EfdParams& p, Validador* v = nullptr, std::function<void(Report&)> preview = {}) {
    EfdRun run(pgvat::LeiautePgvat(), p);
    pgvat::PreparaExecucao(run);
    Validador nenhum;
    run.ValidaInscricao = v ? v->Funcao() : nenhum.Funcao();
    run.Preview = std::move(preview);
    run.Execute();
    return le(caminho());
  }

  static TDatabase* db_;
  std::unique_ptr<QTemporaryDir> dir_;
};

TDatabase* PgvatTest::db_ = nullptr;

// Company 1 in São Paulo and its periods:
//   10 January 2024 without documents, one credit adjustment (5800);
//   11 February 2024 without documents or adjustments;
//   12 March 2024: two input notes and one output note, three participants, five items;
//   13 April 2024: the participants of the registration cases;
//   14 May 2024: the register cases; 15 March 2012 and 16 April 2012: the access key.
class Base : public ::testing::Environment {
public:
  void SetUp() override {
    using fixture::Executa;
    fixture::cidade({.Codigo = 1, .Nome = QStringLiteral("São Paulo"), .Uf = QStringLiteral("SP"), .Ibge = 3550308});
    fixture::cep(QStringLiteral("01310100"), 1);
    fixture::empresa({});
    fixture::Empresa semCep{.Codigo = 2, .Cgc = QStringLiteral("11222333000181"), .Inscricao = QStringLiteral("111222333444"),
                            .Cep = QStringLiteral("99999999"), .CidadeCep = 0};
    fixture::empresa(semCep);
    fixture::periodo({.Id = 20, .Empresa = 2, .Inicio = {2024, 1, 1}});
    int id = 10;
    for (QDate d : {QDate(2024, 1, 1), QDate(2024, 2, 1), QDate(2024, 3, 1), QDate(2024, 4, 1), QDate(2024, 5, 1),
                    QDate(2012, 3, 1), QDate(2012, 4, 1)})
      fixture::periodo({.Id = id++, .Empresa = 1, .Inicio = d});

    // The credit adjustment of January; a debit one stays out.
    fixture::historicoIcms(900, QStringLiteral("Crédito de ativo"), QStringLiteral("C"));
    fixture::historicoIcms(901, QStringLiteral("Débito especial"), QStringLiteral("D"));
    Executa(QStringLiteral(
        "UPDATE korva_fis.historico_icms SET descricao_fundamentacao_legal = 'Art. 61 do RICMS' WHERE id_historico_icms = 900;"
        "UPDATE korva_fis.historico_icms SET descricao_fundamentacao_legal = 'Art. 99' WHERE id_historico_icms = 901;"
        "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor) VALUES (10, 900, 150.45);"
        "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor) VALUES (10, 901, 20);"));

    // March: a supplier, a customer (natural person) and a supplier abroad.
    fixture::entidade({.Id = 600, .Nome = QStringLiteral("Fornecedora Paulista Ltda"), .Cgc = QStringLiteral("11.444.777/0001-61"),
                       .Inscricao = QStringLiteral("110.042.490.114"), .Telefone = QStringLiteral("1133334444"),
                       .Cep = QStringLiteral("01310-100"), .Endereco = QStringLiteral("Rua Augusta"),
                       .Numero = QStringLiteral("500"), .Bairro = QStringLiteral("Consolação"), .Fornecedor = QStringLiteral("A")});
    fixture::entidade({.Id = 601, .Nome = QStringLiteral("João da Silva"), .TipoPessoa = QStringLiteral("F"),
                       .Cgc = QStringLiteral("123.456.789-09"), .Cep = QStringLiteral("01310100"),
                       .Endereco = QStringLiteral("Rua Bela Cintra"), .Numero = QStringLiteral("10"),
                       .Bairro = QStringLiteral("Jardins"), .Cliente = true});
    fixture::entidade({.Id = 602, .Nome = QStringLiteral("Global Supplies Inc"), .TipoPessoa = QStringLiteral("E"),
                       .Uf = QStringLiteral("EX"), .Municipio = QString(), .Pais = 2496, .Telefone = QStringLiteral("15551234"),
                       .Endereco = QStringLiteral("Main Street"), .Numero = QStringLiteral("1"), .Bairro = QStringLiteral("Downtown")});
    fixture::material({.Codigo = 150, .Nome = QStringLiteral("Parafuso sextavado"), .Unidade = QStringLiteral("PC"),
                       .Ncm = QStringLiteral("73181500")});
    fixture::material({.Codigo = 151, .Nome = QStringLiteral("Arruela lisa"), .Unidade = QStringLiteral("PC"),
                       .Ncm = QStringLiteral("73182200")});
    fixture::produto({.Codigo = QStringLiteral("M200"), .Descricao = QStringLiteral("Chapa de aço"),
                      .Ncm = QStringLiteral("72085100"), .Unidade = QStringLiteral("KG")});
    fixture::produto({.Codigo = QStringLiteral("P300"), .Descricao = QStringLiteral("Perfil dobrado"),
                      .Ncm = QStringLiteral("72163100"), .Unidade = QStringLiteral("KG")});
    fixture::material({.Codigo = 160, .Nome = QStringLiteral("Rolamento importado"), .Unidade = QStringLiteral("UN"),
                       .Ncm = QStringLiteral("84821010")});
    fixture::nota({.Entrada = true, .Id = 7001, .Serie = QStringLiteral("1"), .Documento = QStringLiteral("1501"),
                   .ChaveNfe = QStringLiteral("35240311444777000161550010000015011000015010"),
                   .Emissao = {2024, 3, 4}, .EntradaSaida = {2024, 3, 6}, .Entidade = 600,
                   .Itens = {{.Material = 150, .Quantidade = 10, .Valor = 100, .Cfop = 1102},
                             {.Material = 151, .Quantidade = 20, .Valor = 40, .Cfop = 1102, .Aliquota = 12}}});
    fixture::nota({.Entrada = true, .Id = 7002, .Modelo = QStringLiteral("01"), .Serie = QStringLiteral("U"),
                   .Documento = QStringLiteral("88"), .Emissao = {2024, 3, 2}, .EntradaSaida = {2024, 3, 10},
                   .Entidade = 602, .Itens = {{.Material = 160, .Quantidade = 2, .Valor = 500, .Cfop = 3102, .Aliquota = 0}}});
    fixture::nota({.Id = 7003, .Serie = QStringLiteral("2"), .Documento = QStringLiteral("9001"),
                   .ChaveNfe = QStringLiteral("35240347318295000102550020000090011000090010"),
                   .Emissao = {2024, 3, 15}, .Entidade = 601,
                   .Itens = {{.Produto = QStringLiteral("M200"), .Quantidade = 1.5, .Valor = 300, .Cfop = 5102, .Frete = 10},
                             {.Produto = QStringLiteral("P300"), .Quantidade = 3, .Valor = 90, .Cfop = 5102}}});

    // April: one input note per participant of the registration cases.
    fixture::entidade({.Id = 610, .Nome = QStringLiteral("Pessoa Física Produtora"), .TipoPessoa = QStringLiteral("F"),
                       .Cgc = QStringLiteral("98765432100"), .Inscricao = QStringLiteral("123")});
    fixture::entidade({.Id = 611, .Nome = QStringLiteral("Paulista Válida Ltda"), .Cgc = QStringLiteral("22333444000155"),
                       .Inscricao = QStringLiteral("110.042.490.114")});
    fixture::entidade({.Id = 612, .Nome = QStringLiteral("Recife Comércio Ltda"), .Cgc = QStringLiteral("33444555000166"),
                       .Inscricao = QStringLiteral("0321419-21"), .Uf = QStringLiteral("PE"), .Municipio = QStringLiteral("2611606")});
    fixture::entidade({.Id = 613, .Nome = QStringLiteral("Distribuidora Carioca Ltda"), .Cgc = QStringLiteral("44555666000177"),
                       .Inscricao = QStringLiteral("77.452.816"), .Uf = QStringLiteral("RJ"), .Municipio = QStringLiteral("3304557")});
    struct Caso {
      int Entidade;
      const char* Ie;
      const char* Uf;
    } casos[] = {{610, "123", "SP"}, {611, "110.042.490.114", "SP"}, {612, "0321418-40", "PE"}, {613, "99.111.222", "RJ"}};
    int nota = 7101;
    for (const Caso& c : casos)
      fixture::nota({.Entrada = true, .Id = nota++, .Emissao = {2024, 4, 3}, .Entidade = c.Entidade,
                     .Ie = QString::fromLatin1(c.Ie), .Uf = QString::fromLatin1(c.Uf),
                     .Itens = {{.Material = 150, .Cfop = 1102}}});

    // May: a note in situation "08", a line of CFOP 1604 and one of 1356, a quantity of 2.9996.
    fixture::material({.Codigo = 161, .Nome = QStringLiteral("Frete de compra"), .Unidade = QStringLiteral("SV"),
                       .Ncm = QStringLiteral("00000000"), .TipoItem = QStringLiteral("09")});
    fixture::nota({.Entrada = true, .Id = 7201, .CodSit = QStringLiteral("08"), .Documento = QStringLiteral("301"),
                   .Emissao = {2024, 5, 2}, .EntradaSaida = {2024, 5, 3}, .Entidade = 600,
                   .Itens = {{.Material = 150, .Quantidade = 2.9996, .Valor = 29.99, .Cfop = 1102}}});
    fixture::nota({.Entrada = true, .Id = 7202, .Documento = QStringLiteral("302"), .Emissao = {2024, 5, 6},
                   .Entidade = 600,
                   .Itens = {{.Material = 151, .Quantidade = 1, .Valor = 50, .Cfop = 1604, .Aliquota = 18},
                             {.Material = 161, .Quantidade = 1, .Valor = 80, .Cfop = 1356, .Aliquota = 12}}});

    // March and April 2012: an own-issue note and a third party's, both electronic.
    for (int periodo : {0, 1}) {
      const QDate dia(2012, 3 + periodo, 5);
      fixture::nota({.Entrada = true, .Id = 7301 + 2 * periodo, .EmissaoPropria = 1, .Documento = QStringLiteral("11"),
                     .ChaveNfe = QStringLiteral("PROPRIA%1").arg(periodo), .Emissao = dia, .Entidade = 600,
                     .Itens = {{.Material = 150, .Cfop = 1102}}});
      fixture::nota({.Entrada = true, .Id = 7302 + 2 * periodo, .EmissaoPropria = 0, .Documento = QStringLiteral("12"),
                     .ChaveNfe = QStringLiteral("TERCEIRO%1").arg(periodo), .Emissao = dia, .Entidade = 600,
                     .Itens = {{.Material = 150, .Cfop = 1102}}});
    }
  }
};

const auto* const kBase = ::testing::AddGlobalTestEnvironment(new Base);

} // namespace

// Files byte for byte: a period without documents (5001 "1", its credit line, 5990), one without
// documents or credits (block 9 for 0000, 0001, 0990, 5001, 5990 and 9001: 9900 of 9900 is 9, 9990
// is 11), and a period with three participants and five items (0990 is 11) with its notes.
TEST_F(PgvatTest, FilesOfSmallPeriodsAreTheExpectedBytes) {
  struct Caso {
    const char* nome;
    int id;
    QDate inicio;
  } casos[] = {
      {"sem_documentos.txt", 10, QDate(2024, 1, 1)},
      {"so_abertura.txt", 11, QDate(2024, 2, 1)},
      {"marco_2024.txt", 12, QDate(2024, 3, 1)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ScriptedServices s;
    const QByteArray produzido = executa(parametros(c.id, c.inicio));
    EXPECT_EQ(s.MessageTexts(), QStringList{msg::Concluido});
    const QByteArray esperado = golden(c.nome);
    EXPECT_FALSE(esperado.isEmpty());
    EXPECT_EQ(produzido, esperado) << produzido.toStdString();
    confere(produzido);
  }
  // The count rows went through the session's scratch key 2, 0 for registers without lines.
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(QStringLiteral("SELECT count(*) FROM korva.clausula_in WHERE chave = 2 AND caracter = '5200' AND numero = 2"));
  q.Open();
  EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("1"));
}

// The registration of each participant, with the check off and on: a natural person is never
// checked, a valid one stays, a "PE" one whose master record differs takes the master's, and a refused
// one whose master record is refused too takes the master's and is listed by the report.
TEST_F(PgvatTest, RegistrationPassDecidesEachParticipant) {
  struct Caso {
    const char* nome;
    QString participante;
    QString desligada;  // the 0150 registration with the check off
    QString ligada;     // with it on
  } casos[] = {
      {"pessoa física (nota de entrada: vazia)", QStringLiteral("610"), QString(), QString()},
      {"válida", QStringLiteral("611"), QStringLiteral("110042490114"), QStringLiteral("110042490114")},
      {"PE com cadastro diferente", QStringLiteral("612"), QStringLiteral("032141840"), QStringLiteral("032141921")},
      {"recusada", QStringLiteral("613"), QStringLiteral("99111222"), QStringLiteral("77452816")},
  };
  auto inscricoes = [](const QByteArray& bytes) {
    QHash<QString, QString> ie;
    for (const QString& l : doRegistro(linhas(bytes), QStringLiteral("0150"))) ie[l.section(u'|', 1, 1)] = l.section(u'|', 5, 5);
    return ie;
  };

  Validador v;
  v.Recusadas = {QStringLiteral("99111222|RJ"), QStringLiteral("77452816|RJ")};
  QHash<QString, QString> desligada;
  {
    // Rows of keys 7, 8 and 12 left by an earlier run of the session are cleared: no question.
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL.SetText(QStringLiteral("INSERT INTO korva.clausula_in (chave, caracter, numero) "
                                 "VALUES (7, 'I', 613), (8, NULL, 150), (12, NULL, 7003)"));
    q.ExecSQL();
    ScriptedServices s;
    chave(false);
    const QByteArray bytes = executa(parametros(13, QDate(2024, 4, 1)), &v);
    desligada = inscricoes(bytes);
    EXPECT_TRUE(v.Chamadas.isEmpty());
    EXPECT_EQ(s.MessageTexts(), QStringList{msg::Concluido});
    confere(bytes);
  }
  QHash<QString, QString> ligada;
  QStringList textos;
  {
    ScriptedServices s;
    s.Answer(mrYes);
    chave(true);
    int vistas = 0;
    const QByteArray bytes = executa(parametros(13, QDate(2024, 4, 1)), &v, [&](Report& r) {
      ++vistas;
      EXPECT_EQ(r.Name, QStringLiteral("RB_Inscricao"));
      for (const ReportPage& p : r.Generate().Pages) textos += p.Texts();
    });
    chave(false);
    ligada = inscricoes(bytes);
    EXPECT_EQ(s.MessageTexts(), (QStringList{msg::Inconsistencias, msg::Concluido}));
    EXPECT_EQ(s.Messages().first().Buttons, TMsgDlgButtons(mbYes | mbNo));
    EXPECT_EQ(vistas, 1);
    confere(bytes);
  }
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(desligada.value(c.participante), c.desligada);
    EXPECT_EQ(ligada.value(c.participante), c.ligada);
  }
  // Only the refused participant is listed.
  for (const char* t : {"Inconsistências Inscrição Estadual", "613", "Distribuidora Carioca Ltda", "77.452.816", "RJ",
                        "Numero de inconsistências encontradas: "})
    EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << "\n" << textos.join(u'\n').toStdString();
  EXPECT_FALSE(textos.contains(QStringLiteral("612")));

  // Answering No shows no report.
  {
    ScriptedServices s;
    s.Answer(mrNo);
    chave(true);
    bool visto = false;
    executa(parametros(13, QDate(2024, 4, 1)), &v, [&](Report&) { visto = true; });
    chave(false);
    EXPECT_FALSE(visto);
    EXPECT_EQ(s.MessageTexts(), (QStringList{msg::Inconsistencias, msg::Concluido}));
  }
}

// The register cases of May: the "08" note keeps its issue date, type, series, number and participant
// with blank dates and amounts; CFOP 1604 has no item code nor quantity and the rate "0,00"; an item
// seen only under CFOP 1356 is a transport service without NCM nor unit; 2.9996 is written "3,00".
TEST_F(PgvatTest, RegisterCasesOfMay) {
  ScriptedServices s;
  const QStringList ls = linhas(executa(parametros(14, QDate(2024, 5, 1))));
  const QStringList l5200 = doRegistro(ls, QStringLiteral("5200"));
  ASSERT_EQ(l5200.size(), 2);
  EXPECT_EQ(l5200[0], QStringLiteral("5200|0|02052024|31|  1|301|600| | | | |"));
  const QStringList l5220 = doRegistro(ls, QStringLiteral("5220"));
  EXPECT_EQ(l5220, (QStringList{QStringLiteral("5220|1102|99150|3,00|29,99|29,99|18,00"),
                                QStringLiteral("5220|1604|||50,00|50,00|0,00"),
                                QStringLiteral("5220|1356|99161||80,00|80,00|12,00")}));
  EXPECT_TRUE(ls.contains(QString::fromUtf8("0300|99161||SERVIÇO DE TRANSPORTE|")));
  EXPECT_TRUE(ls.contains(QStringLiteral("0300|99150|73181500|Parafuso sextavado|PC")));
  confere(le(caminho()));
}

// The access key of an electronic input note: from April 2012 for every note, before it only for the
// notes of the company's own issue.
TEST_F(PgvatTest, AccessKeyBeforeApril2012OnlyForOwnNotes) {
  struct Caso {
    const char* nome;
    int id;
    QDate inicio;
    QStringList chaves;
  } casos[] = {
      {"março de 2012", 15, QDate(2012, 3, 1), {QStringLiteral("PROPRIA0"), QString()}},
      {"abril de 2012", 16, QDate(2012, 4, 1), {QStringLiteral("PROPRIA1"), QStringLiteral("TERCEIRO1")}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ScriptedServices s;
    QStringList chaves;
    for (const QString& l : doRegistro(linhas(executa(parametros(c.id, c.inicio))), QStringLiteral("5200")))
      chaves << l.section(u'|', 11, 11);
    EXPECT_EQ(chaves, c.chaves);
  }
}

// A company whose CEP has no row is refused naming it, in the file's own words (the EFD's check
// without its sentence on the EFD): no file, no completion.
TEST_F(PgvatTest, CompanyWithoutItsCepIsRefused) {
  ScriptedServices s;
  EXPECT_ANY_THROW(executa(parametros(20, QDate(2024, 1, 1), 2)));
  EXPECT_EQ(s.MessageTexts(),
            (QStringList{QStringLiteral("O CEP 99999999 da empresa 2 não está cadastrado! Por favor, cadastre o CEP e verifique!"),
                         msg::Erro}));
  ASSERT_FALSE(s.Messages().isEmpty());
  EXPECT_EQ(s.Messages().first().Type, mtError);
  EXPECT_FALSE(QFile::exists(caminho()));
}

// The window: caption, the finality group (the substitute writes "02"), its buttons; the launcher
// entry writes only for the layout code "01".
TEST_F(PgvatTest, WindowAndLauncherEntry) {
  {
    ScriptedServices s;
    TF_ExportacaoPGVAT* w = Create<TF_ExportacaoPGVAT>(nullptr, 1, 10, QDate(2024, 1, 1), QDate(2024, 1, 31),
                                                       QStringLiteral("  ") + caminho() + QStringLiteral(" "));
    EXPECT_EQ(w->Caption(), QString::fromUtf8("PGVAT Versão 1.0.0.2"));
    EXPECT_EQ(w->cxRadioGroup1->Caption(), QStringLiteral("Finalidade do Arquivo"));
    EXPECT_EQ(w->cxRadioGroup1->Items(), (QStringList{QStringLiteral("Remessa do Arquivo Original"),
                                                      QStringLiteral("Remessa do Arquivo Substituto")}));
    EXPECT_EQ(w->B_Imprime->Caption(), QStringLiteral("&Gerar Arquivo"));
    EXPECT_FALSE(w->B_Visualiza->Visible());
    EXPECT_EQ(w->CaminhoArquivo(), caminho());
    w->cxRadioGroup1->SetItemIndex(1);
    w->B_ImprimeClick(w);
    EXPECT_TRUE(w->ArquivoGerado());
    EXPECT_TRUE(linhas(le(caminho())).value(0).startsWith(QStringLiteral("0000|PRODCRED|01|02|012024|")));
    w->Release();
  }
  TPedidoRetorno p;
  p.CodigoEmpresa = 1;
  p.IdApuracao = 10;
  p.DataInicial = QDate(2024, 1, 1);
  p.DataFinal = QDate(2024, 1, 31);
  p.CaminhoArquivo = dir_->filePath(QStringLiteral("lancador.txt"));
  p.MostraJanela = false;
  {
    ScriptedServices s;
    p.VersaoPgvat = QStringLiteral("02");
    EXPECT_FALSE(ExecutaPgvat(p).IsValid());
    EXPECT_FALSE(QFile::exists(p.CaminhoArquivo));
  }
  {
    ScriptedServices s;
    p.VersaoPgvat = QStringLiteral("01");
    EXPECT_TRUE(ExecutaPgvat(p).IsValid());
    EXPECT_EQ(le(p.CaminhoArquivo), golden("sem_documentos.txt"));
  }
}

// Every query of the file prepares against the stand-in schema (the report's lists of keys 8 and 12,
// which this writer clears, included).
TEST_F(PgvatTest, EveryQueryOfTheFilePrepares) {
  const QStringList nomes = QDir(pgvat::PastaSqlPgvat).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  ASSERT_GT(nomes.size(), 15);
  for (const QString& f : nomes) {
    SCOPED_TRACE(f.toStdString());
    QFile in(pgvat::PastaSqlPgvat + u'/' + f);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL.SetText(QString::fromUtf8(in.readAll()));
    try {
      q.Prepare();
    } catch (const Exception& e) {
      ADD_FAILURE() << e.Message().toStdString();
    }
  }
}
