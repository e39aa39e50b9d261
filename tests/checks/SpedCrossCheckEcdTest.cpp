// The ECD's cross-reference checks: small books of two months that tie (in 9.00 and in the older
// forms of J100 and J150), then each check refusing a mutant of them, through the checker and through
// korva-sped-check.
//
// The books: 1.1 Caixa 1000 D and 2.3 Capital 1000 C before 2022; 10/01 a sale of 100 in cash
// (history V1), 05/02 one of 50 on credit to 1.2 Clientes under cost centre CC1, 28/02 the closing of
// the fiscal year (January and February) moving the 150 of 4.1 Receitas to capital (history EN).
#include "support/SpedCrossCheck.h"
#include "support/SpedFileCheck.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korva::test;

namespace {

// Blocks 0, I and J of the books in the forms of the layout `versao` (9 for 9.00): J150 in 13 fields
// from 8.00, in 10 in 7.00; before, I200 in five fields and the earlier J100 and J150, J100 of the
// closing alone in 1.00.
QStringList livros(int versao) {
  const QString ext = versao >= 7 ? QStringLiteral("| |") : QStringLiteral("|");
  QStringList l = {
      QStringLiteral("|0000|LECD|01012022|28022022|Empresa Teste|11222333000144|SP|111222333444|3550308|| |0|0|0||0|0||N|N|0|0|1|"),
      QStringLiteral("|0001|0|"),
      QStringLiteral("|I001|0|"),
      QStringLiteral("|I010|G|%1.00|").arg(versao),
      QStringLiteral("|I030|TERMO DE ABERTURA|1|LIVRO DIARIO|{N}|Empresa Teste|35212345678|11222333000144|10032015||Sao Paulo|28022022|"),
      QStringLiteral("|I050|01012020|01|S|1|1||Ativo|"),
      QStringLiteral("|I050|01012020|01|A|2|1.1|1|Caixa|"),
      QStringLiteral("|I050|01012020|01|A|2|1.2|1|Clientes|"),
      QStringLiteral("|I050|01012020|02|S|1|2||Passivo|"),
      QStringLiteral("|I050|01012020|03|A|2|2.3|2|Capital|"),
      QStringLiteral("|I050|01012020|04|S|1|4||Resultado|"),
      QStringLiteral("|I050|01012020|04|A|2|4.1|4|Receitas|"),
      QStringLiteral("|I075|EN|Encerramento|"),
      QStringLiteral("|I075|V1|Venda|"),
      QStringLiteral("|I100|01012022|CC1|Vendas|"),
      QStringLiteral("|I150|01012022|31012022|"),
      QStringLiteral("|I155|1.1||1000|D|100|0|1100|D|"),
      QStringLiteral("|I155|2.3||1000|C|0|0|1000|C|"),
      QStringLiteral("|I155|4.1||0|D|0|100|100|C|"),
      QStringLiteral("|I150|01022022|28022022|"),
      QStringLiteral("|I155|1.1||1100|D|0|0|1100|D|"),
      QStringLiteral("|I155|1.2|CC1|0|D|50|0|50|D|"),
      QStringLiteral("|I155|2.3||1000|C|0|150|1150|C|"),
      QStringLiteral("|I155|4.1||100|C|150|50|0|D|"),
      QStringLiteral("|I200|2|10012022|100|N") + ext,
      QStringLiteral("|I250|1.1||100|D||V1| ||"),
      QStringLiteral("|I250|4.1||100|C||V1| ||"),
      QStringLiteral("|I200|3|05022022|50|N") + ext,
      QStringLiteral("|I250|1.2|CC1|50|D||V1| ||"),
      QStringLiteral("|I250|4.1||50|C||V1| ||"),
      QStringLiteral("|I200|4|28022022|150|E") + ext,
      QStringLiteral("|I250|4.1||150|D||EN| ||"),
      QStringLiteral("|I250|2.3||150|C||EN| ||"),
      QStringLiteral("|I350|28022022|"),
      QStringLiteral("|I355|4.1||150|C|"),
      QStringLiteral("|J001|0|"),
      QStringLiteral("|J005|01012022|28022022|1| |"),
  };
  if (versao >= 7) {
    l << QStringLiteral("|J100|1|T|1||A|Ativo|1000|D|1150|D| |") << QStringLiteral("|J100|1.1|D|2|1|A|Caixa|1000|D|1100|D| |")
      << QStringLiteral("|J100|1.2|D|2|1|A|Clientes|0|D|50|D| |") << QStringLiteral("|J100|2|T|1||P|Passivo|1000|C|1150|C| |")
      << QStringLiteral("|J100|2.3|D|2|2|P|Capital|1000|C|1150|C| |");
    if (versao >= 8)
      l << QStringLiteral("|J150|1|4|T|1||Resultado|150|C|150|C|R| |") << QStringLiteral("|J150|2|4.1|D|2|4|Receitas|150|C|150|C|R| |");
    else
      l << QStringLiteral("|J150|4|T|1||Resultado|150|C|R| |") << QStringLiteral("|J150|4.1|D|2|4|Receitas|150|C|R| |");
  } else if (versao >= 3) {
    l << QStringLiteral("|J100|1|1|1|Ativo|1150|D|1000|D|") << QStringLiteral("|J100|1.1|2|1|Caixa|1100|D|1000|D|")
      << QStringLiteral("|J100|1.2|2|1|Clientes|50|D|0|D|") << QStringLiteral("|J100|2|1|2|Passivo|1150|C|1000|C|")
      << QStringLiteral("|J100|2.3|2|2|Capital|1150|C|1000|C|") << QStringLiteral("|J150|4|1|Resultado|150|P| | |")
      << QStringLiteral("|J150|4.1|2|Receitas|150|R| | |");
  } else {
    l << QStringLiteral("|J100|1|1|1|Ativo|1150|D|") << QStringLiteral("|J100|1.1|2|1|Caixa|1100|D|")
      << QStringLiteral("|J100|1.2|2|1|Clientes|50|D|") << QStringLiteral("|J100|2|1|2|Passivo|1150|C|")
      << QStringLiteral("|J100|2.3|2|2|Capital|1150|C|") << QStringLiteral("|J150|4.1|2|Receitas|150|R|");
  }
  l << QStringLiteral("|J900|TERMO DE ENCERRAMENTO|1|LIVRO DIARIO|Empresa Teste|{N}|01012022|28022022|");
  return l;
}

// The whole file of `linhas` (blocks 0, I and J without their closers): the closers, block 9, and
// the file's line count in place of "{N}".
QStringList arquivo(QStringList linhas) {
  QStringList out;
  for (qsizetype i = 0; i < linhas.size();) {
    const QChar bloco = linhas[i].at(1);
    qsizetype j = i;
    while (j < linhas.size() && linhas[j].at(1) == bloco) out << linhas[j++];
    out << u'|' + bloco + QStringLiteral("990|%1|").arg(j - i + 1);
    i = j;
  }
  QMap<QString, int> porRegistro;
  for (const QString& l : out) ++porRegistro[l.section(u'|', 1, 1)];
  for (const char* r : {"9001", "9990", "9999"}) porRegistro[QLatin1String(r)] = 1;
  porRegistro[QStringLiteral("9900")] = int(porRegistro.size()) + 1;
  const qsizetype bloco9 = 1 + porRegistro.size() + 2;
  out << QStringLiteral("|9001|0|");
  for (auto it = porRegistro.cbegin(); it != porRegistro.cend(); ++it)
    out << QStringLiteral("|9900|%1|%2|").arg(it.key()).arg(it.value());
  out << QStringLiteral("|9990|%1|").arg(bloco9) << QStringLiteral("|9999|%1|").arg(out.size() + 1);
  for (QString& l : out) l.replace(QStringLiteral("{N}"), QString::number(out.size()));
  return out;
}

QByteArray bytes(const QStringList& linhas) { return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(); }

QList<SpedRecord> registros(const QStringList& linhas) {
  QList<SpedRecord> out;
  for (const QString& l : linhas) out.append({int(out.size()) + 1, l.mid(1, l.size() - 2).split(u'|')});
  return out;
}

// The file with `de` replaced by `para` (an empty `para` leaves the line out).
QStringList troca(QStringList linhas, const QString& de, const QString& para) {
  const qsizetype i = linhas.indexOf(de);
  EXPECT_GE(i, 0) << de.toStdString();
  if (i < 0) return linhas;
  if (para.isEmpty()) linhas.removeAt(i);
  else linhas[i] = para;
  return linhas;
}

// Each of `esperadas` in exactly one finding, and no other finding.
void confere(const QStringList& achados, const QStringList& esperadas) {
  QStringList resto = achados;
  for (const QString& e : esperadas) {
    const qsizetype n = resto.size();
    resto.removeIf([&e](const QString& f) { return f.contains(e); });
    EXPECT_EQ(n - resto.size(), 1) << "expected once: " << e.toStdString() << "\nfindings:\n"
                                   << achados.join(u'\n').toStdString();
  }
  EXPECT_TRUE(resto.isEmpty()) << "unexpected:\n" << resto.join(u'\n').toStdString();
}

struct Mutante {
  const char* caso;
  const char* de;
  const char* para;
  QStringList achados;
};

} // namespace

