// libModFiscal.so loaded with dlopen and driven as the host drives it: its own copy of the frame and
// of the window layer, reached through Qt and the services hook.
#include <QApplication>
#include <QDateTime>
#include <QPointer>
#include <dlfcn.h>
#include <QLocale>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/host/Driver.h"
#include "platform/vcl/Services.h"
#include "support/TestEnv.h"

using namespace korva::host;
using korva::test::psql;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using LibExitFn = void (*)();
using WindowFn = void (*)(void*, unsigned char);

const QString kAviso = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

struct Mensagem {
  QString Text;
  int Type = -1;
  int Buttons = 0;
};

QList<QWidget*> vivas(const QString& classe) {
  QList<QWidget*> out;
  for (QWidget* w : QApplication::allWidgets())
    if (ClassNameOf(w) == classe) out << w;
  return out;
}

QWidget* viva(const QString& nome) {
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == nome) return w;
  return nullptr;
}

class ModFiscalSo : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    const QString caminho = korva::test::outDir() + QStringLiteral("/libModFiscal.so");
    lib_ = dlopen(caminho.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(lib_) << dlerror();
    dbsync_ = reinterpret_cast<DBSyncFn>(dlsym(lib_, "DBSync"));
    libExit_ = reinterpret_cast<LibExitFn>(dlsym(lib_, "LibExit"));
    icms_ = reinterpret_cast<WindowFn>(dlsym(lib_, "Ex_F_ApuracaoIcmsIPI"));
    pis_ = reinterpret_cast<WindowFn>(dlsym(lib_, "Ex_F_ApuracaoPisCofins"));
    ASSERT_TRUE(dbsync_ && libExit_ && icms_ && pis_);
    handle_ = DbOpenHandle({QStringLiteral("SERVER NAME=") + korva::test::serverName(),
                            QStringLiteral("USER NAME=") + korva::test::superUser()});
    psql("INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Empresa Teste', 'SP')"
         " ON CONFLICT DO NOTHING;"
         "DELETE FROM korva_fis.apuracao_icms;"
         "INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, data_inicial, data_final,"
         "                                     data_fechamento, usuario_fechamento)"
         " VALUES (901, 1, '2024-03-01', '2024-03-31', '2024-04-05 10:00:00', 'FISCAL'),"
         "        (902, 1, '2024-04-01', '2024-04-30', NULL, NULL)");
    hook_ = new ServicesHook;
  }

  static void TearDownTestSuite() {
    delete hook_;
    hook_ = nullptr;
    if (libExit_) libExit_();
    DbCloseHandle(handle_);
    handle_ = nullptr;
  }

  void SetUp() override {
    psql("DELETE FROM korva.korva_session");
    mensagens_.clear();
    modais_.clear();
    agora_ = QDateTime();
    hook_->OnMessage = [this](const QVariantMap& m) {
      mensagens_ << Mensagem{m.value("text").toString(), m.value("type").toInt(), m.value("buttons").toInt()};
      return m.value("buttons").toInt() & mbYes ? int(mrYes) : int(mrOk);
    };
    hook_->OnModal = [this](QWidget* w, const ModalRun& run) {
      if (modais_.isEmpty()) {
        ADD_FAILURE() << "unexpected modal window " << ClassNameOf(w).toStdString();
        return false;
      }
      auto script = modais_.takeFirst();
      script(w, run);
      return true;
    };
    hook_->OnNow = [this] { return agora_; };
    hook_->Clipboard.clear();
    sincroniza();
  }

  void TearDown() override {
    EXPECT_TRUE(modais_.isEmpty()) << modais_.size() << " modal script(s) never run";
    relogioServidor(QString());
  }

  // The module's DBSync over the test's handle.
  static void sincroniza() { dbsync_(nullptr, handle_, nullptr); }

  static void linha(const QString& nome, const QString& valor, int ordem) {
    psql(QStringLiteral("INSERT INTO korva.korva_session (name, c_value, n_value) VALUES ('%1', '%2', %3)")
             .arg(nome, valor)
             .arg(ordem));
  }

  // A session setting of the handle's session (the module works in it).
  static void defineNaSessao(const QString& nome, const QString& valor) {
    TDatabase db;
    db.DatabaseName = QStringLiteral("Teste_Base");
    db.SetHandle(handle_);
    TQuery q;
    q.DatabaseName = db.DatabaseName;
    q.SQL.SetText(QStringLiteral("SELECT set_config(:nome, coalesce(:valor, ''), false) AS v FROM dual"));
    q.ParamByName(QStringLiteral("nome")).SetAsString(nome);
    q.ParamByName(QStringLiteral("valor")).SetAsString(valor);
    q.Open();
    db.SetHandle(nullptr);
  }
  static void relogioServidor(const QString& quando) { defineNaSessao(QStringLiteral("korva.relogio_servidor"), quando); }

  void esperaModal(std::function<void(QWidget*, const ModalRun&)> script) { modais_ << std::move(script); }

  static void* lib_;
  static DBSyncFn dbsync_;
  static LibExitFn libExit_;
  static WindowFn icms_;
  static WindowFn pis_;
  static DbHandle* handle_;
  static ServicesHook* hook_;

  QList<Mensagem> mensagens_;
  QList<std::function<void(QWidget*, const ModalRun&)>> modais_;
  QDateTime agora_;
};

