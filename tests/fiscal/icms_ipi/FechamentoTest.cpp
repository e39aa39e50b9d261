// Closing and reopening a period: the refusals with their texts, the stamps, the totals, the partials.
#include "Apuracao.h"

using namespace apuracao;

namespace {

class FechamentoTeste : public ApuracaoTeste {
protected:
  void SetUp() override {
    ApuracaoTeste::SetUp();
    fixture::empresa(Empresa{.CidadeCep = 0});
    CriaHistoricosPadrao();
  }

  static Periodo Mes(int id, int ano, int mes, bool fechado = false) {
    return Periodo{.Id = id, .Inicio = {ano, mes, 1}, .Fechado = fechado, .DevolucaoDebito = 0, .DevolucaoCredito = 0};
  }

  // The text of the refusal of btnReabrir on the period `id` ("" when it went through).
  QString Recusa(int id, const std::function<void(TDataSet*)>& prepara = {}) {
    QString texto;
    Vai(id);
    if (prepara) s->Answer(mrNo);  // the edited row is dropped on closing the window
    Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
      if (prepara) prepara(f->Lista()->MainTable);
      try {
        f->btnReabrirClick(f->btnReabrir);
      } catch (const Exception& e) {
        texto = e.Message();
      }
    });
    return texto;
  }
};

TEST_F(FechamentoTeste, RecusasDeFecharEReabrir) {
  fixture::periodo(Mes(80, 2024, 4)); // open, before 81
  fixture::periodo(Mes(81, 2024, 5));
  fixture::periodo(Mes(82, 2011, 5, true));
  fixture::periodo(Mes(83, 2023, 5, true));
  fixture::periodo(Mes(84, 2023, 6, true)); // closed, after 83
  fixture::periodo(Mes(85, 2022, 5));
  fixture::nota({.Id = 1,
                 .Empresa = 1,
                 .Documento = QString::number(1),
                 .Emissao = QDate{2022, 5, 10},
                 .Uf = QStringLiteral("SP"),
                 .Itens = {ItemNota{}}}); // 180,00 of ICMS due in 85
  AbreLista();
  EXPECT_EQ(Recusa(81), QStringLiteral("Operação não permitida! Existem períodos anteriores em aberto."));
  EXPECT_EQ(Recusa(82),
            QStringLiteral("Operação não permitida! Só é possível reabrir a apuração apartir do ano de 2012."));
  EXPECT_EQ(Recusa(83),
            QStringLiteral("Operação não permitida! Existem períodos de apuração posterior ao atual já fechados."));
  EXPECT_EQ(Recusa(85), QStringLiteral("Operação não permitida! Por favor informe o Código Obrigação para o ICMS Próprio."));
  const auto campo = [](TDataSet* d, const char* nome) { return d->FieldByName(QLatin1String(nome)); };
  EXPECT_EQ(Recusa(85, [&](TDataSet* d) { campo(d, "ID_TABELA_OBRIGACAO_ICMS")->SetAsInteger(0); }),
            QStringLiteral("Operação não permitida! Por favor informe o Código Obrigação para o ICMS Próprio."));
  EXPECT_EQ(Recusa(85,
                   [&](TDataSet* d) {
                     campo(d, "ID_TABELA_OBRIGACAO_ICMS")->SetAsInteger(1);
                     campo(d, "CODIGO_RECEITA_EFD")->SetAsString(QStringLiteral("  "));
                   }),
            QStringLiteral("Operação não permitida! Por favor informe o Código Receita para o ICMS Próprio."));
  EXPECT_EQ(Recusa(85,
                   [&](TDataSet* d) {
                     campo(d, "ID_TABELA_OBRIGACAO_ICMS")->SetAsInteger(1);
                     campo(d, "CODIGO_RECEITA_EFD")->SetAsString(QStringLiteral("046-2"));
                   }),
            QStringLiteral("Operação não permitida! Por favor informe a Data do Vencimento do "
                                       "recolhimento para o ICMS Próprio."));
  // Nothing of a refused closing reached the database.
  EXPECT_EQ(Executa("SELECT count(*) FROM korva_fis.apuracao_icms WHERE data_fechamento IS NOT NULL"),
            QStringLiteral("3"));
}

