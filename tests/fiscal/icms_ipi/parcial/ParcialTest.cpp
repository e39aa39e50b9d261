// Partial apurações: the period checks of a save, the credit balance a partial brings forward, the
// principal computed by the first partial apurar, the delete with everything that goes with it, the
// closed partial, the partial's own summaries and book against figures computed by hand, and the
// principal's book afterwards.
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

#include "../Apuracao.h"
#include "fiscal/icms_ipi/U_ApuracaoICMSCadHistorico.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalheApuracaoParcial.h"

using namespace apuracao;

namespace {

using TJanela = TF_ApuracaoIcmsIPIDetalheApuracaoParcial;

class ParcialTeste : public ApuracaoTeste {
protected:
  void SetUp() override {
    ApuracaoTeste::SetUp();
    korva::test::psql("DELETE FROM korva_fin.custo_titulo_pagar; DELETE FROM korva_fin.titulo_pagar;"
                      "DELETE FROM korva_fis.historico_ipi; TRUNCATE korva_fis.log_chamada_apuracao");
    fixture::empresa(Empresa{.CidadeCep = 0});
    CriaHistoricosPadrao();  // 3 credit, 4 debit reversal, 8 debit
  }

  static Periodo Mes(int id, int ano, int mes) {
    return Periodo{.Id = id, .Inicio = {ano, mes, 1}, .DevolucaoDebito = 0, .DevolucaoCredito = 0};
  }
  static Periodo Dias(int id, const QDate& inicio, const QDate& fim) {
    return Periodo{.Id = id, .Inicio = inicio, .Fim = fim, .DevolucaoDebito = 0, .DevolucaoCredito = 0};
  }

  static QString Chamadas() {
    return Executa("SELECT string_agg(replace(rotina, 'pkg_apuracao_icms.', '') || CASE WHEN argumentos LIKE "
                   "'%p_id_apuracao_parcial=0%' THEN '(0)' ELSE '' END, ',' ORDER BY seq) "
                   "FROM korva_fis.log_chamada_apuracao");
  }

  // Inside the ledger window: the partial window on the row of `id` of the partial list, running `script`.
  void NaParcial(TF_ApuracaoIcmsIPIDetalhe* f, int id, const std::function<void(TJanela*)>& script) {
    ASSERT_TRUE(f->Q_ApuracaoParcial->Locate(QStringLiteral("ID_APURACAO_ICMS"), id)) << id;
    s->ExpectModal([script](TForm* w) { script(static_cast<TJanela*>(w)); });
    f->B_ModificaApuracaoParcialClick(f->B_ModificaApuracaoParcial);
  }

