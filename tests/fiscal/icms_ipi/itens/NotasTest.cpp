// The "Débitos" and "Créditos" item lists: the codes typed into their cells reach the item tables as
// bound values (clearing stores NULL), a row posted without edits writes nothing, the selected rows show
// the stored values afterwards, the selection buttons, key 99, the closed period and the exports.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "Itens.h"
#include "frame/bases/C_PesquisaGlobal5.h"
#include "support/Conexao.h"

using namespace fixture;

namespace {

QJsonObject LePlanilha(const QString& arquivo) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"),
          {korva::test::sourceDir() + QStringLiteral("/tests/platform/sheet/read_sheet.py"), arquivo});
  p.waitForFinished(120000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// The sheet's cells as text by (row, column), 0-based rows with the titles in row 0.
QMap<QPair<int, int>, QString> Celulas(const QJsonObject& planilha) {
  QMap<QPair<int, int>, QString> out;
  for (const QJsonValue& v : planilha[QStringLiteral("cells")].toArray()) {
    const QJsonArray c = v.toArray();
    const QJsonValue valor = c[3];
    out[{c[0].toInt(), c[1].toInt()}] = valor.isDouble() ? QString::number(valor.toDouble()) : valor.toVariant().toString();
  }
  return out;
}

}  // namespace

TEST_F(ItensTeste, CodigosDigitadosChegamAsTabelasComoValoresLigados) {
  const struct {
    const char* Campo;
    const char* Digitado;
    const char* Coluna;
    const char* Esperado;
  } casos[] = {
      {"COD_AJUSTE_CREDITO_PRESUMIDO", "", "cod_ajuste_credito_presumido", "<null>"},
      {"COD_AJUSTE_CREDITO_PRESUMIDO", "SP10090719", "cod_ajuste_credito_presumido", "SP10090719"},
      {"COD_AJUSTE_CREDITO_PRESUMIDO", "SP' OR '1", "cod_ajuste_credito_presumido", "SP' OR '1"},
      {"COD_AJUSTE_PRESUMIDO_APURACAO", "", "cod_ajuste_presumido_apuracao", "<null>"},
      {"COD_AJUSTE_PRESUMIDO_APURACAO", "SP020001", "cod_ajuste_presumido_apuracao", "SP020001"},
      {"ID_HISTORICO_CRED_PRESUMIDO", "", "id_historico_cred_presumido", "<null>"},
      {"ID_HISTORICO_CRED_PRESUMIDO", "8", "id_historico_cred_presumido", "8"},
      {"COD_AJUSTE_ICMS_DESONERADO", "", "cod_ajuste_icms_desonerado", "<null>"},
      {"COD_AJUSTE_ICMS_DESONERADO", "SP30000001", "cod_ajuste_icms_desonerado", "SP30000001"},
  };
  QList<int> itens;
  int nota = 101;
  for (const auto& c : casos) {
    (void)c;
    itens << Nota(nota++, {ItemNota{.CodigoDesoneracao = "SP99", .CodigoCreditoPresumido = "SP000001"}});
  }
  Executa("UPDATE korva_fis.v_nota_saida_icms SET id_historico_cred_presumido = 3, cod_ajuste_presumido_apuracao = "
          "'SP020009', conferido = 1, usuario_conferido = 'ANA', data_conferido = '2024-12-20 10:00:00'");
  NoPeriodo(12, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
    Mostra(f->PageControl1, f->TabSheet2);
    ASSERT_EQ(f->cxGrid1->RowCount(), int(std::size(casos)));
    for (int i = 0; i < int(std::size(casos)); ++i) {
      const auto& c = casos[i];
      SCOPED_TRACE(std::string(c.Campo) + " <- '" + c.Digitado + "'");
      ASSERT_TRUE(Digita(f->cxGrid1, i, QLatin1String(c.Campo), QString::fromUtf8(c.Digitado)));
      f->Q_NotaSaidaICMS->Post();
      EXPECT_EQ(Item(itens[i], QLatin1String(c.Coluna)), QString::fromUtf8(c.Esperado));
      // The other codes and the conference stay as they were.
      if (QLatin1String(c.Coluna) != QLatin1String("cod_ajuste_icms_desonerado"))
        EXPECT_EQ(Item(itens[i], "cod_ajuste_icms_desonerado"), "SP99");
      EXPECT_EQ(Item(itens[i], "usuario_conferido"), "ANA");
      EXPECT_EQ(Item(itens[i], "data_conferido"), "2024-12-20 10:00:00");
    }
    // The history typed shows its description.
    EXPECT_EQ(f->cxGrid1->CellText(6, f->cxGrid1->ColumnByField("DESCRICAO_HIST_CRED_PRESUMIDO")->Index()),
              QString::fromUtf8("Devoluções de saídas com crédito outorgado"));
  });
}

