// The demo company's December 2024 file with block C filled: every line passes the structural check,
// the C100 family has its notes, bills, carrier, items, analytic lines, observations and adjustment
// lines, and what block C names (participants, items, units, operation natures, observations) is
// listed in block 0.
#include "PeriodoEfd.h"

#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"

using namespace korva::efd;
using namespace efdteste;

TEST(DemoBlocoC, DecemberWritesTheNoteFamilyAndBlock0ListsWhatItNames) {
  ASSERT_NO_FATAL_FAILURE(carregaDemo());
  fechaDezembroDemo();

  const auto db = conecta();
  const QByteArray bytes = rodaPeriodo(Layout018(), 1, 12, QDate(2024, 12, 1), {.Mensagens = concluido()});
  const QStringList ls = linhas(bytes);

  EXPECT_TRUE(ls.contains(QStringLiteral("|C001|0|")));
  // The notes of C100: the NF-e out and in, the consumer notes (one cancelled) and the model 1 note.
  const QStringList notas = campo(ls, QStringLiteral("C100"), 8);
  for (const char* n : {"1007", "1008", "1009", "1010", "101", "102"})
    EXPECT_TRUE(notas.contains(QLatin1String(n))) << n;
  EXPECT_FALSE(notas.contains(QStringLiteral("000123")));  // the CF-e is C800's
  EXPECT_FALSE(notas.contains(QStringLiteral("004521")));  // the coupons are C400's
  // The cancelled consumer note: its identification and key, twenty blank fields.
  EXPECT_TRUE(ls.contains(QStringLiteral("|C100|1|0||65|02|2|102|35241247318295000102650020000001021102101027") +
                          QString(21, u'|')));
  // The model 1 note: its bill of two installments, its carrier, its items with the PIS and COFINS.
  EXPECT_TRUE(ls.contains(QStringLiteral("|C140|0|00||1010|1|1200,00|")));
  EXPECT_EQ(campo(ls, QStringLiteral("C141"), 3), (QStringList{"20012025", "20022025"}));
  EXPECT_EQ(campo(ls, QStringLiteral("C160"), 2), QStringList{QStringLiteral("304")});
  // The CAT 66 credit of the goods bought under substitution after its own C195 line.
  const int cat66 = ls.indexOf(QStringLiteral("|C195|000121|Crédito do ICMS retido nas entradas conforme Portaria CAT 66/2018.|"));
  ASSERT_GE(cat66, 0);
  EXPECT_EQ(ls.value(cat66 + 1),
            QStringLiteral("|C197|SP10090718|Ressarcimento do ICMS retido - Portaria CAT 66/2018||300,00|18,00|54,00|0,00|"));

  // What block C names is listed in block 0.
  const QSet<QString> participantes = conjunto(campo(ls, QStringLiteral("0150"), 2));
  for (const QString& reg : {QStringLiteral("C100"), QStringLiteral("C160")})
    for (const QString& c : campo(ls, reg, reg == u"C100" ? 4 : 2))
      if (!c.isEmpty()) {
        EXPECT_TRUE(participantes.contains(c)) << reg.toStdString() << " participant " << c.toStdString();
      }
  const QSet<QString> itens = conjunto(campo(ls, QStringLiteral("0200"), 2));
  for (const QString& c : campo(ls, QStringLiteral("C170"), 3)) EXPECT_TRUE(itens.contains(c)) << "C170 item " << c.toStdString();
  const QSet<QString> unidades = conjunto(campo(ls, QStringLiteral("0190"), 2));
  for (const QString& u : campo(ls, QStringLiteral("C170"), 6)) EXPECT_TRUE(unidades.contains(u)) << "C170 unit " << u.toStdString();
  const QSet<QString> naturezas = conjunto(campo(ls, QStringLiteral("0400"), 2));
  for (const QString& c : campo(ls, QStringLiteral("C170"), 12)) EXPECT_TRUE(naturezas.contains(c)) << "C170 nature " << c.toStdString();
  const QSet<QString> informacoes = conjunto(campo(ls, QStringLiteral("0450"), 2));
  for (const QString& c : campo(ls, QStringLiteral("C110"), 2)) EXPECT_TRUE(informacoes.contains(c)) << "C110 code " << c.toStdString();
  const QSet<QString> observacoes = conjunto(campo(ls, QStringLiteral("0460"), 2));
  for (const QString& c : campo(ls, QStringLiteral("C195"), 2)) EXPECT_TRUE(observacoes.contains(c)) << "C195 code " << c.toStdString();
  EXPECT_FALSE(campo(ls, QStringLiteral("C195"), 2).isEmpty());
}
