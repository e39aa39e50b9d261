// The "Parâmetros" page: the field states of an open and of a closed period, block K, the activity's
// classification, the returned-sales boxes and history, and the lookups.
#include "Apuracao.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalheBlocoK.h"
#include "frame/bases/C_PesquisaGlobal5.h"

using namespace apuracao;

namespace {

class ParametrosTeste : public ApuracaoTeste {
protected:
  void SetUp() override {
    ApuracaoTeste::SetUp();
    fixture::empresa(Empresa{.CidadeCep = 0});
    CriaHistoricosPadrao();
    fixture::entidade({.Id = 100,
                       .Codigo = 100,
                       .Nome = QStringLiteral("Escritório Contábil Paulista Ltda"),
                       .Fornecedor = QStringLiteral("A")});
    fixture::entidade({.Id = 201, .Codigo = 201, .Nome = QStringLiteral("Mercado Central Paulista Ltda")});
  }

  static TField* Campo(const char* nome) { return F_ApuracaoIcmsIPI->MainTable->FieldByName(QLatin1String(nome)); }
};

TEST_F(ParametrosTeste, EstadosDoPeriodoAbertoEFechado) {
  fixture::periodo(Periodo{
      .Id = 1, .Inicio = {2024, 4, 1}, .Historico = 8, .DevolucaoDebito = 1, .DevolucaoCredito = 1, .GeraBlocoK = 1});
  fixture::periodo(Periodo{.Id = 2,
                           .Inicio = {2024, 5, 1},
                           .Fechado = true,
                           .Historico = 8,
                           .DevolucaoDebito = 1,
                           .DevolucaoCredito = 1,
                           .GeraBlocoK = 1});
  AbreLista();
  for (const bool aberto : {true, false}) {
    SCOPED_TRACE(aberto ? "aberto" : "fechado");
    Vai(aberto ? 1 : 2);
    Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
      const TColor caixa = aberto ? clWindow : clScrollBar;
      EXPECT_EQ(f->btnReabrir->Caption(), aberto ? QStringLiteral("Fechar") : QStringLiteral("Reabrir"));
      // Apuração and partial apurações.
      for (TSpeedButton* b : {f->btnApurar, f->B_IncluiApuracaoParcial, f->B_ModificaApuracaoParcial,
                              f->B_ExcluiApuracaoParcial})
        EXPECT_EQ(b->Enabled(), aberto) << b->Name().toStdString();
      for (TMenuItem* m : {f->Adiciona1, f->Modifica1, f->Exclui1}) EXPECT_EQ(m->Enabled(), aberto) << m->Name().toStdString();
      // Start date.
      EXPECT_EQ(f->dtpDataInicial->ReadOnly(), !aberto);
      EXPECT_EQ(f->dtpDataInicial->Color(), caixa);
      EXPECT_TRUE(f->dtpDataFinal->ReadOnly());
      // Accountant, office and activity.
      for (TDBEdit* e : {f->DBEdit2, f->DBEdit3, f->DBEdit4, f->edtEscritorioContabilidade}) {
        EXPECT_EQ(e->ReadOnly(), !aberto) << e->Name().toStdString();
        EXPECT_EQ(e->Color(), caixa) << e->Name().toStdString();
      }
      EXPECT_EQ(f->cmbClassificacaoEstabelecimento->ReadOnly(), !aberto);
      EXPECT_EQ(f->b_entidade->Enabled(), aberto);
      EXPECT_EQ(f->rgpAtividade->Enabled(), aberto);
      // Registers 1400 and 1100, C197 and the automatic adjustments.
      for (TControl* c : std::initializer_list<TControl*>{
               f->chkRegistro1400, f->rdgRegistro1100, f->chkConsideracao1105_1110, f->CK_GeraRegistro_c197,
               f->CK_SaidaCreditoRegistro_e110, f->CK_SaidaRegistro_e111, f->CK_DevolucaoSaidaDebito_e110,
               f->CK_DevolucaoSaidaCredito_e110, f->CK_DevolucaoSaida_e111})
        EXPECT_EQ(c->Enabled(), aberto) << c->Name().toStdString();
      // The returned-sales history, both of its adjustments being ticked.
      EXPECT_EQ(f->DBEdt_HistoricoDevolucaoSaida->Enabled(), aberto);
      EXPECT_EQ(f->DBEdt_HistoricoDevolucaoSaida->Color(), caixa);
      EXPECT_EQ(f->Label34->Enabled(), aberto);
      EXPECT_EQ(f->SpB_HistoricoDevolucaoSaida->Enabled(), aberto);
      EXPECT_EQ(f->DBText96->Caption(), QStringLiteral("Devoluções de saídas com crédito outorgado"));
      // Block K.
      EXPECT_TRUE(f->chkGeraBlocoK->Checked());
      EXPECT_EQ(f->gbBlocoK->Enabled(), aberto);
      EXPECT_EQ(f->rdgBlocoKCompleto->Enabled(), aberto);
      EXPECT_EQ(f->rdgTipoDocBlocoK->Enabled(), aberto);
      EXPECT_TRUE(f->BTN_Informacao->Enabled());
      // The content panels of the book and of the sub-ledgers.
      for (TPanel* p : {f->Panel12, f->Panel23, f->Panel179, f->pnlFCP, f->Panel263})
        EXPECT_EQ(p->Enabled(), aberto) << p->Name().toStdString();
      // The EFD facts are read only.
      EXPECT_EQ(f->dbeVersaoEFD->Text(), QStringLiteral("018"));
      EXPECT_TRUE(f->dbeVersaoEFD->ReadOnly());
      EXPECT_EQ(f->dbeGeraBloco1010->Text(), QStringLiteral("Não"));
    });
    EXPECT_TRUE(s->Messages().isEmpty()) << s->MessageTexts().join(" | ").toStdString();
  }
}