TEST_F(ItensTeste, HistoricoDigitado) {
  const QList<int> itens = Nota(201, {ItemNota{}, ItemNota{}, ItemNota{}});
  Executa(QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET id_historico_cred_presumido = 3"));
  NoPeriodo(12, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
    Mostra(f->PageControl1, f->TabSheet2);
    TcxGrid* g = f->cxGrid1;
    const int descricao = g->ColumnByField("DESCRICAO_HIST_CRED_PRESUMIDO")->Index();
    // An unknown code: the warning with the code, the description cleared, nothing stored.
    s->ClearMessages();
    EXPECT_FALSE(Digita(g, 0, "ID_HISTORICO_CRED_PRESUMIDO", "77"));
    EXPECT_EQ(s->LastMessage().Text, QString::fromUtf8("Código Histórico 77 inválido ou não cadastrado."));
    EXPECT_EQ(s->LastMessage().Type, mtWarning);
    EXPECT_EQ(g->CellText(0, descricao), QString());
    EXPECT_EQ(g->SelectedColumn()->FieldName(), "ID_HISTORICO_CRED_PRESUMIDO");
    f->Q_NotaSaidaICMS->Cancel();
    EXPECT_EQ(Item(itens[0], "id_historico_cred_presumido"), "3");
    // The row's own code typed again changes nothing (no message, no write).
    s->ClearMessages();
    EXPECT_TRUE(Digita(g, 1, "ID_HISTORICO_CRED_PRESUMIDO", "3"));
    EXPECT_EQ(f->Q_NotaSaidaICMS->State(), dsBrowse);
    EXPECT_TRUE(s->Messages().isEmpty());
    EXPECT_EQ(g->CellText(1, descricao), QString::fromUtf8("Outros créditos"));
    // A code of 0 stored through the method is NULL.
    f->AtualizaCreditoPresumidoSaida(QString(), QString(), 0, itens[2]);
    EXPECT_EQ(Item(itens[2], "id_historico_cred_presumido"), "<null>");
  });
}

TEST_F(ItensTeste, LinhaGravadaSemEdicaoNaoEscreve) {
  const QList<int> itens = Nota(301, {ItemNota{.CodigoCreditoPresumido = "SP000001"}});
  Executa("UPDATE korva_fis.v_nota_saida_icms SET conferido = 1, usuario_conferido = 'ANA'");
  const QString antes = Executa(QStringLiteral("SELECT xmin FROM korva_fis.v_nota_saida_icms WHERE id_item_nota = %1")
                                    .arg(itens[0]));
  NoPeriodo(12, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
    Mostra(f->PageControl1, f->TabSheet2);
    f->Q_NotaSaidaICMS->Edit();
    f->Q_NotaSaidaICMS->Post();
    // Only the selection mark changed.
    Marca(f->cxGrid1, 0);
    f->Q_NotaSaidaICMS->Post();
  });
  EXPECT_EQ(Executa(QStringLiteral("SELECT xmin FROM korva_fis.v_nota_saida_icms WHERE id_item_nota = %1").arg(itens[0])),
            antes);
}

