// The product register end to end through its windows: list, add, change, delete and filter; the texts
// of the bases in the three languages; screenshots of the browse and the record window.
#include <QDir>

#include "Cadastro.h"
#include "frame/bases/C_FiltroGlobal2.h"
#include "platform/i18n/LangDispatcher.h"

namespace {

class CadastroTeste : public BasesTeste {
protected:
  TF_Produtos* Abre() {
    auto* f = Create<TF_Produtos>(Application);
    f->Show();
    return f;
  }

  static QStringList Linhas(TDBGrid* g) {
    QStringList l;
    for (int r = 0; r < g->RowCount(); ++r) {
      QStringList c;
      for (int i = 0; i < g->ColumnCount(); ++i) c << g->CellText(r, i);
      l << c.join('|');
    }
    return l;
  }

  // Replaces the text of the named edit as the user would.
  static void Digita(TForm* w, const char* nome, const QString& texto) {
    FocusControl(w, nome);
    w->Find<TCustomEdit>(nome)->SelectAll();
    TypeText(texto);
  }

  static void Salva(QWidget* w, const QString& nome) {
    const QString caminho = QDir(korva::test::outputDir()).filePath(nome);
    EXPECT_TRUE(w->grab().save(caminho, "PNG")) << caminho.toStdString();
  }
};

TEST_F(CadastroTeste, ListaIncluiAlteraExcluiEFiltraPelasJanelas) {
  TF_Produtos* f = Abre();
  EXPECT_EQ(Linhas(f->DBGrid1), (QStringList{"1|Caneta azul|2,5|05/01/2024", "2|Caixa d'água|350|20/01/2024",
                                             "3|Lápis|0,8|10/02/2024", "4|Borracha|1,2|"}));

  // Add.
  s->ExpectModal([&](TForm* w) {
    EXPECT_EQ(w->ClassName(), QStringLiteral("TF_ProdutoDetalhe"));
    EXPECT_EQ(f->MainTable->State(), dsInsert);
    Digita(w, "DBEdit1", "5");
    Digita(w, "DBEdit2", "Apontador");
    Digita(w, "DBEdit3", "4,75");
    Digita(w, "DBDateEdit1", "15/03/2024");
    ClickControl(w, "B_Grava");
  });
  ClickControl(f, "B_Novo");
  EXPECT_EQ(Valor("SELECT descricao || ';' || preco || ';' || cadastro FROM produto_teste WHERE codigo = 5"),
            QStringLiteral("Apontador;4.75;2024-03-15"));
  EXPECT_EQ(f->DBGrid1->RowCount(), 5);
  EXPECT_EQ(Linhas(f->DBGrid1).last(), QStringLiteral("5|Apontador|4,75|15/03/2024"));

  // Change.
  ASSERT_TRUE(f->MainTable->Locate("codigo", 2));
  s->ExpectModal([&](TForm* w) {
    EXPECT_EQ(f->MainTable->State(), dsEdit);
    Digita(w, "DBEdit2", "Caixa d'água 1000 l");
    Digita(w, "DBEdit3", "420");
    ClickControl(w, "B_Grava");
  });
  ClickControl(f, "B_Altera");
  EXPECT_EQ(Valor("SELECT descricao || ';' || preco FROM produto_teste WHERE codigo = 2"),
            QStringLiteral("Caixa d'água 1000 l;420.00"));
  EXPECT_EQ(f->MainTable->FieldByName("descricao")->AsString(), QStringLiteral("Caixa d'água 1000 l"));

  // Delete, after the question.
  ASSERT_TRUE(f->MainTable->Locate("codigo", 3));
  s->Answer(mrYes);
  ClickControl(f, "B_Exclui");
  EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Deseja excluir registro?"));
  EXPECT_EQ(Valor("SELECT string_agg(codigo::text, ',' ORDER BY codigo) FROM produto_teste"),
            QStringLiteral("1,2,4,5"));
  EXPECT_EQ(f->DBGrid1->RowCount(), 4);

  // Filter.
  s->ExpectModal([&](TForm* w) {
    auto* d = static_cast<TF_FiltroGlobal2*>(w);
    d->Q_Criterio->Append();
    d->Q_Criterio->FieldByName("CAMPO")->SetAsString("descricao");
    d->Q_Criterio->FieldByName("OPERADOR")->SetAsString("CONTENDO");
    d->Q_Criterio->FieldByName("VALOR1")->SetAsString("d'água");
    d->Q_Criterio->Append();
    d->Q_Criterio->FieldByName("CONECTOR")->SetAsString("OU");
    d->Q_Criterio->FieldByName("CAMPO")->SetAsString("cadastro");
    d->Q_Criterio->FieldByName("OPERADOR")->SetAsString("NULO");
    d->Q_Criterio->Post();
    d->Q_Criterio->First();
    Salva(w, "frame_bases_filtro.png");
    ClickControl(w, "B_OK");
  });
  ClickControl(f, "B_Filtro");
  EXPECT_EQ(Linhas(f->DBGrid1), (QStringList{"2|Caixa d'água 1000 l|420|20/01/2024", "4|Borracha|1,2|"}));
  EXPECT_TRUE(s->ModalWindows().last().startsWith("TF_FiltroGlobal2"));
  EXPECT_EQ(s->Messages().size(), 1);
}

TEST_F(CadastroTeste, Telas) {
  TF_Produtos* f = Abre();
  f->DBGrid1->SetFocus();
  ProcessMessages();
  Salva(f, "frame_bases_lista.png");
  ASSERT_TRUE(f->MainTable->Locate("codigo", 2));
  s->ExpectModal([&](TForm* w) {
    ProcessMessages();
    Salva(w, "frame_bases_registro.png");
    ClickControl(w, "B_Sair");
  });
  ClickControl(f, "B_Altera");
}

TEST_F(CadastroTeste, TextosDasBasesSeguemOIdioma) {
  TLangDispatcher idioma(nullptr, "siLangDispatcher_Main");
  idioma.SetActiveLanguage(2);
  TF_Produtos* f = Abre();
  TF_ProdutoDetalhe* r = f->F_ProdutoDetalhe;
  struct Texto {
    const char* Controle;
    QString Pt, Es, En;
  };
  const Texto lista[] = {
      {"B_Novo", "&Novo", "&Nuevo", "&New"},         {"Novo1", "&Novo", "&Nuevo", "&New"},
      {"B_Altera", "&Altera", "&Edita", "&Edit"},    {"Altera1", "&Altera", "&Edita", "&Edit"},
      {"B_Exclui", "&Exclui", "&Borra", "&Delete"},  {"Exclui1", "&Exclui", "&Borra", "&Delete"},
      {"B_Localiza", "&Localiza", "En&contra", "&Find"},
      {"B_Filtro", "&Filtro", "&Filtro", "&Filter"}, {"Filtro1", "&Filtro", "&Filtro", "&Filter"},
      {"B_Print", "&Imprime", "&Imprime", "&Print"}, {"Imprime1", "&Imprime", "&Imprime", "&Print"},
      {"B_Sair", "&Sair", "&Salir", "E&xit"},        {"Sair1", "&Sair", "&Salir", "E&xit"},
      {"B_Pesquisa_Principal", "&Pesquisa", "&Pesquisa", "&Pesquisa"},
  };
  const Texto registro[] = {
      {"B_Novo", "&Novo", "&Nuevo", "&New"},        {"Novo1", "&Novo", "&Nuevo", "&New"},
      {"B_Grava", "&Grava", "&Grava", "&Grava"},    {"Grava1", "&Grava", "&Grava", "&Grava"},
      {"B_Sair", "&Sair", "&Salir", "E&xit"},       {"Sair1", "&Sair", "&Salir", "E&xit"},
      {"Adiciona1", "&Adiciona", "&Añade", "&Adds"}, {"Modifica1", "&Modifica", "&Modifica", "&Modifica"},
      {"Exclui1", "&Exclui", "&Borra", "&Delete"},
  };
  auto legenda = [](TForm* w, const char* nome) {
    QObject* o = w->FindComponent(nome);
    if (auto* m = qobject_cast<TMenuItem*>(o)) return m->Caption();
    return dynamic_cast<TControl*>(o)->Caption();
  };
  auto confere = [&](int lingua) {
    for (const Texto& t : lista) {
      const QString esperado = lingua == 1 ? t.Pt : lingua == 2 ? t.Es : t.En;
      EXPECT_EQ(legenda(f, t.Controle), esperado) << t.Controle << " " << lingua;
    }
    for (const Texto& t : registro) {
      const QString esperado = lingua == 1 ? t.Pt : lingua == 2 ? t.Es : t.En;
      EXPECT_EQ(legenda(r, t.Controle), esperado) << t.Controle << " " << lingua;
    }
    // Hints and the derived window's own texts stay Portuguese.
    EXPECT_EQ(f->B_Novo->Hint(), QStringLiteral("Cria um novo registro"));
    EXPECT_EQ(r->B_Grava->Hint(), QStringLiteral("Gravar e fechar a tela"));
    EXPECT_EQ(r->Label2->Caption(), QStringLiteral("Descrição"));
  };
  confere(2);

  // The questions of the record window follow the language.
  ASSERT_TRUE(f->MainTable->Locate("codigo", 4));
  s->Answer(mrNo);
  ClickControl(f, "B_Exclui");
  EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Desea borrar el registro?"));

  idioma.SetActiveLanguage(3);
  confere(3);
  s->ExpectModal([&](TForm* w) {
    Digita(w, "DBEdit2", "Eraser");
    s->Answer(mrNo);
    ClickControl(w, "B_Sair");
  });
  ClickControl(f, "B_Altera");
  EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Do you save record?"));
  s->Answer(mrNo);
  ClickControl(f, "B_Exclui");
  EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Do you delete record?"));

  idioma.SetActiveLanguage(1);
  confere(1);
  s->Answer(mrNo);
  ClickControl(f, "B_Exclui");
  EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Deseja excluir registro?"));
  EXPECT_EQ(Valor("SELECT descricao FROM produto_teste WHERE codigo = 4"), QStringLiteral("Borracha"));
}

}  // namespace