TEST(SpedCrossCheckEcd, BooksThatTieHaveNoFinding) {
  for (int versao : {9, 8, 7, 6, 5, 4, 3, 1}) {
    SCOPED_TRACE(versao);
    const QStringList achados = CrossCheckEcd(registros(arquivo(livros(versao))));
    EXPECT_TRUE(achados.isEmpty()) << achados.join(u'\n').toStdString();
  }
  // Through the whole check: structure and cross-references.
  SpedFileCheck check(SpedKind::Ecd);
  check.AllowSystemEcdCounts();
  const QStringList faltas = check.Check(bytes(arquivo(livros(9))));
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
}

TEST(SpedCrossCheckEcd, EachCheckRefusesAMutant) {
  const Mutante casos[] = {
      {"an I250 value changed", "|I250|1.1||100|D||V1| ||", "|I250|1.1||90|D||V1| ||",
       {"line 26 (I200): entry 2 of 100: its I250 lines debit 90 and credit 100",
        "line 18 (I155): 1.1 moves by debits 100 and credits 0, its I250 lines of the month by 90 and 0"}},
      {"an I200 amount changed", "|I200|2|10012022|100|N| |", "|I200|2|10012022|110|N| |",
       {"(I200): entry 2 of 110: its I250 lines debit 100 and credit 100"}},
      {"an I155 closing changed", "|I155|1.1||1000|D|100|0|1100|D|", "|I155|1.1||1000|D|100|0|1110|D|",
       {"line 18 (I155): 1.1 opens at 1000 D, moves by debits 100 and credits 0 and closes at 1110 D instead of 1100 D",
        "line 22 (I155): 1.1 opens at 1100 D, the previous month closed it at 1110 D"}},
      {"an I155 opening not the previous closing", "|I155|2.3||1000|C|0|150|1150|C|", "|I155|2.3||900|C|0|150|1050|C|",
       {"(I155): 2.3 opens at 900 C, the previous month closed it at 1000 C"}},
      {"an I155 left out", "|I155|1.1||1100|D|0|0|1100|D|", "",
       {"line 21 (I150): 1.1 closed the previous month at 1100 D and has no I155 in this one"}},
      {"an I155 moved otherwise than its lines", "|I155|4.1||100|C|150|50|0|D|", "|I155|4.1||100|C|150|60|10|C|",
       {"(I155): 4.1 moves by debits 150 and credits 60, its I250 lines of the month by 150 and 50"}},
      {"an I250 without the cost centre of its I155", "|I250|1.2|CC1|50|D||V1| ||", "|I250|1.2||50|D||V1| ||",
       {"(I155): 1.2 (cost centre CC1) moves by debits 50 and credits 0, its I250 lines of the month by 0 and 0",
        "(I150): the month's I250 lines move 1.2 by debits 50 and credits 0, it has no I155"}},
      {"an indicator that is none", "|I155|2.3||1000|C|0|0|1000|C|", "|I155|2.3||1000|X|0|0|1000|C|",
       {"line 19 (I155): field 5 \"X\" is neither D nor C"}},
      {"an I250 account the chart lacks", "|I250|4.1||100|C||V1| ||", "|I250|4.9||100|C||V1| ||",
       {"(I250): account 4.9 is not in I050",
        "(I155): 4.1 moves by debits 0 and credits 100, its I250 lines of the month by 0 and 0",
        "(I150): the month's I250 lines move 4.9 by debits 0 and credits 100, it has no I155"}},
      {"an I355 account the chart lacks", "|I355|4.1||150|C|", "|I355|4.2||150|C|", {"(I355): account 4.2 is not in I050"}},
      {"a synthetic account in I155", "|I050|01012020|03|A|2|2.3|2|Capital|", "|I050|01012020|03|S|2|2.3|2|Capital|",
       {"line 19 (I155): account 2.3 is not analytic in I050 (line 11 (I050))",
        "line 24 (I155): account 2.3 is not analytic in I050", "(I250): account 2.3 is not analytic in I050"}},
      {"an undeclared history code", "|I250|4.1||150|D||EN| ||", "|I250|4.1||150|D||EX| ||",
       {"(I250): history code EX is not in I075"}},
      {"an undeclared cost centre", "|I100|01012022|CC1|Vendas|", "",
       {"(I155): cost centre CC1 is not in I100", "(I250): cost centre CC1 is not in I100"}},
      {"an entry dated in no month", "|I200|3|05022022|50|N| |", "|I200|3|05032022|50|N| |",
       {"(I200): dated 05032022, in no I150 period",
        "(I155): 1.2 (cost centre CC1) moves by debits 50 and credits 0, its I250 lines of the month by 0 and 0",
        "(I155): 4.1 moves by debits 150 and credits 50, its I250 lines of the month by 150 and 0"}},
      {"I030's line count", "|I030|TERMO DE ABERTURA|1|LIVRO DIARIO|{N}|Empresa Teste|35212345678|11222333000144|10032015||Sao Paulo|28022022|",
       "|I030|TERMO DE ABERTURA|1|LIVRO DIARIO|7|Empresa Teste|35212345678|11222333000144|10032015||Sao Paulo|28022022|",
       {"line 6 (I030): QTD_LIN 7, the file has"}},
      {"J900's line count", "|J900|TERMO DE ENCERRAMENTO|1|LIVRO DIARIO|Empresa Teste|{N}|01012022|28022022|",
       "|J900|TERMO DE ENCERRAMENTO|1|LIVRO DIARIO|Empresa Teste||01012022|28022022|", {"(J900): QTD_LIN , the file has"}},
      {"a J100 detail line changed", "|J100|1.1|D|2|1|A|Caixa|1000|D|1100|D| |", "|J100|1.1|D|2|1|A|Caixa|1000|D|1200|D| |",
       {"(J100): 1 is 1150 D, the lines under it 1250 D"}},
      {"a J100 opening changed", "|J100|1.2|D|2|1|A|Clientes|0|D|50|D| |", "|J100|1.2|D|2|1|A|Clientes|10|C|50|D| |",
       {"(J100): 1 opens at 1000 D, the lines under it at 990 D"}},
      {"a J100 total changed", "|J100|2|T|1||P|Passivo|1000|C|1150|C| |", "|J100|2|T|1||P|Passivo|1000|C|1250|C| |",
       {"(J100): 2 is 1250 C, the lines under it 1150 C",
        "(J005): assets 1150 D and liabilities with equity 1250 C differ at the end 28022022"}},
      {"a J150 line changed", "|J150|2|4.1|D|2|4|Receitas|150|C|150|C|R| |", "|J150|2|4.1|D|2|4|Receitas|150|C|140|C|R| |",
       {"(J150): 4 is 150 C, the lines under it 140 C"}},
  };
  const QStringList ok = livros(9);
  for (const Mutante& c : casos) {
    SCOPED_TRACE(c.caso);
    confere(CrossCheckEcd(registros(arquivo(troca(ok, QLatin1String(c.de), QLatin1String(c.para))))), c.achados);
  }
}

