// The module frame linked in: the session parameters, DBSync on the data module, the after-connect
// step, the translation file and the error window.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "frame/module/Modulo.h"
#include "frame/module/U_Datamodule_Library.h"
#include "frame/module/U_Erro.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "platform/vcl/ComponentTexts.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/TestEnv.h"

using korva::test::psql;

namespace {

QStringList conexao() {
  return {QStringLiteral("SERVER NAME=") + korva::test::serverName(),
          QStringLiteral("USER NAME=") + korva::test::superUser()};
}

// One value through the module's connection.
QString valor(const QString& sql) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(sql);
  q.Open();
  return q.Fields(0)->AsString();
}

void linha(const QString& nome, const QString& valor, int ordem) {
  const QString v = valor.isNull() ? QStringLiteral("NULL") : u'\'' + valor + u'\'';
  psql(QStringLiteral("INSERT INTO korva.korva_session (name, c_value, n_value) VALUES ('%1', %2, %3)")
           .arg(nome, v)
           .arg(ordem));
}

QStringList nomesRestantes() {
  return psql("SELECT string_agg(name, ',' ORDER BY n_value) FROM korva.korva_session").trimmed().split(
      u',', Qt::SkipEmptyParts);
}

class Modulo : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    CarregaModulo();
    handle_ = DbOpenHandle(conexao());
  }
  static void TearDownTestSuite() {
    LiberaModulo();
    DbCloseHandle(handle_);
    handle_ = nullptr;
  }
  void SetUp() override {
    psql("DELETE FROM korva.korva_session");
    s.emplace();
  }
  void TearDown() override {
    s.reset();
    RegistraListaInconsistencia(nullptr);
  }

  TDatabase* banco() const { return DataModule_Library->Database1; }
  int idioma() const { return DataModule_Library->siLangDispatcher_Main->ActiveLanguage(); }

  static DbHandle* handle_;
  std::optional<ScriptedServices> s;
};

DbHandle* Modulo::handle_ = nullptr;

TEST_F(Modulo, LoadCreatesTheObjectsOwnedByTheApplication) {
  ASSERT_TRUE(F_Erro);
  ASSERT_TRUE(DataModule_Library);
  EXPECT_EQ(F_Erro->Owner(), static_cast<QObject*>(Application));
  EXPECT_EQ(DataModule_Library->Owner(), static_cast<QObject*>(Application));
  EXPECT_FALSE(F_Erro->isVisible());
  EXPECT_NE(Application->MainForm(), F_Erro.data());
  EXPECT_EQ(banco()->DatabaseName, "Data_Base");
  EXPECT_EQ(Session_FindDatabase("DATA_BASE"), banco());
  EXPECT_EQ(banco()->ParamValue("DEFAULT COMPANY"), "1");
  EXPECT_EQ(banco()->ParamValue("SQLPASSTHRU MODE"), "SHARED AUTOCOMMIT");
  EXPECT_EQ(DateToStr(QDate(2024, 3, 5)), "05/03/2024");
}

TEST_F(Modulo, SessionParametersInOrderWithThePrefixRemovedAndConsumed) {
  linha("*BDE*USER NAME", "korva", 2);
  linha("*BDE*SERVER NAME", "servidor/banco", 1);
  linha("*BDE*A*BDE*B", "x", 3);
  linha("X*BDE*Y", "meio", 4);
  linha("*BDE*NULO", QString(), 5);
  linha("*bde*MINUSCULO", "z", 6);
  banco()->SetHandle(handle_);
  QString texto;
  LeParametrosSessao(texto);
  EXPECT_EQ(texto, "SERVER NAME=servidor/banco\r\nUSER NAME=korva\r\nAB=x\r\nNULO=");
  EXPECT_EQ(nomesRestantes(), (QStringList{"X*BDE*Y", "*bde*MINUSCULO"}));
}

TEST_F(Modulo, DBSyncReplacesTheParametersAndSetsTheLanguage) {
  struct Caso {
    const char* idioma;
    int esperado;
  } casos[] = {{"3", 3}, {"2", 2}, {"abc", 1}, {"", 1}, {"1", 1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.idioma);
    linha("*BDE*SERVER NAME", korva::test::serverName(), 1);
    linha("*BDE*LANGUAGE", QString::fromLatin1(c.idioma), 2);
    SincronizaModulo(handle_);
    EXPECT_EQ(banco()->Params,
              (QStringList{"SERVER NAME=" + korva::test::serverName(), "LANGUAGE=" + QString::fromLatin1(c.idioma)}));
    EXPECT_EQ(idioma(), c.esperado);
    EXPECT_EQ(banco()->Handle(), handle_);
    EXPECT_TRUE(nomesRestantes().isEmpty());
  }
}

