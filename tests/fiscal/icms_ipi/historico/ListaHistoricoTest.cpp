// The adjustment entry list: the type and category a label names, the rows each list shows, the closed
// period, the carried and automatic entries and the post checks.
#include "Historico.h"
#include "frame/Dados.h"

using namespace historico;

namespace {

TEST(RegrasHistorico, TipoPorTextoNaOrdemDosTestes) {
  const struct {
    const char* Tipo;
    TTipoApuracaoHistorico Esperado;
  } casos[] = {
      {"ICMS", TTipoApuracaoHistorico::Icms},     {"ICMS ST", TTipoApuracaoHistorico::Icms},
      {"icms ipi", TTipoApuracaoHistorico::Icms}, {"IPI", TTipoApuracaoHistorico::Ipi},
      {"st", TTipoApuracaoHistorico::IcmsSt},     {"DIFAL", TTipoApuracaoHistorico::Difal},
      {"FCP", TTipoApuracaoHistorico::Difal},     {"FUNDO", TTipoApuracaoHistorico::Nenhum},
  };
  for (const auto& c : casos) EXPECT_EQ(TipoApuracaoHistorico(QString::fromUtf8(c.Tipo)), c.Esperado) << c.Tipo;
}

TEST(RegrasHistorico, CategoriaPeloPrimeiroTextoEncontrado) {
  const struct {
    const char* Detalhe;
    const char* Tipo;
    int Estorno;
    int Extra;
  } casos[] = {
      {"Outros Débitos - ICMS", "D", 0, 0},
      {"Estorno de Créditos - ICMS ST", "C", 1, 0},
      {"Outros Créditos - ICMS IPI", "C", 0, 0},
      {"Estorno de Débitos - DIFAL", "D", 1, 0},
      {"Valores recolhidos ou a recolher extra-apuração - ICMS", "D", 0, 1},
      {"Deduções - IPI", "E", 0, 0},
      {"Qualquer outro texto", "E", 0, 0},
      // The first substring of the order wins.
      {"Estorno de Créditos e Outros Débitos", "D", 0, 0},
  };
  for (const auto& c : casos) {
    const TCategoriaHistorico r = CategoriaHistorico(QString::fromUtf8(c.Detalhe));
    EXPECT_EQ(r.Tipo, QLatin1String(c.Tipo)) << c.Detalhe;
    EXPECT_EQ(r.Estorno, c.Estorno) << c.Detalhe;
    EXPECT_EQ(r.ExtraApuracao, c.Extra) << c.Detalhe;
  }
}

TEST(RegrasHistorico, RotulosDasJanelas) {
  const struct {
    const char* Nome;
    const char* Tipo;
    const char* Detalhe;
  } casos[] = {
      {"lblDetalheLivro_OUTROS_DEBITOS_ICMS", "ICMS", "Outros Débitos - ICMS"},
      {"lblDetalheLivro_DEBITOS_EXTRA_APURACAO", "ICMS", "Valores recolhidos ou a recolher extra-apuração - ICMS"},
      {"Label4", "ICMS", "Valores recolhidos ou a recolher extra-apuração - ICMS"},
      {"lblDetalheLivro_OUTROS_CREDITO_IPI", "IPI", "Outros Créditos - ICMS IPI"},
      {"Label22", "IPI", "Deduções - IPI"},
      {"lblDetalheEstornoCreditosST", "ST", "Estorno de Débitos - ICMS ST"},
      {"lblDetalheDeducoesDIFAL", "DIFAL", "Deduções - DIFAL"},
      {"Label29", "FCP", "Outros Créditos - FCP"},
      {"lblLivro1", "", ""},
  };
  for (const auto& c : casos) {
    const TRotuloHistorico r = RotuloHistorico(QLatin1String(c.Nome));
    EXPECT_EQ(r.Tipo, QLatin1String(c.Tipo)) << c.Nome;
    EXPECT_EQ(r.Detalhe, QString::fromUtf8(c.Detalhe)) << c.Nome;
  }
}

TEST(RegrasHistorico, RegistroDoRessarcimentoPorSubItem) {
  const struct {
    int SubItem;
    const char* Tabela;
  } casos[] = {{218, "Q25"}, {729, "Q25"}, {730, "Q25"}, {210, "Q26"}, {211, "Q26"}, {701, "Q27"},
               {702, "Q27"}, {220, "Q28"}, {745, "Q28"}, {212, ""},    {703, ""},    {0, ""}};
  for (const auto& c : casos) EXPECT_EQ(TipoTabelaRessarcimento(c.SubItem), QLatin1String(c.Tabela)) << c.SubItem;
}

TEST_F(HistoricoTeste, ArgumentosRecusados) {
  const struct {
    const char* Tipo;
    const char* Detalhe;
    int Empresa;
    int Id;
    const char* Erro;
  } casos[] = {
      {"", "Outros Débitos - ICMS", 1, 1, "Campos não foram preenchidos.(Tipo)"},
      {"ICMS", "", 1, 1, "Campos não foram preenchidos.(Detalhe)"},
      {"ICMS", "Outros Débitos - ICMS", 0, 1, "Código da empresa é obrigatório"},
      {"ICMS", "Outros Débitos - ICMS", 1, 0, "Id da Apuração é obrigatório"},
      {"FUNDO", "Outros Débitos", 1, 1,
       "Os Tipos de Apuração só podem ser :\"ICMS,ST,IPI,DIFAL\". Por favor verifique!"},
  };
  for (const auto& c : casos) {
    try {
      Create<TF_ApuracaoICMSCadHistorico>(Application, QString::fromUtf8(c.Tipo), QString::fromUtf8(c.Detalhe),
                                          c.Empresa, c.Id, 0);
      ADD_FAILURE() << "accepted: " << c.Erro;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.Erro));
    }
  }
  EXPECT_EQ(Application->FindComponent(QStringLiteral("F_ApuracaoICMSCadHistorico")), nullptr);
}