// The older forms: J100's parents found by the classification, "1" and "2" for the groups, the
// closing before the opening (3.00 to 6.00) or alone (1.00); J150's totals told by IND_VL "N" or "P".
TEST(SpedCrossCheckEcd, TheOlderStatementsByTheirOwnFields) {
  const struct {
    int versao;
    Mutante m;
  } casos[] = {
      {5, {"a J100 detail line changed", "|J100|1.1|2|1|Caixa|1100|D|1000|D|", "|J100|1.1|2|1|Caixa|1200|D|1000|D|",
           {"(J100): 1 is 1150 D, the lines under it 1250 D"}}},
      {5, {"a J100 opening changed", "|J100|1.2|2|1|Clientes|50|D|0|D|", "|J100|1.2|2|1|Clientes|50|D|20|D|",
           {"(J100): 1 opens at 1000 D, the lines under it at 1020 D"}}},
      {5, {"a J100 total changed", "|J100|2|1|2|Passivo|1150|C|1000|C|", "|J100|2|1|2|Passivo|1150|C|1100|C|",
           {"(J100): 2 opens at 1100 C, the lines under it at 1000 C",
            "(J005): assets 1000 D and liabilities with equity 1100 C differ at the start 01012022"}}},
      {5, {"a J150 total changed", "|J150|4|1|Resultado|150|P| | |", "|J150|4|1|Resultado|160|P| | |",
           {"(J150): 4 is 160 C, the lines under it 150 C"}}},
      {5, {"an I200 of five fields changed", "|I200|4|28022022|150|E|", "|I200|4|28022022|140|E|",
           {"(I200): entry 4 of 140: its I250 lines debit 150 and credit 150"}}},
      {1, {"a J100 of the closing alone changed", "|J100|2.3|2|2|Capital|1150|C|", "|J100|2.3|2|2|Capital|1050|C|",
           {"(J100): 2 is 1150 C, the lines under it 1050 C"}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.m.caso);
    confere(CrossCheckEcd(registros(arquivo(troca(livros(c.versao), QLatin1String(c.m.de), QLatin1String(c.m.para))))),
            c.m.achados);
  }
}

// korva-sped-check ecd runs the cross-references by default: a balance sheet that does not balance
// fails the file.
TEST(SpedCrossCheckEcd, TheProgramRunsThem) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString caminho = dir.filePath(QStringLiteral("ECD.txt"));
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes(arquivo(troca(livros(9), QStringLiteral("|J100|1.2|D|2|1|A|Clientes|0|D|50|D| |"),
                               QStringLiteral("|J100|1.2|D|2|1|A|Clientes|0|D|40|D| |")))));
  f.close();
  QProcess p;
  p.start(QStringLiteral(KORVA_SPED_CHECK), {QStringLiteral("ecd"), caminho});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_EQ(p.readAllStandardOutput().toStdString(), "line 40 (J100): 1 is 1150 D, the lines under it 1140 D\n");
}