TEST_F(Modulo, DBSyncWithoutRowsGivesNoParametersAndPortuguese) {
  linha("*BDE*LANGUAGE", "3", 1);
  SincronizaModulo(handle_);
  ASSERT_EQ(idioma(), 3);
  SincronizaModulo(handle_);
  EXPECT_TRUE(banco()->Params.isEmpty());
  EXPECT_EQ(idioma(), 1);
  EXPECT_EQ(valor("SELECT 'ok' FROM dual"), "ok");
}

TEST_F(Modulo, DBSyncClosesTheOpenDataSetsFirst) {
  SincronizaModulo(handle_);
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(QStringLiteral("SELECT 1 AS um FROM dual"));
  q.Open();
  SincronizaModulo(handle_);
  EXPECT_FALSE(q.Active());
}

TEST_F(Modulo, AFailingReadKeepsTheParametersAndTheLanguage) {
  linha("*BDE*LANGUAGE", "3", 1);
  linha("*BDE*DEFAULT COMPANY", "4", 2);
  SincronizaModulo(handle_);
  const QStringList antes = banco()->Params;
  psql("ALTER TABLE korva.korva_session RENAME TO korva_session_fora");
  EXPECT_THROW(SincronizaModulo(handle_), EDatabaseError);
  psql("ALTER TABLE korva.korva_session_fora RENAME TO korva_session");
  EXPECT_EQ(banco()->Params, antes);
  EXPECT_EQ(idioma(), 3);
  EXPECT_EQ(banco()->Handle(), handle_);
  EXPECT_EQ(valor("SELECT 'ainda ligado' FROM dual"), "ainda ligado");
}

TEST_F(Modulo, AHandleOfAnotherSessionIsRefused) {
  DbHandle* outro = DbOpenHandle(conexao(), QStringLiteral("Outra"));
  try {
    SincronizaModulo(outro);
    ADD_FAILURE() << "DBSync accepted a handle of another session";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Database handle owned by a different session");
  }
  DbCloseHandle(outro);
}

TEST_F(Modulo, AfterConnectEnablesTheRoleAndSetsTheCompany) {
  psql("SELECT korva.define_senha_papel('KORVA_USER', 'senha de teste')");
  qputenv("KORVA_ROLE_PASSWORD", "senha de teste");
  struct Caso {
    const char* empresa;  // null: no DEFAULT COMPANY line
    const char* esperada;
  } casos[] = {{nullptr, "1"}, {"7", "7"}, {"abc", "1"}, {"2,0", "2"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.empresa ? c.empresa : "(ausente)");
    banco()->SetHandle(nullptr);
    banco()->Params = conexao();
    if (c.empresa) banco()->Params << QStringLiteral("DEFAULT COMPANY=") + QString::fromLatin1(c.empresa);
    banco()->Open();
    EXPECT_EQ(valor("SELECT current_user FROM dual"), "KORVA_USER");
    EXPECT_EQ(valor("SELECT pkg_korva.get_empresa() FROM dual"), c.esperada);
    EXPECT_EQ(valor("SELECT current_setting('DateStyle') FROM dual"), "ISO, DMY");
    banco()->Close();
  }
  banco()->SetHandle(handle_);
  EXPECT_NE(valor("SELECT current_user FROM dual"), "KORVA_USER") << "attaching the host's handle runs no after-connect";
  qunsetenv("KORVA_ROLE_PASSWORD");
}

TEST_F(Modulo, AfterConnectRefusesAWrongOrMissingRolePassword) {
  psql("SELECT korva.define_senha_papel('KORVA_USER', 'senha certa')");
  for (const char* senha : {"senha errada", ""}) {
    SCOPED_TRACE(senha);
    qputenv("KORVA_ROLE_PASSWORD", senha);
    banco()->SetHandle(nullptr);
    banco()->Params = conexao();
    try {
      banco()->Open();
      ADD_FAILURE() << "the connection opened";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), "Senha ausente ou inválida para o papel KORVA_USER.");
    }
    EXPECT_FALSE(banco()->Connected());
  }
  qunsetenv("KORVA_ROLE_PASSWORD");
  banco()->SetHandle(handle_);
}

