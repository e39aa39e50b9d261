// The register table of layout 018 against the published layout tables: field counts, and the shape
// of the table the engine walks.
#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace korva::efd;

namespace {

// Fields per register of a published layout: the highest field index (REG is field 1).
QHash<QString, int> camposPublicados(const QString& pasta) {
  QHash<QString, int> out;
  QFile f(pasta + QStringLiteral("/fields.csv"));
  if (!f.open(QIODevice::ReadOnly)) return out;
  QTextStream in(&f);
  in.readLine();
  while (!in.atEnd()) {
    const QString linha = in.readLine();
    // "register","index",...: the first two fields never hold commas.
    const QStringList partes = linha.split(u',');
    if (partes.size() < 2) continue;
    QString reg = partes[0], idx = partes[1];
    reg.remove(u'"');
    idx.remove(u'"');
    out[reg] = std::max(out.value(reg, 1), idx.toInt());
  }
  return out;
}

QString pastaLayouts() { return qEnvironmentVariable("KORVA_SPED_LAYOUTS"); }

} // namespace

// Where the two published versions agree, the layout's count is theirs; where they differ (or only
// one has the register), it is one of them.
TEST(Layout018, FieldCountsMatchThePublishedLayouts) {
  const QHash<QString, int> v19 = camposPublicados(pastaLayouts() + QStringLiteral("/efd_icms_ipi_019"));
  const QHash<QString, int> v14 = camposPublicados(pastaLayouts() + QStringLiteral("/efd_icms_ipi_014"));
  if (v19.isEmpty() || v14.isEmpty()) GTEST_SKIP() << "published layout tables not found";

  int conferidos = 0;
  for (const EfdCampos& c : CamposRegistros018()) {
    const QString code = QString::fromLatin1(c.Code);
    const bool em19 = v19.contains(code), em14 = v14.contains(code);
    SCOPED_TRACE(code.toStdString());
    ASSERT_TRUE(em19 || em14) << "register in neither published layout";
    if (em19 && em14 && v19[code] == v14[code]) {
      EXPECT_EQ(c.Written, v19[code]);
      ++conferidos;
    } else {
      EXPECT_TRUE((em19 && c.Written == v19[code]) || (em14 && c.Written == v14[code]))
          << "019: " << v19.value(code) << " 014: " << v14.value(code) << " layout: " << c.Written;
    }
    // A count of 0 writes up to the end marker; otherwise the count is what is written.
    if (c.Count != 0) {
      EXPECT_EQ(c.Count, c.Written);
    }
  }
  EXPECT_GT(conferidos, 100);
}

// Every register the table writes takes its count from the field table, and every query-backed
// register names a resource of the layout.
TEST(Layout018, RegistersUseTheFieldTableAndHaveTheirSql) {
  const EfdLayout& l = Layout018();
  ASSERT_FALSE(l.SqlFolders.isEmpty());
  for (const EfdRegister* r : l.Registers()) {
    SCOPED_TRACE(r->Code.toStdString());
    if (r->Query.isEmpty()) continue;
    bool achou = false;
    for (const QString& pasta : l.SqlFolders)
      achou = achou || QFile::exists(pasta + u'/' + r->Query + QStringLiteral(".sql"));
    EXPECT_TRUE(achou) << r->Query.toStdString();
    if (r->Code.contains(u':')) continue;  // work-table sources write no line
    EXPECT_EQ(r->Fields, CamposRegistro018(r->Code));
  }
}

// The blocks come in file order, each opened by its X001 (block 0 by 0000) and closed by X990 (K990
// from its query), block 9 last.
TEST(Layout018, BlocksInFileOrderWithOpenerAndCloser) {
  const EfdLayout& l = Layout018();
  QStringList nomes;
  for (const EfdBlock& b : l.Blocks) nomes << b.Name;
  EXPECT_EQ(nomes.join(u' '), QStringLiteral("0 B C D E G H K 1 9"));
  for (const EfdBlock& b : l.Blocks) {
    SCOPED_TRACE(b.Name.toStdString());
    ASSERT_FALSE(b.Steps.empty());
    if (b.Name == u"9") {
      EXPECT_EQ(b.Steps.front().Type, EfdStep::Kind::Block9);
      continue;
    }
    const EfdStep& primeiro = b.Steps.front();
    if (b.Name == u"0") {
      EXPECT_EQ(primeiro.Register.Code, QStringLiteral("0000"));
    } else {
      EXPECT_EQ(primeiro.Type, EfdStep::Kind::Opener);
      EXPECT_EQ(primeiro.Register.Code, b.Name + QStringLiteral("001"));
    }
    const EfdStep& ultimo = b.Steps.back();
    if (b.Name == u"K") {
      EXPECT_EQ(ultimo.Register.Code, QStringLiteral("K990"));
      EXPECT_FALSE(ultimo.Register.InBlock);
    } else {
      EXPECT_EQ(ultimo.Type, EfdStep::Kind::Closer);
      EXPECT_EQ(ultimo.Code, b.Name + QStringLiteral("990"));
    }
  }
  // Every key the run fills is cleared when it starts, 92 included.
  const QSet<int> chaves(l.StartKeys.begin(), l.StartKeys.end());
  for (int k : {2, 6, 7, 10, 11, 12, 13, 14, 15, 16, 92}) EXPECT_TRUE(chaves.contains(k)) << k;
}
