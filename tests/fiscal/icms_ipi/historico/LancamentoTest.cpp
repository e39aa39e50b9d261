// The entry dialog: its compact and full forms, the ressarcimento lines by sub-item, the documents with
// their items and the additional information; and an entry added through a ledger label reaching the book.
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

#include "Historico.h"
#include "fiscal/icms_ipi/U_ApuracaoICMSInserirDocumentos.h"
#include "fiscal/icms_ipi/U_ApuracaoICMSInserirInfoAdicional.h"
#include "frame/Dados.h"
#include "frame/bases/C_PesquisaGlobal5.h"

using namespace historico;

namespace {

using TDialogo = TF_ApuracaoICMSInserirCadHistorico;

// Opens the current entry of the list in the dialog and runs `script` in it; the entry is cancelled
// afterwards when the script left it in edit.
void NoDialogo(ScriptedServices& s, TF_ApuracaoICMSCadHistorico* l, bool novo, std::function<void(TDialogo*)> script) {
  s.ExpectModal([script](TForm* w) {
    auto* d = static_cast<TDialogo*>(w);
    script(d);
    if (EmEdicao(d->Entrada())) d->Entrada()->Cancel();
  });
  Clica(novo ? static_cast<TControl*>(l->B_Novo) : l->B_Altera);
}

TEST_F(HistoricoTeste, FormaCompactaParaIpiStDifalEFormaCompletaParaIcms) {
  const int st = fixture::livroSt(kPeriodo, QStringLiteral("RJ"), 0);
  fixture::livroIpi(kPeriodo);
  struct Caso {
    const char* Tipo;
    int Id;
    bool Completa;
    bool CodigoAjuste;
  };
  for (const Caso& c :
       {Caso{"IPI", kPeriodo, false, false}, Caso{"ST", st, false, true}, Caso{"ICMS", kPeriodo, true, true}}) {
    TF_ApuracaoICMSCadHistorico* l = Lista(QLatin1String(c.Tipo), QStringLiteral("Outros Débitos"), c.Id);
    bool visto = false;
    NoDialogo(*s, l, true, [&](TDialogo* d) {
      visto = true;
      EXPECT_EQ(d->JanelaCompleta(), c.Completa) << c.Tipo;
      EXPECT_EQ(d->width(), c.Completa ? 699 : 642) << c.Tipo;
      EXPECT_EQ(d->height(), c.Completa ? 606 : 245) << c.Tipo;
      EXPECT_EQ(d->GroupBox1->Visible(), c.Completa) << c.Tipo;
      EXPECT_EQ(d->PGC_Informacoes->Visible(), c.Completa) << c.Tipo;
      EXPECT_EQ(d->edtCodAjuste->Visible(), c.CodigoAjuste) << c.Tipo;
      EXPECT_EQ(d->txtSubItem->Visible(), c.CodigoAjuste) << c.Tipo;
      if (!c.Completa) EXPECT_EQ(d->mmoObservacao->Top(), 90) << c.Tipo;
    });
    EXPECT_TRUE(visto);
    l->Free();
  }
}

// Adds a ressarcimento line to the entry whose code is `codigo`, in a new entry of the dialog.
struct TLinha {
  int Codigo;
  const char* Tabela;
  bool IE, NF, Datas, Autorizacao, Valor;
  const char* Mensagem;
};

TEST_F(HistoricoTeste, RessarcimentoPeloSubItemDoCodigo) {
  const TLinha casos[] = {
      {105, "Q26", true, true, true, false, true, nullptr},    // 2.10: CR26, both dates
      {106, "Q25", true, false, false, false, true, nullptr},  // 7.29: CR25, I.E. and value
      {110, "", false, false, false, false, false, "Não existe SubItem para ressarcimento!"},
      {108, "", false, false, false, false, false, nullptr},  // 2.12: no record
  };
  for (const TLinha& c : casos) {
    TF_ApuracaoICMSCadHistorico* l = Lista(QStringLiteral("ICMS"), QStringLiteral("Outros Créditos - ICMS"), kPeriodo);
    s->ClearMessages();
    NoDialogo(*s, l, true, [&](TDialogo* d) {
      TQuery* e = d->Entrada();
      e->FieldByName(QStringLiteral("Código"))->SetAsInteger(c.Codigo);
      Campo(e, "Valor")->SetAsFloat(100);
      Campo(e, "CODIGO_AJUSTE")->SetAsString(QStringLiteral("SP010001"));
      d->B_AdicionaClick(d->B_Adiciona);
      EXPECT_EQ(d->TipoTabela(), QLatin1String(c.Tabela)) << c.Codigo;
      EXPECT_EQ(d->edt_IE->Enabled(), c.IE) << c.Codigo;
      EXPECT_EQ(d->edt_NF->Enabled(), c.NF) << c.Codigo;
      EXPECT_EQ(d->dte_Inicial->Enabled(), c.Datas) << c.Codigo;
      EXPECT_EQ(d->dte_Final->Enabled(), c.Datas) << c.Codigo;
      EXPECT_EQ(d->edt_CodAutorizacao->Enabled(), c.Autorizacao) << c.Codigo;
      EXPECT_EQ(d->edt_ValorRessarcimento->Enabled(), c.Valor) << c.Codigo;
      EXPECT_EQ(EmEdicao(d->Q_Ressarcimento), !QLatin1String(c.Tabela).isEmpty()) << c.Codigo;
      if (EmEdicao(d->Q_Ressarcimento)) {
        // The unsaved entry was saved before its line.
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms_item WHERE id_historico_icms = %1")
                            .arg(c.Codigo)),
                  QStringLiteral("1"));
        EXPECT_TRUE(EmEdicao(e));
        Campo(d->Q_Ressarcimento, "IE")->SetAsString(QStringLiteral("110042490114"));
        Campo(d->Q_Ressarcimento, "VALOR")->SetAsFloat(12.5);
        d->B_GravaRessarcimentoClick(d->B_GravaRessarcimento);
        EXPECT_FALSE(d->edt_IE->Enabled());
        // The dates of the period, kept only where the record takes them.
        EXPECT_EQ(
            Valor(QStringLiteral("SELECT tipo_tabela || '/' || ie || '/' || valor || '/' || "
                                 "COALESCE(data_inicial || ' ' || data_final, '-') FROM korva_fis.ressarcimento")),
            QLatin1String(c.Tabela) + QStringLiteral("/110042490114/12.50/") +
                (c.Datas ? QStringLiteral("2024-12-01 2024-12-31") : QStringLiteral("-")));
        fixture::Executa(QStringLiteral("DELETE FROM korva_fis.ressarcimento"));
      }
    });
    if (c.Mensagem) {
      ASSERT_FALSE(s->Messages().isEmpty());
      EXPECT_EQ(s->Messages().first().Text, QString::fromUtf8(c.Mensagem));
    } else {
      EXPECT_TRUE(s->Messages().isEmpty()) << s->MessageTexts().join(u'|').toStdString();
    }
    l->Free();
  }
}