TEST_F(FechamentoTeste, FechaCopiaOsTotaisCarimbaAsParciaisEReabre) {
  fixture::periodo(Mes(90, 2024, 5));
  fixture::parcial(
      90, Periodo{.Id = 91, .Inicio = {2024, 5, 1}, .Fim = {2024, 5, 15}, .DevolucaoDebito = 0, .DevolucaoCredito = 0});
  fixture::nota({.Id = 1,
                 .Empresa = 1,
                 .Documento = QString::number(1),
                 .Emissao = QDate{2024, 5, 20},
                 .Uf = QStringLiteral("SP"),
                 .Itens = {ItemNota{}}});
  korva::test::psql("UPDATE korva_fis.apuracao_icms SET id_tabela_obrigacao_icms = 1, codigo_receita_efd = '046-2', "
                    "data_vencimento_recolher = '2024-06-10' WHERE id_apuracao_icms = 90");
  AbreLista();
  Vai(90);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    f->btnReabrirClick(f->btnReabrir);
    EXPECT_EQ(f->btnReabrir->Caption(), QStringLiteral("Reabrir"));
    EXPECT_FALSE(f->btnApurar->Enabled());
    EXPECT_FALSE(f->B_IncluiApuracaoParcial->Enabled());
  });
  EXPECT_EQ(Executa("SELECT total_debito || ' ' || imposto_recolher || ' ' || ano || '/' || mes || ' ' || "
                    "(usuario_fechamento IS NOT NULL) FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 90"),
            QStringLiteral("180.00 180.00 2024/5 true"));
  EXPECT_EQ(
      Executa("SELECT count(*) FROM korva_fis.apuracao_icms a JOIN korva_fis.apuracao_icms p "
              "ON p.id_apuracao_icms = 90 WHERE a.id_apuracao_icms = 91 AND a.data_fechamento = p.data_fechamento"),
      QStringLiteral("1"));
  EXPECT_EQ(Executa("SELECT count(*) FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = 90 "
                    "AND data_fechamento IS NOT NULL"),
            QStringLiteral("1"));

  Vai(90);
  s->Answer(mrYes);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    f->btnReabrirClick(f->btnReabrir);
    EXPECT_EQ(f->btnReabrir->Caption(), QStringLiteral("Fechar"));
    EXPECT_TRUE(f->btnApurar->Enabled());
  });
  EXPECT_EQ(Executa("SELECT count(*) FROM korva_fis.apuracao_icms WHERE data_fechamento IS NOT NULL "
                    "OR usuario_fechamento IS NOT NULL"),
            QStringLiteral("0"));
}

TEST_F(FechamentoTeste, RecusaPorUfNoIcmsST) {
  fixture::periodo(Mes(86, 2024, 5));
  korva::test::psql("INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms, uf, valor_saida) VALUES (86, 'MG', 450)");
  struct Caso {
    QString Ajuste;
    QString Texto;
  };
  const Caso casos[] = {
      {QString(), QStringLiteral("Operação não permitida! Por favor informe o Código Obrigação para o ICMS ST (MG).")},
      {QStringLiteral("id_tabela_obrigacao_icms = 1"),
       QStringLiteral("Operação não permitida! Por favor informe o Código Receita para o ICMS ST (MG).")},
      {QStringLiteral("codigo_receita_efd = '063-2'"),
       QStringLiteral("Operação não permitida! Por favor informe a Data do Vencimento do recolhimento para o ICMS ST (MG).")},
  };
  AbreLista();
  for (const Caso& c : casos) {
    if (!c.Ajuste.isEmpty())
      korva::test::psql(QStringLiteral("UPDATE korva_fis.apuracao_icms_st SET %1 WHERE id_apuracao_icms = 86").arg(c.Ajuste));
    EXPECT_EQ(Recusa(86), c.Texto);
  }
  EXPECT_EQ(Executa("SELECT count(*) FROM korva_fis.apuracao_icms WHERE data_fechamento IS NOT NULL"),
            QStringLiteral("0"));
}