TEST_F(ParametrosTeste, OpcoesDoBlocoK) {
  fixture::periodo(
      Periodo{.Id = 1, .Inicio = {2024, 4, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1, .GeraBlocoK = 1});
  AbreLista();
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    EXPECT_EQ(f->rdgBlocoKCompleto->ItemIndex(), 0);
    EXPECT_TRUE(f->rdgTipoDocBlocoK->Enabled());
    ClickRadioItem(f, QStringLiteral("rdgBlocoKCompleto"), 2);  // "Apenas registro de Saldos"
    EXPECT_FALSE(f->rdgTipoDocBlocoK->Enabled());
    ClickRadioItem(f, QStringLiteral("rdgBlocoKCompleto"), 1);
    EXPECT_TRUE(f->rdgTipoDocBlocoK->Enabled());
    ClickControl(f, QStringLiteral("chkGeraBlocoK"));
    EXPECT_FALSE(f->chkGeraBlocoK->Checked());
    EXPECT_FALSE(f->gbBlocoK->Enabled());
    EXPECT_FALSE(f->rdgBlocoKCompleto->Enabled());
    EXPECT_FALSE(f->rdgTipoDocBlocoK->Enabled());

    // The information window: the registers of each option, closed by its only button.
    s->ExpectModal([&](TForm* w) {
      auto* k = qobject_cast<TF_ApuracaoIcmsIPIDetalheBlocoK*>(w);
      ASSERT_NE(k, nullptr);
      EXPECT_EQ(k->Caption(), QStringLiteral("Detalhes Bloco K"));
      EXPECT_FALSE(k->SpeedButton2->Visible());
      EXPECT_FALSE(k->SpeedButton1->Visible());
      EXPECT_EQ(k->B_Sair->Caption(), QStringLiteral("&Sair"));
      EXPECT_EQ(k->grdRegistros->ColCount(), 4);
      EXPECT_EQ(k->grdRegistros->Title(2), QStringLiteral("Simplificados"));
      ASSERT_EQ(k->grdRegistros->RowCount(), 20);
      EXPECT_EQ(k->grdRegistros->Cells(0, 0), QStringLiteral("   K100 Período de Apuração do ICMS/IPI"));
      EXPECT_EQ(k->grdRegistros->Cells(0, 11).left(12), QStringLiteral("   K270 Corr"));
      EXPECT_EQ((QStringList{k->grdRegistros->Cells(1, 11), k->grdRegistros->Cells(2, 11), k->grdRegistros->Cells(3, 11)}),
                (QStringList{"Não", "Sim", "Não"}));
      ClickControl(w, QStringLiteral("B_Sair"));
    });
    ClickControl(f, QStringLiteral("BTN_Informacao"));
    EXPECT_TRUE(s->ModalWindows().contains(QStringLiteral("TF_ApuracaoIcmsIPIDetalheBlocoK:F_ApuracaoIcmsIPIDetalheBlocoK")));
    EXPECT_EQ(f->FindComponent(QStringLiteral("F_ApuracaoIcmsIPIDetalheBlocoK")), nullptr);
  });
}