void* ModFiscalSo::lib_ = nullptr;
DBSyncFn ModFiscalSo::dbsync_ = nullptr;
LibExitFn ModFiscalSo::libExit_ = nullptr;
WindowFn ModFiscalSo::icms_ = nullptr;
WindowFn ModFiscalSo::pis_ = nullptr;
DbHandle* ModFiscalSo::handle_ = nullptr;
ServicesHook* ModFiscalSo::hook_ = nullptr;

TEST_F(ModFiscalSo, TheModalListRunsOnlyWhenTheClocksAgree) {
  relogioServidor("2024-03-15 10:00:00");
  struct Caso {
    const char* local;
    bool mostra;
  } casos[] = {
      {"2024-03-15T12:59:00", true},  {"2024-03-15T13:00:00", true},  {"2024-03-15T13:00:01", false},
      {"2024-03-15T13:01:00", false}, {"2024-03-15T07:01:00", true},  {"2024-03-15T07:00:00", true},
      {"2024-03-15T06:59:00", false}, {"2024-03-15T10:00:00", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.local);
    mensagens_.clear();
    agora_ = QDateTime::fromString(QString::fromLatin1(c.local), Qt::ISODate);
    QPointer<QWidget> janela;
    if (c.mostra)
      esperaModal([&](QWidget* w, const ModalRun& run) {
        janela = w;
        EXPECT_EQ(ClassNameOf(w), "TF_ApuracaoIcmsIPI");
        EXPECT_TRUE(w->isVisible());
        run.Close();
      });
    icms_(nullptr, 1);
    EXPECT_TRUE(modais_.isEmpty());
    EXPECT_TRUE(vivas("TF_ApuracaoIcmsIPI").isEmpty()) << "the window is freed either way";
    if (c.mostra) {
      EXPECT_TRUE(mensagens_.isEmpty());
    } else {
      ASSERT_EQ(mensagens_.size(), 1);
      EXPECT_EQ(mensagens_[0].Text, kAviso);
      EXPECT_EQ(mensagens_[0].Type, int(mtWarning));
      EXPECT_EQ(mensagens_[0].Buttons, int(mbOK));
    }
  }
}

