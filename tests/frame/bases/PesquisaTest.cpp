// The lookup dialog: the wrapped SELECT, the search bound as a parameter, the one-row choice, the
// title-click order, the hidden ROWID and the cancel.
#include "Cadastro.h"
#include "frame/bases/C_PesquisaGlobal5.h"

namespace {

class PesquisaTeste : public BasesTeste {
protected:
  void SetUp() override {
    BasesTeste::SetUp();
    CriaPesquisaGlobal5(Application);
    p = F_PesquisaGlobal5;
  }
  void TearDown() override {
    LiberaPesquisaGlobal5();
    BasesTeste::TearDown();
  }

  // Searches as the user would: the text, the field and the operator, then Enter in the search box.
  static void Pesquisa(TF_PesquisaGlobal5* w, const QString& texto, const QString& campo, const QString& operador,
                       int caixa = 0) {
    w->Word_Search->SetText(texto);
    w->ComboBox1->SetText(campo);
    w->ComboBox2->SetText(operador);
    ClickRadioItem(w, "RadioGroup1", caixa);
    FocusControl(w, "Word_Search");
    PressKey(VK_RETURN);
  }

  static QStringList Coluna(TDataSet* d, const char* campo) {
    QStringList l;
    d->First();
    while (!d->Eof()) {
      l << d->FieldByName(campo)->AsString();
      d->Next();
    }
    d->First();
    return l;
  }