// The entry (code 106, value 100) with one document of `itens` materials, its dialog open on the list.
class DocumentosTeste : public HistoricoTeste {
protected:
  void SetUp() override {
    HistoricoTeste::SetUp();
    fixture::entidade({.Id = 300, .Nome = QStringLiteral("Fornecedor Ajuste Ltda"), .Fornecedor = QStringLiteral("A")});
    for (int m : {1, 2, 3}) fixture::material({.Codigo = m});
    item = Lancamento(kPeriodo, 106, 100);
    documento = fixture::Executa(QStringLiteral("INSERT INTO korva_fis.historico_icms_doc (id_apuracao_icms_item, "
                                                "id_entidade_emitente, numero_documento, tipo, emissao, modelo) VALUES "
                                                "(%1, 300, 55, 'E', '2024-12-05', 10) RETURNING id_historico_icms_doc")
                                     .arg(item))
                    .toInt();
    for (int m : {1, 2})
      fixture::Executa(QStringLiteral("INSERT INTO korva_fis.historico_icms_doc_itens (id_historico_icms_doc, "
                                      "codigo_material) VALUES (%1, %2)")
                           .arg(documento)
                           .arg(m));
    l = Lista(QStringLiteral("ICMS"), QStringLiteral("Outros Créditos - ICMS"), kPeriodo);
  }

