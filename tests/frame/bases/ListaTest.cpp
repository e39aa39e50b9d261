// The browse window base: buttons by rows and rights, the kept criteria of the filter, closing.
#include "Cadastro.h"
#include "frame/Biblioteca.h"
#include "frame/bases/C_FiltroGlobal2.h"

namespace {

class ListaTeste : public BasesTeste {
protected:
  TF_Produtos* Abre() {
    auto* f = Create<TF_Produtos>(Application);
    f->Show();
    return f;
  }

  struct Estado {
    bool Novo, Altera, Exclui;
  };
  static Estado Botoes(TF_Produtos* f) {
    EXPECT_EQ(f->Novo1->Enabled(), f->B_Novo->Enabled());
    EXPECT_EQ(f->Altera1->Enabled(), f->B_Altera->Enabled());
    EXPECT_EQ(f->Exclui1->Enabled(), f->B_Exclui->Enabled());
    return {f->B_Novo->Enabled(), f->B_Altera->Enabled(), f->B_Exclui->Enabled()};
  }
};

TEST_F(ListaTeste, BotoesPelasLinhasEPelosDireitos) {
  struct Caso {
    bool Linhas, SemInsert, SemUpdate, SemDelete;
    Estado Esperado;
  };
  const Caso casos[] = {
      {true, false, false, false, {true, true, true}},
      {false, false, false, false, {true, false, false}},
      {false, true, false, false, {false, false, false}},
      {true, true, false, false, {false, true, true}},
      {true, false, false, true, {true, true, false}},
      // Without the change right the record still opens (read-only).
      {true, false, true, false, {true, true, true}},
  };
  for (const Caso& c : casos) {
    korva::test::psql(c.Linhas ? "INSERT INTO produto_teste SELECT 1, 'Caneta', 1, NULL WHERE NOT EXISTS (SELECT 1 FROM produto_teste)"
                               : "DELETE FROM produto_teste");
    Restringe(c.SemInsert, c.SemUpdate, c.SemDelete);
    TF_Produtos* f = Abre();
    const Estado e = Botoes(f);
    EXPECT_EQ(e.Novo, c.Esperado.Novo) << c.Linhas << c.SemInsert << c.SemUpdate << c.SemDelete;
    EXPECT_EQ(e.Altera, c.Esperado.Altera) << c.Linhas << c.SemInsert << c.SemUpdate << c.SemDelete;
    EXPECT_EQ(e.Exclui, c.Esperado.Exclui) << c.Linhas << c.SemInsert << c.SemUpdate << c.SemDelete;
    EXPECT_TRUE(LogAuditoriaHabilitado);
    f->Free();
  }
}

TEST_F(ListaTeste, APrimeiraLinhaGravadaHabilitaOsBotoes) {
  korva::test::psql("DELETE FROM produto_teste");
  TF_Produtos* f = Abre();
  EXPECT_FALSE(f->B_Altera->Enabled());
  EXPECT_FALSE(f->Exclui1->Enabled());
  f->MainTable->Append();
  f->MainTable->FieldByName("codigo")->SetAsInteger(10);
  f->MainTable->FieldByName("descricao")->SetAsString("Grampo");
  f->MainTable->Post();
  EXPECT_TRUE(f->B_Altera->Enabled());
  EXPECT_TRUE(f->Exclui1->Enabled());
  f->MainTable->Delete();
  EXPECT_FALSE(f->B_Altera->Enabled());
}

TEST_F(ListaTeste, BotaoEscondidoGuardaOEstadoEMenusClicamOsBotoes) {
  TF_Produtos* f = Abre();
  // B_Print is hidden: it keeps its state, and its menu item follows it.
  EXPECT_FALSE(f->B_Print->Visible());
  korva::test::psql("DELETE FROM produto_teste");
  f->B_Localiza->Click();
  EXPECT_TRUE(f->B_Print->Enabled());
  EXPECT_TRUE(f->Imprime1->Enabled());
  int cliques = 0;
  f->B_Print->OnClick = [&](TObject*) { ++cliques; };
  f->Imprime1->Click();
  EXPECT_EQ(cliques, 1);
  // Sair1 clicks B_Sair, which closes the window.
  f->Sair1->Click();
  EXPECT_FALSE(f->isVisible());
}

// Fills the filter dialog's criteria and presses OK or Cancela.
void Criterios(TForm* w, const QList<QStringList>& linhas, const char* botao = "B_OK") {
  auto* d = static_cast<TF_FiltroGlobal2*>(w);
  for (const QStringList& l : linhas) {
    d->Q_Criterio->Append();
    d->Q_Criterio->FieldByName("CONECTOR")->SetAsString(l[0]);
    d->Q_Criterio->FieldByName("CAMPO")->SetAsString(l[1]);
    d->Q_Criterio->FieldByName("OPERADOR")->SetAsString(l[2]);
    d->Q_Criterio->FieldByName("VALOR1")->SetAsString(l.value(3));
    d->Q_Criterio->FieldByName("VALOR2")->SetAsString(l.value(4));
    d->Q_Criterio->Post();
  }
  ClickControl(w, botao);
}

QStringList Codigos(TDataSet* d) {
  QStringList l;
  d->First();
  while (!d->Eof()) {
    l << d->FieldByName("codigo")->AsString();
    d->Next();
  }
  return l;
}

TEST_F(ListaTeste, OFiltroGuardaOsCriteriosDoUltimoSucesso) {
  TF_Produtos* f = Abre();
  s->ExpectModal([](TForm* w) { Criterios(w, {{"", "descricao", "CONTENDO", "a"}, {"E", "preco", "MENOR", "100"}}); });
  f->B_FiltroClick(f->B_Filtro);
  EXPECT_EQ(Codigos(f->MainTable), (QStringList{"1", "4"}));
  EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 2);
  EXPECT_EQ(f->findChildren<TF_FiltroGlobal2*>().size(), 0);