  // Inside the ledger window: a new partial of those days saved through the partial window; the
  // message shown when the save is refused, else "".
  QString NovaParcial(TF_ApuracaoIcmsIPIDetalhe* f, const QDate& inicio, const QDate& fim) {
    QString recusa;
    s->ClearMessages();
    s->ExpectModal([&](TForm* w) {
      auto* p = static_cast<TJanela*>(w);
      p->Parcial()->FieldByName(QStringLiteral("DATA_INICIAL"))->SetAsDate(inicio);
      p->Parcial()->FieldByName(QStringLiteral("DATA_FINAL"))->SetAsDate(fim);
      try {
        p->B_GravaClick(p->B_Grava);
      } catch (const EAbort&) {
        recusa = s->LastMessage().Text;
        EXPECT_EQ(s->LastMessage().Type, mtError);
        s->Answer(mrNo);  // the unsaved row is dropped as the window closes
      }
    });
    f->B_IncluiApuracaoParcialClick(f->B_IncluiApuracaoParcial);
    return recusa;
  }
};

TEST_F(ParcialTeste, PeriodoDaParcialConferidoAoGravar) {
  fixture::periodo(Mes(70, 2024, 12));
  fixture::parcial(70, Dias(71, {2024, 12, 1}, {2024, 12, 10}));
  const QString fora = QStringLiteral(
      "Não é permitido informar um período que não esteja dentro do período da Apuração Principal! Por favor, verifique!");
  const QString igual = QStringLiteral(
      "Não é permitido informar um período parcial que seja igual ao da Apuração Principal! Por favor, verifique!");
  const QString invertido =
      QStringLiteral("Período Inválido! Data Inicial maior que a Data Final! Por favor, verifique!");
  const QString existe = QStringLiteral("Já existe Apuração Parcial para o Período Informado! Por favor, verifique!");
  const struct {
    const char* Caso;
    QDate Inicio;
    QDate Fim;
    QString Recusa;
  } casos[] = {
      {"the whole period", {2024, 12, 1}, {2024, 12, 31}, igual},
      {"one day", {2024, 12, 20}, {2024, 12, 20}, {}},
      {"starting the day before", {2024, 11, 30}, {2024, 12, 5}, fora},
      {"ending the day after", {2024, 12, 25}, {2025, 1, 1}, fora},
      {"end before start", {2024, 12, 28}, {2024, 12, 27}, invertido},
      {"one day over the first partial", {2024, 12, 10}, {2024, 12, 12}, existe},
      {"one day over the one-day partial", {2024, 12, 19}, {2024, 12, 20}, existe},
      {"adjacent to the first partial", {2024, 12, 11}, {2024, 12, 12}, {}},
  };
  AbreLista();
  Vai(70);
  int gravadas = 1;
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    for (const auto& c : casos) {
      SCOPED_TRACE(c.Caso);
      EXPECT_EQ(NovaParcial(f, c.Inicio, c.Fim), c.Recusa);
      if (c.Recusa.isEmpty()) ++gravadas;
      EXPECT_EQ(Executa("SELECT count(*) FROM korva_fis.relacionamento_apuracao_icms WHERE id_apuracao_icms_principal = 70"),
                QString::number(gravadas));
    }
  });
  // A saved partial: the defaults, the period's accountant, its year and month, and its link.
  EXPECT_EQ(Executa("SELECT a.tipo || ' ' || a.ano || '/' || a.mes || ' ' || a.codigo_empresa || ' ' || a.nome_contador "
                    "|| ' ' || a.imposto_recolher FROM korva_fis.apuracao_icms a JOIN korva_fis.relacionamento_apuracao_icms r "
                    "ON r.id_apuracao_icms_parcial = a.id_apuracao_icms WHERE a.data_inicial = DATE '2024-12-20'"),
            QStringLiteral("P 2024/12 1 Maria Contadora da Silva 0.00"));
}

TEST_F(ParcialTeste, SaldoCredorAnteriorDaParcial) {
  fixture::periodo(Mes(69, 2024, 11));
  fixture::periodo(Mes(70, 2024, 12));
  fixture::parcial(70, Dias(71, {2024, 12, 1}, {2024, 12, 15}));
  fixture::parcial(70, Dias(72, {2024, 12, 16}, {2024, 12, 31}));
  fixture::periodo(Mes(73, 2025, 1));
  fixture::parcial(73, Dias(74, {2025, 1, 16}, {2025, 1, 20}));
  korva::test::psql("UPDATE korva_fis.apuracao_icms SET saldo_credor_transportar = CASE id_apuracao_icms "
                    "WHEN 69 THEN 40 WHEN 70 THEN 500 WHEN 71 THEN 77 WHEN 73 THEN 900 END "
                    "WHERE id_apuracao_icms IN (69, 70, 71, 73)");
  const struct {
    const char* Caso;
    int Principal;
    int Parcial;
    const char* Saldo;
  } casos[] = {
      {"from the 16th: the partial of the 1st to the 15th", 70, 72, "77,00"},
      {"from the 1st: the previous month's period", 70, 71, "40,00"},
      {"from the 16th with no other partial: not its own period", 73, 74, "0,00"},
  };
  AbreLista();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    Vai(c.Principal);
    Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
      NaParcial(f, c.Parcial, [&](TJanela* p) {
        ASSERT_TRUE(p->QryResumo->Active());
        EXPECT_EQ(p->QryResumo->FieldByName(QStringLiteral("SALDO_CREDOR_ICMS"))->DisplayText(),
                  QString::fromLatin1(c.Saldo));
      });
    });
  }
}

