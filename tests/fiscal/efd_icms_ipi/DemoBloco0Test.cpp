// The demo company's December 2024 file, as the demo road writes it: block 0 lists every participant,
// unit and item that the month's documents use and no other, its references hold within the block,
// and the whole file passes the structural check.
#include "PeriodoEfd.h"

#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"

using namespace korva::efd;
using namespace efdteste;

TEST(DemoBloco0, DecemberListsWhatItsDocumentsUseAndNoOther) {
  // The demo data on this program's database, as scripts/pg.sh demo loads it.
  ASSERT_NO_FATAL_FAILURE(carregaDemo());
  fechaDezembroDemo();

  const auto db = conecta();
  const QByteArray bytes = rodaPeriodo(Layout018(), 1, 12, QDate(2024, 12, 1), {.Mensagens = concluido()});
  const QStringList ls = linhas(bytes);

  // Participants: the customers of the NF-e, the CT-e and the exports (201 to 208; not the consumers
  // of the NFC-e, the CF-e and the coupons, which name none), the suppliers of the entries (301 to
  // 308: goods, electricity, telecom, freight, backpacks) with the forklift's supplier of March (302).
  // The card operator (310) and the bank agency (by its CNPJ) of the card sales of 1601; not the
  // accounting office (100), whom no register of this file names.
  EXPECT_EQ(campo(ls, QStringLiteral("0150"), 2),
            (QStringList{"201", "202", "203", "204", "205", "206", "207", "208", "301", "302", "303", "304", "305",
                         "306", "307", "308", "310", "60701190091223"}));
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
  // Accounts: every one a register names, by classification: the stock and the sales of the items'
  // lines, the office material of the telecom bill and the machines of the forklift (not the stock's
  // number of an inventory: block H is not ticked).
  EXPECT_EQ(campo(ls, QStringLiteral("0500"), 6), (QStringList{"1.1.3.01", "1.2.3.02", "3.1.1.01", "4.2.1.05"}));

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