TEST_F(ModFiscalSo, AModelessListIgnoresTheClocksAndStaysOpen) {
  relogioServidor("2024-03-15 10:00:00");
  agora_ = QDateTime(QDate(2024, 3, 16), QTime(10, 0));
  icms_(nullptr, 0);
  EXPECT_TRUE(mensagens_.isEmpty());
  QPointer<QWidget> janela = FindWindow("TF_ApuracaoIcmsIPI");
  ASSERT_TRUE(janela);
  EXPECT_EQ(janela->windowTitle(), "Apuração ICMS e IPI");
  EXPECT_TRUE(janela->isMaximized());
  CloseWindow(janela);
  EXPECT_FALSE(janela->isVisible());
  EXPECT_TRUE(janela) << "a modeless list is not freed by the module";
}

TEST_F(ModFiscalSo, EachModalCallMakesANewWindow) {
  QPointer<QWidget> primeira, segunda;
  esperaModal([&](QWidget* w, const ModalRun& run) {
    primeira = w;
    run.Close();
  });
  icms_(nullptr, 1);
  EXPECT_FALSE(primeira) << "freed after its modal run";
  esperaModal([&](QWidget* w, const ModalRun& run) {
    segunda = w;
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Click(FindControl(w, "B_Sair")), "");
    EXPECT_TRUE(run.Ended()) << "B_Sair ends the modal run";
  });
  icms_(nullptr, 1);
  EXPECT_FALSE(segunda);
  EXPECT_TRUE(modais_.isEmpty());
}

TEST_F(ModFiscalSo, DatesReadDayMonthYearWhateverTheLocale) {
  TGridContents g;
  esperaModal([&](QWidget* w, const ModalRun& run) {
    EXPECT_TRUE(GridOf(FindControl(w, "cxGrid1"), g));
    run.Close();
  });
  icms_(nullptr, 1);
  ASSERT_EQ(g.Rows.size(), 2);
  auto coluna = [&g](const char* titulo) {
    const qsizetype i = g.Titles.indexOf(QString::fromUtf8(titulo));
    EXPECT_GE(i, 0) << titulo;
    return [&g, i](int linha) { return i < 0 ? QString() : g.Rows[linha][i]; };
  };
  auto codigo = coluna("Código"), inicial = coluna("Data Inicial"), final_ = coluna("Data Final"),
       fechamento = coluna("Data Fechamento");
  EXPECT_EQ(codigo(0), "902");
  EXPECT_EQ(inicial(0), "01/04/2024");
  EXPECT_EQ(final_(0), "30/04/2024");
  EXPECT_EQ(fechamento(0), "");
  EXPECT_EQ(codigo(1), "901");
  EXPECT_EQ(inicial(1), "01/03/2024");
  EXPECT_EQ(final_(1), "31/03/2024");
  EXPECT_EQ(fechamento(1), "05/04/2024 10:00:00");
  if (qEnvironmentVariable("LC_ALL").startsWith("en_US")) {
    EXPECT_EQ(QLocale::system().toString(QDate(2024, 4, 1), QLocale::ShortFormat), "4/1/24")
        << "the machine's own format differs from the module's";
  }
}

TEST_F(ModFiscalSo, ThePisCofinsListShowsItsFirstCompany) {
  QString caixa, titulo;
  bool registro = false;
  esperaModal([&](QWidget* w, const ModalRun& run) {
    titulo = w->windowTitle();
    caixa = TextOf(FindControl(w, "DBLookupComboBox1"));
    registro = !vivas("TF_ApuracaoPISCOFINSDetalhe").isEmpty();
    run.Close();
  });
  pis_(nullptr, 1);
  EXPECT_EQ(titulo, "Registro de Apuração PIS/COFINS");
  EXPECT_EQ(caixa, "(01) Empresa Teste");
  EXPECT_TRUE(registro) << "the list creates its record window";
  EXPECT_FALSE(vivas("TF_Print_Form5").isEmpty()) << "the window function also creates the print base";
  QApplication::processEvents();
  EXPECT_TRUE(vivas("TF_ApuracaoPisCofins").isEmpty());
  EXPECT_TRUE(vivas("TF_ApuracaoPISCOFINSDetalhe").isEmpty()) << "released with the list";
}