  // Runs `script` in the documents window opened on the entry's document.
  void NoDocumento(std::function<void(TF_ApuracaoICMSInserirDocumentos*)> script) {
    NoDialogo(*s, l, false, [&](TDialogo* d) {
      ASSERT_EQ(d->Q_Documentos->RecordCount(), 1);
      s->ExpectModal([script](TForm* w) { script(static_cast<TF_ApuracaoICMSInserirDocumentos*>(w)); });
      d->B_AlteraDocClick(d->B_AlteraDoc);
    });
  }

  // Types a value into the adjustment column of the current item; false when it was refused.
  static bool DigitaValor(TF_ApuracaoICMSInserirDocumentos* w, const char* texto) {
    Variant v = QString::fromLatin1(texto);
    try {
      w->CXG_ItensDBTableView1Column3PropertiesValidate(w->CXG_Itens->Columns(2), v);
      return true;
    } catch (const EAbort&) {
      return false;
    }
  }

  int item = 0;
  int documento = 0;
  TF_ApuracaoICMSCadHistorico* l = nullptr;
};

TEST_F(DocumentosTeste, ItensSomamAteOValorDoAjuste) {
  const struct {
    const char* Primeiro;
    const char* Segundo;
    bool Aceito;
    const char* Mensagem;
  } casos[] = {
      {"60", "40", true, nullptr},
      {"60", "40,01", false, "A Soma dos Itens (R$100,01) Não pode ser maior do que o Valor do Ajuste (R$100,00)"},
      {"60", "0", false, "O Valor não pode ser zero ou negativo, Por favor, Verifique!"},
      {"60", "", false, "O Valor não pode ser zero ou negativo, Por favor, Verifique!"},
  };
  for (const auto& c : casos) {
    fixture::Executa(QStringLiteral("UPDATE korva_fis.historico_icms_doc_itens SET valor_ajuste = NULL"));
    s->ClearMessages();
    NoDocumento([&](TF_ApuracaoICMSInserirDocumentos* w) {
      ASSERT_EQ(w->Q_Itens->RecordCount(), 2);
      w->Q_Itens->First();
      EXPECT_TRUE(DigitaValor(w, c.Primeiro));
      w->Q_Itens->Next();
      s->ClearMessages();
      EXPECT_EQ(DigitaValor(w, c.Segundo), c.Aceito) << c.Segundo;
      if (!c.Aceito) {
        EXPECT_TRUE(Nulo(w->Q_Itens, "VALOR_AJUSTE")) << c.Segundo;
        EXPECT_EQ(s->Messages().value(0).Text, QString::fromUtf8(c.Mensagem));
      }
      if (EmEdicao(w->Q_Itens)) w->Q_Itens->Cancel();
      // Leaving with an item without value is refused, whichever item is current.
      if (!c.Aceito) {
        w->Q_Itens->First();
        s->ClearMessages();
        Clica(w->B_Sair);
        EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Existem itens sem Valor de Ajuste. Por Favor, Verifique!"));
        fixture::Executa(QStringLiteral("UPDATE korva_fis.historico_icms_doc_itens SET valor_ajuste = 1"));
        w->Q_Itens->Close();
        w->Q_Itens->Open();
      }
      Clica(w->B_Sair);
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(COALESCE(valor_ajuste::text, '-'), ' ' ORDER BY codigo_material) "
                                   "FROM korva_fis.historico_icms_doc_itens")),
              c.Aceito ? QStringLiteral("60.00 40.00") : QStringLiteral("1.00 1.00"))
        << c.Segundo;
  }
}

TEST_F(DocumentosTeste, MaterialJaNoDocumentoRecusado) {
  NoDocumento([&](TF_ApuracaoICMSInserirDocumentos* w) {
    for (const auto& [codigo, aceito] : {std::pair{2, false}, std::pair{9, false}, std::pair{3, true}}) {
      s->ClearMessages();
      w->Q_Itens->Last();
      Variant v = codigo;
      try {
        w->CXG_ItensDBTableView1Column1PropertiesValidate(w->CXG_Itens->Columns(0), v);
      } catch (const EAbort&) {
      }
      EXPECT_EQ(s->Messages().isEmpty(), aceito) << codigo;
      if (!aceito)
        EXPECT_EQ(s->LastMessage().Text,
                  QStringLiteral("Material não cadastrado ou já existe no Documento Histórico de ICMS"));
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(codigo_material::text, ' ' ORDER BY codigo_material) FROM "
                                   "korva_fis.historico_icms_doc_itens")),
              QStringLiteral("1 3"));
    fixture::Executa(QStringLiteral("UPDATE korva_fis.historico_icms_doc_itens SET valor_ajuste = 1"));
    w->Q_Itens->Close();
    w->Q_Itens->Open();
    Clica(w->B_Sair);
  });
}

