// The ICMS and IPI book of a period as the ledger window shows it, and the IPI row apurar writes from it.
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

#include "Apuracao.h"

using namespace apuracao;

namespace {

class LivroTeste : public ApuracaoTeste {
protected:
  void SetUp() override {
    ApuracaoTeste::SetUp();
    fixture::empresa(Empresa{.CidadeCep = 0});
    CriaHistoricosPadrao();  // 3 credit, 4 debit reversal, 8 debit
    fixture::historicoIcms(20, QStringLiteral("Estorno de crédito"), QStringLiteral("C"), 1);
    fixture::historicoIcms(21, QStringLiteral("Dedução"), QStringLiteral("E"));
    korva::test::psql("INSERT INTO korva_fis.historico_ipi (id_historico_ipi, descricao, tipo) "
                      "VALUES (1, 'Outro débito IPI', 'D'), (2, 'Dedução IPI', 'E')");
  }
};

TEST_F(LivroTeste, FigurasDoLivroCalculadasAMao) {
  const auto mes = [](int id, int m) {
    return Periodo{.Id = id, .Inicio = {2024, m, 1}, .DevolucaoDebito = 0, .DevolucaoCredito = 0};
  };
  fixture::periodo(mes(94, 4));
  fixture::periodo(mes(95, 5));
  korva::test::psql("UPDATE korva_fis.apuracao_icms SET saldo_credor_transportar = 40 WHERE id_apuracao_icms = 94;"
                    "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor) VALUES "
                    "(95, 8, 20), (95, 20, 10), (95, 3, 50), (95, 4, 5), (95, 21, 30);"
                    "INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, id_historico_ipi, valor) VALUES "
                    "(95, 1, 100), (95, 2, 150)");
  fixture::nota({.Id = 1,
                 .Empresa = 1,
                 .Documento = QString::number(1),
                 .Emissao = QDate{2024, 5, 10},
                 .Uf = QStringLiteral("SP"),
                 .Itens = {ItemNota{}}}); // 1.000,00 at 18%: 180,00 of debit
  // ICMS: TD = 180 + 20 + 10 = 210; subtotal = 50 + 5 = 55; TC = 55 + 40 = 95; due 115; to pay 115 - 30.
  // IPI: TD = 100; TC = 0; due 100; to pay 100 - 150 = -50, not limited at 0.
  struct Figura {
    const char* Coluna;
    double Valor;
  };
  const Figura figuras[] = {
      {"VALOR_IMPOSTO_ICMS_DEBITO", 180}, {"OUTROS_DEBITOS_ICMS", 20},     {"ESTORNOS_CREDITO_ICMS", 10},
      {"TOTAL_DEBITO_IMPOSTO_ICMS", 210}, {"OUTROS_CREDITO_ICMS", 50},     {"ESTORNOS_DEBITO_ICMS", 5},
      {"SUBTOTAL_ICMS", 55},              {"SALDO_CREDOR_ICMS", 40},       {"TOTAL_CREDITO_IMPOSTO_ICMS", 95},
      {"SALDO_DEVEDOR_ICMS", 115},        {"DEDUCAO_ICMS", 30},            {"IMPOSTO_RECOLHER_ICMS", 85},
      {"SALDOCR_TRANS_SEGUINTE_ICMS", 0}, {"TOTAL_DEBITO_IMPOSTO_IPI", 100}, {"SALDO_DEVEDOR_IPI", 100},
      {"DEDUCAO_IPI", 150},               {"IMPOSTO_RECOLHER_IPI", -50},   {"SALDOCR_TRANS_SEGUINTE_IPI", 0},
  };
  AbreLista();
  Vai(95);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    ASSERT_TRUE(f->QryResumo->Active());
    for (const Figura& c : figuras)
      EXPECT_DOUBLE_EQ(f->QryResumo->FieldByName(QLatin1String(c.Coluna))->AsFloat(), c.Valor) << c.Coluna;
    f->btnApurarClick(f->btnApurar);
    f->PageControl1->SetActivePage(f->TabSheet4);
    QCoreApplication::processEvents();
    const QPixmap p = f->grab();
    ASSERT_FALSE(p.isNull());
    EXPECT_TRUE(p.save(QDir(korva::test::outputDir()).filePath(QStringLiteral("icms_ipi_fechamento_apurado.png"))));
  });
  EXPECT_EQ(Executa("SELECT imposto_recolher || ' ' || saldo_devedor || ' ' || deducao || ' ' || total_debito "
                    "FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = 95"),
            QStringLiteral("-50.00 100.00 150.00 100.00"));
}

}  // namespace
