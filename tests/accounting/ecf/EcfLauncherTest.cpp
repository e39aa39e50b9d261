// The ECF page of the accounting ledger window and the writer behind it: the path button, each
// refusal, "0009" run once with the stamps and the stored bytes equal to the file, a code without a
// writer ("0010") doing nothing, and the failures (the CEP stop, a company without what registers 0000
// and 0030 require, an unwritable path, a query failing mid-run) leaving the earlier file, the stored copy and the stamps as they were.
//
//   company 10 "Alfa": closed period 22 (2022, "0009"), closed 24 (2022, no rectifying option),
//   open 25 (2022), closed 23 (2023, "0010"), closed 14 to 21 (2014 to 2021, "0001" to "0008"); company 20
//   with a CEP without a row, closed period 26; companies 30, 31 and 32 without a CNPJ, a state and a
//   street, each with its closed 2022 of the same number.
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
#include "accounting/ecd/janelas/U_Mensagem.h"
#include "accounting/ecf/U_ExportacaoECF_9.h"
#include "frame/bases/C_PesquisaGlobal5.h"
#include "frame/print/ArquivoGerado.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/ArquivoTrocado.h"
#include "support/Conexao.h"
#include "support/FixturesContabil.h"
#include "support/SpedFileCheck.h"
#include "support/TestEnv.h"

using contabil::Valor;

namespace {

using Ledger = TF_ApuracaoContabilDetalhe;

class EcfLauncher : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    korva::test::psql(QStringLiteral(
        "INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) VALUES (1, 'São Paulo', 'SP', 3550308);"
        "INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES ('01001000', 1);"
        "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, uf, cep, endereco) VALUES"
        " (10, 'Alfa', '12.345.678/0001-90', 'SP', '01001000', 'Rua Um'), (20, 'Sem CEP', '1', 'SP', '99999-999', NULL),"
        " (30, 'Sem CNPJ', NULL, 'SP', '01001000', 'Rua Um'), (31, 'Sem UF', '1', '  ', '01001000', 'Rua Um'),"
        " (32, 'Sem endereço', '1', 'SP', '01001000', ' ');"
        "INSERT INTO korva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial, data_final,"
        " ecf_retificadora, data_fechamento, usuario_fechamento) VALUES"
        " (22, 10, '2022-01-01', '2022-12-31', 'N', '2023-02-01', 'C'),"
        " (23, 10, '2023-01-01', '2023-12-31', 'N', '2024-02-01', 'C'),"
        " (24, 10, '2022-01-01', '2022-12-31', NULL, '2023-02-01', 'C'),"
        " (25, 10, '2022-01-01', '2022-12-31', 'N', NULL, NULL),"
        " (26, 20, '2022-01-01', '2022-12-31', 'N', '2023-02-01', 'C'),"
        " (30, 30, '2022-01-01', '2022-12-31', 'N', '2023-02-01', 'C'), (31, 31, '2022-01-01', '2022-12-31', 'N', '2023-02-01', 'C'),"
        " (32, 32, '2022-01-01', '2022-12-31', 'N', '2023-02-01', 'C'),"
        " (18, 10, '2018-01-01', '2018-12-31', 'N', '2019-02-01', 'C'), (19, 10, '2019-01-01', '2019-12-31', 'N', '2020-02-01', 'C'),"
        " (20, 10, '2020-01-01', '2020-12-31', 'N', '2021-02-01', 'C'), (21, 10, '2021-01-01', '2021-12-31', 'N', '2022-02-01', 'C'),"
        " (17, 10, '2017-01-01', '2017-12-31', 'N', '2018-02-01', 'C'),"
        " (14, 10, '2014-01-01', '2014-12-31', 'N', '2015-02-01', 'C'), (15, 10, '2015-01-01', '2015-12-31', 'N', '2016-02-01', 'C'),"
        " (16, 10, '2016-01-01', '2016-12-31', 'N', '2017-02-01', 'C');"));
  }

  void SetUp() override {
    korva::test::psql(QStringLiteral(
        "UPDATE korva_fis.apuracao_contabil SET ultima_data_geracao_ecf = NULL, usuario_ecf = NULL,"
        " ecf_arquivo_gerado = NULL;"));
    s.emplace();
    db = abreConexao();
    db->Execute(QStringLiteral("SET korva.relogio_servidor = '2024-05-20 10:00:00'"));
    db->Execute(QStringLiteral("CALL pkg_korva.set_empresa(10)"));
    CriaPesquisaGlobal5(Application);
    ASSERT_TRUE(pasta.isValid());
    Application->CreateForm(F_ApuracaoContabil);
    F_ApuracaoContabil->Show();
    ASSERT_TRUE(F_ApuracaoContabilDetalhe);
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

  void NoLedger(int empresa, int id, const std::function<void(Ledger*)>& script) {
    ASSERT_TRUE(F_ApuracaoContabil->Q_Empresa->Locate(QStringLiteral("codigo_empresa"), empresa));
    ASSERT_TRUE(F_ApuracaoContabil->MainTable->Locate(QStringLiteral("ID_APURACAO_CONTABIL"), id)) << id;
    s->ExpectModal([script](TForm* w) { script(static_cast<Ledger*>(w)); });
    F_ApuracaoContabilDetalhe->AlteraRegistro(F_ApuracaoContabil->MainTable);
  }
  void Gera(Ledger* d, const QString& path) {
    d->edtCaminhoECF->SetText(path);
    ClickControl(d, QStringLiteral("btnGerarECF"));
  }
  static QString Coluna(int id, const QString& coluna) {
    return Valor(QStringLiteral("SELECT coalesce(%1::text, '<null>') FROM korva_fis.apuracao_contabil"
                                " WHERE id_apuracao_contabil = %2")
                     .arg(coluna)
                     .arg(id));
  }
  // "<date> <user> <digest of the stored file>".
  static QString Gerado(int id) {
    return Coluna(id, QStringLiteral("ultima_data_geracao_ecf")) + u' ' + Coluna(id, QStringLiteral("usuario_ecf")) +
           u' ' + Coluna(id, QStringLiteral("md5(ecf_arquivo_gerado)"));
  }
  static QString Md5(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex());
  }
  static QByteArray Le(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QStringList Arquivos() const { return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }

  std::unique_ptr<TDatabase> db;
  std::optional<ScriptedServices> s;
  QTemporaryDir pasta;
};

