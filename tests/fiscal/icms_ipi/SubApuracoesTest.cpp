// The per-state sub-ledgers of the ledger window (ICMS-ST, DIFAL, FCP) and the FUNDERSUL and FUNDEINFRA
// pages: figures computed by hand, the pages shown, the payment fields saved, the write-back of closing.
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

#include "Apuracao.h"

using namespace apuracao;

namespace {

class SubApuracoesTeste : public ApuracaoTeste {
protected:
  void SetUp() override {
    ApuracaoTeste::SetUp();
    fixture::empresa(Empresa{.CidadeCep = 0});
    // The adjustment categories: other debits, credit reversals, other credits, debit reversals,
    // deductions, and a code without a reversal flag.
    fixture::historicoIcms(20, QStringLiteral("Outros débitos ST"), QStringLiteral("D"), 0);
    fixture::historicoIcms(21, QStringLiteral("Estorno de créditos ST"), QStringLiteral("C"), 1);
    fixture::historicoIcms(22, QStringLiteral("Outros créditos ST"), QStringLiteral("C"), 0);
    fixture::historicoIcms(23, QStringLiteral("Estorno de débitos ST"), QStringLiteral("D"), 1);
    fixture::historicoIcms(24, QStringLiteral("Deduções ST"), QStringLiteral("E"), 0);
    korva::test::psql("INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno) "
                      "VALUES (25, 'Sem indicação de estorno', 'D', NULL)");
  }

  static Periodo Mes(int id, int ano, int mes) {
    return Periodo{.Id = id, .Inicio = {ano, mes, 1}, .DevolucaoDebito = 0, .DevolucaoCredito = 0};
  }

  // An ICMS-ST ledger row with its entries {history, value}.
  static void LinhaSt(int periodo, const QString& uf, const QString& colunas, const QString& valores,
                      const QList<QPair<int, double>>& itens = {}) {
    korva::test::psql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms, uf, %1) "
                                     "VALUES (%2, '%3', %4)")
                          .arg(colunas)
                          .arg(periodo)
                          .arg(uf, valores));
    for (const auto& [historico, valor] : itens)
      korva::test::psql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_st_item (id_apuracao_icms_st, "
                                       "id_apuracao_icms, id_historico_icms, valor) SELECT id_apuracao_icms_st, %1, "
                                       "%2, %3 FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = %1 AND uf = '%4'")
                            .arg(periodo)
                            .arg(historico)
                            .arg(valor)
                            .arg(uf));
  }

  static void LinhaDifal(int periodo, const QString& uf, const QString& origem, const QString& colunas,
                         const QString& valores) {
    korva::test::psql(QStringLiteral("INSERT INTO korva_fis.apuracao_difal (id_apuracao_icms, uf, origem, %1) "
                                     "VALUES (%2, '%3', '%4', %5)")
                          .arg(colunas)
                          .arg(periodo)
                          .arg(uf, origem, valores));
  }

  // The columns of the summary row of `uf`, as "name=value" joined by blanks.
  static QString Linha(TDataSet* resumo, const QString& uf, const QStringList& colunas) {
    if (!resumo->Locate(QStringLiteral("UF"), uf)) return QStringLiteral("sem linha");
    QStringList r;
    for (const QString& c : colunas) r << c + u'=' + resumo->FieldByName(c)->DisplayText();
    return r.join(u' ');
  }
};

