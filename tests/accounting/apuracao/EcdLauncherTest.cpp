// The ECD page of the accounting ledger window: the launcher's refusals with their focus, the eight
// layout codes and an unknown one, owner, hand-over and locks by layout, the stored file and the stamps
// after a complete run and nothing after a refused or failed one, the term of verification and the
// extemporaneous entries with their reason window.
//
//   company 10 "Alfa Matriz": closed periods 13 (2013, 1.00), 14 (2014, 3.00) ... 19 (2019, 8.00),
//   20 (2020, 9.00, substitute without its term), 21 (2021, 9.00, substitute with its term), 22 (2022,
//   9.00) and 30 (2030, "2.00": a code without writer);
//   open periods 23 (2023) and 24 (2024, substitute without a term); entries 101 (2021), 102 (2022)
//   and 103 (2023); company 20 "Beta" with entry 201.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>

#include "accounting/apuracao/U_ApuracaoContabil.h"
#include "accounting/apuracao/U_ApuracaoContabilDetalhe.h"
#include "accounting/apuracao/U_MotivoLancamentoExtemporaneo.h"
#include "accounting/ecd/EcdChecagem.h"
#include "accounting/ecd/EcdGeracao.h"
#include "accounting/ecd/janelas/U_ExportacaoECDBase.h"
#include "accounting/ecd/janelas/U_Mensagem.h"
#include "frame/bases/C_PesquisaGlobal5.h"
#include "frame/print/ArquivoGerado.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/ArquivoTrocado.h"
#include "support/Conexao.h"
#include "support/FixturesContabil.h"
#include "support/TestEnv.h"

using contabil::Valor;