TEST_F(ParcialTeste, PrimeiraApuracaoDaParcialApuraOPrincipal) {
  const struct {
    const char* Caso;
    bool PrincipalApurado;
    const char* Chamadas;
  } casos[] = {
      {"never computed", false,
       "apurar_feef,apurar_fundeinfra,gerar_apuracao_icms,pkg_apuracao_icms_st.apurar_icms_st,"
       "pkg_apuracao_difal.apurar_difal,apurar_feef(0),apurar_fundersul(0),apurar_fundeinfra(0),"
       "pkg_apuracao_icms_st.apurar_icms_st,pkg_apuracao_difal.apurar_difal,gerar_apuracao_icms(0),"
       "pkg_inconsistencia_fiscal.ppl_inconsistencia_fiscal"},
      {"computed before", true,
       "apurar_feef,apurar_fundeinfra,gerar_apuracao_icms,pkg_apuracao_icms_st.apurar_icms_st,"
       "pkg_apuracao_difal.apurar_difal"},
  };
  AbreLista();
  int id = 80;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    const int principal = id++;
    const int parcial = id++;
    fixture::periodo(Mes(principal, 2024, principal == 80 ? 10 : 12));
    fixture::parcial(principal, Dias(parcial, {2024, principal == 80 ? 10 : 12, 1}, {2024, principal == 80 ? 10 : 12, 15}));
    if (c.PrincipalApurado)
      korva::test::psql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET usuario_apuracao = 'CONTADOR', "
                                       "data_apuracao = TIMESTAMP '2025-01-02 10:00' WHERE id_apuracao_icms = %1")
                            .arg(principal));
    korva::test::psql("TRUNCATE korva_fis.log_chamada_apuracao");
    lista->MainTable->Close();
    lista->MainTable->Open();
    Vai(principal);
    Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
      NaParcial(f, parcial, [&](TJanela* p) {
        try {
          p->btnApurarClick(p->btnApurar);
        } catch (...) {
          ADD_FAILURE() << s->MessageTexts().join(" | ").toStdString();
        }
        EXPECT_TRUE(p->Parcial()->State() == dsEdit);
      });
    });
    EXPECT_EQ(Chamadas(), QString::fromLatin1(c.Chamadas));
    EXPECT_EQ(Executa(QStringLiteral("SELECT string_agg((data_apuracao IS NOT NULL)::text, ' ' ORDER BY id_apuracao_icms) "
                                     "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms IN (%1, %2)")
                          .arg(principal)
                          .arg(parcial)),
              QStringLiteral("true true"));
    EXPECT_EQ(Executa(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = %1").arg(parcial)),
              QStringLiteral("1"));
  }
}