TEST_F(ItensTeste, SelecionadasMostramOValorGravadoEDesmarcam) {
  // Outgoing: row 2 is edited, rows 1 and 3 are selected, row 4 is not. Incoming: both rows are
  // selected and row 2 is edited, so that its own codes are what the store writes.
  const QList<int> saida = Nota(401, {ItemNota{}, ItemNota{}, ItemNota{}, ItemNota{}});
  const QList<int> entrada = Nota(402, {ItemNota{}, ItemNota{}}, true);
  NoPeriodo(12, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
    for (const auto& [grade, q, idx, ids] :
         {std::tuple{f->cxGrid1, f->Q_NotaSaidaICMS, QList<int>{0, 2}, saida},
          std::tuple{f->cxGrid4, f->Q_NotaEntradaICMS, QList<int>{0, 1}, entrada}}) {
      Mostra(f->PageControl1, grade == f->cxGrid1 ? f->TabSheet2 : f->TabSheet3);
      for (int i : idx) Marca(grade, i);
      q->Post();
      // What another user stored meanwhile in every item.
      for (int id : ids)
        Executa(QStringLiteral("UPDATE korva_nfe.item_nota SET cod_ajuste_credito_presumido = 'OUTRO', "
                               "aliquota_credito_presumido = 7, valor_credito_presumido = 70, "
                               "base_credito_presumido = 1000, id_historico_cred_presumido = 3 WHERE id_item_nota = %1")
                    .arg(id));
      const int editada = 1;
      ASSERT_TRUE(Digita(grade, editada, "COD_AJUSTE_PRESUMIDO_APURACAO", "SP021111"));
      q->Post();
      EXPECT_EQ(Item(ids[editada], "cod_ajuste_presumido_apuracao"), "SP021111");
      // The edited row's other codes, as the grid held them, were stored with it.
      EXPECT_EQ(Item(ids[editada], "cod_ajuste_credito_presumido"), "<null>");
      for (int r = 0; r < ids.size(); ++r) {
        SCOPED_TRACE(r);
        q->SetRecNo(r + 1);
        const bool selecionada = idx.contains(r);
        const bool outro = selecionada && r != editada;
        EXPECT_EQ(q->FieldByName("SELECIONADO")->AsInteger(), 0);
        EXPECT_EQ(q->FieldByName("COD_AJUSTE_CREDITO_PRESUMIDO")->AsString(), outro ? "OUTRO" : "");
        EXPECT_EQ(q->FieldByName("ALIQUOTA_CREDITO_PRESUMIDO")->AsFloat(), selecionada ? 7 : 0);
        EXPECT_EQ(q->FieldByName("VALOR_CREDITO_PRESUMIDO")->AsFloat(), selecionada ? 70 : 0);
        EXPECT_EQ(q->FieldByName("BASE_CREDITO_PRESUMIDO")->AsFloat(), selecionada ? 1000 : 0);
        EXPECT_EQ(q->FieldByName("DESCRICAO_HIST_CRED_PRESUMIDO")->AsString(),
                  outro ? QString::fromUtf8("Outros créditos") : QString());
        EXPECT_EQ(q->FieldByName("COD_AJUSTE_PRESUMIDO_APURACAO")->AsString(), r == editada ? "SP021111" : "");
      }
    }
  });
}

