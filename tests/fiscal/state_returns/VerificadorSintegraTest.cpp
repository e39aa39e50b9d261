// The independent check of a Sintegra file: a small file of every record the rules read passes (a 74
// of goods in the informant's own possession with a blank UF, a 54 item line 991 without product, a
// 61 line with its blank document fields, every subtype of both groups of record 88), and each fault
// fails it naming the line: the structure (line ends, lengths, types, order, the counts of record
// 90), a UF that is not a state or "EX", a date or month that is not one, a record 71 without its
// transport document's record 70, and a product of 54, 60, 74 or 77 without its record 75.
#include "fiscal/state_returns/verificador/VerificadorSintegra.h"
#include "VerificadorFalha.h"

#include <QList>
#include <functional>
#include <gtest/gtest.h>

using namespace korva::retornos::verificador;
using namespace verificadorteste;

namespace {

// A line of 126 blanks with its fields at their 1-based positions.
QByteArray linha(const QByteArray& tipo, const QList<QPair<int, QByteArray>>& campos = {}) {
  QByteArray l = tipo.leftJustified(126, ' ');
  for (const auto& [pos, texto] : campos) l.replace(pos - 1, texto.size(), texto);
  return l;
}

const QByteArray kConhecimento = "12345678000195110042490114  20241215SP571  003001";  // positions 3 to 51

QList<QByteArray> corpo() {
  return {
      linha("10", {{3, "47318295000102"}, {96, "SP"}, {108, "20241201"}, {116, "20241231"}, {124, "331"}}),
      linha("11", {{3, "Avenida Paulista 1000"}}),
      linha("50", {{3, "12345678000195"}, {31, "20241202"}, {39, "SP"}, {41, "55"}}),
      linha("54", {{3, "12345678000195"}, {35, "001"}, {38, "P1"}}),
      linha("54", {{3, "12345678000195"}, {35, "991"}}),
      linha("60M", {{4, "20241218"}}),
      linha("60D", {{4, "20241218"}, {32, "P4"}}),
      linha("60I", {{4, "20241218"}, {43, "P4"}}),
      linha("60R", {{4, "122024"}, {10, "P4"}}),
      linha("61", {{31, "20241218"}, {39, "02"}}),
      linha("70", {{3, kConhecimento}}),
      linha("71", {{3, kConhecimento}, {52, "SP12845679000107"}, {82, "20241214"}, {90, "01"}}),
      linha("74", {{3, "20241231"}, {11, "P2"}, {51, "1"}}),
      linha("75", {{3, "2024120120241231"}, {19, "P1"}}),
      linha("75", {{3, "2024120120241231"}, {19, "P2"}}),
      linha("75", {{3, "2024120120241231"}, {19, "P3"}}),
      linha("75", {{3, "2024120120241231"}, {19, "P4"}}),
      linha("76", {{3, "12345678000195"}, {52, "20241219"}, {60, "SP"}}),
      linha("77", {{3, "12345678000195"}, {38, "001"}, {41, "P3"}}),
      linha("85", {{14, "20241210"}, {35, "20241209"}, {59, "20241212"}, {81, "20241214"}, {95, "20241211"}}),
      linha("86", {{15, "20241209"}, {51, "SP"}, {59, "20241211"}}),
  };
}

// The file of `linhas` closed by its two lines of record 90 (the count of 50 and the total).
QByteArray arquivo(const QList<QByteArray>& linhas) {
  int n50 = 0;
  for (const QByteArray& l : linhas) n50 += l.startsWith("50") ? 1 : 0;
  QByteArray a;
  for (const QByteArray& l : linhas) a += l + "\r\n";
  a += (QByteArray("90") + QByteArray(28, '0') + "50" + QByteArray::number(n50).rightJustified(8, '0')).leftJustified(120, ' ') +
       "     2\r\n";
  a += (QByteArray("90") + QByteArray(28, '0') + "99" + QByteArray::number(linhas.size() + 2).rightJustified(8, '0'))
           .leftJustified(125, ' ') +
       "2";
  return a;
}

// The body with the line of record `tipo` (its `ordem`-th) changed by `muda`.
QByteArray mutante(const QByteArray& tipo, int ordem, const std::function<void(QByteArray&)>& muda) {
  QList<QByteArray> l = corpo();
  int vista = 0;
  for (QByteArray& x : l)
    if (x.startsWith(tipo) && vista++ == ordem) muda(x);
  return arquivo(l);
}
std::function<void(QByteArray&)> poe(int pos, const QByteArray& texto) {
  return [pos, texto](QByteArray& l) { l.replace(pos - 1, texto.size(), texto); };
}
QByteArray sem(const QByteArray& tipo, int ordem) {
  QList<QByteArray> l = corpo();
  int vista = 0;
  for (int i = 0; i < l.size(); ++i)
    if (l[i].startsWith(tipo) && vista++ == ordem) {
      l.removeAt(i);
      break;
    }
  return arquivo(l);
}

TEST(VerificadorSintegra, AFileOfEveryRecordTheRulesReadPasses) {
  const Resultado r = VerificaSintegra(arquivo(corpo()));
  EXPECT_TRUE(r.Ok()) << r.Erros.join(u'\n').toStdString();
  EXPECT_EQ(r.Linhas, corpo().size() + 2);
  // Every subtype of both groups of record 88.
  for (const char* inicio : {"8801", "8802", "88ST", "88SME", "88SMS", "88EC", "88SF", "88C1", "88D1", "88E1", "88T1", "88M "}) {
    QList<QByteArray> l = corpo();
    l << linha(inicio);
    const Resultado m = VerificaSintegra(arquivo(l));
    EXPECT_TRUE(m.Ok()) << inicio << ": " << m.Erros.join(u'\n').toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sintegra, VerificadorFalha,
    ::testing::Values(
        // The structure.
        Falha{"ultima_linha_com_crlf", "SINTEGRA", [] { return arquivo(corpo()) + "\r\n"; }, "termina em CR LF"},
        Falha{"linha_curta", "SINTEGRA", [] { return mutante("50", 0, [](QByteArray& l) { l.chop(1); }); }, "linha 3: 125 posições"},
        Falha{"tipo_desconhecido", "SINTEGRA", [] { return mutante("11", 0, poe(1, "58")); }, "tipo de registro desconhecido 58"},
        Falha{"contagem_50", "SINTEGRA", [] { QList<QByteArray> l = corpo(); l.insert(3, l[2]); QByteArray a = arquivo(l);
                                  a.replace(a.indexOf("\r\n90") + 2 + 32, 8, "00000001"); return a; },
              "declara 1 linhas do tipo 50, o arquivo tem 2"},
        Falha{"contagem_99", "SINTEGRA", [] { QByteArray a = arquivo(corpo()); a.replace(a.lastIndexOf("\r\n90") + 2 + 30, 10, "9900000099"); return a; },
              "declara 99 linhas do tipo 99"},
        Falha{"lf_sem_cr", "SINTEGRA", [] { QByteArray a = arquivo(corpo()); a.remove(126, 1); return a; }, "linha 1: sem CR LF"},
        Falha{"fora_da_ordem", "SINTEGRA", [] { QList<QByteArray> l = corpo(); l.swapItemsAt(0, 1); return arquivo(l); }, "fora da ordem"},
        Falha{"subtipo_88", "SINTEGRA", [] { QList<QByteArray> l = corpo(); l << linha("88X1"); return arquivo(l); }, "subtipo desconhecido"},
        Falha{"subtipo_88_grf", "SINTEGRA", [] { QList<QByteArray> l = corpo(); l << linha("88CA"); return arquivo(l); }, "subtipo desconhecido"},
        // A UF that is not a state or "EX".
        Falha{"uf_10", "SINTEGRA", [] { return mutante("10", 0, poe(96, "  ")); }, "linha 1: registro 10, UF \"  \" na posição 96"},
        Falha{"uf_50_branca", "SINTEGRA", [] { return mutante("50", 0, poe(39, "  ")); }, "linha 3: registro 50, UF \"  \" na posição 39"},
        Falha{"uf_70_inexistente", "SINTEGRA", [] { return mutante("70", 0, poe(39, "XX")); }, "registro 70, UF \"XX\" na posição 39"},
        Falha{"uf_71_da_nota", "SINTEGRA", [] { return mutante("71", 0, poe(52, "  ")); }, "registro 71, UF \"  \" na posição 52"},
        Falha{"uf_74_de_terceiro", "SINTEGRA", [] { return mutante("74", 0, poe(51, "2")); }, "registro 74, UF \"  \" na posição 80"},
        Falha{"uf_76_minuscula", "SINTEGRA", [] { return mutante("76", 0, poe(60, "sp")); }, "registro 76, UF \"sp\" na posição 60"},
        Falha{"uf_86", "SINTEGRA", [] { return mutante("86", 0, poe(51, "  ")); }, "registro 86, UF \"  \" na posição 51"},
        // A date or a month that is not one.
        Falha{"data_10_branca", "SINTEGRA", [] { return mutante("10", 0, poe(116, "        ")); }, "registro 10, data \"        \" na posição 116"},
        Falha{"data_50_dia_32", "SINTEGRA", [] { return mutante("50", 0, poe(31, "20241232")); }, "registro 50, data \"20241232\" na posição 31"},
        Falha{"data_60m", "SINTEGRA", [] { return mutante("60M", 0, poe(4, "20240230")); }, "registro 60M, data \"20240230\" na posição 4"},
        Falha{"mes_60r", "SINTEGRA", [] { return mutante("60R", 0, poe(4, "132024")); }, "registro 60R, mês \"132024\" na posição 4"},
        Falha{"data_61", "SINTEGRA", [] { return mutante("61", 0, poe(31, "18122024")); }, "registro 61, data \"18122024\" na posição 31"},
        Falha{"data_71_da_nota", "SINTEGRA", [] { return mutante("71", 0, poe(82, "00000000")); }, "registro 71, data \"00000000\" na posição 82"},
        Falha{"data_74", "SINTEGRA", [] { return mutante("74", 0, poe(3, "2024123A")); }, "registro 74, data \"2024123A\" na posição 3"},
        Falha{"data_75_final", "SINTEGRA", [] { return mutante("75", 2, poe(11, "        ")); }, "registro 75, data \"        \" na posição 11"},
        Falha{"data_76", "SINTEGRA", [] { return mutante("76", 0, poe(52, "        ")); }, "registro 76, data \"        \" na posição 52"},
        Falha{"data_85_registro", "SINTEGRA", [] { return mutante("85", 0, poe(35, "        ")); }, "registro 85, data \"        \" na posição 35"},
        Falha{"data_86_nota", "SINTEGRA", [] { return mutante("86", 0, poe(59, "20241311")); }, "registro 86, data \"20241311\" na posição 59"},
        // A record 71 without its transport document's record 70.
        Falha{"71_modelo_outro", "SINTEGRA", [] { return mutante("71", 0, poe(41, "08")); },
              "registro 71 do conhecimento modelo 08, série \"1  \", número 003001 de 20241215 sem o seu registro 70"},
        Falha{"71_numero_outro", "SINTEGRA", [] { return mutante("71", 0, poe(46, "003002")); }, "número 003002 de 20241215 sem o seu registro 70"},
        Falha{"71_sem_70", "SINTEGRA", [] { return sem("70", 0); }, "linha 11: registro 71 do conhecimento modelo 57"},
        // A product without its record 75.
        Falha{"produto_54", "SINTEGRA", [] { return mutante("54", 0, poe(38, "PX")); }, "linha 4: registro 54, produto \"PX\" sem o seu registro 75"},
        Falha{"produto_60d", "SINTEGRA", [] { return mutante("60D", 0, poe(32, "PX")); }, "registro 60D, produto \"PX\" sem o seu registro 75"},
        Falha{"produto_60i", "SINTEGRA", [] { return mutante("60I", 0, poe(43, "PX")); }, "registro 60I, produto \"PX\" sem o seu registro 75"},
        Falha{"produto_60r", "SINTEGRA", [] { return mutante("60R", 0, poe(10, "PX")); }, "registro 60R, produto \"PX\" sem o seu registro 75"},
        Falha{"produto_74", "SINTEGRA", [] { return sem("75", 1); }, "registro 74, produto \"P2\" sem o seu registro 75"},
        Falha{"produto_77", "SINTEGRA", [] { return sem("75", 2); }, "registro 77, produto \"P3\" sem o seu registro 75"}),
    NomeDaFalha);

}  // namespace
