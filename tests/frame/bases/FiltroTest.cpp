// The criteria filter over a real query: the rewrite with and without markers, the values bound as
// parameters, the refusals, and the dialog's own handlers.
#include "Cadastro.h"
#include "frame/bases/C_FiltroGlobal2.h"

namespace {

class FiltroTeste : public BasesTeste {
protected:
  void SetUp() override {
    BasesTeste::SetUp();
    q = new TQuery(Application);
    q->DatabaseName = "Data_Base";
    d = Create<TF_FiltroGlobal2>(Application);
    d->Q_Criterio->Open();
  }

  void Sql(const QString& texto) {
    q->Close();
    q->SQL.SetText(texto);
    q->Open();
  }

  // Runs the filter with these criteria (conector, campo, operador, valor1, valor2), answering OK.
  void Filtra(const QList<QStringList>& linhas, TModalResult resposta = mrOk) {
    s->ExpectModal([&](TForm* w) {
      EXPECT_EQ(w, d);
      while (!d->Q_Criterio->IsEmpty()) d->Q_Criterio->Delete();
      for (const QStringList& l : linhas) {
        d->Q_Criterio->Append();
        d->Q_Criterio->FieldByName("CONECTOR")->SetAsString(l[0]);
        d->Q_Criterio->FieldByName("CAMPO")->SetAsString(l[1]);
        d->Q_Criterio->FieldByName("OPERADOR")->SetAsString(l[2]);
        d->Q_Criterio->FieldByName("VALOR1")->SetAsString(l.value(3));
        d->Q_Criterio->FieldByName("VALOR2")->SetAsString(l.value(4));
      }
      ClickControl(w, resposta == mrOk ? "B_OK" : "B_Cancela");
    });
    d->Filtro(q);
  }

  QStringList Codigos() {
    QStringList l;
    q->First();
    while (!q->Eof()) {
      l << q->FieldByName("codigo")->AsString();
      q->Next();
    }
    return l;
  }

