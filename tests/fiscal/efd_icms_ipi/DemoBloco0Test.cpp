// The demo company's December 2024 file, as the demo road writes it: block 0 lists every participant,
// unit and item that the month's documents use and no other, its references hold within the block,
// and the whole file passes the structural check.
#include "EfdArquivo.h"

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korva::efd;
using namespace efdteste;

namespace {

// Field `n` (1 = the register code) of every line of register `reg`.
QStringList campo(const QStringList& linhas, const QString& reg, int n) {
  QStringList out;
  for (const QString& l : linhas)
    if (l.mid(1, 4) == reg) out << l.split(u'|').value(n);
  return out;
}

QSet<QString> conjunto(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }

} // namespace

TEST(DemoBloco0, DecemberListsWhatItsDocumentsUseAndNoOther) {
  // The demo data on this program's database, as scripts/pg.sh demo loads it.
  const QDir demo(korva::test::sourceDir() + QStringLiteral("/suite/demo"));
  for (const QString& arquivo : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
    QFile f(demo.filePath(arquivo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    korva::test::psql(QString::fromUtf8(f.readAll()));
  }

  TDatabase db;
  db.DatabaseName = QStringLiteral("Data_Base");
  db.LoginPrompt = false;
  db.Params = QStringList{QStringLiteral("SERVER NAME=") + korva::test::serverName(),
                          QStringLiteral("USER NAME=") + korva::test::superUser()};
  db.Open();
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  EfdParams p;
  p.CodigoEmpresa = 1;
  p.IdApuracao = 12;
  p.DataInicial = QDate(2024, 12, 1);
  p.DataFinal = QDate(2024, 12, 31);
  p.CaminhoArquivo = pasta.filePath(QStringLiteral("EFD-12.txt"));
  ScriptedServices s;
  EfdRun run(Layout018(), p);
  try {
    run.Execute();
  } catch (const Exception& e) {
    FAIL() << e.Message().toStdString() << "\n" << s.MessageTexts().join(u'\n').toStdString();
  }
  EXPECT_EQ(s.MessageTexts(), QStringList{msg::Concluido});
  QFile f(p.CaminhoArquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  confereArquivo(bytes);
  const QStringList ls = linhas(bytes);

  // Participants: the customers of the NF-e, the CT-e and the exports (201 to 207; not the consumers
  // of the NFC-e, the CF-e and the coupons, which name none), the suppliers of the entries (301 to
  // 308: goods, electricity, telecom, freight, backpacks) with the forklift's supplier of March (302).
  // The card operator (310) and the bank agency (by its CNPJ) of the card sales of 1601; not the
  // accounting office (100), whom no register of this file names.
  EXPECT_EQ(campo(ls, QStringLiteral("0150"), 2),
            (QStringList{"201", "202", "203", "204", "205", "206", "207", "301", "302", "303", "304", "305", "306",
                         "307", "308", "310", "60701190091205"}));
  // Units: of the items (UN), of the cables bought in boxes (CX) and of the electricity (KWH).
  EXPECT_EQ(campo(ls, QStringLiteral("0190"), 2), (QStringList{"CX", "KWH", "UN"}));
  // Items: the goods sold and bought, the freight service sold, office material, electricity,
  // telecom, the backpacks and the forklift of the CIAP ledger ("M" + material where the entry has no
  // product), the kit that block K produces and the material its orders consume (M5001). Not the
  // freight taken (a D100 entry lists no items).
  EXPECT_EQ(campo(ls, QStringLiteral("0200"), 2),
            (QStringList{"CABO-USB", "CARR-65", "CEL-5G", "KIT-NB", "M5001", "M5010", "M9001", "M9101", "M9102",
                         "M9301", "NB-14", "PILHA-AA", "SERV-FRETE"}));
  // The cable's shortened description and its box of ten.
  EXPECT_EQ(campo(ls, QStringLiteral("0205"), 2), QStringList{QStringLiteral("Cabo USB tipo C 1m")});
  EXPECT_TRUE(ls.contains(QStringLiteral("|0220|CX|10|17897318295057|")));
  EXPECT_EQ(campo(ls, QStringLiteral("0300"), 2), QStringList{QStringLiteral("EMP-001")});

  // What the lines of block 0 name is listed in block 0.
  const QSet<QString> unidades = conjunto(campo(ls, QStringLiteral("0190"), 2));
  for (const QString& u : campo(ls, QStringLiteral("0200"), 6)) EXPECT_TRUE(unidades.contains(u)) << "0200 unit " << u.toStdString();
  for (const QString& u : campo(ls, QStringLiteral("0220"), 2)) EXPECT_TRUE(unidades.contains(u)) << "0220 unit " << u.toStdString();
  const QSet<QString> contas = conjunto(campo(ls, QStringLiteral("0500"), 6));
  for (const QString& c : campo(ls, QStringLiteral("0300"), 6)) EXPECT_TRUE(contas.contains(c)) << "0300 account " << c.toStdString();
  const QSet<QString> centros = conjunto(campo(ls, QStringLiteral("0600"), 3));
  for (const QString& c : campo(ls, QStringLiteral("0305"), 2)) EXPECT_TRUE(centros.contains(c)) << "0305 cost centre " << c.toStdString();
  EXPECT_FALSE(centros.isEmpty());
}