TEST_F(DocumentosTeste, ChaveDeAcessoSoParaModeloEletronico) {
  NoDocumento([&](TF_ApuracaoICMSInserirDocumentos* w) {
    EXPECT_TRUE(w->DBEChaveAcesso->Enabled());  // model 55
    w->Documento()->Edit();
    Campo(w->Documento(), "MODELO")->SetAsInteger(1);
    w->DBEModeloExit(w->DBEModelo);
    EXPECT_FALSE(w->DBEChaveAcesso->Enabled());
    EXPECT_EQ(Campo(w->Documento(), "MODELO_DESCRICAO")->AsString(), QStringLiteral("Nota Fiscal"));
    Campo(w->Documento(), "ID_ENTIDADE_EMITENTE")->SetAsInteger(999);
    s->ClearMessages();
    try {
      w->DBEEmitenteExit(w->DBEEmitente);
    } catch (const EAbort&) {
    }
    EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Emitente/Destinatário não encontrado, Por Favor, Verifique!"));
    EXPECT_TRUE(Nulo(w->Documento(), "ID_ENTIDADE_EMITENTE"));
    w->Documento()->Cancel();
    fixture::Executa(QStringLiteral("UPDATE korva_fis.historico_icms_doc_itens SET valor_ajuste = 1"));
    w->Q_Itens->Close();
    w->Q_Itens->Open();
    Clica(w->B_Sair);
  });
}

TEST_F(DocumentosTeste, ChecagensDoDocumentoERemocaoComItens) {
  const struct {
    const char* Coluna;
    const char* Mensagem;
  } casos[] = {
      {"NUMERO_DOCUMENTO", "O Número do Documento é obrigatório e/ou não pode ser zero."},
      {"MODELO", "Atenção. É obrigatório informar o Modelo do documento. Por Favor, Verifique!"},
      {"ID_ENTIDADE_EMITENTE", "É obrigatorio informar o Emitente/Destinatário. Por Favor, Verifique!"},
      {"EMISSAO", "É obrigatório informar a Data de Emissão. Por Favor, Verifique!"},
  };
  NoDialogo(*s, l, false, [&](TDialogo* d) {
    for (const auto& c : casos) {
      d->Q_Documentos->Edit();
      Campo(d->Q_Documentos, c.Coluna)->Clear();
      s->ClearMessages();
      try {
        d->Q_Documentos->Post();
        ADD_FAILURE() << c.Coluna;
      } catch (const EAbort&) {
      }
      EXPECT_EQ(s->LastMessage().Text, QString::fromUtf8(c.Mensagem));
      d->Q_Documentos->Cancel();
    }
    // A new document takes the entry's key, type 'E' and today's date.
    d->Q_Documentos->Append();
    EXPECT_EQ(Numero(d->Q_Documentos, "ID_APURACAO_ICMS_ITEM"), item);
    EXPECT_EQ(Campo(d->Q_Documentos, "TIPO")->AsString(), QStringLiteral("E"));
    EXPECT_FALSE(Nulo(d->Q_Documentos, "EMISSAO"));
    d->Q_Documentos->Cancel();
    d->Q_Documentos->First();
    // Removing the document removes its items.
    s->Answer(mrYes);
    d->B_RemoveDocClick(d->B_RemoveDoc);
    EXPECT_EQ(d->Q_Documentos->RecordCount(), 0);
  });
  EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM korva_fis.historico_icms_doc")), QStringLiteral("0"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM korva_fis.historico_icms_doc_itens")), QStringLiteral("0"));
}

