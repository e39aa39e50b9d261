// The register table of layout 018 against the published layout tables: the tree the engine builds
// against the published levels, and the shape of the table (blocks, openers, closers, start keys).
// Its field counts, queries and merges are the lints' (tests/fiscal/LeiautesSpedTest.cpp).
#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "frame/sped/SpedTree.h"
#include "support/SpedFileCheck.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace korva::efd;
using namespace korva::sped;

namespace {

// The lines of a published table (header left out); a missing or empty table fails the test.
QList<QStringList> tabela(const QString& layout, const char* arquivo) {
  QList<QStringList> out;
  QFile f(korva::test::SpedLayoutsDir() + u'/' + layout + u'/' + QLatin1String(arquivo));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "published layout table missing: " << f.fileName().toStdString();
  QTextStream in(&f);
  in.readLine();
  while (!in.atEnd()) {
    // The leading columns never hold commas.
    QStringList partes = in.readLine().split(u',');
    for (QString& p : partes) p.remove(u'"');
    if (partes.size() >= 2) out << partes;
  }
  EXPECT_FALSE(out.isEmpty()) << "published layout table empty: " << f.fileName().toStdString();
  return out;
}

// The parent of each register of a published layout: the nearest earlier register of lower level in
// the same block, registers in code order within their block (the order of the file); empty for none.
struct Publicado {
  QHash<QString, int> Nivel;
  QHash<QString, QString> Pai;
};

Publicado arvorePublicada(const QString& layout) {
  QMap<QString, QMap<QString, int>> blocos;  // block -> code -> level
  for (const QStringList& l : tabela(layout, "registers.csv"))
    if (l.size() > 5) blocos[l[0]][l[1]] = l[5].toInt();
  Publicado p;
  for (const QMap<QString, int>& registros : blocos) {
    QList<QPair<QString, int>> anteriores;
    for (auto it = registros.begin(); it != registros.end(); ++it) {
      QString pai;
      for (qsizetype i = anteriores.size() - 1; i >= 0; --i)
        if (anteriores[i].second < it.value()) {
          pai = anteriores[i].first;
          break;
        }
      p.Nivel[it.key()] = it.value();
      p.Pai[it.key()] = pai;
      anteriores.append({it.key(), it.value()});
    }
  }
  return p;
}

} // namespace

// The tree the engine builds from the parent codes against the published levels: a register's parent
// is the nearest earlier register of lower level in its block (either published set may hold where
// they differ); a register at the top of its block hangs from the block's opener; openers and closers
// are of level 1. Registers absent from both published sets are reported.
TEST(Layout018, TreeMatchesThePublishedLevels) {
  const Publicado v19 = arvorePublicada(QStringLiteral("efd_icms_ipi_019"));
  const Publicado v14 = arvorePublicada(QStringLiteral("efd_icms_ipi_014"));
  const SpedLayout& l = Layout018().Table;
  const SpedTree arvore(l);

  QStringList ausentes, erros;
  // Whether some published set that has `code` gives it a parent in `pais` (an empty text: none).
  auto pai = [&](const QString& code, const QStringList& pais) {
    const bool em19 = v19.Pai.contains(code), em14 = v14.Pai.contains(code);
    if (!em19 && !em14) {
      ausentes << code;
      return;
    }
    if ((em19 && pais.contains(v19.Pai[code])) || (em14 && pais.contains(v14.Pai[code]))) return;
    erros << QStringLiteral("%1: pai %2; publicado %3 (019), %4 (014)")
                 .arg(code, pais.join(u'/'), v19.Pai.value(code, QStringLiteral("-")), v14.Pai.value(code, QStringLiteral("-")));
  };
  auto nivel = [&](const QString& code, int n) {
    const bool em19 = v19.Nivel.contains(code), em14 = v14.Nivel.contains(code);
    if (!em19 && !em14) {
      ausentes << code;
      return;
    }
    if ((em19 && v19.Nivel[code] == n) || (em14 && v14.Nivel[code] == n)) return;
    erros << QStringLiteral("%1: nível %2; publicado %3 (019), %4 (014)")
                 .arg(code)
                 .arg(n)
                 .arg(v19.Nivel.value(code, -1))
                 .arg(v14.Nivel.value(code, -1));
  };

  int registros = 0;
  for (const auto& n : arvore.Nodes()) {
    if (n->FeedsOnly || n->Code().contains(u':')) continue;
    ++registros;
    if (n->Code() == u"0000") {
      nivel(n->Code(), 0);
    } else if (n->Top()) {
      pai(n->Code(), {n->Block->Opener});
    } else {
      pai(n->Code(), {n->Parent->Code()});
    }
  }
  for (const SpedBlock& b : l.Blocks) {
    if (!b.Opener.isEmpty()) nivel(b.Opener, 1);
    if (b.CloserKind != SpedBlock::Closer::None) nivel(b.CloserCode, 1);
  }
  pai(QStringLiteral("9900"), {QStringLiteral("9001")});
  nivel(QStringLiteral("9990"), 1);
  nivel(QStringLiteral("9999"), 0);
  EXPECT_GE(registros, 5);
  EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
  EXPECT_TRUE(ausentes.isEmpty()) << "registers in neither published layout: " << ausentes.join(u' ').toStdString();
}

// The blocks come in file order, each opened by its X001 (block 0 after 0000) and closed by X990
// (K990 from its query), block 9 last.
TEST(Layout018, BlocksInFileOrderWithOpenerAndCloser) {
  const SpedLayout& l = Layout018().Table;
  QStringList nomes;
  for (const SpedBlock& b : l.Blocks) nomes << b.Name;
  EXPECT_EQ(nomes.join(u' '), QStringLiteral("0 B C D E G H K 1 9"));
  for (const SpedBlock& b : l.Blocks) {
    SCOPED_TRACE(b.Name.toStdString());
    EXPECT_EQ(b.Opener, b.Name + QStringLiteral("001"));
    if (b.Name == u"9") {
      EXPECT_TRUE(b.Nine);
      continue;
    }
    EXPECT_EQ(b.CloserCode, b.Name + QStringLiteral("990"));
    EXPECT_EQ(b.CloserKind, b.Name == u"K" ? SpedBlock::Closer::FromQuery : SpedBlock::Closer::Composed);
    if (b.Name == u"0") {
      ASSERT_GE(b.Steps.size(), 2u);
      EXPECT_EQ(b.Steps[0].Reg.Code, QStringLiteral("0000"));
      EXPECT_EQ(b.Steps[1].Type, SpedStep::Kind::Opener);
    } else {
      EXPECT_TRUE(std::none_of(b.Steps.begin(), b.Steps.end(),
                               [](const SpedStep& s) { return s.Type == SpedStep::Kind::Opener; }));
    }
  }
  // Every key the run fills is cleared when it starts, 92 included.
  const QSet<int> chaves(l.StartKeys.begin(), l.StartKeys.end());
  for (int k : {2, 6, 7, 10, 11, 12, 13, 14, 15, 16, 92}) EXPECT_TRUE(chaves.contains(k)) << k;
}