namespace {

using Ledger = TF_ApuracaoContabilDetalhe;
using Escritor = TF_ExportacaoECDBase;

class EcdLauncher : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    korva::test::psql(QStringLiteral(
        "INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) VALUES (1, 'São Paulo', 'SP', 3550308);"
        "INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES ('01001000', 1);"
        "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf, cep, nire,"
        " empresa_grande_porte, forma_escrituracao_sped) VALUES"
        " (10, 'Alfa Matriz', '12.345.678/0001-90', '123.456.789.110', 'SP', '01001000', '35212345678', 0, 'G'),"
        " (20, 'Beta', NULL, NULL, 'SP', NULL, NULL, 0, 'G');"
        "INSERT INTO korva_fis.versao_layout_contabil (arquivo, inicio, codigo) VALUES ('ECD', '2030-01-01', '2.00');"
        "INSERT INTO korva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial, data_final,"
        " codigo_plano_referencial, ecd_finalidade_escrituracao, ecf_ecd_tipo, ecf_ecd_cod_scp,"
        " ecd_hash_escritu_substituida, ecd_nome_arquivo_rtf, data_fechamento, usuario_fechamento) VALUES"
        " (13, 10, '2013-01-01', '2013-12-31', '1', 0, NULL, NULL, NULL, NULL, '2014-02-01', 'C'),"
        " (14, 10, '2014-01-01', '2014-12-31', '1', 2, 1, 'S14', 'H14', NULL, '2015-02-01', 'C'),"
        " (15, 10, '2015-01-01', '2015-12-31', '1', 0, NULL, NULL, NULL, NULL, '2016-02-01', 'C'),"
        " (16, 10, '2016-01-01', '2016-12-31', '1', 0, NULL, NULL, NULL, NULL, '2017-02-01', 'C'),"
        " (17, 10, '2017-01-01', '2017-12-31', '1', 0, 1, 'S17', NULL, NULL, '2018-02-01', 'C'),"
        " (18, 10, '2018-01-01', '2018-12-31', '1', 0, 0, NULL, NULL, NULL, '2019-02-01', 'C'),"
        " (19, 10, '2019-01-01', '2019-12-31', '1', 0, 2, 'S19', NULL, NULL, '2020-02-01', 'C'),"
        " (20, 10, '2020-01-01', '2020-12-31', '1', 1, 0, NULL, 'H20', NULL, '2021-02-01', 'C'),"
        " (21, 10, '2021-01-01', '2021-12-31', '1', 1, 2, 'S21', 'H21', 'termo.rtf', '2022-02-01', 'C'),"
        " (22, 10, '2022-01-01', '2022-12-31', '1', 0, 0, NULL, NULL, NULL, '2023-02-01', 'C'),"
        " (23, 10, '2023-01-01', '2023-12-31', '1', 0, 0, NULL, NULL, NULL, NULL, NULL),"
        " (24, 10, '2024-01-01', '2024-12-31', '1', 1, 0, NULL, NULL, NULL, NULL, NULL),"
        " (30, 10, '2030-01-01', '2030-12-31', '1', 0, 0, NULL, NULL, NULL, '2031-02-01', 'C');"
        "INSERT INTO korva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa, numero_lancamento,"
        " data_lancamento, complemento) VALUES (101, 10, 1, '2021-06-30', 'Ajuste de 2021'),"
        " (102, 10, 2, '2022-03-31', 'Ajuste de 2022'), (103, 10, 3, '2023-01-10', 'Do ano'),"
        " (201, 20, 1, '2021-06-30', 'Outra empresa');"));
  }

  void SetUp() override {
    korva::test::psql(QStringLiteral(
        "UPDATE korva_fis.apuracao_contabil SET ultima_data_geracao_ecd = NULL, usuario_ecd = NULL,"
        " ecd_arquivo_gerado = NULL, ecd_arquivo_rtf = NULL;"
        "UPDATE korva_fis.apuracao_contabil SET ecd_nome_arquivo_rtf = NULL WHERE id_apuracao_contabil <> 21;"
        "DELETE FROM korva_fis.lancamento_extemporaneo;"));
    s.emplace();
    db = abreConexao();
    db->Execute(QStringLiteral("SET korva.relogio_servidor = '2024-05-20 10:00:00'"));
    db->Execute(QStringLiteral("CALL pkg_korva.set_empresa(10)"));
    CriaPesquisaGlobal5(Application);
    ASSERT_TRUE(pasta.isValid());
    Application->CreateForm(F_ApuracaoContabil);
    F_ApuracaoContabil->Show();
    ASSERT_TRUE(F_ApuracaoContabilDetalhe);
    ASSERT_TRUE(F_ApuracaoContabil->Q_Empresa->Locate(QStringLiteral("codigo_empresa"), 10));
  }
  void TearDown() override {
    LiberaPesquisaGlobal5();
    Application->DestroyComponents();
    QCoreApplication::processEvents();
    if (db->InTransaction()) db->Rollback();
    db->Close();
    db.reset();
    s.reset();
  }

  // The ledger window on period `id`, driven by `script` while it is shown.
  void NoLedger(int id, const std::function<void(Ledger*)>& script) {
    ASSERT_TRUE(F_ApuracaoContabil->MainTable->Locate(QStringLiteral("ID_APURACAO_CONTABIL"), id)) << id;
    s->ExpectModal([script](TForm* w) { script(static_cast<Ledger*>(w)); });
    F_ApuracaoContabilDetalhe->AlteraRegistro(F_ApuracaoContabil->MainTable);
  }
  // Presses the ECD button with `path`; `writer` drives the writer window when one opens.
  void Gera(Ledger* d, const QString& path, const std::function<void(Escritor*)>& writer = {}) {
    d->edtCaminhoECD->SetText(path);
    if (writer) s->ExpectModal([writer](TForm* w) { writer(static_cast<Escritor*>(w)); });
    ClickControl(d, QStringLiteral("btnGerarECD"));
  }
  static QString Coluna(int id, const QString& coluna) {
    return Valor(QStringLiteral("SELECT coalesce(%1::text, '<null>') FROM korva_fis.apuracao_contabil"
                                " WHERE id_apuracao_contabil = %2")
                     .arg(coluna)
                     .arg(id));
  }
  // What the period's row holds of a generation: "<date> <user> <file digest>".
  static QString Gerado(int id) {
    return Coluna(id, QStringLiteral("ultima_data_geracao_ecd")) + u' ' + Coluna(id, QStringLiteral("usuario_ecd")) +
           u' ' + Coluna(id, QStringLiteral("md5(ecd_arquivo_gerado)"));
  }
  static QString Md5(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex());
  }
  static QByteArray Le(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  static QString Extemporaneos() {
    return Valor(QStringLiteral("SELECT coalesce(string_agg(id_lancamento_contabil || ':' || id_apuracao_contabil"
                                " || ':' || motivo, ',' ORDER BY id_lancamento_contabil), '<none>')"
                                " FROM korva_fis.lancamento_extemporaneo"));
  }
  QStringList Arquivos() const {
    return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  std::unique_ptr<TDatabase> db;
  std::optional<ScriptedServices> s;
  QTemporaryDir pasta;
};

const QString kNada = QStringLiteral("<null> <null> <null>");

TEST_F(EcdLauncher, ThePathButtonProposesTheFileName) {
  NoLedger(22, [&](Ledger* d) {
    d->edtCaminhoECD->SetText(QStringLiteral("antes"));
    s->CancelFile();
    ClickControl(d, QStringLiteral("btnCaminhoECD"));
    EXPECT_EQ(d->edtCaminhoECD->Text(), "antes") << "a cancelled dialog changes nothing";
    s->AnswerFile(pasta.filePath(QStringLiteral("Livro.txt")));
    ClickControl(d, QStringLiteral("btnCaminhoECD"));
    EXPECT_EQ(d->edtCaminhoECD->Text(), pasta.filePath(QStringLiteral("Livro.txt")));
    ASSERT_EQ(s->FileDialogs().size(), 2);
    EXPECT_EQ(s->FileDialogs()[1].Kind, TFileDialogRequest::kSave);
    EXPECT_EQ(s->FileDialogs()[1].FileName, "ECD.txt");
  });
}

TEST_F(EcdLauncher, RefusalsOpenNoWindowAndStampNothing) {
  struct Caso {
    int Periodo;
    QString Caminho;
    QString Texto;
    bool FocoNoCaminho;
  } casos[] = {
      {23, QStringLiteral("x.txt"), kMsgEcdSemApuracaoFechada, false},
      {24, QStringLiteral("x.txt"), kMsgEcdSemApuracaoFechada, false},  // the purpose check comes later
      {22, QStringLiteral("   "), kMsgEcdSemCaminho, true},
      {22, QString(), kMsgEcdSemCaminho, true},
      {20, QStringLiteral("x.txt"), kMsgEcdSemTermo, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Texto.toStdString() + " / " + c.Caminho.toStdString());
    s->ClearMessages();
    NoLedger(c.Periodo, [&](Ledger* d) {
      d->PageControl1->SetActivePage(d->TbsECD);
      FocusControl(d, QStringLiteral("btnGerarECD"));
      Gera(d, c.Caminho);
      ASSERT_EQ(s->Messages().size(), 1);
      EXPECT_EQ(s->LastMessage().Text, c.Texto);
      EXPECT_EQ(s->LastMessage().Type, mtInformation);
      EXPECT_EQ(s->LastMessage().Buttons, TMsgDlgButtons(mbOK));
      EXPECT_EQ(d->ActiveControl() == d->edtCaminhoECD, c.FocoNoCaminho);
    });
    EXPECT_EQ(s->ModalWindows().size(), 1) << s->ModalWindows().join(u',').toStdString();
    EXPECT_EQ(Gerado(c.Periodo), kNada);
    s.reset();
    s.emplace();
  }
}

// Every code opens its own window with its owner, hands the period over and locks it; closing the
// window without a run releases it and stamps nothing. A code without a writer opens nothing.
TEST_F(EcdLauncher, TheLayoutCodesOwnersHandOverAndLocks) {
  struct Caso {
    int Periodo;
    QString Codigo;
    QString Classe;  // empty: no window
    bool DaAplicacao;
    double IdApuracao;
    int Finalidade;   // item of rdgFinalidade; -2: the window has none
    bool FinalidadeAberta;
    int Tipo;         // item of CB_IndicadorTipoECD; -2: the window has none or it is the user's
    QString Scp, Hash;
  } casos[] = {
      {13, "1.00", "TF_exportacaoECD", false, 0, -2, false, -2, {}, {}},
      {14, "3.00", "TF_ExportacaoECD_30", false, 0, 1, true, -2, {}, {}},
      {15, "4.00", "TF_ExportacaoECD_40", false, 0, 0, true, -2, {}, {}},
      {16, "5.00", "TF_ExportacaoECD_50", false, 16, 0, false, -1, "", ""},
      {17, "6.00", "TF_ExportacaoECD_60", true, 17, 0, false, 1, "S17", ""},
      {18, "7.00", "TF_ExportacaoECD_70", true, 18, 0, false, 0, "", ""},
      {19, "8.00", "TF_ExportacaoECD_80", true, 19, 0, false, 2, "S19", ""},
      {21, "9.00", "TF_ExportacaoECD_90", true, 21, 1, false, 2, "S21", "H21"},
      {30, "2.00", "", false, 0, 0, false, 0, {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Codigo.toStdString());
    s.reset();
    s.emplace();
    QPointer<Escritor> janela;
    const QString caminho = pasta.filePath(QStringLiteral(" ECD %1.txt ").arg(c.Periodo));
    NoLedger(c.Periodo, [&](Ledger* d) {
      EXPECT_EQ(d->txtVersaoECD->Caption(), c.Codigo);
      if (c.Classe.isEmpty()) {
        Gera(d, caminho);
        return;
      }
      Gera(d, caminho, [&](Escritor* w) {
        janela = w;
        EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()), c.Classe);
        EXPECT_EQ(w->Layout(), c.Codigo);
        EXPECT_EQ(w->Owner(), c.DaAplicacao ? static_cast<QObject*>(ApplicationInstance()) : d);
        EXPECT_EQ(VarToInt(w->DBLookupComboBox1->KeyValue()), 10);
        EXPECT_EQ(w->cxDateEdit1->Date(), QDate(2000 + c.Periodo, 1, 1));
        EXPECT_EQ(w->cxDateEdit2->Date().month(), 12);
        EXPECT_EQ(w->EditCaminho->Text(), caminho) << "the path untrimmed";
        for (TControl* t : QList<TControl*>{w->EditCaminho, w->SpeedButton2, w->cxDateEdit1, w->cxDateEdit2})
          EXPECT_FALSE(t->Enabled()) << t->Name().toStdString();
        EXPECT_EQ(w->vIdApuracaoContabil, c.IdApuracao);
        if (c.Finalidade == -2) {
          EXPECT_FALSE(w->rdgFinalidade);
        } else {
          ASSERT_TRUE(w->rdgFinalidade);
          EXPECT_EQ(w->rdgFinalidade->ItemIndex(), c.Finalidade);
          EXPECT_EQ(w->rdgFinalidade->Enabled(), c.FinalidadeAberta);
        }
        if (c.Tipo != -2) {
          EXPECT_EQ(w->CB_IndicadorTipoECD->ItemIndex(), c.Tipo);
          EXPECT_FALSE(w->CB_IndicadorTipoECD->Enabled());
          EXPECT_EQ(w->EdCodigoSCP->Text(), c.Scp);
          EXPECT_EQ(w->edtHash->Text(), c.Hash);
          EXPECT_TRUE(w->EdCodigoSCP->ReadOnly());
          EXPECT_TRUE(w->edtHash->ReadOnly());
          for (TControl* t : QList<TControl*>{w->CB_IndicadorTipoECD, w->EdCodigoSCP, w->edtHash})
            EXPECT_EQ(t->Color(), clBtnFace) << t->Name().toStdString();
        } else if (w->EdCodigoSCP) {
          EXPECT_FALSE(w->EdCodigoSCP->ReadOnly()) << "3.00 and 4.00: the type, SCP code and hash are the user's";
          EXPECT_FALSE(w->edtHash->ReadOnly());
        }
        EXPECT_TRUE(F_Mensagem) << "the ledger's wait window";
        ClickControl(w, QStringLiteral("B_Sair"));
      });
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(s->ModalWindows().size(), c.Classe.isEmpty() ? 1 : 2) << s->ModalWindows().join(u',').toStdString();
    EXPECT_FALSE(janela) << "released when its modal run ends";
    EXPECT_TRUE(s->Messages().isEmpty()) << s->MessageTexts().join(u'|').toStdString();
    EXPECT_EQ(Gerado(c.Periodo), kNada);
  }
}

// A complete run: the file's own bytes in the period's row and the stamps (server date, database user),
// shown on the page; an earlier stored file is replaced. A refused second run in the same window leaves
// the first run's file, stored and stamped.
TEST_F(EcdLauncher, ACompleteRunStoresTheFileAndStamps) {
  korva::test::psql(QStringLiteral("UPDATE korva_fis.apuracao_contabil SET ecd_arquivo_gerado = 'antigo'"
                                   " WHERE id_apuracao_contabil = 22"));
  const QString caminho = pasta.filePath(QStringLiteral("ECD-2022.txt"));
  NoLedger(22, [&](Ledger* d) {
    Gera(d, caminho, [&](Escritor* w) {
      w->Edit2->SetText(QStringLiteral("1"));
      ClickControl(w, QStringLiteral("B_Visualiza"));
      EXPECT_EQ(s->MessageTexts(), QStringList{korva::ecd::msg::Concluido});
      EXPECT_EQ(Gerado(22), QStringLiteral("2024-05-20 ") + Valor(QStringLiteral("SELECT current_user")) + u' ' +
                                Md5(Le(caminho)))
          << "handed back by the run with its stamps";
      w->Edit2->Clear();
      ClickControl(w, QStringLiteral("B_Visualiza"));
      EXPECT_EQ(s->LastMessage().Text, korva::ecd::msg::Ordem);
      ClickControl(w, QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(d->txtUltimaGeracaoECD->Caption(), "20/05/2024");
    EXPECT_EQ(d->txtUsuarioECD->Caption(), Valor(QStringLiteral("SELECT current_user")));
  });
  const QByteArray bytes = Le(caminho);
  ASSERT_TRUE(bytes.startsWith("|0000|LECD|01012022|31122022|")) << bytes.left(80).toStdString();
  EXPECT_EQ(Gerado(22), QStringLiteral("2024-05-20 ") + Valor(QStringLiteral("SELECT current_user")) +
                            u' ' + Md5(bytes));
  EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("ECD-2022.txt")});
}

// A run the window refuses, or one that fails, stores and stamps nothing; the earlier file and the
// earlier stored copy stay.
TEST_F(EcdLauncher, ARefusedOrFailedRunSetsNothing) {
  korva::test::psql(QStringLiteral("UPDATE korva_fis.apuracao_contabil SET ecd_arquivo_gerado = 'antigo'"
                                   " WHERE id_apuracao_contabil = 22"));
  const QString antes = Gerado(22);
  struct Caso {
    const char* Nome;
    QString Caminho;
    std::function<void(Escritor*)> Prepara;
    QString Mensagem;  // the start of the only message
  } casos[] = {
      {"no order", pasta.filePath(QStringLiteral("ECD.txt")), [](Escritor* w) { w->Edit2->Clear(); },
       korva::ecd::msg::Ordem},
      {"an unknown branch", pasta.filePath(QStringLiteral("ECD.txt")),
       [](Escritor* w) {
         w->Edit2->SetText(QStringLiteral("1"));
         w->MemoFilial->SetText(QStringLiteral("77"));
       },
       korva::ecd::msg::FilialNaoCadastrada(QStringLiteral("77"))},
      {"a folder that does not exist", pasta.filePath(QStringLiteral("nao/existe/ECD.txt")),
       [](Escritor* w) { w->Edit2->SetText(QStringLiteral("1")); }, korva::ecd::msg::Falha + u'\r'},
  };
  QFile antigo(pasta.filePath(QStringLiteral("ECD.txt")));
  ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
  antigo.write("anterior\r\n");
  antigo.close();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    s.reset();
    s.emplace();
    NoLedger(22, [&](Ledger* d) {
      Gera(d, c.Caminho, [&](Escritor* w) {
        c.Prepara(w);
        ClickControl(w, QStringLiteral("B_Visualiza"));
        ASSERT_EQ(s->Messages().size(), 1) << s->MessageTexts().join(u'|').toStdString();
        EXPECT_TRUE(s->LastMessage().Text.startsWith(c.Mensagem)) << s->LastMessage().Text.toStdString();
        EXPECT_FALSE(w->ArquivoGerado());
        ClickControl(w, QStringLiteral("B_Sair"));
      });
    });
    EXPECT_EQ(Gerado(22), antes);
    EXPECT_EQ(Le(pasta.filePath(QStringLiteral("ECD.txt"))), "anterior\r\n");
    EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("ECD.txt")});
  }
}