TEST_F(ParcialTeste, ExcluirLevaTitulosLancamentosLivrosEVinculo) {
  fixture::periodo(Mes(70, 2024, 12));
  fixture::parcial(70, Dias(71, {2024, 12, 1}, {2024, 12, 15}));
  fixture::historicoIcms(40, QStringLiteral("FUNDEINFRA"), QStringLiteral("T"));
  korva::test::psql(
      // Two payable titles of the partial, each with a cost line, and one of the period.
      "INSERT INTO korva_fin.titulo_pagar (id_titulo_pagar, codigo_empresa, id_apuracao_icms, valor) VALUES "
      "(1, 1, 71, 10), (2, 1, 71, 20), (3, 1, 70, 30);"
      "INSERT INTO korva_fin.custo_titulo_pagar (id_custo_titulo_pagar, id_titulo_pagar, valor) VALUES "
      "(1, 1, 10), (2, 2, 20), (3, 3, 30);"
      // The partial's FUNDEINFRA entry carried into the period; the period's own entries stay.
      "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor, "
      "origem, automatico, id_apuracao_icms_item_parcial) VALUES "
      "(901, 71, 40, 10, 'I', 1, NULL), (902, 70, 40, 10, 'I', 1, 901), (903, 70, 8, 5, 'M', 0, NULL), "
      "(904, 70, 40, 3, 'I', 1, NULL), (905, 71, 8, 6, 'M', 0, NULL);"
      "INSERT INTO korva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem, valor_saida_difal) "
      "VALUES (901, 71, 'BA', 'D', 10), (902, 71, 'BA', 'F', 0), (903, 70, 'BA', 'D', 10);"
      "INSERT INTO korva_fis.apuracao_difal_item (id_apuracao_difal, id_historico_icms, valor) VALUES (901, 8, 1)");
  fixture::livroIpi(71, 7);
  fixture::livroSt(71, QStringLiteral("SP"), 100, 5);
  fixture::livroSt(70, QStringLiteral("SP"), 100, 5);
  const auto resto = [] {
    return Executa(
        "SELECT (SELECT string_agg(id_titulo_pagar::text, ',' ORDER BY id_titulo_pagar) FROM korva_fin.titulo_pagar) || ' | ' || "
        "(SELECT string_agg(id_custo_titulo_pagar::text, ',' ORDER BY id_custo_titulo_pagar) FROM korva_fin.custo_titulo_pagar) || ' | ' || "
        "(SELECT string_agg(id_apuracao_icms_item::text, ',' ORDER BY id_apuracao_icms_item) FROM korva_fis.apuracao_icms_item) || ' | ' || "
        "(SELECT count(*) FROM korva_fis.apuracao_ipi) || (SELECT count(*) FROM korva_fis.apuracao_ipi_item) || ' ' || "
        "(SELECT count(*) FROM korva_fis.apuracao_icms_st) || (SELECT count(*) FROM korva_fis.apuracao_icms_st_item) || ' ' || "
        "(SELECT string_agg(id_apuracao_difal::text, ',' ORDER BY id_apuracao_difal) FROM korva_fis.apuracao_difal) || "
        "(SELECT count(*) FROM korva_fis.apuracao_difal_item) || ' | ' || "
        "(SELECT count(*) FROM korva_fis.relacionamento_apuracao_icms) || ' ' || "
        "(SELECT string_agg(id_apuracao_icms::text, ',' ORDER BY id_apuracao_icms) FROM korva_fis.apuracao_icms)");
  };
  const QString antes = resto();
  EXPECT_EQ(antes, QStringLiteral("1,2,3 | 1,2,3 | 901,902,903,904,905 | 11 22 901,902,9031 | 1 70,71"));

  // Without the delete right nothing goes.
  Restringe(false, false, true);
  AbreLista();
  Vai(70);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    ASSERT_TRUE(f->Q_ApuracaoParcial->Locate(QStringLiteral("ID_APURACAO_ICMS"), 71));
    EXPECT_THROW(f->B_ExcluiApuracaoParcialClick(f->B_ExcluiApuracaoParcial), EAbort);
    EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Usuário sem permissão para excluir registros!"));
  });
  EXPECT_EQ(resto(), antes);

  Restringe(false, false, false);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    ASSERT_TRUE(f->Q_ApuracaoParcial->Locate(QStringLiteral("ID_APURACAO_ICMS"), 71));
    s->Answer(mrYes);
    f->B_ExcluiApuracaoParcialClick(f->B_ExcluiApuracaoParcial);
    EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Deseja excluir registro?"));
    EXPECT_TRUE(f->Q_ApuracaoParcial->IsEmpty());
  });
  // Every title of the partial and its cost lines, the carried entry, the partial's ledgers, entries and
  // link; the period's own title, entries and ledgers stay.
  EXPECT_EQ(resto(), QStringLiteral("3 | 3 | 903,904 | 00 11 9030 | 0 70"));
}

TEST_F(ParcialTeste, ParcialFechadaMostraOAvisoENaoCalcula) {
  fixture::periodo(Mes(70, 2024, 12));
  fixture::parcial(70, Dias(71, {2024, 12, 1}, {2024, 12, 15}));
  korva::test::psql("UPDATE korva_fis.apuracao_icms SET usuario_fechamento = 'CONTADOR', "
                    "data_fechamento = TIMESTAMP '2025-01-05 10:00' WHERE id_apuracao_icms = 71");
  AbreLista();
  Vai(70);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    NaParcial(f, 71, [&](TJanela* p) {
      EXPECT_FALSE(p->btnApurar->Enabled());
      s->ClearMessages();
      EXPECT_THROW(p->btnApurarClick(p->btnApurar), EAbort);
      EXPECT_EQ(s->MessageTexts(),
                QStringList{QStringLiteral(
                    "Atenção! Para Apurar o ICMS é necessário reabrir a Apuração! Por favor, verifique! ")});
      EXPECT_EQ(s->LastMessage().Type, mtInformation);
    });
  });
  EXPECT_EQ(Chamadas(), QString());
}

