// The presumed-credit bulk change: the options, the clearing questions, the history check, the ten
// arguments of the database routine, and the refresh of the selected rows of the ledger's grid.
#include "Itens.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumido.h"

using namespace fixture;

namespace {

using TJanela = TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito;

struct TCaso {
  const char* Nome;
  std::function<void(TJanela*)> Preenche;
  QList<TModalResult> Respostas;
  const char* Mensagem;  // the last message; "" none
  const char* Argumentos;  // of the routine's call; "" not called
  double Valor;  // the presumed credit of the selected items afterwards
  const char* Codigo;
};

}  // namespace

TEST_F(ItensTeste, AlteracaoEmLoteDoCreditoPresumido) {
  const TCaso casos[] = {
      {"só a base e o valor",
       [](TJanela* j) { j->ckbAtualizaBaseCalculo->SetChecked(true); },
       {},
       "",
       "p_atualiza_cod_ajuste_doc=0, p_cod_ajuste_doc=, p_atualiza_cod_ajuste_apura=0, p_cod_ajuste_apuracao=, "
       "p_atualiza_historico=0, p_codigo_historico=0, p_atualiza_aliquota=0, p_aliquota=0, p_atualiza_base_valor=1, "
       "tipo=S",
       50, "SP000001"},
      {"alíquota vazia respondida Não",
       [](TJanela* j) { j->ckbAliquota->SetChecked(true); },
       {mrNo},
       "Deseja mesmo limpar o campo \"Alíquota\" do Credito Presumido ou Outorgado para as linhas selecionadas?",
       "", 0, "SP000001"},
      {"histórico desconhecido",
       [](TJanela* j) {
         j->ckbHistorico->SetChecked(true);
         j->Edt_Historico->SetValue(77);
       },
       {},
       "Código Histórico 77 inválido ou não cadastrado.", "", 0, "SP000001"},
      {"nenhuma opção",
       [](TJanela*) {},
       {},
       "Atenção! Nenhuma opção foi marcada. Por favor verifique!", "", 0, "SP000001"},
      {"códigos, histórico e alíquota",
       [](TJanela* j) {
         j->ckbCodAjusteDocFiscal->SetChecked(true);
         j->Edt_CodigoAjuste->SetText("SP10090719");
         j->ckbCodAjusteApuracaoICMS->SetChecked(true);
         j->Edt_CodigoAjusteApuracao->SetText("SP020001");
         j->ckbHistorico->SetChecked(true);
         j->Edt_Historico->SetValue(3);
         j->ckbAliquota->SetChecked(true);
         j->Edt_Aliquota->SetValue(4);
       },
       {},
       "",
       "p_atualiza_cod_ajuste_doc=1, p_cod_ajuste_doc=SP10090719, p_atualiza_cod_ajuste_apura=1, "
       "p_cod_ajuste_apuracao=SP020001, p_atualiza_historico=1, p_codigo_historico=3, p_atualiza_aliquota=1, "
       "p_aliquota=4, p_atualiza_base_valor=1, tipo=S",
       40, "SP10090719"},
      {"limpar o código respondido Sim",
       [](TJanela* j) {
         j->ckbCodAjusteDocFiscal->SetChecked(true);
         j->Edt_CodigoAjuste->SetText("  ");
       },
       {mrYes},
       "Deseja mesmo limpar o campo \"Código Ajuste Doc. Fiscal\" do Credito Presumido ou Outorgado para as linhas "
       "selecionadas?",
       "p_atualiza_cod_ajuste_doc=1, p_cod_ajuste_doc=  , p_atualiza_cod_ajuste_apura=0, p_cod_ajuste_apuracao=, "
       "p_atualiza_historico=0, p_codigo_historico=0, p_atualiza_aliquota=0, p_aliquota=0, p_atualiza_base_valor=0, "
       "tipo=S",
       0, ""},
  };
  int nota = 900;
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    korva::test::psql("DELETE FROM korva_fis.log_chamada_apuracao; DELETE FROM korva_fis.v_nota_saida_icms;");
    const QList<int> itens = Nota(++nota, {ItemNota{.Valor = 1000, .CodigoCreditoPresumido = "SP000001"},
                                           ItemNota{.Valor = 1000, .CodigoCreditoPresumido = "SP000001"},
                                           ItemNota{.Valor = 1000, .CodigoCreditoPresumido = "SP000001"}});
    Executa("UPDATE korva_fis.v_nota_saida_icms SET aliquota_credito_presumido = 5");
    NoPeriodo(12, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
      Mostra(f->PageControl1, f->TabSheet2);
      Marca(f->cxGrid1, 0);
      Marca(f->cxGrid1, 2);
      f->Q_NotaSaidaICMS->Post();
      f->Q_NotaSaidaICMS->SetRecNo(2);
      for (TModalResult r : c.Respostas) s->Answer(r);
      s->ClearMessages();
      s->ExpectModal([&](TForm* w) {
        auto* j = qobject_cast<TJanela*>(w);
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->V_TipoNota, "S");
        EXPECT_FALSE(j->Edt_CodigoAjuste->Enabled());
        EXPECT_FALSE(j->B_Novo->Visible());
        c.Preenche(j);
        ClickControl(w, "B_Grava");
      });
      f->SpdB_CreditoPresumido_Debito->Click();
      EXPECT_EQ(s->LastMessage().Text, QString::fromUtf8(c.Mensagem));
      EXPECT_EQ(s->PendingAnswers(), 0);
      EXPECT_EQ(Executa("SELECT coalesce(string_agg(argumentos, ' | '), '') FROM korva_fis.log_chamada_apuracao "
                        "WHERE rotina = 'pkg_apuracao_icms.altera_credpresumido_outorgado'"),
                QString::fromUtf8(c.Argumentos));
      EXPECT_EQ(F_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito, nullptr);
      // The grid is back on the row it was on.
      EXPECT_EQ(f->Q_NotaSaidaICMS->RecNo(), 2);
      const bool mudou = QLatin1String(c.Argumentos) != QLatin1String("");
      for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        TQuery* q = f->Q_NotaSaidaICMS;
        const bool selecionada = r != 1;
        const Variant marca = q->RecordValue(r + 1, q->FieldByName("SELECIONADO")->Index());
        EXPECT_EQ(VarToFloat(marca), selecionada && !mudou ? 1 : 0);
        const double valor = VarToFloat(q->RecordValue(r + 1, q->FieldByName("VALOR_CREDITO_PRESUMIDO")->Index()));
        EXPECT_EQ(valor, selecionada && mudou ? c.Valor : 0);
        EXPECT_EQ(Item(itens[r], "valor_credito_presumido").toDouble(), selecionada && mudou ? c.Valor : 0);
        const QString codigo = VarToStr(q->RecordValue(r + 1, q->FieldByName("COD_AJUSTE_CREDITO_PRESUMIDO")->Index()));
        EXPECT_EQ(codigo, selecionada && mudou ? QLatin1String(c.Codigo) : QLatin1String("SP000001"));
      }
    });
    lista->Close();
    Application->DestroyComponents();
    lista = nullptr;
  }
}

