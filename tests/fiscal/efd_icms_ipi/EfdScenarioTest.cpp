// The EFD ICMS/IPI writer over every scenario folder and every layout the scenario has an expected
// file for: the scenario's data built on a database of its own, the run of its period, the produced
// file compared byte for byte with the expected one, checked against the published layout tables and
// by the cross-reference checks (which find only the faults the scenario states).
// With KORVA_REWRITE_EXPECTED=1 the produced files replace the expected ones (scenarios/README.md).
#include "EfdArquivo.h"
#include "EfdScenario.h"

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/engine/GeracaoEfd.h"
#include "fiscal/efd_icms_ipi/layouts_010_013/Layouts010a013.h"
#include "fiscal/efd_icms_ipi/layouts_014_016/Layout014.h"
#include "fiscal/efd_icms_ipi/layouts_014_016/Layout015.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/SpedScenario.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

using namespace korva::efd;
using namespace efdteste;

namespace {

bool reescreve() { return korva::test::scenario::RewriteExpected(); }

// The layouts a scenario may name (the COD_VER its file carries) and the table the writer runs.
struct Leiaute {
  QString Nome;
  std::function<const EfdLayout&()> Tabela;
};

const QList<Leiaute>& leiautes() {
  static const QList<Leiaute> l{
      {QStringLiteral("018"), [] { return std::cref(Layout018()); }},
      {QStringLiteral("017"), [] { return std::cref(Layout018()); }},  // periods before 2024
      {QStringLiteral("014"), [] { return std::cref(Layout014()); }},
      {QStringLiteral("015"), [] { return std::cref(Layout015()); }},
      {QStringLiteral("013"), [] { return std::cref(Layout013()); }},
      {QStringLiteral("012"), [] { return std::cref(Layout012()); }},
      {QStringLiteral("011"), [] { return std::cref(Layout011()); }},
      {QStringLiteral("010"), [] { return std::cref(Layout010()); }},
  };
  return l;
}

const Leiaute* leiaute(const QString& nome) {
  for (const Leiaute& l : leiautes())
    if (l.Nome == nome) return &l;
  return nullptr;
}

struct Caso {
  QString Cenario;
  QString Leiaute;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.Cenario.toStdString() << '/' << c.Leiaute.toStdString(); }

// Every scenario folder x every layout with an expected file; when rewriting, also the layouts its
// runs name.
std::vector<Caso> casos() {
  std::vector<Caso> out;
  for (const QString& nome : NomesCenarios()) {
    Cenario c;
    c.Pasta = PastaCenarios() + u'/' + nome;
    QStringList nomes = c.Esperados();
    if (reescreve()) {
      try {
        for (const Execucao& e : LeCenario(c.Pasta).Execucoes)
          if (!nomes.contains(e.Arquivo())) nomes << e.Arquivo();
      } catch (const std::exception&) {
        // Reported by the folder test.
      }
    }
    for (const QString& l : nomes) out.push_back({nome, l});
  }
  return out;
}

QByteArray le(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class EfdScenarioTest : public ::testing::TestWithParam<Caso> {};

} // namespace

TEST_P(EfdScenarioTest, WritesTheExpectedFile) {
  const Caso& caso = GetParam();
  Cenario cenario;
  Execucao execucao;
  try {
    cenario = LeCenario(PastaCenarios() + u'/' + caso.Cenario);
    execucao = cenario.Para(caso.Leiaute);
  } catch (const std::exception& e) {
    FAIL() << e.what();
  }
  const Leiaute* l = leiaute(execucao.Leiaute);
  ASSERT_NE(l, nullptr) << "unknown layout " << execucao.Leiaute.toStdString();
  ASSERT_FALSE(korva::test::dbName().isEmpty()) << "the program runs under CTest (no test database)";

  static int n = 0;
  korva::test::scenario::CaseDatabase base(korva::test::dbName() + QStringLiteral("_c%1").arg(++n));
  ASSERT_TRUE(base.Ready()) << "no database for the scenario";
  cenario.Carrega();
  ASSERT_FALSE(HasFailure()) << "the scenario's data could not be built";

  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  EfdParams p;
  p.CodigoEmpresa = execucao.Empresa;
  p.IdApuracao = execucao.Periodo;
  p.DataInicial = execucao.Inicio;
  p.DataFinal = execucao.Fim;
  p.CaminhoArquivo = pasta.filePath(QStringLiteral("EFD.txt"));
  p.CodigoFinalidade = execucao.Finalidade;
  p.GeraBloco1010 = execucao.GeraBloco1010;
  if (execucao.ContaContabil > 0) p.ContaContabil = execucao.ContaContabil;
  ScriptedServices s;
  EfdRun run(l->Tabela(), p);
  OpcoesBlocoH blocoH;
  blocoH.Gerar = execucao.BlocoH;
  blocoH.Custo = execucao.Custo;
  if (!execucao.ContaInventario.isEmpty()) blocoH.Conta = execucao.ContaInventario;
  AplicaBlocoH(run, blocoH);
  try {
    run.Execute();
  } catch (const Exception& e) {
    FAIL() << "the run failed: " << e.Message().toStdString() << "\n" << s.MessageTexts().join(u'\n').toStdString();
  }
  EXPECT_EQ(s.MessageTexts(), QStringList{msg::Concluido});

  const QByteArray produzido = le(p.CaminhoArquivo);
  EXPECT_TRUE(produzido.startsWith("|0000|" + execucao.Leiaute.toLatin1() + '|'))
      << "the period of executa (line " << execucao.Linha << ") gives another COD_VER: "
      << produzido.left(40).toStdString();
  // The checks find nothing but the faults the scenario states.
  const QStringList faltas = verificador().Check(produzido);
  EXPECT_EQ(faltas, cenario.FalhasDe(caso.Leiaute)) << faltas.join(u'\n').toStdString();

  korva::test::scenario::CompareOrRewrite(cenario.Esperado(caso.Leiaute), produzido, caso.Cenario + u'_' + caso.Leiaute);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, EfdScenarioTest, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                           QString nome = i.param.Cenario + u'_' + i.param.Leiaute;
                           for (QChar& c : nome)
                             if (!c.isLetterOrNumber() || c.unicode() > 127) c = u'_';
                           return nome.toStdString();
                         });