TEST_F(ParcialTeste, ResumosIcmsStEDifalDaParcial) {
  fixture::periodo(Mes(70, 2024, 12));
  fixture::parcial(70, Dias(71, {2024, 12, 1}, {2024, 12, 15}));
  fixture::historicoIcms(24, QStringLiteral("Deduções ST"), QStringLiteral("E"));
  korva::test::psql(
      // ICMS-ST of MG: 400 - 300 = 100 due, 30 of deductions that the partial does not subtract.
      "INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, valor_saida, valor_entrada) "
      "VALUES (501, 71, 'MG', 400, 300);"
      "INSERT INTO korva_fis.apuracao_icms_st_item (id_apuracao_icms_st, id_apuracao_icms, id_historico_icms, valor) "
      "VALUES (501, 71, 24, 30);"
      // DIFAL of BA: the debit is the DIFAL share alone (270, not 310), less 20 of returns: 250, whatever the
      // procedure stored. The FCP row of BA counts too: no DIFAL debit, 15 brought forward: 15 to carry.
      "INSERT INTO korva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem, valor_saida_difal, "
      "valor_saida_fcp, valor_entrada_difal, imposto_recolher, saldo_devedor) VALUES "
      "(601, 71, 'BA', 'D', 270, 40, 20, -999, 999);"
      "INSERT INTO korva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem, valor_saida_fcp, "
      "saldo_credor_periodo_anterior) VALUES (602, 71, 'BA', 'F', 40, 15)");
  const auto linha = [](TDataSet* d, const QStringList& colunas) {
    QStringList r;
    for (const QString& c : colunas) r << d->FieldByName(c)->DisplayText();
    return r.join(u' ');
  };
  AbreLista();
  Vai(70);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    NaParcial(f, 71, [&](TJanela* p) {
      ASSERT_EQ(p->Q_ResumoIcmsST->RecordCount(), 1);
      EXPECT_EQ(linha(p->Q_ResumoIcmsST, {"UF", "TOTAL_DEBITO_IMPOSTO_ICMS", "TOTAL_CREDITO_IMPOSTO_ICMS",
                                          "DEDUCAO_ICMS", "SALDO_DEVEDOR_ICMS", "IMPOSTO_RECOLHER_ICMS",
                                          "SALDOCR_TRANS_SEGUINTE_ICMS"}),
                QStringLiteral("MG 400,00 300,00 30,00 100,00 100,00 0,00"));
      ASSERT_EQ(p->Q_ResumoDIFAL->RecordCount(), 2);
      const QStringList colunas{"UF", "VALOR_IMPOSTO_DIFAL_DEBITO", "TOTAL_CREDITO_IMPOSTO_DIFAL",
                                "IMPOSTO_RECOLHER_DIFAL", "SALDO_DEVEDOR_DIFAL", "SALDOCR_TRANS_SEGUINTE_DIFAL"};
      p->Q_ResumoDIFAL->First();
      EXPECT_EQ(linha(p->Q_ResumoDIFAL, colunas), QStringLiteral("BA 270,00 20,00 250,00 250,00 0,00"));
      p->Q_ResumoDIFAL->Next();
      EXPECT_EQ(linha(p->Q_ResumoDIFAL, colunas), QStringLiteral("BA 0,00 15,00 0,00 0,00 15,00"));
      EXPECT_EQ(p->Q_ResumoDIFAL->FindField(QStringLiteral("VALOR_SAIDA_FCP")), nullptr);
      EXPECT_TRUE(p->tbsICMSST->TabVisible());
      EXPECT_TRUE(p->tbsDIFAL->TabVisible());
    });
  });
}