TEST_F(HistoricoTeste, CadaListaMostraOsCodigosDaSuaCategoria) {
  Lancamento(kPeriodo, 101, 10);                                                   // debit, not extra
  Lancamento(kPeriodo, 102, 20);                                                   // debit, extra null
  Lancamento(kPeriodo, 103, 30);                                                   // debit, extra-apuração
  Lancamento(kPeriodo, 101, 40, QStringLiteral("origem"), QStringLiteral("'F'"));  // a fund's entry
  Lancamento(kPeriodo, 101, 45, QStringLiteral("origem"), QStringLiteral("'U'"));
  Lancamento(kPeriodo, 101, 50, QStringLiteral("origem"), QStringLiteral("'A'"));  // the routine's entry
  Lancamento(kPeriodo, 104, 60);
  Lancamento(kPeriodo, 107, 70);
  Lancamento(kParcial, 101, 80);  // another apuração
  fixture::Executa(
      QStringLiteral("INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, id_historico_ipi, valor)"
                     " VALUES (1, 201, 5), (1, 202, 6)"));
  const struct {
    const char* Tipo;
    const char* Detalhe;
    QStringList Codigos;
  } casos[] = {
      {"ICMS", "Outros Débitos - ICMS", {"101", "102", "101"}},
      {"ICMS", "Valores recolhidos ou a recolher extra-apuração - ICMS", {"103"}},
      {"ICMS ST", "Estorno de Créditos - ICMS", {"104"}},
      {"ICMS", "Deduções - ICMS", {"107"}},
      {"ICMS", "Outros Créditos - ICMS", {}},
      {"IPI", "Deduções - IPI", {"201"}},
      {"IPI", "Outros Débitos - IPI", {"202"}},
  };
  for (const auto& c : casos) {
    TF_ApuracaoICMSCadHistorico* l = Lista(QLatin1String(c.Tipo), QString::fromUtf8(c.Detalhe), kPeriodo);
    EXPECT_EQ(Codigos(l), c.Codigos) << c.Detalhe;
    EXPECT_EQ(l->Caption(), QStringLiteral("Detalhes ") + QString::fromUtf8(c.Detalhe));
    l->Free();
  }
}

TEST_F(HistoricoTeste, JanelaDaLista) {
  Lancamento(kPeriodo, 101, 1234.5);
  TF_ApuracaoICMSCadHistorico* l = Lista(QStringLiteral("icms"), QStringLiteral("Outros Débitos - ICMS"), kPeriodo);
  EXPECT_EQ(l->vTipo, QStringLiteral("ICMS"));
  QStringList titulos;
  QList<int> larguras;
  for (int i = 0; i < l->dbgrid_Pricipal->ColumnCount(); ++i) {
    titulos << l->dbgrid_Pricipal->Columns(i)->TitleCaption();
    larguras << l->dbgrid_Pricipal->Columns(i)->Width();
  }
  EXPECT_EQ(titulos, (QStringList{"Fundamentação Legal", "Observação", "Valor"}));
  EXPECT_EQ(larguras, (QList<int>{325, 343, 190}));
  EXPECT_EQ(l->dbgrid_Pricipal->CellText(0, 0), QStringLiteral("Fundamento 101"));
  EXPECT_EQ(l->dbgrid_Pricipal->CellText(0, 2), QStringLiteral("1.234,50"));
  for (TSpeedButton* b : {l->B_Localiza, l->B_Filtro, l->B_Print})
    EXPECT_FALSE(b->Visible()) << b->Name().toStdString();
  for (TSpeedButton* b : {l->B_Novo, l->B_Altera, l->B_Exclui, l->B_Sair})
    EXPECT_TRUE(b->Visible()) << b->Name().toStdString();
}

