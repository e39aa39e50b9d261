// The demo's Sintegra files as the main job writes them (São Paulo's December with records 54 and 75
// and as a GRF file, Mato Grosso do Sul's entries): each passes the checker's rules of content, with
// no side line, the CT-e under its record 70 with the note it carried, the export's registration
// date that of its single declaration and the consumers' sales in the company's state.
#include "fiscal/state_returns/sintegra/ExecucaoSintegra.h"
#include "fiscal/state_returns/verificador/VerificadorSintegra.h"

#include <QDir>
#include <QFile>

#include "platform/vcl/ScriptedServices.h"
#include "support/Conexao.h"
#include "support/Demo.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using korva::retornos::sintegra::ExecucaoSintegra;
using korva::retornos::sintegra::Parametros;

TEST(DemoSintegra, TheFilesOfSaoPauloAndMatoGrossoDoSulPassTheChecker) {
  carregaDemo(demoFiscal);
  const auto db = abreConexao();
  Parametros sp{.CodigoEmpresa = 1, .DataInicial = QDate(2024, 12, 1), .DataFinal = QDate(2024, 12, 31), .Tipo54e75 = true,
                .UfEmpresa = QStringLiteral("SP")};
  Parametros grf = sp;
  grf.Grf = true;
  grf.Saida = QStringLiteral("N");
  Parametros ms{.CodigoEmpresa = 21, .DataInicial = QDate(2024, 12, 1), .DataFinal = QDate(2024, 12, 31),
                .Saida = QStringLiteral("N"), .UfEmpresa = QStringLiteral("MS")};
  const QList<std::pair<const char*, Parametros>> arquivos = {{"Sintegra-SP-12.txt", sp}, {"Sintegra-SP-GRF-12.txt", grf},
                                                              {"Sintegra-MS-12.txt", ms}};
  const QDir pasta(korva::test::outputDir());
  for (const auto& [nome, p] : arquivos) {
    ScriptedServices s;
    const QString caminho = pasta.filePath(QStringLiteral("demo-") + QString::fromLatin1(nome));
    ExecucaoSintegra run(caminho);
    run.Define(p);
    run.Executa();
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    const QByteArray a = f.readAll();
    const auto r = korva::retornos::verificador::VerificaSintegra(a);
    EXPECT_TRUE(r.Ok()) << nome << ":\n" << r.Erros.join(u'\n').toStdString();
    EXPECT_FALSE(run.TemInconsistencia()) << nome;
    if (QByteArray(nome) != "Sintegra-SP-12.txt") continue;
    EXPECT_TRUE(a.contains("7012845679000107204123776109  20241221SP57U  005001"));
    EXPECT_TRUE(a.contains("7112845679000107204123776109  20241221SP57U  005001SP12845679000107204123776109  "
                           "20241220011  00101000000000120000"));
    EXPECT_TRUE(a.contains("85240012345672024121010000000000002024121"));
    EXPECT_TRUE(a.contains("5000000000000000              20241213SP012  000101"));
  }
}

}  // namespace