TEST_F(ParametrosTeste, ClassificacaoSoNo014ComAtividadeIndustrial) {
  fixture::periodo(Periodo{.Id = 1, .Inicio = {2020, 4, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1}); // 014
  fixture::periodo(Periodo{.Id = 2, .Inicio = {2021, 4, 1}, .DevolucaoDebito = 1, .DevolucaoCredito = 1}); // 015
  AbreLista();
  Vai(1);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    EXPECT_TRUE(f->pnlClassificacaoEstabelecimento->Visible());
    EXPECT_TRUE(f->pnlClassificacaoEstabelecimento->Enabled());
    EXPECT_TRUE(f->cmbClassificacaoEstabelecimento->ListSource()->DataSet.get()->Active());
    ClickRadioItem(f, QStringLiteral("rgpAtividade"), 2);
    EXPECT_FALSE(f->pnlClassificacaoEstabelecimento->Visible());
    EXPECT_FALSE(f->pnlClassificacaoEstabelecimento->Enabled());
    ClickRadioItem(f, QStringLiteral("rgpAtividade"), 0);
    EXPECT_TRUE(f->pnlClassificacaoEstabelecimento->Visible());
    // The classification is chosen from the list, by its description.
    f->cmbClassificacaoEstabelecimento->SelectIndex(5);
    EXPECT_EQ(Campo("EFD_CLAS_ESTAB_IND")->AsString(), QStringLiteral("05"));
    EXPECT_EQ(f->cmbClassificacaoEstabelecimento->Text(), QStringLiteral("(05) - Equiparado a industrial - Por opção"));
    s->Answer(mrNo);
  });
  Vai(2);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) { EXPECT_FALSE(f->pnlClassificacaoEstabelecimento->Visible()); });
}

TEST_F(ParametrosTeste, CaixasDasDevolucoesDeSaida) {
  fixture::periodo(
      Periodo{.Id = 1, .Inicio = {2024, 4, 1}, .Historico = 8, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  AbreLista();
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    ASSERT_TRUE(f->DBEdt_HistoricoDevolucaoSaida->Enabled());
    // Unticking "Outros Débitos" locks the history and clears it.
    ClickControl(f, QStringLiteral("CK_DevolucaoSaidaCredito_e110"));
    EXPECT_FALSE(f->CK_DevolucaoSaidaCredito_e110->Checked());
    EXPECT_FALSE(f->DBEdt_HistoricoDevolucaoSaida->Enabled());
    EXPECT_EQ(f->DBEdt_HistoricoDevolucaoSaida->Color(), clScrollBar);
    EXPECT_FALSE(f->SpB_HistoricoDevolucaoSaida->Enabled());
    EXPECT_FALSE(f->Label34->Enabled());
    EXPECT_TRUE(Campo("ID_HISTORICO_ICMS")->IsNull());
    EXPECT_TRUE(Campo("DESCRICAO_HISTORICO_ICMS")->IsNull());
    // Unticking and ticking "Estorno de Créditos" again ticks "Outros Débitos" as well.
    ClickControl(f, QStringLiteral("CK_DevolucaoSaidaDebito_e110"));
    EXPECT_FALSE(f->CK_DevolucaoSaidaDebito_e110->Checked());
    ClickControl(f, QStringLiteral("CK_DevolucaoSaidaDebito_e110"));
    EXPECT_TRUE(f->CK_DevolucaoSaidaDebito_e110->Checked());
    EXPECT_EQ(Campo("DEVOLUCAO_SAIDA_DEBITO_E110")->AsInteger(), 1);
    EXPECT_TRUE(f->CK_DevolucaoSaidaCredito_e110->Checked());
    EXPECT_TRUE(f->DBEdt_HistoricoDevolucaoSaida->Enabled());
    EXPECT_EQ(f->DBEdt_HistoricoDevolucaoSaida->Color(), clWindow);
    // The save writes both flags.
    f->DBEdt_HistoricoDevolucaoSaida->SetText(QStringLiteral("8"));
    ClickControl(f, QStringLiteral("B_Grava"));
  });
  EXPECT_EQ(
      Executa("SELECT devolucao_saida_debito_e110 || '/' || devolucao_saida_credito_e110 || '/' || id_historico_icms "
              "FROM korva_fis.apuracao_icms"),
      "1/1/8");
}