TEST_F(DocumentosTeste, InformacaoAdicional) {
  const struct {
    const char* Documento;
    const char* Processo;
    const char* Descricao;
    const char* Mensagem;
  } casos[] = {
      {" ", "", "", "É obrigatório preencher o Documento Arrecadação ou o Número do Processo. Por Favor, Verifique!"},
      {"", "123/2024", " ", "É obrigatório informar uma descrição!"},
      {"GARE 1", "", "", nullptr},
  };
  NoDialogo(*s, l, false, [&](TDialogo* d) {
    for (const auto& c : casos) {
      s->ClearMessages();
      s->ExpectModal([&](TForm* w) {
        TQuery* q = d->Q_Adicional;
        Campo(q, "DOCUMENTO_ARRECADACAO")->SetAsString(QLatin1String(c.Documento));
        Campo(q, "NUMERO_PROCESSO")->SetAsString(QLatin1String(c.Processo));
        Campo(q, "DESCRICAO")->SetAsString(QLatin1String(c.Descricao));
        ClickControl(w, QStringLiteral("B_Grava"));
        if (EmEdicao(q)) q->Cancel();
      });
      d->B_AddInfoClick(d->B_AddInfo);
      if (c.Mensagem)
        EXPECT_EQ(s->Messages().value(0).Text, QString::fromUtf8(c.Mensagem));
      else
        EXPECT_TRUE(s->Messages().isEmpty()) << s->MessageTexts().join(u'|').toStdString();
    }
  });
  EXPECT_EQ(
      Valor(QStringLiteral("SELECT documento_arrecadacao || '/' || origem_processo || '/' || id_apuracao_icms_item "
                           "FROM korva_fis.historico_icms_inf_adicionais")),
      QStringLiteral("GARE 1/0/%1").arg(item));
}

// A new document: saved before its first item, the item written at once, the list read again.
TEST_F(DocumentosTeste, NovoDocumentoComItem) {
  NoDialogo(*s, l, false, [&](TDialogo* d) {
    s->ExpectModal([&](TForm* w) {
      auto* doc = static_cast<TF_ApuracaoICMSInserirDocumentos*>(w);
      TQuery* q = doc->Documento();
      Campo(q, "NUMERO_DOCUMENTO")->SetAsInteger(777);
      Campo(q, "ID_ENTIDADE_EMITENTE")->SetAsInteger(300);
      Campo(q, "MODELO")->SetAsInteger(1);
      s->ExpectModal([](TForm* p) {
        auto* pesquisa = static_cast<TF_PesquisaGlobal5*>(p);
        QStringList codigos;
        for (pesquisa->Query->First(); !pesquisa->Query->Eof(); pesquisa->Query->Next())
          codigos << pesquisa->Query->Fields(0)->AsString();
        EXPECT_EQ(codigos.size(), 3);  // a new document has none of the materials yet
        ASSERT_TRUE(pesquisa->Query->Locate(pesquisa->Query->Fields(0)->FieldName(), 3));
        ClickControl(p, QStringLiteral("B_OK"));
      });
      Clica(doc->B_Add);
      EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM korva_fis.historico_icms_doc WHERE numero_documento = 777")),
                QStringLiteral("1"));
      ASSERT_EQ(doc->Q_Itens->RecordCount(), 1);
      EXPECT_TRUE(DigitaValor(doc, "100"));
      ClickControl(w, QStringLiteral("B_Grava"));
    });
    Clica(d->B_AddDoc);
    ASSERT_EQ(d->Q_Documentos->RecordCount(), 2);
    ASSERT_TRUE(d->Q_Documentos->Locate(QStringLiteral("NUMERO_DOCUMENTO"), 777));
    EXPECT_EQ(Campo(d->Q_Documentos, "RAZAO_SOCIAL")->AsString(), QStringLiteral("Fornecedor Ajuste Ltda"));
    EXPECT_EQ(Campo(d->Q_Documentos, "DESC_TIPO")->AsString(), QStringLiteral("Entrada"));
  });
  EXPECT_EQ(Valor(QStringLiteral(
                "SELECT i.codigo_material || ' ' || i.valor_ajuste FROM korva_fis.historico_icms_doc_itens i "
                "JOIN korva_fis.historico_icms_doc d USING (id_historico_icms_doc) "
                "WHERE d.numero_documento = 777")),
            QStringLiteral("3 100.00"));
}