TEST_F(HistoricoTeste, ListaVaziaNaoAlteraNemExclui) {
  TF_ApuracaoICMSCadHistorico* l = Lista(QStringLiteral("ICMS"), QStringLiteral("Outros Débitos - ICMS"), kPeriodo);
  ASSERT_TRUE(l->MainTable->IsEmpty());
  Guarded(l, [l] { l->B_AlteraClick(l->B_Altera); });
  Guarded(l, [l] { l->B_ExcluiClick(l->B_Exclui); });
  EXPECT_TRUE(s->Messages().isEmpty());
  EXPECT_TRUE(s->ModalWindows().isEmpty());
}

TEST_F(HistoricoTeste, PeriodoFechadoRecusaAsTresAcoes) {
  Lancamento(kFechado, 101, 10);
  const int st = fixture::livroSt(kFechado, QStringLiteral("RJ"), 0, 5);
  fixture::Executa(QStringLiteral("UPDATE korva_fis.apuracao_icms_st_item SET id_historico_icms = 101"));
  const int difal =
      fixture::Executa(QStringLiteral("INSERT INTO korva_fis.apuracao_difal (id_apuracao_icms, uf, origem) "
                                      "VALUES (2, 'BA', 'D') RETURNING id_apuracao_difal"))
          .toInt();
  fixture::Executa(
      QStringLiteral("INSERT INTO korva_fis.apuracao_difal_item (id_apuracao_difal, id_historico_icms, valor) "
                     "VALUES (%1, 101, 3)")
          .arg(difal));
  struct Caso {
    const char* Tipo;
    int Id;
  };
  for (const Caso& c : {Caso{"ICMS", kFechado}, Caso{"ST", st}, Caso{"DIFAL", difal}}) {
    TF_ApuracaoICMSCadHistorico* l = Lista(QLatin1String(c.Tipo), QStringLiteral("Outros Débitos - ICMS"), c.Id);
    ASSERT_EQ(l->MainTable->RecordCount(), 1) << c.Tipo;
    EXPECT_TRUE(l->ApuracaoFechada()) << c.Tipo;
    for (TSpeedButton* b : {l->B_Novo, l->B_Altera, l->B_Exclui}) {
      s->ClearMessages();
      Clica(b);
      ASSERT_EQ(s->Messages().size(), 1) << b->Name().toStdString();
      EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Apuração já está fechada."));
      EXPECT_EQ(s->LastMessage().Title, QStringLiteral("Informação"));
    }
    EXPECT_TRUE(s->ModalWindows().isEmpty());
    EXPECT_EQ(l->MainTable->RecordCount(), 1);
    l->Free();
  }
  EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms = 2")),
            QStringLiteral("1"));
}

TEST_F(HistoricoTeste, LancamentoTransportadoDaParcialSoLeitura) {
  const int origem = Lancamento(kParcial, 101, 10);
  Lancamento(kPeriodo, 101, 10, QStringLiteral("id_apuracao_icms_item_parcial"), QString::number(origem));
  Lancamento(kPeriodo, 102, 20);  // typed in the full apuração
  TF_ApuracaoICMSCadHistorico* l = Lista(QStringLiteral("ICMS"), QStringLiteral("Outros Débitos - ICMS"), kPeriodo);
  ASSERT_EQ(l->MainTable->RecordCount(), 2);
  EXPECT_FALSE(l->B_Exclui->Enabled());
  EXPECT_FALSE(l->Exclui1->Enabled());
  EXPECT_TRUE(l->dbgrid_Pricipal->Enabled());
  EXPECT_TRUE(l->B_Novo->Enabled());
  EXPECT_TRUE(l->B_Altera->Enabled());
  // The entry typed in the full apuração can be deleted.
  l->MainTable->Next();
  l->dbgrid_Pricipal->OnCellClick(nullptr);
  EXPECT_TRUE(l->B_Exclui->Enabled());
  EXPECT_TRUE(l->Exclui1->Enabled());
  l->MainTable->First();
  l->dbgrid_Pricipal->OnCellClick(nullptr);
  EXPECT_FALSE(l->B_Exclui->Enabled());
  // Opened, the entry cannot be saved.
  s->ExpectModal([](TForm* w) {
    auto* d = static_cast<TF_ApuracaoICMSInserirCadHistorico*>(w);
    EXPECT_FALSE(d->Grava1->Enabled());
    EXPECT_FALSE(d->B_Grava->Enabled());
    EXPECT_TRUE(d->B_Sair->Enabled());
    EXPECT_TRUE(d->edt_Codigo->ReadOnly());
    d->Entrada()->Cancel();
  });
  Clica(l->B_Altera);
  EXPECT_EQ(s->ModalWindows().size(), 1);
  l->Free();

  // The partial's list deletes the source and, with it, the carried row.
  TF_ApuracaoICMSCadHistorico* p = Lista(QStringLiteral("ICMS"), QStringLiteral("Outros Débitos - ICMS"), kParcial, 1);
  ASSERT_EQ(p->MainTable->RecordCount(), 1);
  EXPECT_TRUE(p->B_Exclui->Enabled());
  s->Answer(mrYes);
  Clica(p->B_Exclui);
  EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(id_historico_icms::text, ' ') FROM korva_fis.apuracao_icms_item")),
            QStringLiteral("102"));
}