TEST_F(ItensTeste, MarcarDesmarcarInverterEChave99) {
  const QList<int> saida = Nota(501, {ItemNota{}, ItemNota{}, ItemNota{}});
  const QList<int> entrada = Nota(502, {ItemNota{}, ItemNota{}}, true);
  NoPeriodo(12, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
    auto marcas = [](TQuery* q) {
      QString m;
      for (int r = 1; r <= q->RecordCount(); ++r) m += VarToStr(q->RecordValue(r, q->FieldByName("SELECIONADO")->Index()));
      return m;
    };
    Mostra(f->PageControl1, f->TabSheet2);
    Mostra(f->PageControl1, f->TabSheet3);
    Marca(f->cxGrid1, 1);
    f->Q_NotaSaidaICMS->Post();
    const struct {
      TSpeedButton* Botao;
      TQuery* Lista;
      const char* Esperado;
    } passos[] = {{f->b_InverterSelecaoEtqOV, f->Q_NotaSaidaICMS, "101"},
                  {f->b_SelecionarTodosEtqOV, f->Q_NotaSaidaICMS, "111"},
                  {f->b_DesmarcarTodosEtqOv, f->Q_NotaSaidaICMS, "000"},
                  {f->SpeedButton5, f->Q_NotaEntradaICMS, "11"},
                  {f->SpeedButton4, f->Q_NotaEntradaICMS, "00"},
                  {f->SpeedButton3, f->Q_NotaEntradaICMS, "11"},
                  {f->b_InverterSelecaoEtqOV, f->Q_NotaSaidaICMS, "111"}};
    for (const auto& p : passos) {
      p.Botao->Click();
      EXPECT_EQ(marcas(p.Lista), QLatin1String(p.Esperado)) << p.Botao->Name().toStdString();
    }
    // Key 99 holds the selected items of the grid asked for, and only those.
    Marca(f->cxGrid1, 0, false);
    f->Q_NotaSaidaICMS->Post();
    EXPECT_EQ(f->CarregaNotasSelecionadas("S"), 2);
    EXPECT_EQ(umValor("SELECT string_agg(numero::bigint::text, ',' ORDER BY numero) FROM korva.clausula_in WHERE chave = 99"),
              QStringLiteral("%1,%2").arg(saida[1]).arg(saida[2]));
    EXPECT_EQ(f->CarregaNotasSelecionadas("E"), 2);
    EXPECT_EQ(umValor("SELECT string_agg(numero::bigint::text, ',' ORDER BY numero) FROM korva.clausula_in WHERE chave = 99"),
              QStringLiteral("%1,%2").arg(entrada[0]).arg(entrada[1]));
  });
}

TEST_F(ItensTeste, SemSelecaoOBotaoAvisaENadaAbre) {
  Nota(601, {ItemNota{}});
  Nota(602, {ItemNota{}}, true);
  NoPeriodo(12, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
    Mostra(f->PageControl1, f->TabSheet2);
    const int modais = int(s->ModalWindows().size());
    for (const auto& [botao, texto] : {std::pair{f->SpdB_CreditoPresumido_Debito, "Não foi selecionado Notas Saídas."},
                                       std::pair{f->SpdB_CreditoPresumido_Credito, "Não foi selecionado Notas Entradas."}}) {
      EXPECT_THROW(botao->Click(), EAbort);
      EXPECT_EQ(s->LastMessage().Text, QString::fromUtf8(texto));
      EXPECT_EQ(s->LastMessage().Type, mtWarning);
    }
    EXPECT_EQ(int(s->ModalWindows().size()), modais);
  });
}

TEST_F(ItensTeste, PeriodoFechadoTravaCodigosEBotao) {
  fixture::nota(fixture::Nota{.Id = 701, .Emissao = {2024, 11, 5}, .Uf = QStringLiteral("SP")});
  fixture::nota(fixture::Nota{.Id = 702, .Emissao = {2024, 12, 5}, .Uf = QStringLiteral("SP")});
  for (const auto& [periodo, aberto] : {std::pair{11, false}, std::pair{12, true}}) {
    SCOPED_TRACE(periodo);
    NoPeriodo(periodo, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
      Mostra(f->PageControl1, f->TabSheet2);
      TcxGrid* g = f->cxGrid1;
      EXPECT_EQ(f->SpdB_CreditoPresumido_Debito->Enabled(), aberto);
      for (const char* campo : {"COD_AJUSTE_CREDITO_PRESUMIDO", "COD_AJUSTE_PRESUMIDO_APURACAO", "ID_HISTORICO_CRED_PRESUMIDO",
                                "DESCRICAO_HIST_CRED_PRESUMIDO", "COD_AJUSTE_ICMS_DESONERADO"}) {
        TColumn* c = g->ColumnByField(campo);
        const bool editavel = bool(g->model()->flags(g->model()->index(0, c->Index())) & Qt::ItemIsEditable);
        EXPECT_EQ(editavel, aberto) << campo;
        EXPECT_EQ(c->ContentStyle() == f->cxStylePermiteAlteracao, aberto) << campo;
      }
      EXPECT_EQ(f->cxStylePermiteAlteracao->Color, QColor(0xFF, 0xFF, 0xCA));
      // Amounts are never editable; the selection mark always is.
      EXPECT_FALSE(g->model()->flags(g->model()->index(0, g->ColumnByField("VALOR_ICMS")->Index())) & Qt::ItemIsEditable);
      EXPECT_TRUE(g->model()->flags(g->model()->index(0, g->ColumnByField("SELECIONADO")->Index())) &
                  Qt::ItemIsUserCheckable);
      Mostra(f->PageControl1, f->TabSheet3);
      EXPECT_EQ(f->SpdB_CreditoPresumido_Credito->Enabled(), aberto);
    });
    lista->Close();
    Application->DestroyComponents();
    lista = nullptr;
  }
}

