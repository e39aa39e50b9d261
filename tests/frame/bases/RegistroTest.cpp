// The record window base: the transactional save, the delete, the read-only mode, the close question
// and the refusals by the user's rights.
#include "Cadastro.h"

namespace {

class RegistroTeste : public BasesTeste {
protected:
  void SetUp() override {
    BasesTeste::SetUp();
    q = ConsultaProdutos(Application);
    ds = new TDataSource(q);
    ds->DataSet = q;
    f = Create<TF_ProdutoDetalhe>(Application, ds);
  }

  // Goes to the product of that code.
  void Vai(int codigo) { ASSERT_TRUE(q->Locate("codigo", codigo)); }

  TQuery* q = nullptr;
  TDataSource* ds = nullptr;
  TF_ProdutoDetalhe* f = nullptr;
};

TEST_F(RegistroTeste, GravaCometeATransacaoDoChamador) {
  db->StartTransaction();
  db->Execute("INSERT INTO produto_teste VALUES (9, 'Do chamador', 1, NULL)");
  f->MainTable = q;
  Vai(3);
  f->Altera();
  q->FieldByName("descricao")->SetAsString("Lápis preto");
  f->Grava();
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(q->State(), dsBrowse);
  EXPECT_FALSE(q->UpdatesPending());
  EXPECT_EQ(Valor("SELECT descricao FROM produto_teste WHERE codigo = 3"), QStringLiteral("Lápis preto"));
  EXPECT_EQ(Valor("SELECT descricao FROM produto_teste WHERE codigo = 9"), QStringLiteral("Do chamador"));
}

TEST_F(RegistroTeste, GravaSemTransacaoAbreEComete) {
  f->MainTable = q;
  f->Novo();
  q->FieldByName("codigo")->SetAsInteger(5);
  q->FieldByName("descricao")->SetAsString("Grampeador");
  bool dentro = false;
  f->OnCommit = [&](bool excluiu) {
    dentro = db->InTransaction();
    EXPECT_FALSE(excluiu);
  };
  f->Grava();
  EXPECT_TRUE(dentro);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(Valor("SELECT descricao FROM produto_teste WHERE codigo = 5"), QStringLiteral("Grampeador"));
}

TEST_F(RegistroTeste, FalhaAoAplicarDesfazEDeixaALinhaEmEdicao) {
  struct Caso {
    bool TransacaoDoChamador;
    bool LinhaNova;
  };
  for (const Caso c : {Caso{false, false}, Caso{true, false}, Caso{false, true}}) {
    if (c.TransacaoDoChamador) {
      db->StartTransaction();
      db->Execute("UPDATE produto_teste SET descricao = 'Perdida' WHERE codigo = 1");
    }
    f->MainTable = q;
    if (c.LinhaNova) {
      f->Novo();
      q->FieldByName("codigo")->SetAsInteger(7);
    } else {
      Vai(2);
      f->Altera();
    }
    q->FieldByName("descricao")->SetAsString("Caixa d'água 500 l");
    q->FieldByName("preco")->SetAsFloat(-1);
    try {
      f->Grava();
      ADD_FAILURE() << "a save against the check constraint must fail";
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(e.Message().contains("produto_teste_preco_check")) << e.Message().toStdString();
    }
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(q->State(), dsEdit);
    EXPECT_EQ(q->FieldByName("descricao")->AsString(), QStringLiteral("Caixa d'água 500 l"));
    EXPECT_EQ(q->FieldByName("preco")->AsFloat(), -1);
    EXPECT_EQ(Valor("SELECT descricao FROM produto_teste WHERE codigo = 1"), QStringLiteral("Caneta azul"));
    EXPECT_EQ(Valor("SELECT count(*) FROM produto_teste WHERE codigo = 7"), QStringLiteral("0"));
    // Corrected, the same row saves.
    q->FieldByName("preco")->SetAsFloat(400);
    f->Grava();
    EXPECT_EQ(Valor(QStringLiteral("SELECT preco FROM produto_teste WHERE codigo = %1").arg(c.LinhaNova ? 7 : 2)),
              QStringLiteral("400.00"));
    korva::test::psql("DELETE FROM produto_teste WHERE codigo = 7");
    q->Close();
    q->Open();
  }
}

TEST_F(RegistroTeste, ExcluiRegistroComESemPergunta) {
  struct Caso {
    bool Pergunta;
    int Retorno;        // without the question
    TModalResult Resposta;  // with it
    bool Exclui;
  };
  const Caso casos[] = {
      {false, 7, mrNone, false},
      {false, 6, mrNone, true},
      {true, 0, mrNo, false},
      {true, 0, mrYes, true},
  };
  int codigo = 1;
  for (const Caso& c : casos) {
    s->ClearMessages();
    if (c.Pergunta) s->Answer(c.Resposta);
    Vai(codigo);
    bool excluiu = false;
    f->OnCommit = [&](bool e) { excluiu = e; };
    f->ExcluiRegistro(q, c.Pergunta, c.Retorno);
    const QString resta = Valor(QStringLiteral("SELECT count(*) FROM produto_teste WHERE codigo = %1").arg(codigo));
    EXPECT_EQ(resta, c.Exclui ? QStringLiteral("0") : QStringLiteral("1")) << c.Pergunta << c.Retorno;
    EXPECT_EQ(excluiu, c.Exclui);
    if (c.Pergunta) {
      ASSERT_EQ(s->Messages().size(), 1);
      EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Deseja excluir registro?"));
      EXPECT_EQ(s->LastMessage().Type, mtConfirmation);
      EXPECT_EQ(s->LastMessage().Buttons, mbYesNo);
    } else {
      EXPECT_TRUE(s->Messages().isEmpty());
    }
    EXPECT_FALSE(db->InTransaction());
    if (c.Exclui) ++codigo;
  }
}

TEST_F(RegistroTeste, ExclusaoQueFalhaDevolveALinha) {
  korva::test::psql(
      "CREATE OR REPLACE FUNCTION recusa_exclusao() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'exclusao recusada'; END $$;"
      "CREATE TRIGGER produto_teste_recusa BEFORE DELETE ON produto_teste FOR EACH ROW "
      "WHEN (OLD.codigo = 2) EXECUTE FUNCTION recusa_exclusao();");
  Vai(2);
  EXPECT_THROW(f->ExcluiRegistro(q, false, 6), EDatabaseError);
  korva::test::psql("DROP TRIGGER produto_teste_recusa ON produto_teste");
  EXPECT_FALSE(db->InTransaction());
  EXPECT_FALSE(q->UpdatesPending());
  EXPECT_EQ(q->RecordCount(), 4);
  EXPECT_TRUE(q->Locate("codigo", 2));
}

TEST_F(RegistroTeste, DireitosRecusamGravarEExcluir) {
  // Without the insert right a new row is refused, with its message; the window stays open.
  Restringe(true, false, false);
  s->ExpectModal([&](TForm* w) {
    FocusControl(w, "DBEdit1");
    TypeText("8");
    FocusControl(w, "DBEdit2");
    TypeText("Clipes");
    ClickControl(w, "B_Grava");
    EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Usuário sem permissão para incluir registros!"));
    EXPECT_EQ(w->ModalResult(), mrNone);
    s->Answer(mrNo);
    ClickControl(w, "B_Sair");
  });
  f->NovoRegistro(q);
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_teste WHERE codigo = 8"), QStringLiteral("0"));
  EXPECT_EQ(q->RecordCount(), 4);

  // Without the change right a change is refused even when Grava is called directly.
  Restringe(false, true, false);
  f->MainTable = q;
  Vai(1);
  f->Altera();
  q->FieldByName("descricao")->SetAsString("Caneta vermelha");
  EXPECT_THROW(f->Grava(), EAbort);
  EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Usuário sem permissão para alterar registros!"));
  EXPECT_EQ(q->State(), dsEdit);
  q->Cancel();
  EXPECT_EQ(Valor("SELECT descricao FROM produto_teste WHERE codigo = 1"), QStringLiteral("Caneta azul"));

  // Without the delete right nothing is asked and nothing deleted.
  Restringe(false, false, true);
  s->ClearMessages();
  EXPECT_THROW(f->ExcluiRegistro(q, true, 0), EAbort);
  EXPECT_EQ(s->MessageTexts(), QStringList{"Usuário sem permissão para excluir registros!"});
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_teste"), QStringLiteral("4"));
  EXPECT_FALSE(db->InTransaction());
}

TEST_F(RegistroTeste, ModoSomenteLeituraEntraEDevolve) {
  // A state of our own that the mode must give back.
  f->Adiciona1->SetEnabled(false);
  Restringe(false, true, false);
  Vai(3);
  s->ExpectModal([&](TForm* w) {
    ProcessMessages();
    for (const char* b : {"B_Novo", "B_Grava"}) EXPECT_FALSE(w->Find<TSpeedButton>(b)->Enabled()) << b;
    EXPECT_TRUE(f->B_Sair->Enabled());
    for (const char* m : {"Novo1", "Grava1", "Adiciona1", "Modifica1", "Exclui1"})
      EXPECT_FALSE(w->Find<TMenuItem>(m)->Enabled()) << m;
    EXPECT_TRUE(f->Sair1->Enabled());
    EXPECT_TRUE(f->DBGrid1->ReadOnly());
    EXPECT_TRUE(f->ReadOnlyMode());
    // Edit boxes stay usable; closing after typing asks nothing.
    FocusControl(w, "DBEdit2");
    TypeText(" HB");
    PressKey(VK_ESCAPE);
  });
  f->AlteraRegistro(q);
  EXPECT_TRUE(s->Messages().isEmpty());
  EXPECT_EQ(q->State(), dsBrowse);
  EXPECT_EQ(q->FieldByName("descricao")->AsString(), QStringLiteral("Lápis"));
  EXPECT_FALSE(q->UpdatesPending());

  // A second pass in the mode keeps the states of before the first.
  s->ExpectModal([&](TForm* w) {
    ProcessMessages();
    EXPECT_FALSE(f->B_Grava->Enabled());
    ClickControl(w, "B_Sair");
  });
  f->AlteraRegistro(q);

  // NovoRegistro on the same window gives every state back.
  Restringe(false, false, false);
  const int mostras = f->Mostras;
  s->ExpectModal([&](TForm* w) {
    EXPECT_FALSE(f->ReadOnlyMode());
    for (const char* b : {"B_Novo", "B_Grava", "B_Sair"}) EXPECT_TRUE(w->Find<TSpeedButton>(b)->Enabled()) << b;
    for (const char* m : {"Novo1", "Grava1", "Modifica1", "Exclui1", "Sair1"})
      EXPECT_TRUE(w->Find<TMenuItem>(m)->Enabled()) << m;
    EXPECT_FALSE(f->Adiciona1->Enabled());
    EXPECT_FALSE(f->DBGrid1->ReadOnly());
    PressKey(VK_ESCAPE);
  });
  f->NovoRegistro(q);
  EXPECT_EQ(f->Mostras, mostras + 1);  // the show handler is back
  EXPECT_EQ(q->RecordCount(), 4);
  EXPECT_TRUE(s->Messages().isEmpty());
}

TEST_F(RegistroTeste, PerguntaAoFecharComAsTresRespostas) {
  // Cancel keeps the window open and the row untouched; No drops the change.
  Vai(1);
  s->ExpectModal([&](TForm* w) {
    FocusControl(w, "DBEdit2");
    TypeText(" e preta");
    s->Answer(mrCancel);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(s->LastMessage().Buttons, mbYesNoCancel);
    EXPECT_FALSE(w->ModalEnded());
    EXPECT_EQ(q->FieldByName("descricao")->AsString(), QStringLiteral("Caneta azul e preta"));
    s->Answer(mrNo);
    ClickControl(w, "B_Sair");
  });
  f->AlteraRegistro(q);
  EXPECT_EQ(s->Messages().size(), 2);
  EXPECT_EQ(q->FieldByName("descricao")->AsString(), QStringLiteral("Caneta azul"));
  EXPECT_EQ(Valor("SELECT descricao FROM produto_teste WHERE codigo = 1"), QStringLiteral("Caneta azul"));

  // Yes saves.
  s->ExpectModal([&](TForm* w) {
    FocusControl(w, "DBEdit2");
    TypeText(" e preta");
    s->Answer(mrYes);
    CloseWindow(w);
  });
  f->AlteraRegistro(q);
  EXPECT_EQ(Valor("SELECT descricao FROM produto_teste WHERE codigo = 1"), QStringLiteral("Caneta azul e preta"));

  // A posted but unapplied row is asked about too; nothing typed asks nothing.
  s->ClearMessages();
  s->ExpectModal([&](TForm* w) {
    q->FieldByName("preco")->SetAsFloat(3);
    q->Post();
    s->Answer(mrCancel);
    ClickControl(w, "B_Sair");
    EXPECT_TRUE(q->UpdatesPending());
    s->Answer(mrNo);
    ClickControl(w, "B_Sair");
  });
  f->AlteraRegistro(q);
  EXPECT_EQ(s->Messages().size(), 2);
  EXPECT_FALSE(q->UpdatesPending());
  s->ExpectModal([&](TForm* w) { ClickControl(w, "B_Sair"); });
  f->AlteraRegistro(q);
  EXPECT_EQ(s->Messages().size(), 2);
}

TEST_F(RegistroTeste, NovoGravaEAbreOutraLinha) {
  s->ExpectModal([&](TForm* w) {
    const int mostras = f->Mostras;
    FocusControl(w, "DBEdit1");
    TypeText("11");
    FocusControl(w, "DBEdit2");
    TypeText("Cola");
    ClickControl(w, "B_Novo");
    EXPECT_EQ(q->State(), dsInsert);
    EXPECT_EQ(f->Mostras, mostras + 1);
    FocusControl(w, "DBEdit1");
    TypeText("12");
    FocusControl(w, "DBEdit2");
    TypeText("Tesoura");
    // Ctrl+S saves and closes.
    PressKey('S', ssCtrl);
  });
  f->NovoRegistro(q);
  EXPECT_EQ(Valor("SELECT string_agg(descricao, ',' ORDER BY codigo) FROM produto_teste WHERE codigo > 10"),
            QStringLiteral("Cola,Tesoura"));
  EXPECT_EQ(q->State(), dsBrowse);
}

TEST_F(RegistroTeste, ExecutaOnExitRodaOHandlerUmaVez) {
  int saidas = 0;
  QString visto;
  f->DBEdit2->OnExit = [&](TObject* s) {
    ++saidas;
    EXPECT_EQ(s, f->DBEdit2);
    visto = q->FieldByName("descricao")->AsString();
  };
  Vai(4);
  s->ExpectModal([&](TForm* w) {
    FocusControl(w, "DBEdit2");
    TypeText(" branca");
    f->ExecutaOnExit();
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(visto, QStringLiteral("Borracha branca"));
    EXPECT_EQ(f->ActiveControl(), f->DBEdit2);
    EXPECT_TRUE(bool(f->DBEdit2->OnExit));
    ClickControl(w, "B_Grava");
  });
  f->AlteraRegistro(q);
  EXPECT_EQ(saidas, 2);  // once more from the save button's own ExecutaOnExit
  EXPECT_EQ(Valor("SELECT descricao FROM produto_teste WHERE codigo = 4"), QStringLiteral("Borracha branca"));
}

}  // namespace
