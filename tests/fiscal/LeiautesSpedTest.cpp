// Every layout of the fiscal module on the SPED engine (LeiautesSped): the lints pass for each, and
// refuse their mutants; each layout's dump is its golden file under leiautes/ (KORVA_REWRITE_EXPECTED=1
// rewrites them after a reviewed change); layout 017 is layout 018 plus its rows and nothing else.
#include "fiscal/LeiautesSped.h"

#include "fiscal/efd_icms_ipi/layouts_010_013/Layouts010a013.h"
#include "fiscal/efd_icms_ipi/layouts_014_016/Layout014.h"
#include "fiscal/efd_icms_ipi/layouts_014_016/Layout015.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/GanchosEfd.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout017.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "frame/sped/SpedDump.h"
#include "frame/sped/SpedLint.h"
#include "support/LeiautesRegistrados.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace korva::sped;

namespace {

const SpedRegisteredLayout& registrado(const QString& familia, const QString& codigo) {
  const SpedRegisteredLayout* l = korva::fiscal::LeiautesSped().Find(familia, codigo);
  if (!l) throw std::runtime_error("layout not registered");
  return *l;
}

// The faults of `mutante` linted in the place of the registered layout `codigo` of the EFD family.
QStringList faltasDe(const QString& codigo, const SpedLayout& mutante) {
  return korva::test::LintFaults(korva::fiscal::LeiautesSped(), registrado(korva::efd::FamiliaEfd, codigo), &mutante);
}

void grava(const QTemporaryDir& pasta, const char* nome, const QString& sql) {
  QFile f(pasta.filePath(QLatin1String(nome) + QStringLiteral(".sql")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(sql.toUtf8());
}

} // namespace

TEST(LeiautesSped, EveryLayoutOnTheEnginePassesTheLints) {
  korva::test::ExpectLintsPass(korva::fiscal::LeiautesSped(),
                               {QStringLiteral("EFD ICMS/IPI 018"), QStringLiteral("EFD ICMS/IPI 017"), QStringLiteral("EFD ICMS/IPI 014"),
                                QStringLiteral("EFD ICMS/IPI 015"),
                                QStringLiteral("EFD ICMS/IPI 013"), QStringLiteral("EFD ICMS/IPI 012"), QStringLiteral("EFD ICMS/IPI 011"),
                                QStringLiteral("EFD ICMS/IPI 010"),
                                QStringLiteral("PGVAT 01"), QStringLiteral("GIA 0210"), QStringLiteral("GIA anterior"),
                                QStringLiteral("GIA-MS GIAMS"), QStringLiteral("DIME DIME"), QStringLiteral("DMA DMA"),
                                QStringLiteral("DIEF DIEF"), QStringLiteral("Sintegra SINTEGRA")});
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
  korva::test::ExpectGoldenDumps(korva::fiscal::LeiautesSped(), korva::test::sourceDir() + QStringLiteral("/tests/fiscal/leiautes"));
}

// Layout 017 is layout 018 with its rows applied and nothing else, from rows that touch at least 15
// registers.
TEST(LeiautesSped, Layout017IsLayout018PlusItsRowsAndNothingElse) {
  const SpedLayout& l17 = korva::efd::Layout017().Table;
  EXPECT_EQ(DumpLayout(Derive(korva::efd::Layout018().Table, QStringLiteral("017"), korva::efd::DiferencasLeiaute017())),
            DumpLayout(l17));
  korva::test::ExpectBasePlusRows(korva::efd::Layout018().Table, l17);
  QSet<QString> tocados;
  for (const SpedDifference& d : l17.Differences)
    for (const QString& t : d.Touches()) tocados.insert(t);
  EXPECT_GE(tocados.size(), 15);
}

// Layout 014 is layout 018 with its rows applied and nothing else; its chain is its own folder and the
// listed queries of 018's folders, each of which it reads (no name listed in vain).
TEST(LeiautesSped, Layout014IsLayout018PlusItsRowsAndNothingElse) {
  const SpedLayout& l14 = korva::efd::Layout014().Table;
  korva::test::ExpectBasePlusRows(korva::efd::Layout018().Table, l14);
  const QStringList lidas = QueriesRead(l14, korva::efd::GanchosEfd().Catalog(), korva::efd::ConsultasDaFamiliaEfd());
  for (const QString& n : korva::efd::ConsultasHerdadas014()) {
    EXPECT_TRUE(lidas.contains(n, Qt::CaseInsensitive)) << n.toStdString();
    EXPECT_NE(l14.SqlFolderOf(n), korva::efd::PastaSql014) << n.toStdString() << " is in 014's own folder";
  }
  EXPECT_EQ(l14.SqlFolders.front(), korva::efd::PastaSql014);
}

// Layout 015 is layout 014 with its rows applied and nothing else; its chain is 014's chain and 018's
// joint-production queries besides, each of which it reads.
TEST(LeiautesSped, Layout015IsLayout014PlusItsRowsAndNothingElse) {
  const SpedLayout& l15 = korva::efd::Layout015().Table;
  korva::test::ExpectBasePlusRows(korva::efd::Layout014().Table, l15);
  const QStringList lidas = QueriesRead(l15, korva::efd::GanchosEfd().Catalog(), korva::efd::ConsultasDaFamiliaEfd());
  for (const QString& n : korva::efd::ConsultasConjuntas015()) {
    EXPECT_TRUE(lidas.contains(n, Qt::CaseInsensitive)) << n.toStdString();
    EXPECT_EQ(l15.SqlFolderOf(n), korva::efd::PastaSql018) << n.toStdString();
  }
  EXPECT_EQ(l15.SqlFolders.front(), korva::efd::PastaSql014);
  EXPECT_EQ(l15.SqlFolderOf(QStringLiteral("Q_RegistroC197")), korva::efd::PastaSql014);
}

// Every other derived layout of the module is its base plus its rows and nothing else (the Nova GIA's
// earlier layout over 0210 ...).
TEST(LeiautesSped, EveryOtherDerivedLayoutIsItsBasePlusItsRows) {
  const korva::sped::SpedRegistry& registro = korva::fiscal::LeiautesSped();
  QStringList vistos;
  for (const SpedRegisteredLayout& l : registro.Layouts()) {
    if (l.Base.isEmpty() || l.Family == korva::efd::FamiliaEfd) continue;
    const SpedRegisteredLayout* base = registro.Find(l.Family, l.Base);
    ASSERT_NE(base, nullptr) << (l.Family + u' ' + l.Code).toStdString();
    EXPECT_FALSE(l.Table().Differences.empty()) << (l.Family + u' ' + l.Code).toStdString();
    korva::test::ExpectBasePlusRows(base->Table(), l.Table());
    vistos << l.Family + u' ' + l.Code;
  }
  EXPECT_EQ(vistos, QStringList{QStringLiteral("GIA anterior")});
}

// Each of layouts 013 to 010 is its neighbour with its rows applied and nothing else, its own folder (012
// and 011 have none) first and its neighbour's chain after it.
TEST(LeiautesSped, Layouts013To010AreTheirNeighbourPlusTheirRowsAndNothingElse) {
  struct Par {
    const SpedLayout& Base;
    const SpedLayout& Derivado;
    QString Pasta;
  };
  const Par pares[] = {
      {korva::efd::Layout014().Table, korva::efd::Layout013().Table, korva::efd::PastaSql013},
      {korva::efd::Layout013().Table, korva::efd::Layout012().Table, QString()},
      {korva::efd::Layout012().Table, korva::efd::Layout011().Table, QString()},
      {korva::efd::Layout011().Table, korva::efd::Layout010().Table, korva::efd::PastaSql010},
  };
  for (const Par& p : pares) {
    korva::test::ExpectBasePlusRows(p.Base, p.Derivado);
    const QStringList proprias = p.Pasta.isEmpty() ? QStringList() : QStringList{p.Pasta};
    EXPECT_EQ(p.Derivado.SqlFolders, proprias + p.Base.SqlFolders) << p.Derivado.Code.toStdString();
  }
}