TEST_F(SubApuracoesTeste, IcmsStPorEstadoCalculadoAMaoEGravadoNoFechamento) {
  fixture::periodo(Mes(60, 2024, 5));
  // SP: debits 400 + 10 other + 5 credit reversals = 415; credits 300 + 5 debit reversals + 10 other = 315;
  // 100 due, 30 deducted, 70 to pay. The entry without a reversal flag counts nowhere.
  LinhaSt(60, QStringLiteral("SP"), QStringLiteral("valor_saida, valor_entrada"), QStringLiteral("400, 300"),
          {{20, 10}, {21, 5}, {22, 10}, {23, 5}, {24, 30}, {25, 999}});
  // RJ: credits above debits by 150, carried forward.
  LinhaSt(60, QStringLiteral("RJ"), QStringLiteral("valor_saida, valor_entrada"), QStringLiteral("100, 250"));
  // MG: 200 of debits against 150 of credits and 50 of returns: nothing due, nothing carried.
  LinhaSt(60, QStringLiteral("MG"), QStringLiteral("valor_saida, valor_entrada, valor_devolucao_icms_st"),
          QStringLiteral("200, 150, 50"));
  fixture::periodo(Mes(59, 2024, 4));

  AbreLista();
  Vai(60);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    f->TabSheet4Show(f->TabSheet4);
    EXPECT_TRUE(f->tbsICMSST->TabVisible());
    const QStringList colunas = {QStringLiteral("TOTAL_DEBITO_IMPOSTO_ICMS"), QStringLiteral("TOTAL_CREDITO_IMPOSTO_ICMS"),
                                 QStringLiteral("SALDO_DEVEDOR_ICMS"), QStringLiteral("IMPOSTO_RECOLHER_ICMS"),
                                 QStringLiteral("SALDOCR_TRANS_SEGUINTE_ICMS")};
    TQuery* st = f->Q_ResumoIcmsST;
    EXPECT_EQ(Linha(st, QStringLiteral("SP"), colunas),
              QStringLiteral("TOTAL_DEBITO_IMPOSTO_ICMS=415,00 TOTAL_CREDITO_IMPOSTO_ICMS=315,00 "
                             "SALDO_DEVEDOR_ICMS=100,00 IMPOSTO_RECOLHER_ICMS=70,00 SALDOCR_TRANS_SEGUINTE_ICMS=0,00"));
    EXPECT_EQ(Linha(st, QStringLiteral("RJ"), colunas),
              QStringLiteral("TOTAL_DEBITO_IMPOSTO_ICMS=100,00 TOTAL_CREDITO_IMPOSTO_ICMS=250,00 "
                             "SALDO_DEVEDOR_ICMS=0,00 IMPOSTO_RECOLHER_ICMS=0,00 SALDOCR_TRANS_SEGUINTE_ICMS=150,00"));
    EXPECT_EQ(Linha(st, QStringLiteral("MG"), colunas),
              QStringLiteral("TOTAL_DEBITO_IMPOSTO_ICMS=200,00 TOTAL_CREDITO_IMPOSTO_ICMS=200,00 "
                             "SALDO_DEVEDOR_ICMS=0,00 IMPOSTO_RECOLHER_ICMS=0,00 SALDOCR_TRANS_SEGUINTE_ICMS=0,00"));
    EXPECT_EQ(st->FieldByName(QStringLiteral("SUBTOTAL_ICMS"))->DisplayFormat, QStringLiteral("#,0.00"));
    EXPECT_TRUE(st->FieldByName(QStringLiteral("IMPOSTO_RECOLHER"))->DisplayFormat.isEmpty());

    f->GravaAtualizaApuracaoIcmsST();
  });
  EXPECT_EQ(Executa("SELECT concat_ws(' ', total_debito, outro_debito, total_credito, outro_credito, estorno_credito, "
                    "estorno_debito, saldo_devedor, imposto_recolher, saldo_credor_transportar, deducao) "
                    "FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = 60 AND uf = 'SP'"),
            QStringLiteral("415.00 10.00 315.00 10.00 5.00 5.00 100.00 70.00 0.00 30.00"));
  EXPECT_EQ(Executa("SELECT imposto_recolher || ' ' || saldo_credor_transportar FROM korva_fis.apuracao_icms_st "
                    "WHERE id_apuracao_icms = 60 AND uf = 'RJ'"),
            QStringLiteral("0.00 150.00"));
  EXPECT_EQ(Executa("SELECT count(*) FROM korva_fis.apuracao_icms_st"), QStringLiteral("3"));

  // A period without ICMS-ST rows hides the page, and its write-back writes nothing.
  Vai(59);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    f->TabSheet4Show(f->TabSheet4);
    EXPECT_FALSE(f->tbsICMSST->TabVisible());
    f->GravaAtualizaApuracaoIcmsST();
  });
  EXPECT_EQ(Executa("SELECT count(*) FROM korva_fis.apuracao_icms_st"), QStringLiteral("3"));
}

