// The DIEF checker on a small file built here: a valid file passes, and each fault is reported.
#include "fiscal/state_returns/verificador/VerificadorDief.h"

#include <gtest/gtest.h>

namespace {

using korva::retornos::verificador::VerificaDief;

QByteArray a(qint64 centavos) {
  const QByteArray d = QByteArray::number(centavos < 0 ? -centavos : centavos);
  return (centavos < 0 ? QByteArray("-") + d : d).rightJustified(14, '0');
}

QList<QByteArray> valido() {
  QByteArray l10 = QByteArray("8810").leftJustified(687, ' ');
  l10[524] = '0';
  QByteArray l13 = "8813";
  for (int i = 0; i < 10; ++i) l13 += a(i == 0 ? 100000 : i == 9 ? 23450 : 0);
  l13 += a(123450);
  return {l10,
          QByteArray("8811") + "1102" + a(123450) + a(123450) + a(14814) + a(0) + a(-3450),
          QByteArray("8812") + QByteArray(42, '0'),
          l13,
          QByteArray("8814") + a(50000) + a(30000) + a(99900) + a(80000),
          QByteArray("8815") + a(60000) + a(30000) + a(100000) + a(90000),
          QByteArray("8818") + a(0).repeated(10),
          QByteArray("8819") + a(0).repeated(17),
          QByteArray("8820") + a(0).repeated(9),
          QByteArray("8821") + "122024" + "1113" + a(100) + a(0) + a(100),
          QByteArray("8823") + "111" + "12345678000195" + "PA" + a(300) + a(30) + "000000"};
}

QByteArray junta(const QList<QByteArray>& l) {
  QByteArray r;
  for (const QByteArray& x : l) r += x + "\r\n";
  return r;
}

TEST(VerificadorDief, AValidFilePasses) {
  const auto r = VerificaDief(junta(valido()));
  EXPECT_EQ(r.Erros.join('\n'), QString());
  EXPECT_EQ(r.Linhas, 11);
}

TEST(VerificadorDief, EachFaultIsReported) {
  struct Caso {
    const char* Nome;
    std::function<void(QList<QByteArray>&)> Estraga;
    const char* Texto;
  };
  const Caso casos[] = {
      {"short 88-10", [](QList<QByteArray>& l) { l[0].chop(1); }, "88-10 com 686 caracteres"},
      {"long 88-23", [](QList<QByteArray>& l) { l[10] += ' '; }, "88-23 com 58 caracteres"},
      {"88-13 total", [](QList<QByteArray>& l) { l[3].replace(4 + 14 * 10, 14, a(123451)); }, "88-13: total"},
      {"88-14 total with category 3", [](QList<QByteArray>& l) { l[4].replace(4 + 14 * 3, 14, a(179900)); }, "88-14: total"},
      {"bad amount", [](QList<QByteArray>& l) { l[6][10] = 'x'; }, "88-18: valor 1 inválido"},
      {"order", [](QList<QByteArray>& l) { l.swapItemsAt(9, 10); }, "fora de ordem"},
      {"Anexo III flag", [](QList<QByteArray>& l) { l[0][524] = '1'; }, "Anexo III"},
      {"two 88-12", [](QList<QByteArray>& l) { l.insert(2, l[2]); }, "2 linhas 88-12"},
      {"unknown subtype", [](QList<QByteArray>& l) { l.append("8816"); }, "registro desconhecido"},
  };
  for (const Caso& c : casos) {
    QList<QByteArray> l = valido();
    c.Estraga(l);
    const auto r = VerificaDief(junta(l));
    EXPECT_TRUE(r.Erros.join('\n').contains(QString::fromUtf8(c.Texto))) << c.Nome << ": " << r.Erros.join('\n').toStdString();
  }
  QByteArray semCr = junta(valido());
  semCr.replace("\r\n8812", "\n8812");
  EXPECT_TRUE(VerificaDief(semCr).Erros.join('\n').contains(QStringLiteral("sem CR")));
}

}  // namespace