// The lines and items written at once need the user's rights as the entry does.
TEST_F(DocumentosTeste, LinhasEItensRespeitamOsDireitos) {
  Restringe(true, false, false);
  s->ClearMessages();
  NoDialogo(*s, l, false, [&](TDialogo* d) { d->B_AdicionaClick(d->B_Adiciona); });
  EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Usuário sem permissão para incluir registros!"));
  Restringe(false, true, true);
  NoDocumento([&](TF_ApuracaoICMSInserirDocumentos* w) {
    s->ClearMessages();
    w->Q_Itens->First();
    EXPECT_FALSE(DigitaValor(w, "10"));
    EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Usuário sem permissão para alterar registros!"));
    s->ClearMessages();
    Clica(w->B_Remove);
    EXPECT_EQ(s->LastMessage().Text, QStringLiteral("Usuário sem permissão para excluir registros!"));
    fixture::Executa(QStringLiteral("UPDATE korva_fis.historico_icms_doc_itens SET valor_ajuste = 1"));
    w->Q_Itens->Close();
    w->Q_Itens->Open();
    Clica(w->B_Sair);
  });
  EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM korva_fis.ressarcimento")), QStringLiteral("0"));
  EXPECT_EQ(
      Valor(QStringLiteral("SELECT count(*) || ' ' || sum(valor_ajuste) FROM korva_fis.historico_icms_doc_itens")),
      QStringLiteral("2 2.00"));
}

TEST_F(DocumentosTeste, TelaDoLancamentoCompleto) {
  fixture::Executa(QStringLiteral("INSERT INTO korva_fis.ressarcimento (id_apuracao_icms_item, tipo_tabela, ie, valor) "
                                  "VALUES (%1, 'Q25', '110042490114', 12.5)")
                       .arg(item));
  NoDialogo(*s, l, false, [](TDialogo* d) {
    EXPECT_EQ(d->Caption(), QStringLiteral("Detalhes Outros Créditos - ICMS"));
    EXPECT_EQ(d->txt_DescricaoHistorico->Caption(), QStringLiteral("Fundamento 106"));
    EXPECT_EQ(d->txtSubItem->Caption(), QStringLiteral("7,29"));
    EXPECT_EQ(d->Q_Ressarcimento->RecordCount(), 1);
    EXPECT_TRUE(d->DBGrid1->Columns(0)->Visible());
    EXPECT_FALSE(d->DBGrid1->Columns(1)->Visible());
    EXPECT_EQ(d->DBGrid1->Columns(0)->TitleCaption(), QStringLiteral("I.E."));
    QCoreApplication::processEvents();
    const QPixmap p = d->grab();
    ASSERT_FALSE(p.isNull());
    const QString arquivo = QDir(korva::test::outputDir()).filePath(QStringLiteral("icms_ipi_lancamento_ajuste.png"));
    EXPECT_TRUE(p.save(arquivo)) << arquivo.toStdString();
  });
}

// Through the ledger window: a label opens its list; the entry added there changes the book's figure.
TEST_F(HistoricoTeste, RotuloDoLivroMudaOValorDoFechamento) {
  AbreLista();
  Vai(kPeriodo);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    f->PageControl1->SetActivePage(f->TabSheet4);
    auto* rotulo = f->findChild<TLabel*>(QStringLiteral("lblDetalheLivro_OUTROS_DEBITOS_ICMS"));
    auto* valor = f->findChild<TDBText*>(QStringLiteral("DBTextLivro_OUTROS_DEBITOS_ICMS"));
    ASSERT_TRUE(rotulo && valor);
    const QString antes = Campo(f->QryResumo, "OUTROS_DEBITOS_ICMS")->AsString();
    QString legenda;
    s->ExpectModal([&](TForm* w) {
      auto* lista = static_cast<TF_ApuracaoICMSCadHistorico*>(w);
      legenda = lista->Caption();
      EXPECT_EQ(F_ApuracaoICMSCadHistorico.data(), lista);
      s->ExpectModal([](TForm* dw) {
        TQuery* e = static_cast<TDialogo*>(dw)->Entrada();
        e->FieldByName(QStringLiteral("Código"))->SetAsInteger(101);
        Campo(e, "Valor")->SetAsFloat(250.75);
        Campo(e, "CODIGO_AJUSTE")->SetAsString(QStringLiteral("SP020001"));
        ClickControl(dw, QStringLiteral("B_Grava"));
      });
      Clica(lista->B_Novo);
      EXPECT_EQ(lista->MainTable->RecordCount(), 1);
      Clica(lista->B_Sair);
    });
    rotulo->Click();
    EXPECT_EQ(legenda, QStringLiteral("Detalhes Outros Débitos - ICMS"));
    EXPECT_EQ(F_ApuracaoICMSCadHistorico.data(), nullptr);
    EXPECT_NE(Campo(f->QryResumo, "OUTROS_DEBITOS_ICMS")->AsString(), antes);
    EXPECT_DOUBLE_EQ(Numero(f->QryResumo, "OUTROS_DEBITOS_ICMS"), 250.75);
    EXPECT_EQ(valor->Caption(), QStringLiteral("250,75"));
  });
}