  TF_PesquisaGlobal5* p = nullptr;
};

const char* kProdutos = "SELECT codigo, descricao, preco FROM produto_teste";

TEST_F(PesquisaTeste, EmbrulhaOSelectEMostraACaixaDePesquisa) {
  s->ExpectModal([&](TForm* w) {
    auto* d = static_cast<TF_PesquisaGlobal5*>(w);
    EXPECT_EQ(d->Query->SQL.List(), (QStringList{"SELECT * FROM (", kProdutos, ") PESQUISA", "/* Clausula WHERE */",
                                                  "/* Clausula ORDER BY */", R"(ORDER BY "descricao")"}));
    EXPECT_EQ(d->ComboBox1->Items(), (QStringList{"codigo", "descricao", "preco"}));
    EXPECT_EQ(d->ComboBox1->Text(), QStringLiteral("descricao"));
    EXPECT_EQ(d->ComboBox2->Text(), QStringLiteral("Contendo"));
    EXPECT_TRUE(d->Panel1->Visible());
    EXPECT_TRUE(d->B_Localiza->Visible());
    EXPECT_FALSE(d->B_Localiza->Enabled());
    EXPECT_FALSE(d->B_Tabela->Visible());
    EXPECT_EQ(d->ActiveControl(), d->Word_Search);
    EXPECT_EQ(Coluna(d->Query, "descricao"), (QStringList{"Borracha", "Caixa d'água", "Caneta azul", "Lápis"}));
    d->Word_Search->SetText("x");
    EXPECT_TRUE(d->B_Localiza->Enabled());
    d->Word_Search->SetText("");
    EXPECT_FALSE(d->B_Localiza->Enabled());
    PressKey(VK_ESCAPE);
  });
  EXPECT_TRUE(VarIsNull(p->Open(kProdutos, 1, 2, 3, pgWordSearch, " descricao ")));
  EXPECT_FALSE(p->Query->Active());
  EXPECT_EQ(p->Caption(), QStringLiteral("Pesquisa "));
}

TEST_F(PesquisaTeste, UmaLinhaAchadaFechaERetorna) {
  struct Caso {
    QString Texto, Campo, Operador;
    int Caixa, Resultado;
    Variant Esperado;
  };
  const Caso casos[] = {
      {"caixa d'", "descricao", "Iniciado", 0, 1, 2},
      {"ÁGUA", "descricao", "Finalizado", 1, 1, 2},
      {"Lápis", "descricao", "=", 2, 2, "Lápis"},
      {"AZUL", "descricao", "Contendo", 0, 3, 2.5},
      {"350", "preco", "Contendo", 0, 2, "Caixa d'água"},
      {"3", "codigo", ">=", 0, 1, 4},  // compared as text: "4" >= "3", and "3" itself is the only other
  };
  for (const Caso& c : casos) {
    if (c.Operador == ">=") korva::test::psql("DELETE FROM produto_teste WHERE codigo = 3");
    s->ExpectModal([&](TForm* w) {
      Pesquisa(static_cast<TF_PesquisaGlobal5*>(w), c.Texto, c.Campo, c.Operador, c.Caixa);
      EXPECT_EQ(w->ModalResult(), mrOk) << c.Texto.toStdString();
    });
    const Variant v = p->Open(kProdutos, c.Resultado, 2, 3, pgWordSearch, "");
    EXPECT_EQ(VarToStr(v), VarToStr(c.Esperado)) << c.Texto.toStdString();
  }
}

TEST_F(PesquisaTeste, VariasLinhasFicamNaGradeEAOrdemDoTituloMantemACondicao) {
  s->ExpectModal([&](TForm* w) {
    auto* d = static_cast<TF_PesquisaGlobal5*>(w);
    Pesquisa(d, "a", "descricao", "Contendo");
    EXPECT_EQ(w->ModalResult(), mrNone);
    EXPECT_EQ(d->Query->RecNo(), 1);
    EXPECT_EQ(d->ActiveControl(), d->DBGrid1);
    EXPECT_EQ(Coluna(d->Query, "codigo"), (QStringList{"1", "2", "4"}));
    // Ordered by the clicked title, ascending, the search kept.
    d->DBGrid1->OnTitleClick(d->DBGrid1->ColumnByField("preco"));
    EXPECT_EQ(Coluna(d->Query, "codigo"), (QStringList{"4", "1", "2"}));
    EXPECT_EQ(d->Query->SQL.List().last(), QStringLiteral(R"(ORDER BY "preco")"));
    // A second search replaces the first condition and keeps the order.
    Pesquisa(d, "c", "descricao", "Iniciado");
    EXPECT_EQ(Coluna(d->Query, "codigo"), (QStringList{"1", "2"}));
    EXPECT_EQ(d->Query->SQL.List().last(), QStringLiteral(R"(ORDER BY "preco")"));
    d->Query->Next();
    ClickControl(w, "B_OK");
  });
  EXPECT_EQ(p->Open(kProdutos, 2, 2, 3, pgWordSearch, "").toString(), QStringLiteral("Caixa d'água"));
}

// %, _ and \ typed in the search box are the characters themselves, not patterns.
TEST_F(PesquisaTeste, CuringasDigitadosValemComoTexto) {
  korva::test::psql("INSERT INTO produto_teste VALUES (5, '100% algodão', 9, NULL), (6, 'fio_dental', 3, NULL),"
                    " (7, 'C:\\pasta', 1, NULL), (8, 'fioXdental', 1, NULL), (9, '100 algodão', 1, NULL)");
  struct Caso {
    QString Texto, Operador;
    int Caixa, Codigo;
  };
  const Caso casos[] = {
      {"%", "Contendo", 0, 5},     {"_", "Contendo", 1, 6},          {"\\", "Contendo", 2, 7},
      {"fio_", "Iniciado", 0, 6}, {"0% algodão", "Finalizado", 2, 5}, {"c:\\", "Iniciado", 1, 7},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Texto.toStdString() + " " + c.Operador.toStdString());
    s->ExpectModal([&](TForm* w) {
      Pesquisa(static_cast<TF_PesquisaGlobal5*>(w), c.Texto, "descricao", c.Operador, c.Caixa);
      EXPECT_EQ(w->ModalResult(), mrOk);
      if (w->ModalResult() != mrOk) ClickControl(w, "B_Cancela");
    });
    EXPECT_EQ(VarToStr(p->Open(kProdutos, 1, 2, 3, pgWordSearch, "")), QString::number(c.Codigo));
    EXPECT_TRUE(s->Messages().isEmpty()) << s->MessageTexts().join(" | ").toStdString();
    s->ClearMessages();
  }
}