const QString kNada = QStringLiteral("<null> <null> <null>");

} // namespace

TEST_F(EcfLauncher, ThePathButtonProposesTheFileName) {
  NoLedger(10, 22, [&](Ledger* d) {
    s->AnswerFile(pasta.filePath(QStringLiteral("Livro.txt")));
    ClickControl(d, QStringLiteral("btnCaminhoECF"));
    EXPECT_EQ(d->edtCaminhoECF->Text(), pasta.filePath(QStringLiteral("Livro.txt")));
    ASSERT_EQ(s->FileDialogs().size(), 1);
    EXPECT_EQ(s->FileDialogs()[0].Kind, TFileDialogRequest::kSave);
    EXPECT_EQ(s->FileDialogs()[0].FileName, "ECF.txt");
  });
}

TEST_F(EcfLauncher, EachRefusalWritesAndStampsNothing) {
  struct Caso {
    int Periodo;
    QString Caminho;
    QString Texto;
  } casos[] = {
      {25, QStringLiteral("x.txt"), kMsgEcfSemApuracaoFechada},
      {22, QStringLiteral("   "), kMsgEcfSemCaminho},
      {24, QStringLiteral("x.txt"), kMsgEcfSemRetificadora},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Texto.toStdString());
    s.reset();
    s.emplace();
    NoLedger(10, c.Periodo, [&](Ledger* d) {
      Gera(d, c.Caminho.trimmed().isEmpty() ? c.Caminho : pasta.filePath(c.Caminho));
      EXPECT_EQ(s->MessageTexts(), QStringList{c.Texto});
    });
    EXPECT_EQ(Gerado(c.Periodo), kNada);
    EXPECT_TRUE(Arquivos().isEmpty());
  }
}