TEST_F(ParcialTeste, LivroDaParcialEDoPrincipalSemContarDuasVezes) {
  fixture::periodo(Mes(69, 2024, 11));
  fixture::periodo(Mes(70, 2024, 12));
  fixture::parcial(70, Dias(71, {2024, 12, 1}, {2024, 12, 15}));
  fixture::historicoIcms(30, QStringLiteral("Recolhido fora da apuração"), QStringLiteral("D"));
  fixture::historicoIcms(31, QStringLiteral("Dedução"), QStringLiteral("E"));
  fixture::historicoIcms(32, QStringLiteral("Crédito presumido"), QStringLiteral("C"), 0, QStringLiteral("SP020001"));
  korva::test::psql("UPDATE korva_fis.historico_icms SET extra_apuracao = 1 WHERE id_historico_icms = 30;"
                    "UPDATE korva_fis.apuracao_icms SET saldo_credor_transportar = 40 WHERE id_apuracao_icms = 69;"
                    "UPDATE korva_fis.apuracao_icms SET saida_credito_registro_e110 = 1 WHERE id_apuracao_icms = 70;"
                    "UPDATE korva_fis.apuracao_icms SET id_tabela_obrigacao_icms = 1, codigo_receita_efd = '046-2', "
                    "data_vencimento_recolher = DATE '2024-12-20' WHERE id_apuracao_icms = 71;"
                    "INSERT INTO korva_fis.historico_ipi (id_historico_ipi, descricao, tipo, estorno) "
                    "VALUES (1, 'Outro débito IPI', 'D', 0)");
  // Outputs of the 5th (in the partial) and of the 20th, each with a presumed credit; entries of the 10th
  // and of the 22nd.
  fixture::nota({.Id = 1, .Emissao = {2024, 12, 5}, .Uf = QStringLiteral("SP"),
                 .Itens = {ItemNota{.Valor = 1000, .AliquotaIpi = 5, .Ipi = 50}}});
  fixture::nota({.Id = 2, .Emissao = {2024, 12, 20}, .Uf = QStringLiteral("SP"), .Itens = {ItemNota{.Valor = 2000}}});
  fixture::nota({.Entrada = true, .Id = 3, .Emissao = {2024, 12, 9}, .EntradaSaida = {2024, 12, 10},
                 .Uf = QStringLiteral("SP"), .Itens = {ItemNota{.Valor = 500, .Cfop = 1102, .Aliquota = 12}}});
  fixture::nota({.Entrada = true, .Id = 4, .Emissao = {2024, 12, 22}, .Uf = QStringLiteral("SP"),
                 .Itens = {ItemNota{.Valor = 1000, .Cfop = 1102}}});
  // A sale to MG of the 6th with ICMS-ST only; the partial's ledger row of MG carries its payment data.
  fixture::nota({.Id = 5, .Emissao = {2024, 12, 6}, .Uf = QStringLiteral("MG"),
                 .Itens = {ItemNota{.Valor = 1000, .Cfop = 6403, .Aliquota = 0, .BaseSt = 1000, .AliquotaSt = 15,
                                    .IcmsSt = 150}}});
  korva::test::psql("INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms, uf, id_tabela_obrigacao_icms, "
                    "codigo_receita_efd, data_vencimento_recolher) VALUES (71, 'MG', 999, '100099', DATE '2024-12-20')");
  korva::test::psql(
      "UPDATE korva_fis.v_nota_saida_icms SET id_historico_cred_presumido = 32, "
      "valor_credito_presumido = CASE id_nota_fiscal WHEN 1 THEN 10 ELSE 30 END WHERE id_nota_fiscal IN (1, 2);"
      // The partial's own entries: a debit, two extra-apuração debits (the FUNDEINFRA one counts nowhere), a
      // deduction of FUNDERSUL, a debit reversal carried from elsewhere; an IPI debit.
      "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor, origem, "
      "id_apuracao_icms_item_parcial) VALUES (71, 8, 20, 'M', NULL), (71, 30, 15, 'M', NULL), (71, 30, 99, 'I', NULL), "
      "(71, 31, 5, 'U', NULL), (71, 4, 7, 'M', 999);"
      "INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, id_historico_ipi, valor) VALUES (71, 1, 8)");
  // The partial by hand: debits 180 + 20 = 200; credits 60 + 10 (its presumed credit) + 7 = 77, + 40 of
  // November = 117; due 83, less 5 of deductions: 78 to pay. IPI 50 + 8 = 58 to pay.
  const struct {
    const char* Coluna;
    const char* Parcial;
    const char* Principal;
  } figuras[] = {
      {"VALOR_IMPOSTO_ICMS_DEBITO", "180,00", "540,00"},  {"OUTROS_DEBITOS_ICMS", "20,00", "20,00"},
      {"DEBITOS_EXTRA_APURACAO", "15,00", "15,00"},       {"TOTAL_DEBITO_IMPOSTO_ICMS", "200,00", "560,00"},
      {"VALOR_IMPOSTO_ICMS_CREDITO", "60,00", "240,00"},  {"OUTROS_CREDITO_ICMS", "10,00", "40,00"},
      {"ESTORNOS_DEBITO_ICMS", "7,00", "0,00"},           {"SUBTOTAL_ICMS", "77,00", "280,00"},
      {"SALDO_CREDOR_ICMS", "40,00", "40,00"},            {"TOTAL_CREDITO_IMPOSTO_ICMS", "117,00", "320,00"},
      {"SALDO_DEVEDOR_ICMS", "83,00", "240,00"},          {"DEDUCAO_ICMS", "5,00", "0,00"},
      {"IMPOSTO_RECOLHER_ICMS", "78,00", "240,00"},       {"SALDOCR_TRANS_SEGUINTE_ICMS", "0,00", "0,00"},
      {"VALOR_IMPOSTO_IPI_DEBITO", "50,00", "50,00"},     {"OUTROS_DEBITOS_IPI", "8,00", "8,00"},
      {"IMPOSTO_RECOLHER_IPI", "58,00", "58,00"},
  };
  AbreLista();
  Vai(70);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    NaParcial(f, 71, [&](TJanela* p) {
      p->SetWindowState(wsNormal);
      p->resize(1400, 820);
      try {
        p->btnApurarClick(p->btnApurar);
      } catch (...) {
        ADD_FAILURE() << s->MessageTexts().join(" | ").toStdString();
      }
      for (const auto& c : figuras)
        EXPECT_EQ(p->QryResumo->FieldByName(QLatin1String(c.Coluna))->DisplayText(), QLatin1String(c.Parcial))
            << c.Coluna;
      EXPECT_EQ(p->Q_ResumoIcmsST->FieldByName(QStringLiteral("UF"))->AsString() + u' ' +
                    p->Q_ResumoIcmsST->FieldByName(QStringLiteral("IMPOSTO_RECOLHER_ICMS"))->DisplayText(),
                QStringLiteral("MG 150,00"));
      EXPECT_TRUE(p->tbsICMSST->TabVisible());
      p->cxPageControl1->SetActivePage(p->tbsICMSST);
      QCoreApplication::processEvents();
      const QPixmap imagem = p->grab();
      ASSERT_FALSE(imagem.isNull());
      EXPECT_TRUE(imagem.save(QDir(korva::test::outputDir()).filePath(QStringLiteral("icms_ipi_apuracao_parcial.png"))));
    });
    // The period, computed by the partial's first apurar, counts each document once: its invoices over the
    // month, the partial's presumed credit of the 5th and its own of the 20th; entries carried from
    // elsewhere and the FUNDERSUL deduction are the partial's alone.
    for (const auto& c : figuras)
      EXPECT_EQ(f->QryResumo->FieldByName(QLatin1String(c.Coluna))->DisplayText(), QLatin1String(c.Principal))
          << c.Coluna;
  });
  // The totals copied into the partial's row, its IPI ledger row, and the automatic entries of each.
  EXPECT_EQ(Executa("SELECT total_debito || ' ' || total_credito || ' ' || imposto_recolher || ' ' || deducao || ' ' || "
                    "saldo_credor_periodo_anterior || ' ' || valor_saida FROM korva_fis.apuracao_icms "
                    "WHERE id_apuracao_icms = 71"),
            QStringLiteral("200.00 117.00 78.00 5.00 40.00 180.00"));
  EXPECT_EQ(Executa("SELECT imposto_recolher || ' ' || total_debito FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = 71"),
            QStringLiteral("58.00 58.00"));
  EXPECT_EQ(Executa("SELECT string_agg(id_apuracao_icms || ':' || valor, ' ' ORDER BY id_apuracao_icms) "
                    "FROM korva_fis.apuracao_icms_item WHERE origem = 'A'"),
            QStringLiteral("70:30.00 71:10.00"));
}

