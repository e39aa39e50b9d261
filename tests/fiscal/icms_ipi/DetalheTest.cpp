// The ledger window's frame: showing a period (tabs by state and company, block K, the consolidated
// group), loading the pages, the header dates, a new period, the read-only mode.
#include "Apuracao.h"

using namespace apuracao;

namespace {

class DetalheTeste : public ApuracaoTeste {
protected:
  void SetUp() override {
    ApuracaoTeste::SetUp();
    fixture::empresa(Empresa{.CidadeCep = 0});
    CriaHistoricosPadrao();
  }

  static void Configura(const QString& valor) {
    if (valor.isEmpty())
      korva::test::psql("DELETE FROM korva.config_korva");
    else
      korva::test::psql(QStringLiteral("INSERT INTO korva.config_korva (id) VALUES (1) ON CONFLICT DO NOTHING;"
                                       "UPDATE korva.config_korva SET permite_alt_periodo_apuracao = %1")
                            .arg(valor));
  }
};

TEST_F(DetalheTeste, DataInicialMoveODiaFinalConformeAConfiguracao) {
  fixture::periodo(Periodo{.Id = 50, .Inicio = {2024, 5, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  struct Caso {
    const char* Nome;
    QString Configuracao;  // empty: no configuration row
    QDate Fim;
    bool FimEditavel;
  };
  const Caso casos[] = {
      {"0: o fim acompanha o mês", "0", {2024, 6, 30}, false},
      {"1: o fim fica", "1", {2024, 5, 31}, true},
      {"nulo: o fim fica", "NULL", {2024, 5, 31}, false},
      {"outro valor: o fim fica", "2", {2024, 5, 31}, false},
      {"sem configuração: o fim fica", "", {2024, 5, 31}, false},
  };
  AbreLista();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    Configura(c.Configuracao);
    Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
      EXPECT_EQ(f->dtpDataFinal->ReadOnly(), !c.FimEditavel);
      int aberturas = 0;
      const TDataSetNotifyEvent antes = f->Q_NotaSaidaICMS->AfterOpen;
      f->Q_NotaSaidaICMS->AfterOpen = [&](TDataSet* d) {
        ++aberturas;
        antes(d);
      };
      // Leaving the start date unchanged reloads nothing.
      f->dtpDataInicial->DoExit();
      EXPECT_EQ(aberturas, 0);
      f->dtpDataInicial->SetText(QStringLiteral("01/06/2024"));
      f->dtpDataInicial->DoExit();
      EXPECT_EQ(f->dtpDataFinal->Date(), c.Fim);
      EXPECT_EQ(aberturas, 1);
      EXPECT_EQ(f->Q_NotaSaidaICMS->ParamByName("DataInicial").AsDate(), QDate(2024, 6, 1));
      EXPECT_EQ(f->Q_NotaSaidaICMS->ParamByName("DataFinal").AsDate(), c.Fim);
      f->Q_NotaSaidaICMS->AfterOpen = antes;
      s->Answer(mrNo);  // the changed row is not saved
    });
  }
  EXPECT_EQ(Executa("SELECT data_inicial || ' ' || data_final FROM korva_fis.apuracao_icms"), "2024-05-01 2024-05-31");
}

TEST_F(DetalheTeste, CarregaTelaLeAsNotasDoGrupoNoPeriodo) {
  fixture::empresa(Empresa{.Codigo = 2, .Razao = QStringLiteral("Filial Korva"), .CidadeCep = 0});
  fixture::empresa(
      Empresa{.Codigo = 3, .Razao = QStringLiteral("Outra"), .Cgc = QStringLiteral("11222333000181"), .CidadeCep = 0});
  fixture::nota({.Id = 1001,
                 .Empresa = 1,
                 .Documento = QString::number(1001),
                 .Emissao = QDate{2024, 5, 3},
                 .Uf = QStringLiteral("SP"),
                 .Itens = {ItemNota{.Valor = 1000, .Cfop = 5102, .Aliquota = 18, .Contabil = 1000},
                           ItemNota{.Valor = 500, .Cfop = 6102, .Aliquota = 12, .Contabil = 500}}});
  fixture::nota({.Id = 1002,
                 .Empresa = 2,
                 .Documento = QString::number(1002),
                 .Emissao = QDate{2024, 5, 31},
                 .Uf = QStringLiteral("SP"),
                 .Itens = {ItemNota{.Valor = 200, .Cfop = 5102, .Aliquota = 18, .Contabil = 200}}});
  fixture::nota({.Id = 1003,
                 .Empresa = 3,
                 .Documento = QString::number(1003),
                 .Emissao = QDate{2024, 5, 10},
                 .Uf = QStringLiteral("SP"),
                 .Itens = {ItemNota{.Valor = 900, .Cfop = 5102, .Aliquota = 18, .Contabil = 900}}});
  fixture::nota({.Id = 1004,
                 .Empresa = 1,
                 .Documento = QString::number(1004),
                 .Emissao = QDate{2024, 6, 1},
                 .Uf = QStringLiteral("SP"),
                 .Itens = {ItemNota{.Valor = 700, .Cfop = 5102, .Aliquota = 18, .Contabil = 700}}});
  fixture::periodo(Periodo{.Id = 51, .Inicio = {2024, 5, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  AbreLista();
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    EXPECT_EQ(f->Q_NotaSaidaICMS->RecordCount(), 3);
    ASSERT_EQ(f->Q_CFOP_SAIDA->RecordCount(), 2);
    ASSERT_TRUE(f->Q_CFOP_SAIDA->Locate("CFOP", 5102));
    EXPECT_EQ(f->Q_CFOP_SAIDA->FieldByName("VALOR_ICMS")->AsFloat(), 216);
    EXPECT_EQ(f->Q_UF_SAIDA->RecordCount(), 1);
    EXPECT_EQ(f->Q_NotaEntradaICMS->RecordCount(), 0);
    ASSERT_EQ(f->QryResumo->RecordCount(), 1);
    EXPECT_EQ(f->QryResumo->FieldByName("VALOR_IMPOSTO_ICMS_DEBITO")->AsFloat(), 276);
    EXPECT_EQ(f->QryResumo->FieldByName("VALOR_IMPOSTO_ICMS_DEBITO")->DisplayText(), QStringLiteral("276,00"));
    EXPECT_TRUE(f->Panel12->Enabled());
    EXPECT_TRUE(f->Q_ApuracaoParcial->Active());
    EXPECT_TRUE(f->Q_TabelaObrigacaoIcms->Active());
    EXPECT_TRUE(f->Q_EFDClassificacaoEstabelecimento->Active());
    EXPECT_TRUE(f->Q_ResumoFundeinfra->Active());
    EXPECT_EQ(f->cxGrid1->RowCount(), 3);
  });
}

TEST_F(DetalheTeste, AbasEGrupoConsolidadoPelaEmpresa) {
  fixture::empresa(Empresa{.Codigo = 5,
                           .Razao = QStringLiteral("Catarinense"),
                           .Cgc = QStringLiteral("11222333000181"),
                           .Inscricao = QStringLiteral("251040852"),
                           .Uf = QStringLiteral("SC"),
                           .CidadeCep = 0});
  fixture::empresa(Empresa{.Codigo = 6,
                           .Razao = QStringLiteral("Catarinense Filial"),
                           .Cgc = QStringLiteral("11222333000181"),
                           .Inscricao = QStringLiteral("251040852"),
                           .Uf = QStringLiteral("SC"),
                           .CidadeCep = 0});
  fixture::empresa(Empresa{.Codigo = 7,
                           .Razao = QStringLiteral("Baiana"),
                           .Cgc = QStringLiteral("33000167000101"),
                           .Inscricao = QStringLiteral("12345678"),
                           .Uf = QStringLiteral("BA"),
                           .CidadeCep = 0,
                           .C197Cat66 = 1});
  fixture::periodo(
      Periodo{.Id = 60, .Empresa = 1, .Inicio = {2024, 5, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  fixture::periodo(
      Periodo{.Id = 61, .Empresa = 5, .Inicio = {2024, 5, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  fixture::periodo(
      Periodo{.Id = 62, .Empresa = 7, .Inicio = {2024, 5, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  struct Caso {
    int Empresa;
    bool Consolidado, Dime, Dma, Cat66;
  };
  const Caso casos[] = {{1, false, false, false, false}, {5, true, true, false, false}, {7, false, false, true, true}};
  AbreLista();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Empresa);
    lista->cmbEmpresa->SetKeyValue(c.Empresa);
    ASSERT_EQ(lista->MainTable->RecordCount(), 1);
    Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
      EXPECT_EQ(f->GpB_ApuracaoConsolidada->Visible(), c.Consolidado);
      EXPECT_EQ(f->tbsDIME->TabVisible(), c.Dime);
      EXPECT_EQ(f->tbsDMA->TabVisible(), c.Dma);
      EXPECT_TRUE(f->TbsSintegra->TabVisible());
      EXPECT_EQ(f->TabS_DebitoPortariaCAT->TabVisible(), c.Cat66);
      EXPECT_EQ(f->TabS_CreditoPortariaCAT->TabVisible(), c.Cat66);
      if (c.Consolidado) {
        EXPECT_EQ(f->DBText3->Caption(), QStringLiteral("5,6"));
        EXPECT_EQ(f->DBText2->Caption(), QStringLiteral("11.222.333/0001-81 / 251.040.852"));
      }
      EXPECT_EQ(f->PageControl1->ActivePage(), f->TbsParametros);
      EXPECT_EQ(f->pgArquivos->ActivePage(), f->TbsEFD);
      EXPECT_FALSE(f->pnlPeriodoInconsistencia->Visible());
    });
  }
}

TEST_F(DetalheTeste, NovoPeriodoMarcaOBlocoKPelaVigencia) {
  struct Caso {
    QDate Vigencia;
    bool Marcado, Habilitado;
  };
  const Caso casos[] = {{{2024, 1, 1}, true, false}, {{2024, 6, 1}, true, false}, {{2024, 6, 2}, false, true}, {{}, false, true}};
  Relogio(QStringLiteral("2024-06-10 09:00:00"));
  AbreLista();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Vigencia.toString(Qt::ISODate).toStdString());
    korva::test::psql(QStringLiteral("UPDATE korva_fis.empresa SET data_vigencia_bloco_k = %1").arg(Data(c.Vigencia)));
    lista->QryEmpresa->Close();
    lista->QryEmpresa->Open();
    s->ExpectModal([&](TForm* w) {
      auto* f = static_cast<TF_ApuracaoIcmsIPIDetalhe*>(w);
      EXPECT_EQ(lista->MainTable->State(), dsInsert);
      EXPECT_EQ(f->dtpDataInicial->Date(), QDate(2024, 6, 1));
      EXPECT_EQ(f->chkGeraBlocoK->Checked(), c.Marcado);
      EXPECT_EQ(f->chkGeraBlocoK->Enabled(), c.Habilitado);
      EXPECT_EQ(f->btnReabrir->Caption(), QStringLiteral("Fechar"));
      EXPECT_EQ(f->QryResumo->ParamByName("ID_APURACAO").AsFloat(), 0);
      s->Answer(mrNo);
    });
    Detalhe()->NovoRegistro(lista->MainTable);
    EXPECT_EQ(lista->MainTable->State(), dsBrowse);
  }
  EXPECT_EQ(Executa("SELECT count(*) FROM korva_fis.apuracao_icms"), "0");
}

TEST_F(DetalheTeste, NovoDentroDaJanelaGravaEPropoeOMesDoRelogio) {
  fixture::periodo(Periodo{.Id = 70, .Inicio = {2024, 4, 1}, .DevolucaoDebito = 0, .DevolucaoCredito = 1});
  Relogio(QStringLiteral("2024-05-20 09:00:00"));
  AbreLista();
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    f->DBEdit2->SetText(QStringLiteral("João Contador"));
    ClickControl(f, QStringLiteral("B_Novo"));
    EXPECT_EQ(lista->MainTable->State(), dsInsert);
    EXPECT_EQ(f->dtpDataInicial->Date(), QDate(2024, 5, 1));
    EXPECT_EQ(f->dtpDataFinal->Date(), QDate(2024, 5, 31));
    EXPECT_EQ(f->rgpAtividade->ItemIndex(), -1);
    EXPECT_TRUE(f->edtEscritorioContabilidade->Text().isEmpty());
    f->rgpAtividade->SetItemIndex(2);
    ClickControl(f, QStringLiteral("B_Grava"));
  });
  EXPECT_EQ(Executa("SELECT nome_contador FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 70"), "João Contador");
  EXPECT_EQ(
      Executa("SELECT data_inicial || ' ' || data_final || ' ' || atividade_preponderante || ' ' || nome_contador "
              "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms <> 70"),
      "2024-05-01 2024-05-31 2 João Contador");
}

TEST_F(DetalheTeste, SemDireitoDeAlterarNadaMudaOPeriodo) {
  fixture::periodo(
      Periodo{.Id = 80, .Inicio = {2024, 5, 1}, .Historico = 8, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  AbreLista();
  Restringe(false, true, false);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    auto travados = [&] {
      for (const char* b : {"btnApurar", "btnReabrir", "B_IncluiApuracaoParcial", "B_ModificaApuracaoParcial",
                            "B_ExcluiApuracaoParcial", "b_entidade", "SpB_HistoricoDevolucaoSaida", "B_Grava", "B_Novo",
                            "SpdB_CreditoPresumido_Debito", "SpdB_CreditoPresumido_Credito", "SpeedButton10"})
        EXPECT_FALSE(f->Find<TSpeedButton>(QLatin1String(b))->Enabled()) << b;
      for (const char* m : {"Adiciona1", "Modifica1", "Exclui1", "Grava1", "Novo1"})
        EXPECT_FALSE(f->Find<TMenuItem>(QLatin1String(m))->Enabled()) << m;
      EXPECT_TRUE(f->cxGrid1->ReadOnly());
      EXPECT_TRUE(f->cxGrid4->ReadOnly());
      // The sub-ledgers' payment boxes and the funds' due dates.
      EXPECT_TRUE(f->dbeCodigoReceitaSt->ReadOnly() && f->ddeDataVencimentoST->ReadOnly() &&
                  f->rcbCodigoObrigacaoSt->ReadOnly() && f->edtDataVencimentoFCP->ReadOnly() &&
                  f->cmbCodigoObrigadoDIFAL->ReadOnly() && f->DBDateEdit1->ReadOnly() && f->DBDateEdit2->ReadOnly());
    };
    EXPECT_TRUE(f->SomenteLeitura());
    travados();
    // Changing the start date reloads the pages and leaves everything locked.
    f->dtpDataInicial->SetText(QStringLiteral("01/06/2024"));
    f->dtpDataInicial->DoExit();
    EXPECT_EQ(f->Q_NotaSaidaICMS->ParamByName("DataInicial").AsDate(), QDate(2024, 6, 1));
    f->PageControl1->SetActivePage(f->TabSheet2);
    f->PageControl1Change(f->PageControl1);
    travados();
  });
  // The window closes without a question and the period stays as it was.
  EXPECT_TRUE(s->Messages().isEmpty()) << s->MessageTexts().join(" | ").toStdString();
  EXPECT_EQ(Executa("SELECT data_inicial FROM korva_fis.apuracao_icms"), "2024-05-01");
}

TEST_F(DetalheTeste, ApuracaoFechadaLeOPeriodoGravado) {
  fixture::periodo(Periodo{.Id = 90, .Inicio = {2024, 4, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  fixture::periodo(
      Periodo{.Id = 91, .Inicio = {2024, 5, 1}, .Fechado = true, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  fixture::periodo(Periodo{.Id = 92, .Inicio = {2024, 6, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  korva::test::psql("UPDATE korva_fis.apuracao_icms SET usuario_fechamento = 'ALGUEM' WHERE id_apuracao_icms = 92");
  AbreLista();
  struct Caso {
    int Id;
    bool Aberta;
    const char* Botao;
  };
  for (const Caso& c : {Caso{999999, true, "Fechar"}, Caso{90, true, "Fechar"}, Caso{91, false, "Reabrir"},
                        Caso{92, false, "Fechar"}}) {
    SCOPED_TRACE(c.Id);
    EXPECT_EQ(Detalhe()->ApuracaoFechada(c.Id), c.Aberta);
    EXPECT_EQ(Detalhe()->ReabrirOuFechar(c.Id), QLatin1String(c.Botao));
  }
}


TEST_F(DetalheTeste, DocumentosInconsistentesDoPeriodo) {
  fixture::periodo(Periodo{.Id = 95, .Inicio = {2024, 5, 1}, .DevolucaoDebito = 0, .DevolucaoCredito = 1});
  fixture::nota({.Id = 2001,
                 .Empresa = 1,
                 .Documento = QString::number(2001),
                 .Emissao = QDate{2024, 5, 3},
                 .Uf = QStringLiteral("SP"),
                 .Itens = {ItemNota{}}});
  AbreLista();
  struct Caso {
    const char* Nome;
    const char* Situacao;
    const char* Forma;
    bool Todas, SemContingencia, Contingencia;
  };
  const Caso casos[] = {
      {"autorizada", "A", "Normal", false, false, false},
      {"em digitação", "D", "Normal", true, true, false},
      {"em contingência", "P", "SCAN", true, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    korva::test::psql(QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET situacao_nfe = '%1', forma_emissao = '%2'")
                          .arg(QLatin1String(c.Situacao), QLatin1String(c.Forma)));
    EXPECT_EQ(Detalhe()->ExistemNotasInconsistentes(QStringLiteral("N")), c.Todas);
    EXPECT_EQ(Detalhe()->ExistemNotasInconsistentes(QStringLiteral("S")), c.SemContingencia);
    EXPECT_EQ(Detalhe()->ExistemNotasContingencia(), c.Contingencia);
    // The red warning of the "Fechamento" page follows the count of every form.
    Detalhe()->AtualizaAvisoInconsistencias();
    EXPECT_EQ(Detalhe()->pnlPeriodoInconsistencia->Visible(), c.Todas);
    EXPECT_EQ(Detalhe()->btnVisualizarDocInconsistencias->Visible(), c.Todas);
  }
}

}  // namespace