TEST_F(FechamentoTeste, RecusaPorUfNoDifalENoFcp) {
  fixture::periodo(Mes(87, 2024, 5));
  korva::test::psql("INSERT INTO korva_fis.apuracao_difal (id_apuracao_icms, uf, origem, valor_saida_difal, "
                    "imposto_recolher) VALUES (87, 'PR', 'D', 75, 75);"
                    "INSERT INTO korva_fis.apuracao_difal (id_apuracao_icms, uf, origem, valor_saida_fcp, "
                    "imposto_recolher) VALUES (87, 'BA', 'F', 40, 40)");
  struct Caso {
    QString Ajuste;
    QString Texto;
  };
  const QString d = QStringLiteral("origem = 'D'");
  const QString f = QStringLiteral("origem = 'F'");
  const Caso casos[] = {
      {QString(), QStringLiteral("Operação não permitida! Por favor informe o Código Obrigação para o DIFAL (PR).")},
      {QStringLiteral("id_tabela_obrigacao_icms = 4 WHERE ") + d,
       QStringLiteral("Operação não permitida! Por favor informe o Código Receita para o DIFAL (PR).")},
      {QStringLiteral("codigo_receita_efd = '100102' WHERE ") + d,
       QStringLiteral("Operação não permitida! Por favor informe a Data do Vencimento do recolhimento para o DIFAL (PR).")},
      {QStringLiteral("data_vencimento_recolher = DATE '2024-06-09' WHERE ") + d,
       QStringLiteral("Operação não permitida! Por favor informe o Código Obrigação para o FCP (BA).")},
      {QStringLiteral("id_tabela_obrigacao_icms = 7 WHERE ") + f,
       QStringLiteral("Operação não permitida! Por favor informe o Código Receita para o FCP (BA).")},
      {QStringLiteral("codigo_receita_efd = '100129' WHERE ") + f,
       QStringLiteral("Operação não permitida! Por favor informe a Data do Vencimento do recolhimento para o FCP (BA).")},
      {QStringLiteral("data_vencimento_recolher = DATE '2024-06-09' WHERE ") + f, QString()},
  };
  AbreLista();
  for (const Caso& c : casos) {
    if (!c.Ajuste.isEmpty())
      korva::test::psql(QStringLiteral("UPDATE korva_fis.apuracao_difal SET %1 AND id_apuracao_icms = 87").arg(c.Ajuste));
    EXPECT_EQ(Recusa(87), c.Texto);
  }
  // With every payment field the period closes and the DIFAL row gets its totals; the FCP row keeps its own.
  EXPECT_EQ(Executa("SELECT count(*) FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 87 "
                    "AND data_fechamento IS NOT NULL"),
            QStringLiteral("1"));
  EXPECT_EQ(Executa("SELECT string_agg(origem || ' ' || total_debito, ', ' ORDER BY origem) "
                    "FROM korva_fis.apuracao_difal WHERE id_apuracao_icms = 87"),
            QStringLiteral("D 75.00, F 0.00"));
}

TEST_F(FechamentoTeste, FechamentoGravaOsTotaisDoIcmsST) {
  fixture::periodo(Mes(88, 2024, 5));
  korva::test::psql("INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms, uf, valor_saida, valor_entrada, "
                    "id_tabela_obrigacao_icms, codigo_receita_efd, data_vencimento_recolher) "
                    "VALUES (88, 'MG', 600, 150, 999, '100099', DATE '2024-06-09')");
  AbreLista();
  EXPECT_EQ(Recusa(88), QString());
  EXPECT_EQ(Executa("SELECT total_debito || ' ' || total_credito || ' ' || imposto_recolher "
                    "FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = 88"),
            QStringLiteral("600.00 150.00 450.00"));
}

}  // namespace