TEST_F(HistoricoTeste, LancamentoAutomaticoPerguntaDuasVezes) {
  Lancamento(kPeriodo, 101, 10, QStringLiteral("automatico, origem"), QStringLiteral("1, 'A'"));
  const struct {
    QList<TModalResult> Respostas;
    int Perguntas;
    const char* Restam;
  } casos[] = {{{mrNo}, 1, "1"}, {{mrYes, mrNo}, 2, "1"}, {{mrYes, mrYes}, 2, "0"}};
  for (const auto& c : casos) {
    TF_ApuracaoICMSCadHistorico* l = Lista(QStringLiteral("ICMS"), QStringLiteral("Outros Débitos - ICMS"), kPeriodo);
    s->ClearMessages();
    for (TModalResult r : c.Respostas) s->Answer(r);
    Clica(l->B_Exclui);
    ASSERT_EQ(s->Messages().size(), c.Perguntas);
    EXPECT_EQ(
        s->Messages().at(0).Text,
        QStringLiteral("Este registro foi gerado automaticamente pelo processo de apuração. Confirma a exclusão?"));
    if (c.Perguntas == 2) EXPECT_EQ(s->Messages().at(1).Text, QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms_item")), QLatin1String(c.Restam));
    l->Free();
  }
}

// A new entry typed in the dialog: the code, the value and the adjustment code, saved with "&Grava".
void NovoLancamento(ScriptedServices& s, TF_ApuracaoICMSCadHistorico* l, const Variant& codigo, double valor,
                    const QString& ajuste, bool esperaGravar) {
  s.ExpectModal([=](TForm* w) {
    auto* d = static_cast<TF_ApuracaoICMSInserirCadHistorico*>(w);
    TQuery* e = d->Entrada();
    if (!VarIsNull(codigo)) e->FieldByName(QStringLiteral("Código"))->SetValue(codigo);
    Campo(e, "Valor")->SetAsFloat(valor);
    if (!ajuste.isEmpty()) Campo(e, "CODIGO_AJUSTE")->SetAsString(ajuste);
    e->FieldByName(QStringLiteral("Observação"))->SetAsString(QStringLiteral("digitado"));
    ClickControl(w, QStringLiteral("B_Grava"));
    if (!esperaGravar) e->Cancel();
  });
  Clica(l->B_Novo);
}

TEST_F(HistoricoTeste, MesmoCodigoDuasVezesSoNaParcialRecusado) {
  Lancamento(kParcial, 101, 10);
  Lancamento(kPeriodo, 101, 10);
  struct Caso {
    int Id;
    int Parcial;
    bool Aceito;
  };
  for (const Caso& c : {Caso{kParcial, 1, false}, Caso{kPeriodo, 0, true}}) {
    TF_ApuracaoICMSCadHistorico* l =
        Lista(QStringLiteral("ICMS"), QStringLiteral("Outros Débitos - ICMS"), c.Id, c.Parcial);
    s->ClearMessages();
    NovoLancamento(*s, l, 101, 5, QStringLiteral("SP020002"), c.Aceito);
    EXPECT_EQ(
        Valor(
            QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms = %1").arg(c.Id)),
        c.Aceito ? QStringLiteral("2") : QStringLiteral("1"));
    if (!c.Aceito) {
      ASSERT_FALSE(s->Messages().isEmpty());
      EXPECT_EQ(s->Messages().first().Text,
                QStringLiteral("Já existe uma apuração parcial com esse Código do Histórico!, Código:101, Histórico: "
                               "Fundamento 101"));
    } else {
      EXPECT_TRUE(s->Messages().isEmpty()) << s->MessageTexts().join(u'|').toStdString();
      EXPECT_EQ(Valor(QStringLiteral("SELECT origem || '/' || observacao || '/' || codigo_ajuste FROM "
                                     "korva_fis.apuracao_icms_item WHERE id_apuracao_icms = 1 AND valor = 5")),
                QStringLiteral("M/digitado/SP020002"));
    }
    l->Free();
  }
}

TEST_F(HistoricoTeste, ChecagensAoGravar) {
  TF_ApuracaoICMSCadHistorico* l = Lista(QStringLiteral("ICMS"), QStringLiteral("Outros Débitos - ICMS"), kPeriodo);
  const struct {
    Variant Codigo;
    const char* Ajuste;
    const char* Mensagem;
    const char* Titulo;
  } casos[] = {
      {Null(), "SP020001", "Código é obrigatório.", "Advertência"},
      {101, "", "O campo Código Ajuste deve ser preenchido!", "Aviso"},
  };
  for (const auto& c : casos) {
    s->ClearMessages();
    NovoLancamento(*s, l, c.Codigo, 5, QLatin1String(c.Ajuste), false);
    ASSERT_FALSE(s->Messages().isEmpty()) << c.Mensagem;
    EXPECT_EQ(s->Messages().first().Text, QString::fromUtf8(c.Mensagem));
  }
  EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms_item")), QStringLiteral("0"));
  // A code of another category is not found by the dialog.
  s->ClearMessages();
  s->ExpectModal([](TForm* w) {
    auto* d = static_cast<TF_ApuracaoICMSInserirCadHistorico*>(w);
    d->Entrada()->FieldByName(QStringLiteral("Código"))->SetAsInteger(104);
    d->edt_Codigo->SetText(QStringLiteral("104"));
    EXPECT_FALSE(d->edt_CodigoExit(d->edt_Codigo));
    d->Entrada()->Cancel();
  });
  Clica(l->B_Novo);
  ASSERT_FALSE(s->Messages().isEmpty());
  EXPECT_EQ(s->Messages().first().Text, QStringLiteral("Histórico não cadastrado."));
  EXPECT_EQ(s->Messages().first().Title, QStringLiteral("Advertência"));
}

TEST_F(HistoricoTeste, ChavesDasNovasLinhasPorTipo) {
  const int st = fixture::livroSt(kParcial, QStringLiteral("RJ"), 0);
  const int difal =
      fixture::Executa(QStringLiteral("INSERT INTO korva_fis.apuracao_difal (id_apuracao_icms, uf, origem) VALUES "
                                      "(1, 'MG', 'F') RETURNING id_apuracao_difal"))
          .toInt();
  fixture::livroIpi(kPeriodo);
  struct Caso {
    const char* Tipo;
    int Id;
    int Parcial;
    const char* Consulta;
    const char* Esperado;
  };
  const Caso casos[] = {
      {"IPI", kPeriodo, 0, "SELECT id_apuracao_ipi || '/' || id_historico_ipi FROM korva_fis.apuracao_ipi_item",
       "1/202"},
      {"ST", st, 1,
       "SELECT id_apuracao_icms_st || '/' || id_apuracao_icms || '/' || codigo_ajuste FROM "
       "korva_fis.apuracao_icms_st_item",
       nullptr},
      {"FCP", difal, 0, "SELECT id_apuracao_difal || '/' || codigo_ajuste FROM korva_fis.apuracao_difal_item", nullptr},
  };
  for (const Caso& c : casos) {
    const bool ipi = QLatin1String(c.Tipo) == u"IPI";
    TF_ApuracaoICMSCadHistorico* l = Lista(QLatin1String(c.Tipo), QStringLiteral("Outros Débitos"), c.Id, c.Parcial);
    s->ClearMessages();
    NovoLancamento(*s, l, ipi ? 202 : 101, 7, ipi ? QString() : QStringLiteral("RJ000001"), true);
    EXPECT_TRUE(s->Messages().isEmpty()) << s->MessageTexts().join(u'|').toStdString();
    const QString esperado = c.Esperado                       ? QLatin1String(c.Esperado)
                             : QLatin1String(c.Tipo) == u"ST" ? QStringLiteral("%1/%2/RJ000001").arg(st).arg(kParcial)
                                                              : QStringLiteral("%1/RJ000001").arg(difal);
    EXPECT_EQ(Valor(QLatin1String(c.Consulta)), esperado) << c.Tipo;
    EXPECT_EQ(l->MainTable->RecordCount(), 1) << c.Tipo;
    l->Free();
  }
}

}  // namespace