// A failure while the window is shown reaches the failure handler; the window is released all the same.
TEST_F(EcdLauncher, AFailureInTheWindowReleasesIt) {
  QPointer<Escritor> janela;
  NoLedger(22, [&](Ledger* d) {
    Gera(d, pasta.filePath(QStringLiteral("ECD.txt")), [&](Escritor* w) {
      janela = w;
      throw Exception(QStringLiteral("falha na janela"));
    });
    EXPECT_EQ(s->MessageTexts(), QStringList{QStringLiteral("falha na janela")});
  });
  QCoreApplication::processEvents();
  EXPECT_FALSE(janela);
  EXPECT_EQ(Gerado(22), kNada);
}

// The ledger window's own wait window: created with it, shown with the ledger's texts, gone with it.
TEST_F(EcdLauncher, TheWaitWindowIsTheLedgers) {
  ASSERT_TRUE(F_Mensagem);
  EXPECT_EQ(F_Mensagem->Owner(), F_ApuracaoContabilDetalhe.data());
  F_ApuracaoContabilDetalhe->mostraMensagem(true, QStringLiteral("ECD"));
  EXPECT_TRUE(F_Mensagem->isVisible());
  EXPECT_EQ(F_Mensagem->Caption(), "Apuração Contábil");
  EXPECT_EQ(F_Mensagem->BorderStyle(), bsSingle);
  EXPECT_EQ(F_Mensagem->lblMensagem2->Caption(), "Gerando arquivo ECD...");
  F_ApuracaoContabilDetalhe->mostraMensagem(false, QStringLiteral("ECD"));
  EXPECT_FALSE(F_Mensagem->isVisible());
  F_ApuracaoContabil->Free();
  QCoreApplication::processEvents();
  EXPECT_FALSE(F_ApuracaoContabilDetalhe);
  EXPECT_FALSE(F_Mensagem) << "released with the ledger window";
}