TEST_F(Modulo, TheTranslationFileBesideTheProgramTranslatesTheComponentTexts) {
  auto* modulo = DataModule_Library.data();
  EXPECT_EQ(modulo->ArquivoTraducao,
            QDir(QCoreApplication::applicationDirPath()).filePath("traducaodevexpress.ini"));
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("traducaodevexpress.ini");
  const QString embutido = ComponentText("SMsgDlgYes");
  auto cria = [&](const char* nome) {
    auto* dm = new TDataModule_Library(nullptr, QString::fromLatin1(nome));
    dm->ArquivoTraducao = arquivo;
    dm->DoCreate();
    return dm;
  };
  {
    TDataModule_Library* dm = cria("SemArquivo");
    EXPECT_FALSE(dm->cxLocalizer->Active());
    EXPECT_EQ(ComponentText("SMsgDlgYes"), embutido);
    dm->Free();
  }
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Primeira]\nSMsgDlgYes=&Um\n[Segunda]\nSMsgDlgYes=&Dois\n");
  }
  TDataModule_Library* dm = cria("ComArquivo");
  EXPECT_TRUE(dm->cxLocalizer->Active());
  EXPECT_EQ(dm->cxLocalizer->LanguageIndex(), 1);
  EXPECT_EQ(ComponentText("SMsgDlgYes"), "&Dois");
  dm->Free();
  EXPECT_EQ(ComponentText("SMsgDlgYes"), embutido);
}

// ---- error window -------------------------------------------------------------------------------

class Erro : public Modulo {
protected:
  void SetUp() override {
    Modulo::SetUp();
    SincronizaModulo(handle_);
    psql("DELETE FROM korva_fis.inconsistencia_contabilizacao_teste; "
         "DELETE FROM korva_fis.inconsistencia_contabilizacao");
  }
  static void inconsistencia(int id, const char* documento, const char* erro) {
    psql(QStringLiteral("INSERT INTO korva_fis.inconsistencia_contabilizacao_teste "
                        "(id_inconsistencia, codigo_empresa, especie, documento, descricao_erro) "
                        "VALUES (%1, 1, 'NF', '%2', '%3')")
             .arg(id)
             .arg(QString::fromUtf8(documento), QString::fromUtf8(erro)));
  }
  static QString registradas() { return psql("SELECT count(*) FROM korva_fis.inconsistencia_contabilizacao").trimmed(); }
};

TEST_F(Erro, ShowsTheServersTextKeepsTheTechnicalOneAndCopiesBoth) {
  const QString tecnica = QStringLiteral("duplicate key value violates unique constraint \"pk_x\"\nDETAIL: Key (id)=(1)");
  QString mostrado, copiado;
  s->ExpectModal([&](TForm* f) {
    mostrado = F_Erro->Memo1->Text();
    EXPECT_TRUE(F_Erro->Memo1->ReadOnly());
    ClickControl(f, "Copiarinformaestcnicas1");
    copiado = s->ClipboardText();
    FocusControl(f, "Memo1");
    PressKey(VK_RETURN);
    EXPECT_EQ(f->ModalResult(), mrOk) << "Enter closes through Fechar1";
  });
  Application->HandleException(nullptr, std::make_exception_ptr(EDatabaseError(tecnica)));
  EXPECT_EQ(s->ModalWindows(), QStringList{"TF_Erro:F_Erro"});
  EXPECT_EQ(mostrado, "Registro já cadastrado! Verifique os dados informados.");
  EXPECT_EQ(F_Erro->MensagemTecnica(), tecnica);
  EXPECT_EQ(copiado, "****** Mensagem Exibida ******\r\n"
                     "Registro já cadastrado! Verifique os dados informados.\r\n"
                     "\r\n"
                     "****** Mensagem Técnica ******\r\n" +
                         tecnica + "\r\n");
  EXPECT_FALSE(F_Erro->isVisible());
}

TEST_F(Erro, AServerTextOfSeveralLinesFillsTheBoxLineByLine) {
  psql("INSERT INTO korva.mensagem_erro (ordem, padrao, mensagem) VALUES (1, 'duas linhas', E'Primeira\\nSegunda')");
  QStringList linhas;
  s->ExpectModal([&](TForm* f) {
    linhas = F_Erro->Memo1->Lines();
    ClickControl(f, "SpeedButton1");
  });
  F_Erro->Translate(nullptr, Exception("texto com duas linhas"));
  psql("DELETE FROM korva.mensagem_erro WHERE ordem = 1");
  EXPECT_EQ(linhas, (QStringList{"Primeira", "Segunda"}));
}

TEST_F(Erro, ASilentAbortNeverReachesTheWindow) {
  Application->HandleException(nullptr, std::make_exception_ptr(EAbort("x")));
  EXPECT_TRUE(s->ModalWindows().isEmpty());
}

TEST_F(Erro, AFailingMessageQueryShowsNothingAndGoesOn) {
  psql("ALTER FUNCTION pkg_erro.mensagem_erro(text) RENAME TO mensagem_erro_fora");
  EXPECT_THROW(F_Erro->Translate(nullptr, Exception("qualquer")), EDatabaseError);
  psql("ALTER FUNCTION pkg_erro.mensagem_erro_fora(text) RENAME TO mensagem_erro");
  EXPECT_TRUE(s->ModalWindows().isEmpty());
}