TEST_F(ItensTeste, ExportacoesLidasDeVoltaIguaisAGrade) {
  Nota(801, {ItemNota{.Valor = 1234.5, .Cfop = 5102}, ItemNota{.Valor = 99.9, .Cfop = 6102}});
  QTemporaryDir pasta;
  NoPeriodo(12, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
    const struct {
      TSpeedButton* Botao;
      TcxGrid* Grade;
      const char* Arquivo;
    } casos[] = {{f->btnExportaExcel, f->cxGrid1, "itens.xlsx"},
                 {f->SpeedButton2, f->cxGrid2, "uf.xls"},
                 {f->SpeedButton1, f->cxGrid3, "cfop.xlsx"}};
    for (const auto& c : casos) {
      SCOPED_TRACE(c.Arquivo);
      const QString arquivo = pasta.filePath(QLatin1String(c.Arquivo));
      s->AnswerFile(arquivo);
      c.Botao->Click();
      EXPECT_EQ(s->LastMessage().Text, QString::fromUtf8("Exportação do grid concluída."));
      const auto celulas = Celulas(LePlanilha(arquivo));
      int coluna = 0;
      for (int i = 0; i < c.Grade->ColumnCount(); ++i) {
        TColumn* col = c.Grade->Columns(i);
        if (!col->Visible() || !col->Field()) continue;
        const QString titulo = col->TitleCaption().isEmpty() ? col->Field()->FieldName() : col->TitleCaption();
        EXPECT_EQ(celulas.value({0, coluna}), titulo) << i;
        for (int r = 0; r < c.Grade->RowCount(); ++r) {
          TField* campo = col->Field();
          const Variant v = c.Grade->DataSet()->RecordValue(r + 1, campo->Index());
          if (VarIsNull(v) || campo->DataType() == ftDate || campo->DataType() == ftDateTime) continue;
          if (campo->IsNumeric())
            EXPECT_DOUBLE_EQ(celulas.value({r + 1, coluna}).toDouble(), VarToFloat(v)) << campo->FieldName().toStdString();
          else
            EXPECT_EQ(celulas.value({r + 1, coluna}), VarToStr(v)) << campo->FieldName().toStdString();
        }
        ++coluna;
      }
      EXPECT_FALSE(celulas.contains({c.Grade->RowCount() + 1, 0}));
    }
    // The incoming lists are empty: their buttons do nothing.
    const int dialogos = int(s->FileDialogs().size());
    for (TSpeedButton* b : {f->SpeedButton6, f->SpeedButton7, f->SpeedButton8}) b->Click();
    EXPECT_EQ(int(s->FileDialogs().size()), dialogos);
  });
}