// The ledger stores the file a complete run committed, byte for byte, with the stamps; a run that
// committed nothing, or a file changed, replaced or removed before the store, stores and stamps
// nothing and says why.
TEST_F(EcdLauncher, GravaArquivoECDStoresTheCommittedFileOrNothing) {
  QByteArray conteudo("|0000|LECD|\r\n");
  conteudo.append('\0').append("\xe7\xe3o|\r\n");
  const QString caminho = pasta.filePath(QStringLiteral("ECD.txt"));
  NoLedger(22, [&](Ledger* d) {
    d->GravaArquivoECD(korva::rtl::WrittenFile());
    EXPECT_EQ(Gerado(22), kNada) << "no file committed";
    for (const korva::test::TrocaDoArquivo& t : korva::test::kTrocasDoArquivo) {
      SCOPED_TRACE(t.Nome);
      s->ClearMessages();
      const korva::rtl::WrittenFile w = korva::test::GravaComoEscritor(caminho, conteudo);
      const QByteArray fica = t.Troca(caminho);
      d->GravaArquivoECD(w);
      EXPECT_EQ(s->MessageTexts(), QStringList{korva::frame::MensagemArquivoAlterado(caminho)});
      EXPECT_EQ(s->LastMessage().Type, mtWarning);
      EXPECT_EQ(Gerado(22), kNada);
      EXPECT_EQ(Le(caminho), fica.isNull() ? QByteArray("<missing>") : fica);
      QFile::remove(caminho);
    }
    s->ClearMessages();
    d->GravaArquivoECD(korva::test::GravaComoEscritor(caminho, conteudo));
    EXPECT_TRUE(s->Messages().isEmpty());
  });
  EXPECT_EQ(Gerado(22), QStringLiteral("2024-05-20 ") + Valor(QStringLiteral("SELECT current_user")) + u' ' +
                            Md5(conteudo));
  EXPECT_EQ(Gerado(23), kNada) << "only the ledger's period";
}