  TQuery* q = nullptr;
  TF_FiltroGlobal2* d = nullptr;
};

const char* kSemMarcadores = "SELECT codigo, descricao, preco, cadastro\n  FROM produto_teste";
const char* kComMarcadores =
    "SELECT codigo, descricao, preco, cadastro\n  FROM produto_teste\n/* Clausula WHERE */\nWHERE codigo > 0\n"
    "/* Clausula ORDER BY */\nORDER BY preco DESC";

TEST_F(FiltroTeste, SemMarcadoresGanhaACondicaoNoFim) {
  Sql(kSemMarcadores);
  Filtra({{"", "descricao", "IGUAL", "Caixa d'água"}});
  EXPECT_TRUE(d->OK);
  EXPECT_EQ(Codigos(), QStringList{"2"});
  EXPECT_EQ(q->SQL.List(), (QStringList{"SELECT * FROM (", "SELECT codigo, descricao, preco, cadastro",
                                        "  FROM produto_teste", ") FILTRO", "/* Clausula WHERE */", "WHERE ",
                                        R"(  "descricao" = :korva_crit_1)"}));
  EXPECT_EQ(d->QryTeste->SQL.List().last(), QStringLiteral("AND 1 = 0"));
  // A second filter replaces exactly that part.
  Filtra({{"", "codigo", "MAIOR IGUAL", "3"}, {"OU", "descricao", "INICIADO", "Can"}});
  EXPECT_EQ(Codigos(), (QStringList{"1", "3", "4"}));
  EXPECT_EQ(q->SQL.List().mid(4),
            (QStringList{"/* Clausula WHERE */", "WHERE ", R"(  "codigo" >= CAST(:korva_crit_1 AS NUMERIC))",
                         R"(OR  "descricao" LIKE :korva_crit_2)"}));
  // No criteria: no condition.
  Filtra({});
  EXPECT_EQ(Codigos(), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(d->QryTeste->SQL.List().last(), QStringLiteral("WHERE 1 = 0"));
}

TEST_F(FiltroTeste, ComMarcadoresTrocaACondicaoEMantemAOrdem) {
  Sql(kComMarcadores);
  Filtra({{"", "preco", "MENOR", "100"}});
  EXPECT_EQ(Codigos(), (QStringList{"1", "4", "3"}));
  EXPECT_EQ(q->SQL.List().mid(2), (QStringList{"/* Clausula WHERE */", "WHERE ",
                                               R"(  "preco" < CAST(:korva_crit_1 AS NUMERIC))",
                                               "/* Clausula ORDER BY */", "ORDER BY preco DESC"}));
}

// Queries without the condition marker, of every shape: the condition applies to the fields the query
// shows, before its limit, and the rows keep the query's order; a second filter replaces the first.
TEST_F(FiltroTeste, ConsultasSemMarcadorDeTodaForma) {
  struct Caso {
    const char* Nome;
    const char* Sql;
    QStringList Criterio;
    QStringList Linhas;  // the first column of each row, in order
  };
  const Caso casos[] = {
      {"WHERE e ORDER BY", "SELECT codigo, descricao, preco FROM produto_teste WHERE preco < 100 ORDER BY preco DESC",
       {"", "descricao", "CONTENDO", "a"}, {"1", "4"}},
      {"apelido e ordem por coluna que a lista não mostra",
       "SELECT p.codigo, p.descricao AS nome\n  FROM produto_teste p\n ORDER BY p.preco",
       {"", "nome", "CONTENDO", "a"}, {"4", "1", "2"}},
      {"expressão com apelido, ordem pela expressão",
       "SELECT codigo, upper(descricao) AS nome FROM produto_teste ORDER BY upper(descricao)",
       {"", "nome", "FINALIZADO", "A"}, {"4", "2"}},
      {"GROUP BY e HAVING: o critério sobre o agregado",
       "SELECT min(codigo) AS menor, count(*) AS qtd FROM produto_teste\n"
       " GROUP BY cadastro IS NULL HAVING count(*) > 0 ORDER BY qtd DESC",
       {"", "qtd", "MENOR", "3"}, {"4"}},
      {"subconsulta com ordem e limite próprios",
       "SELECT codigo, (SELECT max(x.preco) FROM (SELECT preco FROM produto_teste ORDER BY preco LIMIT 2) x) AS teto\n"
       "  FROM produto_teste ORDER BY codigo DESC",
       {"", "codigo", "MENOR", "4"}, {"3", "2", "1"}},
      {"comentários e textos com order by, ponto e vírgula",
       "SELECT codigo, descricao -- order by descricao\n  FROM produto_teste /* ORDER BY preco */\n"
       " WHERE descricao <> 'x order by y'\n ORDER BY 2;",
       {"", "codigo", "MAIOR", "1"}, {"4", "2", "3"}},
      {"UNION com ORDER BY da saída",
       "SELECT codigo, descricao FROM produto_teste WHERE codigo <= 2\nUNION ALL\n"
       "SELECT codigo, descricao FROM produto_teste WHERE codigo > 2\nORDER BY 1 DESC",
       {"", "descricao", "CONTENDO", "a"}, {"4", "2", "1"}},
      {"LIMIT depois do critério", "SELECT codigo FROM produto_teste ORDER BY codigo LIMIT 2",
       {"", "codigo", "MAIOR", "1"}, {"2", "3"}},
      {"WITH e ponto e vírgula",
       "WITH caros AS (SELECT * FROM produto_teste ORDER BY preco DESC)\n"
       "SELECT codigo, preco FROM caros ORDER BY preco DESC;\n",
       {"", "preco", "MAIOR", "1"}, {"2", "1", "4"}},
      {"DISTINCT ON escolhe pela ordem",
       "SELECT DISTINCT ON (preco > 2) codigo, preco FROM produto_teste ORDER BY preco > 2, codigo DESC",
       {"", "codigo", "MAIOR", "0"}, {"4", "2"}},
      {"estrela e ordem por coluna",
       "SELECT * FROM produto_teste WHERE cadastro IS NOT NULL ORDER BY cadastro DESC",
       {"", "descricao", "CONTENDO", "a"}, {"2", "1"}},
      {"nome entre aspas e texto entre cifrões",
       "SELECT codigo AS \"Código\", descricao FROM produto_teste WHERE descricao <> $$ ORDER BY $$\n"
       "ORDER BY \"Código\" DESC",
       {"", "Código", "MENOR", "3"}, {"2", "1"}},
      {"marcador de ordem sem o de condição",
       "SELECT codigo, descricao FROM produto_teste WHERE preco < 100\n/* Clausula ORDER BY */\nORDER BY descricao",
       {"", "codigo", "DIFERENTE", "3"}, {"4", "1"}},
  };
  auto primeiraColuna = [this] {
    QStringList l;
    for (q->First(); !q->Eof(); q->Next()) l << q->Fields(0)->AsString();
    return l;
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    Sql(QString::fromUtf8(c.Sql));
    const int todas = q->RecordCount();
    Filtra({c.Criterio});
    EXPECT_TRUE(d->OK);
    EXPECT_TRUE(s->Messages().isEmpty()) << s->MessageTexts().join(" | ").toStdString();
    EXPECT_EQ(primeiraColuna(), c.Linhas);
    // A second filter replaces the condition and keeps the order; none removes it.
    Filtra({{"", c.Criterio[1], "NULO"}});
    EXPECT_TRUE(d->OK);
    EXPECT_TRUE(q->IsEmpty());
    Filtra({});
    EXPECT_TRUE(d->OK);
    EXPECT_EQ(q->RecordCount(), todas);
    s->ClearMessages();
  }
}

TEST_F(FiltroTeste, OperadoresSobreAsLinhas) {
  struct Caso {
    QList<QStringList> Criterios;
    QStringList Codigos;
  };
  const Caso casos[] = {
      {{{"", "cadastro", "ENTRE", "01/01/2024", "31/01/2024"}}, {"1", "2"}},
      {{{"", "cadastro", "NULO"}}, {"4"}},
      {{{"", "codigo", "DENTRO", "1, 3"}}, {"1", "3"}},
      {{{"", "descricao", "DENTRO", "Lápis,Borracha"}}, {"3", "4"}},
      {{{"", "descricao", "FINALIZADO", "azul"}}, {"1"}},
      {{{"", "descricao", "CONTENDO", "d'á"}}, {"2"}},
      {{{"", "preco", "DIFERENTE", "2,5"}}, {"2", "3", "4"}},
      {{{"", "cadastro", "MAIOR", "20/01/2024"}}, {"3"}},
      // A value that tries to change the statement only finds rows holding that text.
      {{{"", "descricao", "IGUAL", "x' OR '1'='1"}}, {}},
      {{{"", "descricao", "CONTENDO", "a"}, {"E", "cadastro", "NULO"}, {"OU", "codigo", "IGUAL", "3"}},
       {"3", "4"}},
  };
  Sql(kComMarcadores);
  for (const Caso& c : casos) {
    Filtra(c.Criterios);
    EXPECT_TRUE(d->OK) << c.Criterios.first().join('|').toStdString();
    QStringList obtidos = Codigos();
    obtidos.sort();
    EXPECT_EQ(obtidos, c.Codigos) << c.Criterios.first().join('|').toStdString();
  }
  EXPECT_TRUE(s->Messages().isEmpty());
}

TEST_F(FiltroTeste, RecusasDeixamAConsultaComoEstava) {
  Sql(kComMarcadores);
  const QString antes = q->SQL.Text();
  struct Caso {
    QStringList Criterio;
    QString Mensagem;
  };
  const Caso casos[] = {
      {{"", "codigo", "IGUAL", "dois"}, "Erro no Critério de Seleção!"},
      {{"", "preco", "CONTENDO", "5"}, "Erro no Critério de Seleção!"},
      {{"", "cadastro", "IGUAL", "31/02/2024"}, "Data Inválida!\nFormato válido : DD/MM/AAAA"},
      {{"", "cadastro", "INICIADO", "01/01/2024"}, "Data Inválida!\nFormato válido : DD/MM/AAAA"},
  };
  for (const Caso& c : casos) {
    s->ClearMessages();
    try {
      Filtra({c.Criterio});
    } catch (const EAbort&) {
      EXPECT_TRUE(c.Mensagem.startsWith("Data")) << "only the date refusal stops with a silent abort";
    }
    EXPECT_FALSE(d->OK);
    ASSERT_EQ(s->Messages().size(), 1) << c.Criterio.join('|').toStdString();
    EXPECT_EQ(s->LastMessage().Text, c.Mensagem);
    EXPECT_EQ(s->LastMessage().Type, mtError);
    EXPECT_EQ(s->LastMessage().Buttons, mbOK);
    EXPECT_EQ(q->SQL.Text(), antes);
    EXPECT_TRUE(q->Active());
    EXPECT_EQ(q->RecordCount(), 4);
  }
  // A CAMPO that names no field of the query is the data layer's failure; nothing changes.
  EXPECT_THROW(Filtra({{"", "preco; DELETE FROM produto_teste", "IGUAL", "1"}}), EDatabaseError);
  EXPECT_EQ(q->SQL.Text(), antes);
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_teste"), QStringLiteral("4"));
  // Cancel changes nothing.
  Filtra({{"", "codigo", "IGUAL", "1"}}, mrCancel);
  EXPECT_FALSE(d->OK);
  EXPECT_EQ(q->SQL.Text(), antes);
}

TEST_F(FiltroTeste, ParametrosDaConsultaGuardamOsValores) {
  q->SQL.SetText(
      "SELECT * FROM (SELECT codigo, descricao, preco, cadastro FROM produto_teste WHERE preco >= :minimo) p\n"
      "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY codigo");
  q->ParamByName("minimo").SetAsFloat(2);
  q->Open();
  EXPECT_EQ(Codigos(), (QStringList{"1", "2"}));
  Filtra({{"", "descricao", "CONTENDO", "a"}});
  EXPECT_TRUE(d->OK);
  EXPECT_EQ(Codigos(), (QStringList{"1", "2"}));
  EXPECT_EQ(q->ParamByName("minimo").AsFloat(), 2);
  Filtra({{"", "descricao", "CONTENDO", "azul"}});
  EXPECT_EQ(Codigos(), QStringList{"1"});
  EXPECT_EQ(q->ParamByName("minimo").AsFloat(), 2);
}

TEST_F(FiltroTeste, HandlersDoDialogo) {
  Sql(kSemMarcadores);
  s->ExpectModal([&](TForm* w) {
    // A new row: connector E, operator IGUAL, the query's first field.
    d->DBNavigator1Insert->Click();
    EXPECT_EQ(d->Q_Criterio->FieldByName("CONECTOR")->AsString().trimmed(), QStringLiteral("E"));
    EXPECT_EQ(d->Q_Criterio->FieldByName("OPERADOR")->AsString().trimmed(), QStringLiteral("IGUAL"));
    EXPECT_EQ(d->Q_Criterio->FieldByName("CAMPO")->AsString().trimmed(), QStringLiteral("codigo"));
    EXPECT_EQ(d->DBComboBox1->Items(), (QStringList{"codigo", "descricao", "preco", "cadastro"}));
    EXPECT_EQ(d->DBComboBox2->Items().size(), 12);
    d->Q_Criterio->FieldByName("VALOR1")->SetAsString("1");
    d->Q_Criterio->FieldByName("VALOR2")->SetAsString("9");
    // Any operator but ENTRE empties the second value; NULO both.
    d->Q_Criterio->FieldByName("OPERADOR")->SetAsString("MAIOR");
    d->DBComboBox2Change(d->DBComboBox2);
    EXPECT_TRUE(d->Q_Criterio->FieldByName("VALOR2")->IsNull());
    EXPECT_EQ(d->Q_Criterio->FieldByName("VALOR1")->AsString().trimmed(), QStringLiteral("1"));
    d->DBEdit2Click(d->DBEdit2);
    EXPECT_TRUE(d->DBEdit2->ReadOnly());
    EXPECT_EQ(d->DBEdit2->Cursor(), crNo);
    d->Q_Criterio->FieldByName("OPERADOR")->SetAsString("ENTRE");
    d->DBEdit2Click(d->DBEdit2);
    EXPECT_FALSE(d->DBEdit2->ReadOnly());
    d->DBEdit1Click(d->DBEdit1);
    EXPECT_FALSE(d->DBEdit1->ReadOnly());
    d->Q_Criterio->FieldByName("OPERADOR")->SetAsString("NULO");
    d->DBComboBox2Change(d->DBComboBox2);
    EXPECT_TRUE(d->Q_Criterio->FieldByName("VALOR1")->IsNull());
    d->DBEdit1Click(d->DBEdit1);
    EXPECT_TRUE(d->DBEdit1->ReadOnly());
    EXPECT_EQ(d->DBEdit1->Cursor(), crNo);
    // Deleting asks nothing.
    d->DBNavigator1Delete->Click();
    EXPECT_TRUE(d->Q_Criterio->IsEmpty());
    // Closing the window counts as cancel.
    CloseWindow(w);
  });
  d->Filtro(q);
  EXPECT_FALSE(d->OK);
  EXPECT_TRUE(s->Messages().isEmpty());
}

}  // namespace