// Every "Detalhes" label of the ledger window opens the list of its own type, category and key.
TEST_F(HistoricoTeste, CadaRotuloDoLivroAbreASuaLista) {
  const int st = fixture::livroSt(kPeriodo, QStringLiteral("RJ"), 0);
  const int difal =
      fixture::Executa(QStringLiteral("INSERT INTO korva_fis.apuracao_difal (id_apuracao_icms, uf, origem) "
                                      "VALUES (1, 'MG', 'D') RETURNING id_apuracao_difal"))
          .toInt();
  const int fcp = fixture::Executa(QStringLiteral("INSERT INTO korva_fis.apuracao_difal (id_apuracao_icms, uf, origem) "
                                                  "VALUES (1, 'MG', 'F') RETURNING id_apuracao_difal"))
                      .toInt();
  const struct {
    const char* Rotulo;
    const char* Detalhe;
    TTipoApuracaoHistorico Tipo;
    int Id;
  } casos[] = {
      {"lblDetalheLivro_OUTROS_DEBITOS_ICMS", "Outros Débitos - ICMS", TTipoApuracaoHistorico::Icms, kPeriodo},
      {"lblDetalheLivro_ESTORNOS_CREDITO_ICMS", "Estorno de Créditos - ICMS", TTipoApuracaoHistorico::Icms, kPeriodo},
      {"lblDetalheLivro_OUTROS_CREDITO_ICMS", "Outros Créditos - ICMS", TTipoApuracaoHistorico::Icms, kPeriodo},
      {"lblDetalheLivro_ESTORNOS_DEBITO_ICMS", "Estorno de Débitos - ICMS", TTipoApuracaoHistorico::Icms, kPeriodo},
      {"lblDetalheLivro_DEDUCAO_ICMS", "Deduções - ICMS", TTipoApuracaoHistorico::Icms, kPeriodo},
      {"lblDetalheLivro_DEBITOS_EXTRA_APURACAO", "Valores recolhidos ou a recolher extra-apuração - ICMS",
       TTipoApuracaoHistorico::Icms, kPeriodo},
      {"lblDetalheLivro_OUTROS_DEBITOS_IPI", "Outros Débitos - IPI", TTipoApuracaoHistorico::Ipi, kPeriodo},
      {"lblDetalheLivro_ESTORNOS_CREDITO_IPI", "Estorno de Créditos - IPI", TTipoApuracaoHistorico::Ipi, kPeriodo},
      {"lblDetalheLivro_OUTROS_CREDITO_IPI", "Outros Créditos - ICMS IPI", TTipoApuracaoHistorico::Ipi, kPeriodo},
      {"lblDetalheLivro_ESTORNOS_DEBITO_IPI", "Estorno de Débitos - IPI", TTipoApuracaoHistorico::Ipi, kPeriodo},
      {"lblDetalheLivro_DEDUCAO_IPI", "Deduções - IPI", TTipoApuracaoHistorico::Ipi, kPeriodo},
      {"lblDetalheDebitosST", "Outros Débitos - ICMS ST", TTipoApuracaoHistorico::IcmsSt, st},
      {"lblDetalheEstornoCreditoST", "Estorno de Créditos - ICMS ST", TTipoApuracaoHistorico::IcmsSt, st},
      {"lblDetalheCreditosST", "Outros Créditos - ICMS ST", TTipoApuracaoHistorico::IcmsSt, st},
      {"lblDetalheEstornoCreditosST", "Estorno de Débitos - ICMS ST", TTipoApuracaoHistorico::IcmsSt, st},
      {"lblDetalheDeducoesST", "Deduções - ICMS ST", TTipoApuracaoHistorico::IcmsSt, st},
      {"lblDetalheDebitoDIFAL", "Outros Débitos - DIFAL", TTipoApuracaoHistorico::Difal, difal},
      {"lblDetalheEstornoCreditoDIFAL", "Estorno de Créditos - DIFAL", TTipoApuracaoHistorico::Difal, difal},
      {"lblDetalheOutrosCreditosDIFAL", "Outros Créditos - DIFAL", TTipoApuracaoHistorico::Difal, difal},
      {"lblDetalheEstornoDebitoDIFAL", "Estorno de Débitos - DIFAL", TTipoApuracaoHistorico::Difal, difal},
      {"lblDetalheDeducoesDIFAL", "Deduções - DIFAL", TTipoApuracaoHistorico::Difal, difal},
      {"Label27", "Outros Débitos - FCP", TTipoApuracaoHistorico::Difal, fcp},
      {"Label28", "Estorno de Créditos - FCP", TTipoApuracaoHistorico::Difal, fcp},
      {"Label29", "Outros Créditos - FCP", TTipoApuracaoHistorico::Difal, fcp},
      {"Label30", "Estorno de Débitos - FCP", TTipoApuracaoHistorico::Difal, fcp},
      {"Label31", "Deduções - FCP", TTipoApuracaoHistorico::Difal, fcp},
  };
  AbreLista();
  Vai(kPeriodo);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    for (const auto& c : casos) {
      auto* rotulo = f->findChild<TLabel*>(QLatin1String(c.Rotulo));
      ASSERT_NE(rotulo, nullptr) << c.Rotulo;
      bool aberta = false;
      s->ExpectModal([&](TForm* w) {
        auto* l = static_cast<TF_ApuracaoICMSCadHistorico*>(w);
        aberta = true;
        EXPECT_EQ(l->Caption(), QStringLiteral("Detalhes ") + QString::fromUtf8(c.Detalhe)) << c.Rotulo;
        EXPECT_EQ(l->TipoApuracao(), c.Tipo) << c.Rotulo;
        EXPECT_EQ(l->IdApuracao(), c.Id) << c.Rotulo;
        EXPECT_EQ(l->IdPeriodo(), kPeriodo) << c.Rotulo;
        EXPECT_EQ(l->vParcial, 0);
      });
      rotulo->Click();
      EXPECT_TRUE(aberta) << c.Rotulo;
    }
    // The sub-ledgers are back in edit for their payment boxes.
    EXPECT_TRUE(EmEdicao(f->Q_ResumoIcmsST));
  });
  EXPECT_TRUE(s->Messages().isEmpty()) << s->MessageTexts().join(u'|').toStdString();
}