TEST_F(ItensTeste, SemDireitoDeAlterarNadaEGravadoNosItens) {
  const QList<int> itens = Nota(851, {ItemNota{.CodigoDesoneracao = "SP99", .CodigoCreditoPresumido = "SP000001"}});
  AbreLista();
  Vai(12);
  Restringe(false, true, false);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    Mostra(f->PageControl1, f->TabSheet2);
    EXPECT_TRUE(f->cxGrid1->ReadOnly());
    EXPECT_FALSE(Digita(f->cxGrid1, 0, "COD_AJUSTE_CREDITO_PRESUMIDO", ""));
    // Called as code, the stores refuse with the rights' message.
    EXPECT_THROW(f->AtualizaCreditoPresumidoSaida(QString(), QString(), 0, itens[0]), EAbort);
    EXPECT_EQ(s->LastMessage().Text, QString::fromUtf8("Usuário sem permissão para alterar registros!"));
    EXPECT_THROW(f->AtualizaAjusteDesoneradoSaida(QString(), itens[0]), EAbort);
  });
  EXPECT_EQ(Item(itens[0], "cod_ajuste_credito_presumido"), "SP000001");
  EXPECT_EQ(Item(itens[0], "cod_ajuste_icms_desonerado"), "SP99");
}

TEST_F(ItensTeste, ColunasQueSoAparecemComValores) {
  for (const bool com : {false, true}) {
    SCOPED_TRACE(com);
    korva::test::psql("DELETE FROM korva_fis.v_nota_saida_icms; DELETE FROM korva_fis.v_nota_entrada_icms;");
    Nota(861, {ItemNota{}, ItemNota{}});
    Nota(862, {ItemNota{}}, true);
    if (com)
      Executa("UPDATE korva_fis.v_nota_saida_icms SET gera_estorno_debito_indevido = 1, valor_estorno_debito_indevido = 9 "
              "WHERE numero_item = 2; UPDATE korva_fis.v_nota_entrada_icms SET valor_desoneracao_icms = 4");
    NoPeriodo(12, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
      EXPECT_EQ(f->cxGrid1->ColumnByField("VALOR_ESTORNO_DEBITO_INDEVIDO")->Visible(), com);
      EXPECT_EQ(f->cxGrid4->ColumnByField("VALOR_DESONERACAO_ICMS")->Visible(), com);
      // The outgoing relief value is a column of its own band, always shown.
      EXPECT_TRUE(f->cxGrid1->ColumnByField("VALOR_DESONERACAO_ICMS")->Visible());
    });
    lista->Close();
    Application->DestroyComponents();
    lista = nullptr;
  }
}

TEST_F(ItensTeste, BotaoDoHistoricoNaCelula) {
  const QList<int> itens = Nota(871, {ItemNota{}});
  NoPeriodo(12, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
    Mostra(f->PageControl1, f->TabSheet2);
    TColumn* historico = f->cxGrid1->ColumnByField("ID_HISTORICO_CRED_PRESUMIDO");
    EXPECT_EQ(historico->ButtonStyle(), cbsEllipsis);
    // A cancel changes nothing.
    s->ExpectModal([](TForm* w) { ClickControl(w, QStringLiteral("B_Cancela")); });
    Fire(historico->OnEditButtonClick, historico);
    EXPECT_EQ(f->Q_NotaSaidaICMS->State(), dsBrowse);
    // A chosen history goes into the row with its description, and is stored as the row is posted.
    s->ExpectModal([](TForm* w) {
      auto* p = static_cast<TF_PesquisaGlobal5*>(w);
      ASSERT_TRUE(p->Query->Locate(QString::fromUtf8("Código Histórico"), 4));
      ClickControl(w, QStringLiteral("B_OK"));
    });
    Fire(historico->OnEditButtonClick, historico);
    EXPECT_EQ(f->Q_NotaSaidaICMS->State(), dsEdit);
    EXPECT_EQ(f->Q_NotaSaidaICMS->FieldByName("DESCRICAO_HIST_CRED_PRESUMIDO")->AsString(),
              QString::fromUtf8("Estorno de débitos"));
    f->Q_NotaSaidaICMS->Post();
    EXPECT_EQ(Item(itens[0], "id_historico_cred_presumido"), "4");
  });
}
