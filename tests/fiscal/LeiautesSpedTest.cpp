// Every layout of the fiscal module on the SPED engine (LeiautesSped): the lints pass for each, and
// refuse their mutants; each layout's dump is its golden file under leiautes/ (KORVA_REWRITE_EXPECTED=1
// rewrites them after a reviewed change); layout 017 is layout 018 plus its rows and nothing else.
#include "fiscal/LeiautesSped.h"

#include "fiscal/efd_icms_ipi/layouts_017_018/GanchosEfd.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout017.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "frame/sped/SpedDump.h"
#include "frame/sped/SpedLint.h"
#include "support/SpedFileCheck.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace korva::sped;

namespace {

// The published tables a family's field counts are checked against (tests/data/sped-layouts).
std::vector<QHash<QString, int>> publicados(const QString& familia) {
  std::vector<QHash<QString, int>> out;
  if (familia == korva::efd::FamiliaEfd)
    for (const char* t : {"efd_icms_ipi_019", "efd_icms_ipi_014"})
      out.push_back(korva::test::PublishedFieldCounts(korva::test::SpedLayoutsDir() + u'/' + QLatin1String(t)));
  return out;
}

QString dourado(const SpedRegisteredLayout& l) {
  QString nome = (l.Family + u'_' + l.Code).toLower();
  for (QChar& c : nome)
    if (!c.isLetterOrNumber()) c = u'_';
  return korva::test::sourceDir() + QStringLiteral("/tests/fiscal/leiautes/") + nome + QStringLiteral(".txt");
}

QString le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const SpedRegisteredLayout& registrado(const QString& familia, const QString& codigo) {
  const SpedRegisteredLayout* l = korva::fiscal::LeiautesSped().Find(familia, codigo);
  if (!l) throw std::runtime_error("layout not registered");
  return *l;
}

// The faults of `mutante` linted in the place of the registered layout `codigo` of the EFD family.
QStringList faltasDe(const QString& codigo, const SpedLayout& mutante) {
  SpedRegisteredLayout e = registrado(korva::efd::FamiliaEfd, codigo);
  e.Table = [&mutante]() -> const SpedLayout& { return mutante; };
  return Lint(korva::fiscal::LeiautesSped(), e, publicados(e.Family));
}

void grava(const QTemporaryDir& pasta, const char* nome, const QString& sql) {
  QFile f(pasta.filePath(QLatin1String(nome) + QStringLiteral(".sql")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(sql.toUtf8());
}

} // namespace

TEST(LeiautesSped, EveryLayoutOnTheEnginePassesTheLints) {
  const SpedRegistry& r = korva::fiscal::LeiautesSped();
  QStringList nomes;
  for (const SpedRegisteredLayout& l : r.Layouts()) {
    nomes << l.Family + u' ' + l.Code;
    const QStringList faltas = Lint(r, l, publicados(l.Family));
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
  }
  EXPECT_EQ(nomes, (QStringList{QStringLiteral("EFD ICMS/IPI 018"), QStringLiteral("EFD ICMS/IPI 017"),
                                QStringLiteral("PGVAT 01")}));
}

// Each lint refuses the fault it is there for, found in a layout that is otherwise sound.
TEST(LeiautesSped, TheLintsRefuseTheirMutants) {
  using namespace korva::sped::diff;
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const SpedLayout& l18 = korva::efd::Layout018().Table;
  const SpedLayout& l17 = korva::efd::Layout017().Table;
  auto derivado = [&](SpedDifferences rows) { return Derive(l18, QStringLiteral("017"), rows); };
  auto minhaPasta = [&] { return SetFolders({pasta.path()}, SqlInherit::All, {}, QStringLiteral("as do teste")); };
  // A merged child's query of its own that orders its rows otherwise.
  grava(pasta, "Q_RegistroC170",
        l18.Sql(QStringLiteral("Q_RegistroC170")).replace(QStringLiteral("ORDER BY"), QStringLiteral("ORDER BY c.cod_item,")));
  struct Caso {
    const char* nome;
    std::function<SpedLayout()> mutante;
    const char* falta;
  } casos[] = {
      {"pasta com o nome errado",
       [&] {
         SpedLayout m = l17;
         m.SqlFolders.replace(0, QStringLiteral(":/efd_icms_ipi/layouts_017_018/sql17"));
         return m;
       },
       "a pasta :/efd_icms_ipi/layouts_017_018/sql17 não existe"},
      {"arquivo que não faz sombra",
       [&] {
         grava(pasta, "Q_RegistroC11O", QStringLiteral("SELECT 1 FROM dual"));
         return derivado({minhaPasta()});
       },
       "o arquivo Q_RegistroC11O de"},
      {"registro removido na lista adiante",
       [&] {
         SpedLayout m = l18;
         std::vector<SpedStep>& c = m.BlockOf(QStringLiteral("C"))->Steps;
         c.erase(std::remove_if(c.begin(), c.end(), [](const SpedStep& s) { return s.Id().startsWith(u"C8"); }), c.end());
         return m;
       },
       "a lista adiante do bloco C nomeia o registro C800"},
      {"filho lido pela chave sem ordenar por ela", [&] { return derivado({minhaPasta()}); },
       "C170: Q_RegistroC170 ordena por \"cod_item\", não pela chave id_nota_fiscal"},
      {"quantidade de campos fora do leiaute publicado",
       [&] { return derivado({SetFields(QStringLiteral("C170"), 37, QStringLiteral("sem VL_ABAT_NT"))}); },
       "o registro C170 tem 37 campos; publicados: 38/"},
      {"consulta que não está em pasta alguma",
       [&] { return derivado({SetQuery(QStringLiteral("C400"), QStringLiteral("Q_RegistroC400_Antigo"), QStringLiteral("outra"))}); },
       "a consulta Q_RegistroC400_Antigo não está em pasta alguma"},
      {"gancho que a família não tem",
       [&] { return derivado({SetGate(QStringLiteral("C101"), Gate::Named(QStringLiteral("Outra UF")), QStringLiteral("outra"))}); },
       "o gancho Outra UF não é da família"},
      {"gancho de outro tipo",
       [&] { return derivado({SetGate(QStringLiteral("C101"), Gate::Named(korva::efd::gancho::Uf0000), QStringLiteral("outra"))}); },
       "o gancho UF do registro 0000 é de passo, usado como condição"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QStringList faltas = faltasDe(QStringLiteral("017"), c.mutante());
    const bool achou = std::any_of(faltas.begin(), faltas.end(),
                                   [&](const QString& f) { return f.contains(QString::fromUtf8(c.falta)); });
    EXPECT_TRUE(achou) << faltas.join(u'\n').toStdString();
  }
  // Removed through the vocabulary, the register leaves no name behind: the run-ahead list and the
  // movement of block C drop it.
  const SpedLayout semC800 = derivado({Remove(QStringLiteral("C800"), QStringLiteral("sem CF-e de perfil A"))});
  EXPECT_TRUE(UnknownRegisters(semC800, false).isEmpty()) << UnknownRegisters(semC800, false).join(u'\n').toStdString();
  EXPECT_FALSE(semC800.BlockOf(QStringLiteral("C"))->Ahead.contains(QStringLiteral("C800")));
  EXPECT_FALSE(semC800.BlockOf(QStringLiteral("C"))->Moves.AnyRows.contains(QStringLiteral("C800")));
  EXPECT_EQ(semC800.Find(QStringLiteral("C850")), nullptr);
}

TEST(LeiautesSped, EachLayoutsDumpIsItsGoldenFile) {
  for (const SpedRegisteredLayout& l : korva::fiscal::LeiautesSped().Layouts()) {
    SCOPED_TRACE((l.Family + u' ' + l.Code).toStdString());
    const QString produzido = DumpLayout(l.Table());
    const QString caminho = dourado(l);
    if (qEnvironmentVariableIsSet("KORVA_REWRITE_EXPECTED")) {
      QDir().mkpath(QFileInfo(caminho).path());
      QFile f(caminho);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(produzido.toUtf8());
    }
    const QString esperado = le(caminho);
    ASSERT_FALSE(esperado.isEmpty()) << caminho.toStdString();
    EXPECT_EQ(produzido.toStdString(), esperado.toStdString());
  }
}

namespace {

// The item of a dump line the layouts are compared by: a step's code or name, a block's name; the
// lines of the layout's own code, folders and differences by their kind.
QString itemDaLinha(const QString& linha) {
  const QString primeiro = linha.section(QStringLiteral(" | "), 0, 0).trimmed();
  for (const char* cabeca : {"leiaute ", "pasta ", "diferença "})
    if (linha.startsWith(QString::fromUtf8(cabeca))) return QString::fromUtf8(cabeca).trimmed();
  if (primeiro.startsWith(u"pré ")) return primeiro.mid(4);
  if (primeiro.startsWith(u"passo ")) return primeiro.mid(6).section(u':', 0, 0);
  if (primeiro.startsWith(u"executa ")) return primeiro.mid(8).section(u' ', 0, 0);
  return primeiro;
}

} // namespace

// Layout 017 is layout 018 with its rows applied and nothing else: its dump differs from 018's only in
// the layout's code, its folders, its list of differences and the lines of what the rows touch, and
// each row changes the line it touches.
TEST(LeiautesSped, Layout017IsLayout018PlusItsRowsAndNothingElse) {
  const SpedLayout& l18 = korva::efd::Layout018().Table;
  const SpedLayout& l17 = korva::efd::Layout017().Table;
  EXPECT_EQ(DumpLayout(Derive(l18, QStringLiteral("017"), korva::efd::DiferencasLeiaute017())), DumpLayout(l17));

  QSet<QString> tocados;
  for (const SpedDifference& d : l17.Differences)
    for (const QString& t : d.Touches()) tocados.insert(t);
  const QStringList d18 = DumpLayout(l18).split(u'\n'), d17 = DumpLayout(l17).split(u'\n');
  QHash<QString, QStringList> por18, por17;
  for (const QString& l : d18) por18[itemDaLinha(l)] << l;
  for (const QString& l : d17) por17[itemDaLinha(l)] << l;
  QSet<QString> itens(por18.keyBegin(), por18.keyEnd());
  for (auto it = por17.keyBegin(); it != por17.keyEnd(); ++it) itens.insert(*it);
  const QSet<QString> doLeiaute{QStringLiteral("leiaute"), QStringLiteral("pasta"), QStringLiteral("diferença")};
  // A line whose query comes from one of 017's own folders differs by its folder alone: the folders'
  // row says so.
  QStringList proprias;
  for (const QString& p : l17.SqlFolders)
    if (!l18.SqlFolders.contains(p)) proprias << p;
  auto pelaPasta = [&](const QStringList& a, const QStringList& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
      QString x = b[i];
      for (const QString& p : proprias) x.replace(QStringLiteral(" @ ") + p, QStringLiteral(" @ ") + l18.SqlFolders.front());
      if (x != a[i]) return false;
    }
    return true;
  };
  QStringList alem, semEfeito;
  for (const QString& item : itens) {
    const QStringList a = por18.value(item), b = por17.value(item);
    const bool difere = a != b;
    if (difere && !tocados.contains(item) && !doLeiaute.contains(item) && !pelaPasta(a, b)) alem << item;
    if (!difere && tocados.contains(item)) semEfeito << item;
  }
  EXPECT_TRUE(alem.isEmpty()) << "differs without a row: " << alem.join(u' ').toStdString();
  EXPECT_TRUE(semEfeito.isEmpty()) << "a row changes nothing: " << semEfeito.join(u' ').toStdString();
  EXPECT_GE(tocados.size(), 15);
}