TEST_F(SubApuracoesTeste, DifalEFcpUsamOsValoresGuardadosPelaRotina) {
  fixture::periodo(Mes(61, 2024, 6));
  // The debit of a DIFAL row includes its FCP share, and the other way round.
  LinhaDifal(61, QStringLiteral("BA"), QStringLiteral("D"),
             QStringLiteral("valor_saida_difal, valor_saida_fcp, imposto_recolher, saldo_devedor"),
             QStringLiteral("270, 10, 280, 280"));
  // A credit of 50 stored as a negative amount to pay.
  LinhaDifal(61, QStringLiteral("PR"), QStringLiteral("D"),
             QStringLiteral("valor_saida_difal, saldo_credor_periodo_anterior, imposto_recolher, saldo_devedor"),
             QStringLiteral("25, 75, -50, 0"));
  LinhaDifal(61, QStringLiteral("BA"), QStringLiteral("F"),
             QStringLiteral("valor_saida_fcp, valor_saida_difal, imposto_recolher, saldo_devedor"),
             QStringLiteral("40, 5, 45, 45"));
  fixture::periodo(Mes(62, 2024, 7));
  LinhaDifal(62, QStringLiteral("BA"), QStringLiteral("F"), QStringLiteral("valor_saida_fcp, imposto_recolher"),
             QStringLiteral("40, 40"));

  const QStringList colunas = {QStringLiteral("VALOR_IMPOSTO_DIFAL_DEBITO"), QStringLiteral("IMPOSTO_RECOLHER_DIFAL"),
                               QStringLiteral("SALDO_DEVEDOR_DIFAL"), QStringLiteral("SALDOCR_TRANS_SEGUINTE_DIFAL")};
  AbreLista();
  Vai(61);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    f->TabSheet4Show(f->TabSheet4);
    EXPECT_TRUE(f->tbsDIFAL->TabVisible());
    EXPECT_TRUE(f->tbsFCP->TabVisible());
    EXPECT_EQ(Linha(f->Q_ResumoDIFAL, QStringLiteral("BA"), colunas),
              QStringLiteral("VALOR_IMPOSTO_DIFAL_DEBITO=280,00 IMPOSTO_RECOLHER_DIFAL=280,00 SALDO_DEVEDOR_DIFAL=280,00 "
                             "SALDOCR_TRANS_SEGUINTE_DIFAL=0,00"));
    EXPECT_EQ(Linha(f->Q_ResumoDIFAL, QStringLiteral("PR"), colunas),
              QStringLiteral("VALOR_IMPOSTO_DIFAL_DEBITO=25,00 IMPOSTO_RECOLHER_DIFAL=0,00 SALDO_DEVEDOR_DIFAL=0,00 "
                             "SALDOCR_TRANS_SEGUINTE_DIFAL=50,00"));
    EXPECT_EQ(Linha(f->Q_ResumoFCP, QStringLiteral("BA"), colunas),
              QStringLiteral("VALOR_IMPOSTO_DIFAL_DEBITO=45,00 IMPOSTO_RECOLHER_DIFAL=45,00 SALDO_DEVEDOR_DIFAL=45,00 "
                             "SALDOCR_TRANS_SEGUINTE_DIFAL=0,00"));

    f->GravaAtualizaApuracaoDIFAL();
    // The carried credit is now stored, so the summary shows nothing more to carry.
    EXPECT_EQ(Linha(f->Q_ResumoDIFAL, QStringLiteral("PR"), {QStringLiteral("SALDOCR_TRANS_SEGUINTE_DIFAL")}),
              QStringLiteral("SALDOCR_TRANS_SEGUINTE_DIFAL=50,00"));
    f->Q_ResumoDIFAL->Close();
    f->Q_ResumoDIFAL->Open();
    EXPECT_EQ(Linha(f->Q_ResumoDIFAL, QStringLiteral("PR"), {QStringLiteral("SALDOCR_TRANS_SEGUINTE_DIFAL")}),
              QStringLiteral("SALDOCR_TRANS_SEGUINTE_DIFAL=0,00"));
  });
  EXPECT_EQ(Executa("SELECT imposto_recolher || ' ' || saldo_credor_transportar || ' ' || total_credito "
                    "FROM korva_fis.apuracao_difal WHERE id_apuracao_icms = 61 AND uf = 'PR'"),
            QStringLiteral("0.00 50.00 75.00"));
  // The FCP rows keep what the routine stored.
  EXPECT_EQ(Executa("SELECT total_debito || ' ' || imposto_recolher FROM korva_fis.apuracao_difal "
                    "WHERE id_apuracao_icms = 61 AND origem = 'F'"),
            QStringLiteral("0.00 45.00"));

  // Only FCP rows: "FCP" shown, "DIFAL" hidden.
  Vai(62);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    f->TabSheet4Show(f->TabSheet4);
    EXPECT_FALSE(f->tbsDIFAL->TabVisible());
    EXPECT_TRUE(f->tbsFCP->TabVisible());
  });
}