// A stand-in for the inconsistency list window.
class TF_ListaTeste : public TForm {
public:
  explicit TF_ListaTeste(QObject* owner) : TForm(owner, QStringLiteral("F_ListaTeste")) {
    Q_Inconsistencia = new TQuery(this);
    Q_Inconsistencia->DatabaseName = QStringLiteral("Data_Base");
    Q_Inconsistencia->SQL.SetText(QStringLiteral("SELECT * FROM korva_fis.inconsistencia_contabilizacao"));
  }
  TQuery* Q_Inconsistencia;
};

TEST_F(Erro, CtbOnlineListsTheRecordedInconsistenciesAndClearsThem) {
  struct Caso {
    bool comLinhas;
    bool listaFalha;
  } casos[] = {{true, false}, {false, false}, {true, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "linhas " << c.comLinhas << " falha " << c.listaFalha);
    psql("DELETE FROM korva_fis.inconsistencia_contabilizacao_teste");
    if (c.comLinhas) {
      inconsistencia(1, "123", "Conta contábil não encontrada");
      inconsistencia(2, "124", "Histórico não informado");
    }
    QPointer<TF_ListaTeste> janela;
    int linhasVistas = -1;
    RegistraListaInconsistencia([&] {
      janela = Create<TF_ListaTeste>(Application);
      if (c.listaFalha) janela->Q_Inconsistencia->SQL.SetText(QStringLiteral("SELECT * FROM tabela_que_nao_existe"));
      return TListaInconsistencia{janela, janela->Q_Inconsistencia};
    });
    if (c.comLinhas && !c.listaFalha)
      s->ExpectModal([&](TForm* f) {
        linhasVistas = static_cast<TF_ListaTeste*>(f)->Q_Inconsistencia->RecordCount();
        EXPECT_EQ(registradas(), "2");
        CloseWindow(f);
      });
    const Exception falha("ORA-20001: erro na contabilização CTB_ONLINE do documento");
    if (c.listaFalha)
      EXPECT_THROW(F_Erro->Translate(nullptr, falha), EDatabaseError);
    else
      F_Erro->Translate(nullptr, falha);
    ProcessMessages();
    EXPECT_FALSE(janela) << "the list window is released";
    EXPECT_EQ(registradas(), "0");
    EXPECT_EQ(linhasVistas, c.comLinhas && !c.listaFalha ? 2 : -1);
    EXPECT_FALSE(s->ModalWindows().contains("TF_Erro:F_Erro"));
    EXPECT_TRUE(s->Messages().isEmpty());
  }
}

TEST_F(Erro, CtbOnlineWithoutTheListWindowWarnsWithTheInconsistencies) {
  RegistraListaInconsistencia(nullptr);
  inconsistencia(1, "123", "Conta contábil não encontrada");
  F_Erro->Translate(nullptr, Exception("CTB_ONLINE"));
  ASSERT_EQ(s->Messages().size(), 1);
  EXPECT_EQ(s->LastMessage().Text, "Inconsistências na contabilização:\nNF 123: Conta contábil não encontrada");
  EXPECT_EQ(s->LastMessage().Type, mtWarning);
  EXPECT_EQ(registradas(), "0");

  s->ClearMessages();
  psql("DELETE FROM korva_fis.inconsistencia_contabilizacao_teste");
  F_Erro->Translate(nullptr, Exception("ctb_online em minúsculas não é o marcador; CTB_ONLINE é"));
  EXPECT_TRUE(s->Messages().isEmpty());
  EXPECT_TRUE(s->ModalWindows().isEmpty());
  EXPECT_EQ(registradas(), "0");
}

TEST_F(Erro, TheMarkerIsCaseSensitive) {
  s->ExpectModal([&](TForm* f) { ClickControl(f, "SpeedButton1"); });
  F_Erro->Translate(nullptr, Exception("falha ctb_online"));
  EXPECT_EQ(s->ModalWindows(), QStringList{"TF_Erro:F_Erro"});
}

TEST_F(Modulo, LibExitFreesInOrderAndIsHarmlessTwice) {
  QPointer<TF_Erro> erro = F_Erro.data();
  QPointer<TDataModule_Library> dm = DataModule_Library.data();
  LiberaModulo();
  EXPECT_FALSE(erro);
  EXPECT_FALSE(dm);
  EXPECT_FALSE(F_Erro);
  EXPECT_FALSE(DataModule_Library);
  EXPECT_FALSE(Application->OnException);
  EXPECT_NO_THROW(LiberaModulo());
  CarregaModulo();
  EXPECT_TRUE(F_Erro);
}

}  // namespace