TEST_F(ItensTeste, AliquotaMarcaETravaABase) {
  Nota(950, {ItemNota{}});
  NoPeriodo(12, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
    Mostra(f->PageControl1, f->TabSheet2);
    Marca(f->cxGrid1, 0);
    f->Q_NotaSaidaICMS->Post();
    s->ExpectModal([&](TForm* w) {
      auto* j = static_cast<TJanela*>(w);
      j->ckbAliquota->SetChecked(true);
      EXPECT_TRUE(j->ckbAtualizaBaseCalculo->Checked());
      EXPECT_FALSE(j->ckbAtualizaBaseCalculo->Enabled());
      EXPECT_TRUE(j->Edt_Aliquota->Enabled());
      j->ckbAliquota->SetChecked(false);
      EXPECT_FALSE(j->ckbAtualizaBaseCalculo->Checked());
      EXPECT_TRUE(j->ckbAtualizaBaseCalculo->Enabled());
      j->ckbHistorico->SetChecked(true);
      EXPECT_TRUE(j->Spb_Historico->Enabled());
      j->Edt_Historico->SetValue(4);
      j->Edt_HistoricoExit(j->Edt_Historico);
      EXPECT_EQ(j->Lbl_Historico->Caption(), QString::fromUtf8("Estorno de débitos"));
    });
    f->SpdB_CreditoPresumido_Debito->Click();
  });
}