  // The next filter starts from those criteria; cancelling changes nothing.
  int vistas = -1;
  s->ExpectModal([&](TForm* w) {
    auto* d = static_cast<TF_FiltroGlobal2*>(w);
    vistas = d->Q_Criterio->RecordCount();
    EXPECT_EQ(d->Q_Criterio->FieldByName("CAMPO")->AsString().trimmed(), QStringLiteral("descricao"));
    Criterios(w, {{"OU", "codigo", "IGUAL", "2"}}, "B_Cancela");
  });
  const QString sql = f->MainTable->SQL.Text();
  f->Filtro1->Click();
  EXPECT_EQ(vistas, 2);
  EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 2);
  EXPECT_EQ(f->MainTable->SQL.Text(), sql);
  EXPECT_EQ(Codigos(f->MainTable), (QStringList{"1", "4"}));

  // A refused filter keeps them too.
  s->ExpectModal([](TForm* w) { Criterios(w, {{"E", "codigo", "IGUAL", "dois"}}); });
  f->B_FiltroClick(f->B_Filtro);
  EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Erro no Critério de Seleção!"));
  EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 2);
  EXPECT_EQ(f->MainTable->SQL.Text(), sql);

  // All criteria deleted: the filter goes.
  s->ExpectModal([](TForm* w) {
    auto* d = static_cast<TF_FiltroGlobal2*>(w);
    while (!d->Q_Criterio->IsEmpty()) d->DBNavigator1Delete->Click();
    ClickControl(w, "B_OK");
  });
  f->B_FiltroClick(f->B_Filtro);
  EXPECT_EQ(Codigos(f->MainTable), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 0);
}

TEST_F(ListaTeste, FecharAJanelaEsqueceOsCriterios) {
  TF_Produtos* f = Abre();
  s->ExpectModal([](TForm* w) { Criterios(w, {{"", "codigo", "MAIOR", "2"}}); });
  f->B_FiltroClick(f->B_Filtro);
  EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 1);
  f->B_Sair->Click();
  EXPECT_FALSE(f->Q_Criterio_Filtro2->Active());
  f->Show();
  EXPECT_TRUE(f->Q_Criterio_Filtro2->Active());
  EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 0);
}

TEST_F(ListaTeste, CopiaRegistrosPelaPosicao) {
  TQuery* a = new TQuery(Application);
  a->DatabaseName = "Data_Base";
  a->SQL.SetText("SELECT 'E' AS x, 'codigo' AS y, 'IGUAL' AS z, '1' AS w, NULL AS v UNION ALL "
                 "SELECT 'OU', 'preco', 'NULO', NULL, NULL");
  a->Open();
  auto* destino = new TQuery(Application);
  auto* upd = new TUpdateSQL(Application);
  PreparaQueryCriterio(destino, upd);
  destino->Open();
  destino->Append();
  destino->FieldByName("campo")->SetAsString("antigo");
  destino->Post();
  CopiaRegistros(destino, a);
  EXPECT_EQ(destino->RecordCount(), 2);
  destino->First();
  EXPECT_EQ(destino->FieldByName("conector")->AsString().trimmed(), QStringLiteral("E"));
  EXPECT_EQ(destino->FieldByName("valor1")->AsString().trimmed(), QStringLiteral("1"));
  destino->Next();
  EXPECT_EQ(destino->FieldByName("operador")->AsString().trimmed(), QStringLiteral("NULO"));
}

}  // namespace