TEST_F(ModFiscalSo, DBSyncConsumesTheRowsAndSetsTheLanguage) {
  auto sair = [] { return TextOf(FindControl(FindWindow("TF_ApuracaoIcmsIPI"), "B_Sair")); };
  linha("*BDE*USER NAME", korva::test::superUser(), 2);
  linha("*BDE*SERVER NAME", korva::test::serverName(), 1);
  linha("*BDE*LANGUAGE", "3", 3);
  linha("X*BDE*LANGUAGE", "2", 4);
  sincroniza();
  EXPECT_EQ(psql("SELECT string_agg(name, ',') FROM korva.korva_session").trimmed(), "X*BDE*LANGUAGE");
  icms_(nullptr, 0);
  EXPECT_EQ(sair(), "E&xit");

  linha("*BDE*LANGUAGE", "abc", 1);
  sincroniza();
  EXPECT_EQ(sair(), "&Sair") << "a language that is no number is Portuguese";

  linha("*BDE*LANGUAGE", "3", 1);
  sincroniza();
  EXPECT_EQ(sair(), "E&xit");
  psql("ALTER TABLE korva.korva_session RENAME TO korva_session_fora");
  try {
    sincroniza();
    ADD_FAILURE() << "DBSync did not fail";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("korva_session"), std::string::npos) << e.what();
  }
  psql("ALTER TABLE korva.korva_session_fora RENAME TO korva_session");
  EXPECT_EQ(sair(), "E&xit") << "a failing read leaves the language";

  sincroniza();
  EXPECT_EQ(sair(), "&Sair") << "no rows: Portuguese";
  CloseWindow(FindWindow("TF_ApuracaoIcmsIPI"));
}

TEST_F(ModFiscalSo, AHandleOfAnotherSessionReachesTheHostAsAFailure) {
  DbHandle* outro = DbOpenHandle({QStringLiteral("SERVER NAME=") + korva::test::serverName(),
                                  QStringLiteral("USER NAME=") + korva::test::superUser()},
                                 QStringLiteral("Outra"));
  try {
    dbsync_(nullptr, outro, nullptr);
    ADD_FAILURE() << "DBSync accepted the handle";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Database handle owned by a different session");
  }
  DbCloseHandle(outro);
}

// A failure that no window handles, raised by the list's query while the window runs.
class ErroSo : public ModFiscalSo {
protected:
  void SetUp() override {
    ModFiscalSo::SetUp();
    icms_(nullptr, 0);
    lista_ = FindWindow("TF_ApuracaoIcmsIPI");
    ASSERT_TRUE(lista_);
    psql("ALTER TABLE korva_fis.apuracao_icms RENAME TO apuracao_icms_guardada;"
         "CREATE FUNCTION korva_fis.falha_teste() RETURNS SETOF korva_fis.apuracao_icms_guardada LANGUAGE plpgsql"
         " AS $$ BEGIN RAISE EXCEPTION '%', current_setting('korva.falha_teste'); END $$;"
         "CREATE VIEW korva_fis.apuracao_icms AS SELECT * FROM korva_fis.falha_teste();"
         "DELETE FROM korva_fis.inconsistencia_contabilizacao_teste;");
  }
  void TearDown() override {
    psql("DROP VIEW korva_fis.apuracao_icms; DROP FUNCTION korva_fis.falha_teste();"
         "ALTER TABLE korva_fis.apuracao_icms_guardada RENAME TO apuracao_icms;");
    if (lista_) CloseWindow(lista_);
    ModFiscalSo::TearDown();
  }
  void falha(const QString& texto) {
    defineNaSessao(QStringLiteral("korva.falha_teste"), texto);
    EXPECT_EQ(Click(FindControl(lista_, "B_Localiza")), "");
  }
  QPointer<QWidget> lista_;
};