TEST_F(ParametrosTeste, HistoricoDigitadoNaCaixa) {
  fixture::periodo(
      Periodo{.Id = 1, .Inicio = {2024, 4, 1}, .Historico = 8, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  AbreLista();
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    struct Caso {
      const char* Texto;
      QString Mensagem;
      QString Descricao;
    };
    const Caso casos[] = {
        {"3", "Atenção! O Histórico \"Outros créditos\" Não é do tipo \"Débito\".", {}},
        {"99", "Código Histórico 99 inválido ou não cadastrado.", {}},
        {"4", "Atenção! O Histórico \"Estorno de débitos\" Não pode ser do tipo \"Estorno\".", {}},
        {"8", {}, "Devoluções de saídas com crédito outorgado"},
        {"", {}, {}},
    };
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.Texto);
      s->ClearMessages();
      f->DBEdt_HistoricoDevolucaoSaida->SetText(QLatin1String(c.Texto));
      if (c.Mensagem.isEmpty()) {
        EXPECT_NO_THROW(f->DBEdt_HistoricoDevolucaoSaida->DoExit());
        EXPECT_TRUE(s->Messages().isEmpty());
      } else {
        EXPECT_THROW(f->DBEdt_HistoricoDevolucaoSaida->DoExit(), EAbort);
        ASSERT_EQ(s->Messages().size(), 1);
        EXPECT_EQ(s->LastMessage().Text, c.Mensagem);
        EXPECT_EQ(s->LastMessage().Type, mtWarning);
      }
      // The code stays as typed; the description follows it.
      EXPECT_EQ(Campo("ID_HISTORICO_ICMS")->AsString(), QLatin1String(c.Texto));
      EXPECT_EQ(Campo("DESCRICAO_HISTORICO_ICMS")->AsString(), c.Descricao);
    }
    s->Answer(mrNo);
  });
}