TEST_F(ParcialTeste, SemDireitoDeAlterarAParcialNaoApura) {
  fixture::periodo(Mes(70, 2024, 12));
  fixture::parcial(70, Dias(71, {2024, 12, 1}, {2024, 12, 15}));
  AbreLista();
  Vai(70);
  Restringe(false, true, false);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    EXPECT_FALSE(f->B_ModificaApuracaoParcial->Enabled());
    ASSERT_TRUE(f->Q_ApuracaoParcial->Locate(QStringLiteral("ID_APURACAO_ICMS"), 71));
    // The partial window opened anyway shows the partial and changes nothing.
    s->ExpectModal([&](TForm* w) {
      auto* p = static_cast<TJanela*>(w);
      EXPECT_FALSE(p->btnApurar->Enabled());
      EXPECT_TRUE(p->dbeCodigoReceita->ReadOnly() && p->ddeDataVencimentoIcms->ReadOnly() &&
                  p->dbeCodigoReceitaSt->ReadOnly() && p->edtDataVencimentoDIFAL->ReadOnly());
      s->ClearMessages();
      EXPECT_THROW(p->btnApurarClick(p->btnApurar), EAbort);
      EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Usuário sem permissão para alterar registros!"));
    });
    F_ApuracaoIcmsIPIDetalheApuracaoParcial->AlteraRegistro(f->Q_ApuracaoParcial);
  });
  EXPECT_EQ(Chamadas(), QString());
  EXPECT_EQ(Executa("SELECT count(*) FROM korva_fis.apuracao_ipi"), QStringLiteral("0"));
}