TEST_F(EcfLauncher, Layout0009RunsOnceStampsAndStoresTheFile) {
  const QString caminho = pasta.filePath(QStringLiteral("ECF.txt"));
  NoLedger(10, 22, [&](Ledger* d) {
    EXPECT_EQ(d->txtVersaoECF->Caption(), "0009");
    Gera(d, caminho);
    ASSERT_EQ(s->Messages().size(), 1) << s->MessageTexts().join(u'\n').toStdString();
    EXPECT_EQ(s->LastMessage().Text, korva::ecf::kMsgSucesso);
    EXPECT_EQ(s->LastMessage().Title, korva::ecf::kTituloSucesso);
    EXPECT_FALSE(F_Mensagem && F_Mensagem->isVisible()) << "the wait window is hidden after the run";
  });
  const QByteArray bytes = Le(caminho);
  EXPECT_TRUE(bytes.startsWith("|0000|LECF|0009|12345678000190|Alfa|"));
  EXPECT_TRUE(korva::test::SpedFileCheck(korva::test::SpedKind::Ecf).Check(bytes).isEmpty());
  EXPECT_EQ(Gerado(22), QStringLiteral("2024-05-20 %1 %2").arg(Coluna(22, QStringLiteral("current_user")), Md5(bytes)));
  EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("ECF.txt")}) << "no temporary file left";
}

// The run's file changed, replaced or removed before the ledger stores it: the run completes, but
// nothing is stored and the period is not stamped; the earlier copy and stamps stay, and the warning is
// not followed by a success.
TEST_F(EcfLauncher, AFileChangedBeforeItsStoreIsNeitherStoredNorStamped) {
  korva::test::psql(QStringLiteral("UPDATE korva_fis.apuracao_contabil SET ecf_arquivo_gerado = 'antigo',"
                                   " ultima_data_geracao_ecf = DATE '2023-03-01', usuario_ecf = 'ANTES'"
                                   " WHERE id_apuracao_contabil = 22"));
  const QString antes = Gerado(22);
  const QString caminho = pasta.filePath(QStringLiteral("ECF.txt"));
  for (const korva::test::TrocaDoArquivo& t : korva::test::kTrocasDoArquivo) {
    SCOPED_TRACE(t.Nome);
    s.reset();
    s.emplace();
    QByteArray fica;
    const auto anterior =
        korva::frame::TrocaAntesDeGuardar([&](const korva::rtl::WrittenFile& w) { fica = t.Troca(w.Path); });
    NoLedger(10, 22, [&](Ledger* d) { Gera(d, caminho); });
    korva::frame::TrocaAntesDeGuardar(anterior);
    EXPECT_EQ(s->MessageTexts(), QStringList{korva::frame::MensagemArquivoAlterado(caminho)});
    EXPECT_EQ(Gerado(22), antes);
    EXPECT_EQ(Le(caminho), fica.isNull() ? QByteArray("<missing>") : fica);
    QFile::remove(caminho);
    QFile::remove(caminho + QStringLiteral(".outro"));
  }
  // Handed a file no run committed, the ledger stores nothing either.
  NoLedger(10, 22, [&](Ledger* d) { d->GravaArquivoECF(korva::rtl::WrittenFile()); });
  EXPECT_EQ(Gerado(22), antes);
}

TEST_F(EcfLauncher, ACodeWithoutAWriterDoesNothing) {
  NoLedger(10, 23, [&](Ledger* d) {
    EXPECT_EQ(d->txtVersaoECF->Caption(), "0010");
    Gera(d, pasta.filePath(QStringLiteral("ECF.txt")));
    EXPECT_TRUE(s->Messages().isEmpty());
  });
  EXPECT_EQ(Gerado(23), kNada);
  EXPECT_TRUE(Arquivos().isEmpty());
}