TEST_F(SubApuracoesTeste, CamposDePagamentoGravadosAoDeixarOPainel) {
  fixture::periodo(Mes(63, 2024, 8));
  LinhaSt(63, QStringLiteral("MG"), QStringLiteral("valor_saida, codigo_receita_efd, data_vencimento_recolher"),
          QStringLiteral("450, '100099', DATE '2024-09-09'"));
  LinhaDifal(63, QStringLiteral("BA"), QStringLiteral("D"), QStringLiteral("valor_saida_difal, imposto_recolher"),
             QStringLiteral("270, 270"));
  LinhaDifal(63, QStringLiteral("BA"), QStringLiteral("F"), QStringLiteral("valor_saida_fcp, imposto_recolher"),
             QStringLiteral("40, 40"));
  AbreLista();
  Vai(63);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    f->TabSheet4Show(f->TabSheet4);
    // The obligation list: "(code) - description" shown, the id stored; filled once, as the panels paint.
    f->SetWindowState(wsNormal);
    f->resize(1600, 900);
    f->PageControl1->SetActivePage(f->TabSheet4);
    f->cxPageControl1->SetActivePage(f->tbsICMSST);
    QCoreApplication::processEvents();
    (void)f->grab();
    ASSERT_EQ(f->rcbCodigoObrigacaoSt->ItemCount(), 9) << s->MessageTexts().join(" | ").toStdString();
    EXPECT_EQ(f->rcbCodigoObrigacaoSt->Items().at(0), QStringLiteral("(000) - ICMS a recolher"));
    EXPECT_EQ(f->rcbCodigoObrigacaoSt->Values().last(), QStringLiteral("999"));
    (void)f->grab();
    EXPECT_EQ(f->rcbCodigoObrigacaoSt->ItemCount(), 9);
    f->rcbCodigoObrigacaoStDropDown(f->rcbCodigoObrigacaoSt);
    EXPECT_EQ(f->rcbCodigoObrigacaoSt->DropDownWidth(), 500);

    // Clearing the due date of the state and posting the row stores a null date.
    TQuery* st = f->Q_ResumoIcmsST;
    if (st->State() != dsEdit) st->Edit();
    st->FieldByName(QStringLiteral("DATA_VENCIMENTO_RECOLHER"))->Clear();
    st->FieldByName(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"))->SetAsInteger(999);
    st->Post();

    // The FCP due date goes to the FCP row only.
    TQuery* fcp = f->Q_ResumoFCP;
    if (fcp->State() != dsEdit) fcp->Edit();
    fcp->FieldByName(QStringLiteral("DATA_VENCIMENTO_RECOLHER"))->SetAsDate(QDate(2024, 9, 9));
    fcp->FieldByName(QStringLiteral("CODIGO_RECEITA_EFD"))->SetAsString(QStringLiteral("100129"));
    fcp->Post();
  });
  EXPECT_EQ(Executa("SELECT coalesce(data_vencimento_recolher::text, 'nula') || ' ' || codigo_receita_efd || ' ' || "
                    "id_tabela_obrigacao_icms FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = 63"),
            QStringLiteral("nula 100099 999"));
  EXPECT_EQ(Executa("SELECT string_agg(origem || ' ' || coalesce(data_vencimento_recolher::text, 'nula') || ' ' || "
                    "coalesce(codigo_receita_efd, '-'), ', ' ORDER BY origem) FROM korva_fis.apuracao_difal "
                    "WHERE id_apuracao_icms = 63"),
            QStringLiteral("D nula -, F 2024-09-09 100129"));
}

TEST_F(SubApuracoesTeste, FundosEstaduais) {
  fixture::periodo(Mes(64, 2024, 9));
  korva::test::psql("INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, efd_gia) "
                    "VALUES (30, 'FUNDERSUL', 'D', 0, 1);"
                    "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor, origem, "
                    "data_vencimento) VALUES (64, 30, 125.40, 'U', DATE '2024-10-10')");
  AbreLista();
  Vai(64);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    // The due date typed in the panel reaches the entry as the box is left.
    f->DBDateEdit1->SetDate(QDate(2024, 10, 15));
    f->DBDateEdit1Exit(f->DBDateEdit1);
    f->TabSheet4Show(f->TabSheet4);
    // A company without FUNDERSUL parameters: obligation 90, revenue code 910.
    EXPECT_TRUE(f->tbsFundersul->TabVisible());
    TQuery* fundersul = f->Q_ResumoFundersul;
    EXPECT_EQ(fundersul->FieldByName(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"))->AsString(), QStringLiteral("90"));
    EXPECT_EQ(fundersul->FieldByName(QStringLiteral("CODIGO_RECEITA_EFD"))->AsString(), QStringLiteral("910"));
    EXPECT_EQ(fundersul->FieldByName(QStringLiteral("ZERO"))->DisplayText(), QStringLiteral("0,00"));

    // FUNDEINFRA without entries still shows one row: the computed due date and no value; the page
    // shows only for companies that pay the contribution.
    TQuery* fundeinfra = f->Q_ResumoFundeinfra;
    ASSERT_EQ(fundeinfra->RecordCount(), 1);
    EXPECT_EQ(fundeinfra->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date(), QDate(2024, 10, 21));
    EXPECT_TRUE(fundeinfra->FieldByName(QStringLiteral("VALOR"))->IsNull());
    EXPECT_FALSE(f->tbsFundeInfra->TabVisible());
  });
  EXPECT_EQ(Executa("SELECT data_vencimento FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms = 64"),
            QStringLiteral("2024-10-15"));

  korva::test::psql("INSERT INTO korva_ven.parametros (codigo_empresa, gerar_contribuicao_fundeinfra, "
                    "recolhimento_fundeinfra) VALUES (1, 1, 'A')");
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    f->TabSheet4Show(f->TabSheet4);
    EXPECT_TRUE(f->tbsFundeInfra->TabVisible());
  });
}

}  // namespace