TEST_F(ParametrosTeste, PesquisasPreenchemOsCampos) {
  fixture::periodo(
      Periodo{.Id = 1, .Inicio = {2024, 4, 1}, .Historico = 8, .DevolucaoDebito = 1, .DevolucaoCredito = 1});
  AbreLista();
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    // The accounting office.
    s->ExpectModal([&](TForm* w) {
      auto* p = static_cast<TF_PesquisaGlobal5*>(w);
      EXPECT_EQ(p->ComboBox1->Items(),
                (QStringList{"ID Entidade", "Código Entidade", "Razão Social", "Nome Fantasia"}));
      EXPECT_EQ(p->ComboBox1->Text(), QStringLiteral("Razão Social"));
      EXPECT_EQ(p->ComboBox2->Text(), QStringLiteral("Contendo"));
      EXPECT_EQ(p->Query->RecordCount(), 2);
      ASSERT_TRUE(p->Query->Locate(QStringLiteral("ID Entidade"), 100));
      ClickControl(w, QStringLiteral("B_OK"));
    });
    ClickControl(f, QStringLiteral("b_entidade"));
    EXPECT_EQ(Campo("ID_ENTIDADE_ESCRITORIO")->AsInteger(), 100);
    EXPECT_EQ(Campo("NOME")->AsString(), QStringLiteral("Escritório Contábil Paulista Ltda"));
    EXPECT_EQ(f->DBText15->Caption(), QStringLiteral("Escritório Contábil Paulista Ltda"));
    // F3 in the office box opens the same lookup; a cancel changes nothing.
    s->ExpectModal([](TForm* w) { ClickControl(w, QStringLiteral("B_Cancela")); });
    FocusControl(f, QStringLiteral("edtEscritorioContabilidade"));
    PressKey(VK_F3);
    EXPECT_EQ(Campo("ID_ENTIDADE_ESCRITORIO")->AsInteger(), 100);
    // The office typed by its id.
    f->edtEscritorioContabilidade->SetText(QStringLiteral("201"));
    f->edtEscritorioContabilidade->DoExit();
    EXPECT_EQ(Campo("NOME")->AsString(), QStringLiteral("Mercado Central Paulista Ltda"));

    // The returned-sales history: a debit history fills the code and its description.
    s->ExpectModal([&](TForm* w) {
      auto* p = static_cast<TF_PesquisaGlobal5*>(w);
      EXPECT_EQ(p->ComboBox1->Items(), (QStringList{"Código Histórico", "Descrição", "Código SubItem", "Tipo", "Estorno",
                                                     "Fundamentação Legal"}));
      EXPECT_EQ(p->ComboBox1->Text(), QStringLiteral("Descrição"));
      EXPECT_EQ(p->ComboBox2->Text(), QStringLiteral("Iniciado"));
      ASSERT_TRUE(p->Query->Locate(QStringLiteral("Código Histórico"), 4));
      EXPECT_EQ(p->Query->FieldByName(QStringLiteral("Tipo"))->AsString(), QStringLiteral("Débito"));
      EXPECT_EQ(p->Query->FieldByName(QStringLiteral("Estorno"))->AsString(), QStringLiteral("Sim"));
      ASSERT_TRUE(p->Query->Locate(QStringLiteral("Código Histórico"), 8));
      ClickControl(w, QStringLiteral("B_OK"));
    });
    f->DBEdt_HistoricoDevolucaoSaida->SetText(QString());
    ClickControl(f, QStringLiteral("SpB_HistoricoDevolucaoSaida"));
    EXPECT_EQ(Campo("ID_HISTORICO_ICMS")->AsInteger(), 8);
    EXPECT_EQ(Campo("DESCRICAO_HISTORICO_ICMS")->AsString(), QStringLiteral("Devoluções de saídas com crédito outorgado"));
    // A credit history is refused after the lookup: the warning, the description emptied.
    s->ClearMessages();
    s->ExpectModal([&](TForm* w) {
      auto* p = static_cast<TF_PesquisaGlobal5*>(w);
      ASSERT_TRUE(p->Query->Locate(QStringLiteral("Código Histórico"), 3));
      ClickControl(w, QStringLiteral("B_OK"));
    });
    ClickControl(f, QStringLiteral("SpB_HistoricoDevolucaoSaida"));
    EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Atenção! O Histórico \"Outros créditos\" Não é do tipo \"Débito\"."));
    EXPECT_EQ(Campo("ID_HISTORICO_ICMS")->AsInteger(), 3);
    EXPECT_TRUE(Campo("DESCRICAO_HISTORICO_ICMS")->IsNull());
    // While the box holds a refused code the window does not close; a valid one lets it.
    CloseWindow(f);
    EXPECT_TRUE(f->Modal());
    f->DBEdt_HistoricoDevolucaoSaida->SetText(QStringLiteral("8"));
    s->Answer(mrNo);
  });
}

}  // namespace