// ---- Term of verification --------------------------------------------------------------------------

TEST_F(EcdLauncher, TheTermIsAttachedToTheRowBeingEdited) {
  QByteArray rtf("{\\rtf1\\ansi termo}");
  rtf.append('\0').append("\xe9\r\n");
  QDir().mkpath(pasta.filePath(QStringLiteral("termos")));
  const QString arquivo = pasta.filePath(QStringLiteral("termos/Termo Verificacao.rtf"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(rtf);
  f.close();

  NoLedger(23, [&](Ledger* d) {
    TQuery* mt = F_ApuracaoContabil->MainTable;
    ASSERT_EQ(mt->State(), dsEdit);
    s->CancelFile();
    ClickControl(d, QStringLiteral("btnBuscarTermo"));
    EXPECT_EQ(Coluna(23, QStringLiteral("ecd_nome_arquivo_rtf")), "<null>") << "cancelled";

    s->AnswerFile(pasta.filePath(QStringLiteral("falta.rtf")));
    ClickControl(d, QStringLiteral("btnBuscarTermo"));
    ASSERT_EQ(s->Messages().size(), 1);
    EXPECT_TRUE(s->LastMessage().Text.startsWith(kMsgErroAnexarTermo + u'\r')) << s->LastMessage().Text.toStdString();
    EXPECT_TRUE(s->LastMessage().Text.contains(QStringLiteral("falta.rtf")));
    EXPECT_EQ(Coluna(23, QStringLiteral("ecd_nome_arquivo_rtf")), "<null>");

    s->AnswerFile(arquivo);
    ClickControl(d, QStringLiteral("btnBuscarTermo"));
    EXPECT_EQ(s->FileDialogs().last().Filter, "RTF Files|*.rtf");
    EXPECT_EQ(s->FileDialogs().last().Kind, TFileDialogRequest::kOpen);
    EXPECT_EQ(mt->State(), dsEdit) << "back in edit mode";
    EXPECT_EQ(d->txtNomeArquivoRTF->Caption(), "Termo Verificacao.rtf");
  });
  EXPECT_EQ(Coluna(23, QStringLiteral("ecd_nome_arquivo_rtf")), "Termo Verificacao.rtf");
  EXPECT_EQ(Coluna(23, QStringLiteral("md5(ecd_arquivo_rtf)")), Md5(rtf)) << "the bytes unchanged";

  // A closed period is not edited: no dialog.
  s.reset();
  s.emplace();
  NoLedger(22, [&](Ledger* d) {
    d->btnBuscarTermo->Click();
    EXPECT_TRUE(s->FileDialogs().isEmpty());
  });
  EXPECT_EQ(Coluna(22, QStringLiteral("ecd_nome_arquivo_rtf")), "<null>");
}

// ---- Extemporaneous entries ------------------------------------------------------------------------

// The lookup offers the company's entries not listed anywhere; the reason window refuses an empty
// reason and a cancel inserts nothing.
TEST_F(EcdLauncher, AnEntryIsListedOnceWithItsReason) {
  korva::test::psql(QStringLiteral("INSERT INTO korva_fis.lancamento_extemporaneo VALUES (102, 22, 'de 2022')"));
  // Picks `lancamento` in the lookup after checking what it offers.
  auto escolhe = [&](int lancamento) {
    s->ExpectModal([lancamento](TForm* w) {
      auto* p = static_cast<TF_PesquisaGlobal5*>(w);
      QStringList oferecidos;
      for (p->Query->First(); !p->Query->Eof(); p->Query->Next()) oferecidos << p->Query->Fields(0)->AsString();
      EXPECT_EQ(oferecidos.join(u','), "101,103") << "the company's entries not yet listed";
      ASSERT_TRUE(p->Query->Locate(QStringLiteral("Código"), lancamento));
      ClickControl(p, QStringLiteral("B_OK"));
    });
  };
  NoLedger(23, [&](Ledger* d) {
    // A cancelled reason.
    escolhe(101);
    s->ExpectModal([](TForm* w) { ClickControl(w, QStringLiteral("btnCancelar")); });
    ClickControl(d, QStringLiteral("B_InserirLancaExtemporaneo"));
    EXPECT_EQ(Extemporaneos(), "102:22:de 2022");

    // An empty reason is refused; then the reason typed.
    escolhe(101);
    s->ExpectModal([&](TForm* w) {
      auto* m = static_cast<TF_MotivoLancamentoExtemporaneo*>(w);
      EXPECT_EQ(m->lblLancamento->Caption(), "Lançamento 101");
      m->mmoMotivo->SetText(QStringLiteral("   "));
      ClickControl(m, QStringLiteral("btnConfirmar"));
      EXPECT_EQ(s->LastMessage().Text, kMsgMotivoVazio);
      EXPECT_EQ(m->ModalResult(), mrNone);
      m->mmoMotivo->SetText(QStringLiteral(" Lançado em 2023 "));
      ClickControl(m, QStringLiteral("btnConfirmar"));
    });
    ClickControl(d, QStringLiteral("B_InserirLancaExtemporaneo"));
    EXPECT_EQ(Extemporaneos(), "101:23:Lançado em 2023,102:22:de 2022");
    ASSERT_TRUE(d->Q_LancaExtemporaneo->Active());
    EXPECT_EQ(d->Q_LancaExtemporaneo->RecordCount(), 1);
    EXPECT_EQ(d->Q_LancaExtemporaneo->FieldByName(QStringLiteral("MOTIVO"))->AsString(), "Lançado em 2023");

    // Removed again, after the confirmation.
    s->Answer(mrYes);
    ClickControl(d, QStringLiteral("B_ExcluirLancaExtemporaneo"));
    EXPECT_EQ(Extemporaneos(), "102:22:de 2022");
    EXPECT_EQ(d->Q_LancaExtemporaneo->RecordCount(), 0);
  });
}

// Listed elsewhere while the reason was typed, or a closed apuração: nothing is inserted.
TEST_F(EcdLauncher, NothingIsListedTwiceOrInAClosedPeriod) {
  NoLedger(23, [&](Ledger* d) {
    s->ExpectModal([](TForm* w) {
      auto* p = static_cast<TF_PesquisaGlobal5*>(w);
      ASSERT_TRUE(p->Query->Locate(QStringLiteral("Código"), 101));
      ClickControl(p, QStringLiteral("B_OK"));
    });
    s->ExpectModal([](TForm* w) {
      korva::test::psql(QStringLiteral("INSERT INTO korva_fis.lancamento_extemporaneo VALUES (101, 24, 'outro')"));
      static_cast<TF_MotivoLancamentoExtemporaneo*>(w)->mmoMotivo->SetText(QStringLiteral("tarde"));
      ClickControl(w, QStringLiteral("btnConfirmar"));
    });
    ClickControl(d, QStringLiteral("B_InserirLancaExtemporaneo"));
    EXPECT_EQ(s->LastMessage().Text, kMsgLancamentoJaListado.arg(24));
    EXPECT_EQ(Extemporaneos(), "101:24:outro");
  });
  s.reset();
  s.emplace();
  NoLedger(22, [&](Ledger* d) {
    EXPECT_FALSE(d->B_InserirLancaExtemporaneo->Enabled()) << "a closed period is read only";
    d->B_InserirLancaExtemporaneoClick(d->B_InserirLancaExtemporaneo);
    EXPECT_EQ(s->MessageTexts(), QStringList{kMsgLancamentoApuracaoFechada});
    EXPECT_EQ(s->ModalWindows().size(), 1) << "no lookup";
  });
  EXPECT_EQ(Extemporaneos(), "101:24:outro");
}

TEST_F(EcdLauncher, Screenshot) {
  korva::test::psql(QStringLiteral("INSERT INTO korva_fis.lancamento_extemporaneo VALUES (101, 22, 'Ajuste tardio')"));
  NoLedger(22, [&](Ledger* d) {
    d->PageControl1->SetActivePage(d->TbsECD);
    d->edtCaminhoECD->SetText(QStringLiteral("/dados/ECD-2022.txt"));
    QCoreApplication::processEvents();
    const QPixmap p = d->grab();
    ASSERT_FALSE(p.isNull());
    EXPECT_TRUE(p.save(QDir(korva::test::outputDir()).filePath(QStringLiteral("contabil_pagina_ecd.png"))));
  });
}

}  // namespace