TEST_F(ErroSo, TheErrorWindowShowsTheServersTextAndCopiesBoth) {
  QString mostrado;
  bool fechou = false;
  esperaModal([&](QWidget* w, const ModalRun& run) {
    EXPECT_EQ(ClassNameOf(w), "TF_Erro");
    EXPECT_EQ(w->windowTitle(), "Mensagem");
    mostrado = TextOf(FindControl(w, "Memo1"));
    EXPECT_EQ(Click(FindControl(w, "Copiarinformaestcnicas1")), "");
    EXPECT_EQ(PressKey(FindControl(w, "Memo1"), "Enter"), "");
    fechou = run.Ended();
  });
  falha("permission denied for table notas");
  EXPECT_EQ(mostrado, "Usuário sem permissão para esta operação!");
  EXPECT_TRUE(fechou) << "Enter in the text box closes the window";
  EXPECT_TRUE(hook_->Clipboard.startsWith("****** Mensagem Exibida ******\r\n"
                                          "Usuário sem permissão para esta operação!\r\n\r\n"
                                          "****** Mensagem Técnica ******\r\n"
                                          "permission denied for table notas"))
      << hook_->Clipboard.toStdString();
  EXPECT_TRUE(hook_->Clipboard.endsWith("\r\n"));
  EXPECT_TRUE(mensagens_.isEmpty());
}

TEST_F(ErroSo, AnOnlinePostingFailureListsTheInconsistenciesAndClearsThem) {
  psql("INSERT INTO korva_fis.inconsistencia_contabilizacao_teste (id_inconsistencia, codigo_empresa, especie,"
       " documento, descricao_erro) VALUES (1, 1, 'NF', '77', 'Conta contábil inexistente'),"
       " (2, 1, 'NF', '78', 'Histórico não informado')");
  int linhas = -1;
  QString gravadas;
  esperaModal([&](QWidget* w, const ModalRun& run) {
    EXPECT_EQ(ClassNameOf(w), "TF_ProcessarContabilizacaoInconsistencia");
    TGridContents g;
    if (GridOf(FirstGrid(w), g)) linhas = int(g.Rows.size());
    gravadas = psql("SELECT count(*) FROM korva_fis.inconsistencia_contabilizacao").trimmed();
    run.Close();
  });
  falha("ORA-20001: CTB_ONLINE: lançamento recusado");
  EXPECT_EQ(linhas, 2);
  EXPECT_EQ(gravadas, "2") << "recorded while the list shows";
  EXPECT_EQ(psql("SELECT count(*) FROM korva_fis.inconsistencia_contabilizacao").trimmed(), "0");
  EXPECT_TRUE(mensagens_.isEmpty()) << "no error window, no message";

  psql("DELETE FROM korva_fis.inconsistencia_contabilizacao_teste");
  falha("ORA-20001: CTB_ONLINE: lançamento recusado");
  EXPECT_TRUE(mensagens_.isEmpty()) << "nothing recorded: nothing shown";
  QApplication::processEvents();
  EXPECT_TRUE(vivas("TF_ProcessarContabilizacaoInconsistencia").isEmpty()) << "the list window is released";
}

// Last: the module is loaded again by the next DBSync.
TEST_F(ModFiscalSo, LibExitFreesTheModuleObjectsAndIsHarmlessTwice) {
  QPointer<QWidget> erro = viva("F_Erro");
  QPointer<QWidget> pesquisa = viva("F_PesquisaGlobal5");
  ASSERT_TRUE(erro);
  ASSERT_TRUE(pesquisa);
  EXPECT_FALSE(erro->isVisible());
  libExit_();
  EXPECT_FALSE(erro);
  EXPECT_FALSE(pesquisa);
  EXPECT_NO_FATAL_FAILURE(libExit_());
  sincroniza();
  EXPECT_TRUE(viva("F_Erro"));
}

}  // namespace