TEST_F(PesquisaTeste, NadaAchadoEOKDevolveNulo) {
  s->ExpectModal([&](TForm* w) {
    auto* d = static_cast<TF_PesquisaGlobal5*>(w);
    Pesquisa(d, "x' OR '1'='1", "descricao", "=");
    EXPECT_TRUE(d->Query->IsEmpty());
    // Enter on an empty box searches too: '%%' takes every row.
    Pesquisa(d, "", "descricao", "Contendo");
    EXPECT_EQ(d->Query->RecordCount(), 4);
    Pesquisa(d, "zzz", "descricao", "Contendo");
    ClickControl(w, "B_OK");
  });
  EXPECT_TRUE(VarIsNull(p->Open(kProdutos, 1, 2, 3, pgWordSearch, "")));
}

TEST_F(PesquisaTeste, RowIdEscondidaEForaDaLista) {
  s->ExpectModal([&](TForm* w) {
    auto* d = static_cast<TF_PesquisaGlobal5*>(w);
    EXPECT_EQ(d->ComboBox1->Items(), (QStringList{"codigo", "descricao"}));
    EXPECT_EQ(d->ComboBox1->Text(), QStringLiteral("descricao"));
    auto visivel = [d] {
      TColumn* c = d->DBGrid1->ColumnByField("rowid");
      return c && c->Visible();
    };
    EXPECT_FALSE(visivel());
    EXPECT_TRUE(d->DBGrid1->ColumnByField("codigo")->Visible());
    d->DBGrid1->OnTitleClick(d->DBGrid1->ColumnByField("codigo"));
    EXPECT_FALSE(visivel());
    Pesquisa(d, "a", "descricao", "Contendo");
    EXPECT_FALSE(visivel());
    ClickControl(w, "B_Cancela");
  });
  EXPECT_TRUE(VarIsNull(p->Open("SELECT ctid::text AS rowid, codigo, descricao FROM produto_teste", 2, 3, 3,
                                pgWordSearch, "")));
}

TEST_F(PesquisaTeste, EstiloSimplesECancelamentos) {
  s->ExpectModal([&](TForm* w) {
    auto* d = static_cast<TF_PesquisaGlobal5*>(w);
    EXPECT_FALSE(d->Panel1->Visible());
    EXPECT_FALSE(d->B_Localiza->Visible());
    EXPECT_FALSE(d->Pesquisar1->Enabled());
    EXPECT_EQ(d->ActiveControl(), d->DBGrid1);
    // Enter in the grid takes the current row.
    d->Query->Last();
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(p->Open(kProdutos, 1, 2, 3, pgSingle, "codigo").toInt(), 4);
  s->ExpectModal([&](TForm* w) { CloseWindow(w); });
  EXPECT_TRUE(VarIsNull(p->Open(kProdutos, 1, 2, 3, pgSingle, "")));
  s->ExpectModal([&](TForm* w) { ClickControl(w, "Cancela1"); });
  EXPECT_TRUE(VarIsNull(p->Open(kProdutos, 1, 2, 3, pgWordSearch, "")));
}

TEST_F(PesquisaTeste, SelectQueFalhaNaoMostraODialogo) {
  EXPECT_THROW(p->Open("SELECT nada FROM tabela_que_nao_existe", 1, 1, 1, pgWordSearch, ""), EDatabaseError);
  EXPECT_TRUE(s->ModalWindows().isEmpty());
}

TEST_F(PesquisaTeste, CriaELiberaOGlobal) {
  TF_PesquisaGlobal5* antes = F_PesquisaGlobal5;
  CriaPesquisaGlobal5(Application);
  EXPECT_EQ(F_PesquisaGlobal5.data(), antes);
  LiberaPesquisaGlobal5();
  EXPECT_TRUE(F_PesquisaGlobal5.isNull());
  LiberaPesquisaGlobal5();
  CriaPesquisaGlobal5(Application);
  EXPECT_FALSE(F_PesquisaGlobal5.isNull());
  p = F_PesquisaGlobal5;
}

}  // namespace