// Each code with a writer runs its own layout (0000's COD_VER) and stamps.
TEST_F(EcfLauncher, EachLayoutCodeRunsItsWriter) {
  const struct {
    int Periodo;
    const char* Codigo;
    bool Escreve;
  } casos[] = {{14, "0001", true}, {15, "0002", true}, {16, "0003", true},
               {17, "0004", true}, {18, "0005", true}, {19, "0006", true}, {20, "0007", true}, {21, "0008", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Codigo);
    s.reset();
    s.emplace();
    const QString caminho = pasta.filePath(QStringLiteral("ECF-%1.txt").arg(c.Periodo));
    NoLedger(10, c.Periodo, [&](Ledger* d) {
      EXPECT_EQ(d->txtVersaoECF->Caption(), QLatin1String(c.Codigo));
      Gera(d, caminho);
    });
    const QByteArray bytes = Le(caminho);
    if (!c.Escreve) {
      EXPECT_EQ(bytes, "<missing>");
      EXPECT_EQ(Gerado(c.Periodo), kNada);
      continue;
    }
    EXPECT_EQ(s->MessageTexts(), QStringList{korva::ecf::kMsgSucesso});
    EXPECT_TRUE(bytes.startsWith("|0000|LECF|" + QByteArray(c.Codigo) + "|")) << bytes.left(40).toStdString();
    EXPECT_TRUE(korva::test::SpedFileCheck(korva::test::SpedKind::Ecf).Check(bytes).isEmpty());
    EXPECT_NE(Gerado(c.Periodo), kNada);
  }
}

// A failure leaves the earlier file and the stored copy byte for byte, and stamps nothing.
TEST_F(EcfLauncher, AFailureLeavesTheEarlierFileTheStoredCopyAndTheStamps) {
  const QString caminho = pasta.filePath(QStringLiteral("ECF.txt"));
  NoLedger(10, 22, [&](Ledger* d) { Gera(d, caminho); });
  const QByteArray antes = Le(caminho);
  const QString gerado = Gerado(22);
  korva::test::psql(QStringLiteral("UPDATE korva_fis.apuracao_contabil SET ultima_data_geracao_ecf = '2000-01-01'"
                                   " WHERE id_apuracao_contabil = 22"));
  const QString carimbado = Gerado(22);
  ASSERT_NE(carimbado, kNada);

  // A query failing mid-run (block M's table gone).
  korva::test::psql(QStringLiteral("ALTER TABLE korva_fis.apuracao_lalur RENAME TO apuracao_lalur_x"));
  s.reset();
  s.emplace();
  NoLedger(10, 22, [&](Ledger* d) {
    Gera(d, caminho);
    ASSERT_EQ(s->Messages().size(), 1);
    EXPECT_TRUE(s->LastMessage().Text.contains(QStringLiteral("apuracao_lalur"))) << s->LastMessage().Text.toStdString();
  });
  korva::test::psql(QStringLiteral("ALTER TABLE korva_fis.apuracao_lalur_x RENAME TO apuracao_lalur"));
  EXPECT_EQ(Le(caminho), antes);
  EXPECT_EQ(Gerado(22), carimbado);
  EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("ECF.txt")});

  // An unwritable path: the run's own failure, nothing stamped.
  const QString semPasta = pasta.filePath(QStringLiteral("nao/existe/ECF.txt"));
  s.reset();
  s.emplace();
  NoLedger(10, 22, [&](Ledger* d) {
    Gera(d, semPasta);
    ASSERT_EQ(s->Messages().size(), 1);
    EXPECT_TRUE(s->LastMessage().Text.contains(QStringLiteral("ECF.txt"))) << s->LastMessage().Text.toStdString();
  });
  EXPECT_EQ(Gerado(22), carimbado);
  (void)gerado;
}

TEST_F(EcfLauncher, ACompanyWithoutItsCepRowStopsBeforeTheFile) {
  const QString caminho = pasta.filePath(QStringLiteral("ECF.txt"));
  NoLedger(20, 26, [&](Ledger* d) {
    Gera(d, caminho);
    EXPECT_EQ(s->MessageTexts(), QStringList{korva::ecf::kMsgSemCep.arg(QStringLiteral("99999-999"))});
  });
  EXPECT_TRUE(Arquivos().isEmpty());
  EXPECT_EQ(Gerado(26), kNada);
}