// The month of layout 014 over layout 015: the two expected files differ only in the lines of this
// table (014's line, 015's line, at the same place), every other line being the same.
TEST(EfdScenarioFolders, Layout015DiffersFrom014OnlyWhereItWritesOtherwise) {
  struct Troca {
    const char* de014;
    const char* de015;
  } trocas[] = {
      {"|0000|014|0|01122020|31122020|", "|0000|015|0|01122020|31122020|"},  // COD_VER
  };
  Cenario c;
  c.Pasta = PastaCenarios() + QStringLiteral("/dezembro_2020_leiaute_014");
  const QList<QByteArray> l14 = le(c.Esperado(QStringLiteral("014"))).split('\n');
  const QList<QByteArray> l15 = le(c.Esperado(QStringLiteral("015"))).split('\n');
  ASSERT_GT(l14.size(), 100);
  ASSERT_EQ(l14.size(), l15.size());
  QList<QPair<QByteArray, QByteArray>> vistas;
  for (qsizetype i = 0; i < l14.size(); ++i)
    if (l14[i] != l15[i]) vistas.append({l14[i], l15[i]});
  ASSERT_EQ(vistas.size(), qsizetype(std::size(trocas)));
  for (qsizetype i = 0; i < vistas.size(); ++i) {
    EXPECT_TRUE(vistas[i].first.startsWith(trocas[i].de014)) << vistas[i].first.toStdString();
    EXPECT_TRUE(vistas[i].second.startsWith(trocas[i].de015)) << vistas[i].second.toStdString();
    EXPECT_EQ(vistas[i].first.mid(qsizetype(strlen(trocas[i].de014))), vistas[i].second.mid(qsizetype(strlen(trocas[i].de015))));
  }
}