TEST_F(ParcialTeste, DetalhesAbremOsLancamentosDaParcial) {
  fixture::periodo(Mes(70, 2024, 12));
  fixture::parcial(70, Dias(71, {2024, 12, 1}, {2024, 12, 15}));
  korva::test::psql("INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, valor_saida) "
                    "VALUES (501, 71, 'MG', 100), (502, 70, 'MG', 100);"
                    "INSERT INTO korva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem, "
                    "valor_saida_difal) VALUES (601, 71, 'BA', 'D', 10), (602, 70, 'BA', 'D', 10)");
  const struct {
    const char* Rotulo;
    TTipoApuracaoHistorico Tipo;
    int Id;
    const char* Detalhe;
  } casos[] = {
      {"Label15", TTipoApuracaoHistorico::Icms, 71, "Outros Débitos - ICMS"},
      {"Label16", TTipoApuracaoHistorico::Icms, 71, "Estorno de Créditos - ICMS"},
      {"Label1", TTipoApuracaoHistorico::Icms, 71, "Outros Créditos - ICMS"},
      {"Label2", TTipoApuracaoHistorico::Icms, 71, "Estorno de Débitos - ICMS"},
      {"Label10", TTipoApuracaoHistorico::Icms, 71, "Deduções - ICMS"},
      {"Label4", TTipoApuracaoHistorico::Icms, 71, "Valores recolhidos ou a recolher extra-apuração - ICMS"},
      {"Label17", TTipoApuracaoHistorico::Ipi, 71, "Outros Débitos - IPI"},
      {"Label18", TTipoApuracaoHistorico::Ipi, 71, "Estorno de Créditos - IPI"},
      {"Label20", TTipoApuracaoHistorico::Ipi, 71, "Outros Créditos - ICMS IPI"},
      {"Label21", TTipoApuracaoHistorico::Ipi, 71, "Estorno de Débitos - IPI"},
      {"Label22", TTipoApuracaoHistorico::Ipi, 71, "Deduções - IPI"},
      {"lblDetalheDebitosST", TTipoApuracaoHistorico::IcmsSt, 501, "Outros Débitos - ICMS ST"},
      {"lblDetalheDeducoesST", TTipoApuracaoHistorico::IcmsSt, 501, "Deduções - ICMS ST"},
      {"lblDetalheDebitoDIFAL", TTipoApuracaoHistorico::Difal, 601, "Outros Débitos - DIFAL"},
      {"lblDetalheDeducoesDIFAL", TTipoApuracaoHistorico::Difal, 601, "Deduções - DIFAL"},
  };
  AbreLista();
  Vai(70);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    NaParcial(f, 71, [&](TJanela* p) {
      for (const auto& c : casos) {
        SCOPED_TRACE(c.Rotulo);
        TLabel* rotulo = p->Find<TLabel>(QLatin1String(c.Rotulo));
        ASSERT_NE(rotulo, nullptr);
        bool aberta = false;
        s->ExpectModal([&](TForm* w) {
          auto* lista = qobject_cast<TF_ApuracaoICMSCadHistorico*>(w);
          ASSERT_NE(lista, nullptr);
          aberta = true;
          EXPECT_TRUE(lista->TipoApuracao() == c.Tipo);
          EXPECT_EQ(lista->IdApuracao(), c.Id);
          EXPECT_EQ(lista->vParcial, 1);
          EXPECT_EQ(lista->Detalhe(), QString::fromUtf8(c.Detalhe));
        });
        Fire(rotulo->OnClick, rotulo);  // the label's own click, bound as the window is built
        EXPECT_TRUE(aberta);
      }
    });
  });
}

}  // namespace