// A company without the CNPJ (register 0000), the state or the street (0030) the file requires: the
// run stops before the file naming it, in the newest layout and the oldest, and nothing is stored.
TEST_F(EcfLauncher, ACompanyWithoutWhatItsRegistersRequireStopsBeforeTheFile) {
  const struct {
    int Empresa;
    const char* Falta;
    const char* Exige;
  } casos[] = {
      {30, "o CNPJ informado", "o CNPJ da empresa (registro 0000)"},
      {31, "a UF informada", "a UF da empresa (registro 0030)"},
      {32, "o Endereço informado", "o endereço da empresa (registro 0030)"},
  };
  for (const char* leiaute : {"0009", "0001"}) {
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(leiaute) + ' ' + c.Falta);
      bool gravou = false;
      QString texto;
      try {
        korva::ecf::GeraArquivoEcf(QLatin1String(leiaute), c.Empresa, c.Empresa, pasta.filePath(QStringLiteral("ECF.txt")), {},
                                   [&](const korva::rtl::WrittenFile&) { return gravou = true; });
      } catch (const Exception& e) {
        texto = e.Message();
      }
      EXPECT_EQ(texto, QStringLiteral("A empresa %1 não tem %2 no seu cadastro! O arquivo ECF exige %3. Por favor, verifique!")
                           .arg(c.Empresa)
                           .arg(QString::fromUtf8(c.Falta), QString::fromUtf8(c.Exige)));
      EXPECT_FALSE(gravou);
      EXPECT_TRUE(Arquivos().isEmpty());
    }
  }
}

// The writer without a caller's hand-back: the file and the success box, nothing stored.
TEST_F(EcfLauncher, TheWriterWorksWithoutTheLedgerWindow) {
  F_ApuracaoContabil->Free();
  QCoreApplication::processEvents();
  ASSERT_FALSE(F_ApuracaoContabilDetalhe);
  TF_ApuracaoContabilDetalhe::mostraMensagem(false, QStringLiteral("ECF"));
  const QString caminho = pasta.filePath(QStringLiteral("ECF.txt"));
  auto* janela = Create<TF_ExportacaoECF_9>(ApplicationInstance());
  EXPECT_EQ(janela->Caption(), "Exportação ECF");
  janela->GerarArquivoECF(22, 10, caminho);
  janela->Release();
  EXPECT_TRUE(Le(caminho).startsWith("|0000|LECF|0009|"));
  EXPECT_EQ(s->MessageTexts(), QStringList{korva::ecf::kMsgSucesso});
  EXPECT_EQ(Gerado(22), kNada) << "no hand-back: nothing stored";
}

// The end step of "0001" hides the wait window before the store, after a failure as well (and once more
// after success); the other layouts hide it once after success and leave a failure to the ledger.
TEST_F(EcfLauncher, TheEndStepOf0001HidesTheWaitWindowAfterAFailureToo) {
  const struct {
    const char* Leiaute;
    int Periodo, Empresa;
    bool Falha;
    int Escondidas;
    QStringList Passos;
  } casos[] = {
      {"0001", 26, 20, true, 1, {}},
      {"0002", 26, 20, true, 0, {}},
      {"0009", 26, 20, true, 0, {}},
      {"0001", 14, 10, false, 2, {"esconde", "grava", "esconde"}},
      {"0003", 16, 10, false, 1, {"grava", "esconde"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.Leiaute) + (c.Falha ? " failing" : " writing"));
    s.reset();
    s.emplace();
    QStringList passos;
    int escondidas = 0;
    bool falhou = false;
    try {
      korva::ecf::GeraArquivoEcf(
          QLatin1String(c.Leiaute), c.Periodo, c.Empresa, pasta.filePath(QStringLiteral("F.txt")),
          [&] {
            ++escondidas;
            passos << QStringLiteral("esconde");
          },
          [&](const korva::rtl::WrittenFile& w) {
            passos << (w.IsValid() ? QStringLiteral("grava") : QStringLiteral("sem arquivo"));
            return true;
          });
    } catch (const Exception&) {
      falhou = true;
    }
    EXPECT_EQ(falhou, c.Falha);
    EXPECT_EQ(escondidas, c.Escondidas);
    if (!c.Falha) EXPECT_EQ(passos, c.Passos);
  }
}