// Every scenario folder reads without a database, names only known layouts, and has one run per
// expected file and one expected file per run.
TEST(EfdScenarioFolders, EveryScenarioReadsAndHasItsExpectedFiles) {
  const QStringList nomes = NomesCenarios();
  ASSERT_FALSE(nomes.isEmpty()) << "no scenario under " << PastaCenarios().toStdString();
  for (const QString& nome : nomes) {
    SCOPED_TRACE(nome.toStdString());
    Cenario c;
    try {
      c = LeCenario(PastaCenarios() + u'/' + nome);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    QStringList execucoes;
    for (const Execucao& e : c.Execucoes) {
      execucoes << e.Arquivo();
      EXPECT_NE(leiaute(e.Leiaute), nullptr) << "unknown layout " << e.Leiaute.toStdString() << " on line " << e.Linha;
    }
    execucoes.sort();
    EXPECT_EQ(c.Esperados(), execucoes) << "expected files and executa records differ";
  }
}

// The reader refuses what a scenario must not hold, naming the line.
TEST(EfdScenarioFolders, TheReaderRefusesAMistakeNamingItsLine) {
  struct Caso {
    const char* nome;
    const char* texto;
    const char* mensagem;  // part of the error
  } casos[] = {
      {"registro desconhecido", "empresa\nfornecedor Id=1\n", "scenario.txt:2: unknown record fornecedor"},
      {"campo desconhecido", "empresa Razao=\"X\" Cnpj=1\n", "scenario.txt:1: empresa has no field Cnpj"},
      {"número inválido", "entidade Id=abc\n", "scenario.txt:1: Id: \"abc\" is not a whole number"},
      {"data inválida", "periodo Inicio=2024-13-01\n", "Inicio: \"2024-13-01\" is not a date"},
      {"aspas abertas", "empresa Razao=\"X\n", "scenario.txt:1: Razao: unclosed quote"},
      {"campo repetido", "empresa Codigo=1 codigo=2\n", "field Codigo given twice"},
      {"item sem nota", "empresa\nitem Valor=1\n", "scenario.txt:2: item outside a nota"},
      {"campo de item", "nota\nitem Valor=1\nitem Preco=2\n", "scenario.txt:3: item has no field Preco"},
      {"executa sem período", "periodo Id=10\nexecuta Leiaute=018 Periodo=11\n",
       "scenario.txt:2: executa: no periodo record above with Id=11"},
      {"executa repetido", "periodo Id=10\nexecuta Leiaute=018 Periodo=10\nexecuta Leiaute=018 Periodo=10\n",
       "scenario.txt:3: a second executa of layout 018 (the first on line 2)"},
      {"sem executa", "empresa # só dados\n", "no executa record"},
      {"apuração sem período", "periodo Id=10\napuracao Periodo=11\n", "scenario.txt:2: apuracao: no periodo record above with Id=11"},
      {"falha sem texto", "falha\n", "scenario.txt:1: falha without Texto"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    korva::test::scenario::ExpectReadError([](const QString& pasta) { LeCenario(pasta); }, c.texto, c.mensagem);
  }
}

// Values as the builders get them: quoted texts with blanks, an empty text apart from null, dates,
// numbers with a decimal point, the note's items in their order replacing its default item, and the
// runs with their period's company and dates.
TEST(EfdScenarioFolders, TheReaderHandsTheValuesToTheBuilders) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  QFile f(pasta.filePath(QStringLiteral("scenario.txt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("# comentário\n"
          "empresa Codigo=9 Fantasia=\"Loja  do   Centro\" Complemento=\"\" Fax=null Uf=RJ CidadeCep=0 # RJ\n"
          "periodo Id=7 Empresa=9 Inicio=2024-02-01   # até o fim do mês\n"
          "periodo Id=8 Empresa=9 Inicio=2023-12-31 Fim=2023-12-31 Fechado=sim\n"
          "nota Id=900 Empresa=9 Emissao=2024-02-10 Uf=MG\n"
          "  item Valor=10.5 Cfop=6102\n"
          "  item Valor=2 Quantidade=4 Descricao=\"caixa # 2\"\n"
          "executa Leiaute=018 Periodo=7 Finalidade=1 ContaContabil=246\n"
          "executa Leiaute=017 Periodo=8\n");
  f.close();
  const Cenario c = LeCenario(pasta.path());
  ASSERT_EQ(c.Execucoes.size(), 2);
  const Execucao e = c.Para(QStringLiteral("018"));
  EXPECT_EQ(e.Periodo, 7);
  EXPECT_EQ(e.Empresa, 9);
  EXPECT_EQ(e.Inicio, QDate(2024, 2, 1));
  EXPECT_EQ(e.Fim, QDate(2024, 2, 29));
  EXPECT_EQ(e.Finalidade, 1);
  EXPECT_EQ(e.ContaContabil, 246);
  EXPECT_EQ(e.Linha, 8);
  EXPECT_EQ(c.Para(QStringLiteral("017")).Fim, QDate(2023, 12, 31));
  EXPECT_THROW(c.Para(QStringLiteral("016")), std::runtime_error);

  c.Carrega();
  const auto valor = [](const char* sql) { return korva::test::psql(QString::fromUtf8(sql)); };
  EXPECT_EQ(valor("SELECT nome_fantasia || '|' || complemento || '|' || (fax IS NULL) || '|' || uf "
                  "FROM korva_fis.empresa WHERE codigo_empresa = 9"),
            QStringLiteral("Loja  do   Centro||true|RJ"));
  EXPECT_EQ(valor("SELECT string_agg(data_final || ' ' || (data_fechamento IS NOT NULL), ',' ORDER BY id_apuracao_icms) "
                  "FROM korva_fis.apuracao_icms WHERE codigo_empresa = 9"),
            QStringLiteral("2024-02-29 false,2023-12-31 true"));
  EXPECT_EQ(valor("SELECT string_agg(numero_item || ' ' || valor_total_produtos::numeric(9,2) || ' ' || "
                  "quantidade::numeric(9,2) || ' ' || cfop || ' ' || coalesce(descricao, '-'), ',' ORDER BY numero_item) "
                  "FROM korva_fis.v_nota_saida_icms WHERE id_nota_fiscal = 900"),
            QStringLiteral("1 10.50 1.00 6102 -,2 2.00 4.00 5102 caixa # 2"));
}

namespace {

// The changes of a file from its neighbour's, register by register in file order: "REG: sem linhas",
// "REG: n linhas em vez de m", or "REG: n campos em vez de m" and each changed field with its values
// ("campo 17: 0 -> 1", counting REG as field 1). The block totals (x990, 9900, 9990, 9999) follow the
// rest and are left to the structural check.
QStringList mudancas(const QByteArray& vizinho, const QByteArray& arquivo) {
  using Linhas = QList<QStringList>;
  QStringList ordem;
  QHash<QString, Linhas> de[2];
  const QByteArray* textos[2] = {&vizinho, &arquivo};
  for (int a = 0; a < 2; ++a)
    for (const QByteArray& l : textos[a]->split('\n')) {
      QString linha = QString::fromLatin1(l).trimmed();
      if (linha.size() < 2) continue;
      QStringList campos = linha.mid(1, linha.size() - 2).split(u'|');
      const QString reg = campos.value(0);
      if (reg.endsWith(QLatin1String("990")) || reg.startsWith(u'9')) continue;
      if (!ordem.contains(reg)) ordem << reg;
      de[a][reg] << campos;
    }
  QStringList out;
  for (const QString& reg : ordem) {
    const Linhas& b = de[0][reg];
    const Linhas& d = de[1][reg];
    if (b == d) continue;
    if (d.isEmpty()) {
      out << reg + QStringLiteral(": sem linhas");
      continue;
    }
    if (b.size() != d.size()) {
      out << reg + QStringLiteral(": %1 linhas em vez de %2").arg(d.size()).arg(b.size());
      continue;
    }
    QStringList partes;
    if (b[0].size() != d[0].size()) partes << QStringLiteral("%1 campos em vez de %2").arg(d[0].size()).arg(b[0].size());
    QStringList campos;
    for (int i = 0; i < b.size(); ++i)
      for (int k = 0; k < std::min(b[i].size(), d[i].size()); ++k)
        if (b[i][k] != d[i][k]) {
          const QString c = QStringLiteral("campo %1: %2 -> %3").arg(k + 1).arg(b[i][k], d[i][k]);
          if (!campos.contains(c)) campos << c;
        }
    out << reg + QStringLiteral(": ") + (partes + campos).join(QStringLiteral("; "));
  }
  return out;
}

} // namespace

// Each older layout's file of the December 2019 scenario differs from its neighbour's only in the
// registers its table and its queries change (the expected files, each checked byte for byte above,
// are read as they stand: no run of its own).
TEST(EfdLeiautesVizinhos, EachFileDiffersFromItsNeighboursOnlyWhereItsLayoutDoes) {
  const QString pasta = PastaCenarios() + QStringLiteral("/dezembro_2019_leiautes_010_013/expected/");
  struct Par {
    const char* Leiaute;
    const char* Vizinho;
    QStringList Mudancas;
  } pares[] = {
      {"012", "013",
       {QStringLiteral("0000: campo 2: 013 -> 012"), QStringLiteral("B001: sem linhas"),
        QStringLiteral("C170: 37 campos em vez de 38"), QStringLiteral("E110: campo 15: 2,00 -> 0,00"),
        QStringLiteral("E111: 2 linhas em vez de 1"), QStringLiteral("E116: 1 linhas em vez de 2"),
        QStringLiteral("1010: 10 campos em vez de 13")}},
      {"011", "012",
       {QStringLiteral("0000: campo 2: 012 -> 011"), QStringLiteral("C100: campo 17: 0 -> 1; campo 17: 2 -> 0")}},
      {"010", "011",
       {QStringLiteral("0000: campo 2: 011 -> 010"), QStringLiteral("0190: 3 linhas em vez de 4"),
        QStringLiteral("0200: 12 campos em vez de 13; campo 6: PC -> CX"), QStringLiteral("0220: sem linhas"),
        QStringLiteral("C100: campo 17: 1 -> 2"),
        QStringLiteral("E310: 14 campos em vez de 22; campo 12: 0 -> 0,00; campo 14: 0,00 -> 0")}},
  };
  for (const Par& p : pares) {
    SCOPED_TRACE(std::string(p.Leiaute) + " over " + p.Vizinho);
    const QByteArray vizinho = le(pasta + QLatin1String(p.Vizinho) + QStringLiteral(".txt"));
    const QByteArray arquivo = le(pasta + QLatin1String(p.Leiaute) + QStringLiteral(".txt"));
    ASSERT_FALSE(vizinho.isEmpty());
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(mudancas(vizinho, arquivo), p.Mudancas) << mudancas(vizinho, arquivo).join(u'\n').toStdString();
  }
}