// The code lookup lists the category's codes; the chosen one fills the box and its legal basis.
TEST_F(HistoricoTeste, PesquisaDeCodigosDaCategoria) {
  fixture::Executa(QStringLiteral("UPDATE korva_fis.historico_icms SET efd_gia = 0 WHERE id_historico_icms = 102"));
  CodigoIcms(111, "E", 0, "1");
  const struct {
    const char* Detalhe;
    QStringList Codigos;
    int Escolhido;
  } casos[] = {
      {"Outros Débitos - ICMS", {"101", "103"}, 103},
      {"Valores recolhidos ou a recolher extra-apuração - ICMS", {"103", "111"}, 103},
      {"Estorno de Débitos - ICMS", {"109"}, 109},
  };
  for (const auto& c : casos) {
    TF_ApuracaoICMSCadHistorico* l = Lista(QStringLiteral("ICMS"), QString::fromUtf8(c.Detalhe), kPeriodo);
    NoDialogo(*s, l, true, [&](TDialogo* d) {
      s->ExpectModal([&](TForm* w) {
        auto* p = static_cast<TF_PesquisaGlobal5*>(w);
        QStringList codigos;
        for (p->Query->First(); !p->Query->Eof(); p->Query->Next()) codigos << p->Query->Fields(0)->AsString();
        codigos.sort();
        EXPECT_EQ(codigos, c.Codigos) << c.Detalhe;
        ASSERT_TRUE(p->Query->Locate(p->Query->Fields(0)->FieldName(), c.Escolhido));
        ClickControl(w, QStringLiteral("B_OK"));
      });
      d->b_HistoricoClick(d->b_Historico);
      EXPECT_EQ(d->Entrada()->FieldByName(QStringLiteral("Código"))->AsInteger(), c.Escolhido);
      EXPECT_EQ(d->txt_DescricaoHistorico->Caption(), QStringLiteral("Fundamento %1").arg(c.Escolhido));
    });
    l->Free();
  }
}

}  // namespace
