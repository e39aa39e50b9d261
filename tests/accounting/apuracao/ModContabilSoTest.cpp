// libModContabil.so loaded with dlopen as the host loads it: its exports, the clock check of its
// window function, LibExit twice, and the fiscal module loaded beside it in the same process.
#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <dlfcn.h>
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
inline void PrintTo(const QStringList& s, std::ostream* os) { *os << '[' << s.join(u'|').toStdString() << ']'; }

namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using LibExitFn = void (*)();
using WindowFn = void (*)(void*, unsigned char);

struct Modulo {
  void* Lib = nullptr;
  DBSyncFn DBSync = nullptr;
  LibExitFn LibExit = nullptr;
  WindowFn Janela = nullptr;
};

Modulo Carrega(const char* arquivo, const char* janela) {
  Modulo m;
  const QString caminho = korva::test::outDir() + u'/' + QLatin1String(arquivo);
  m.Lib = dlopen(caminho.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_TRUE(m.Lib) << dlerror();
  if (!m.Lib) return m;
  m.DBSync = reinterpret_cast<DBSyncFn>(dlsym(m.Lib, "DBSync"));
  m.LibExit = reinterpret_cast<LibExitFn>(dlsym(m.Lib, "LibExit"));
  m.Janela = reinterpret_cast<WindowFn>(dlsym(m.Lib, janela));
  EXPECT_TRUE(m.DBSync && m.LibExit && m.Janela);
  return m;
}

int Vivas(const QString& classe) {
  int n = 0;
  for (QWidget* w : QApplication::allWidgets())
    if (ClassNameOf(w) == classe) ++n;
  return n;
}

class ModContabilSo : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    contabil_ = Carrega("libModContabil.so", "Ex_F_ApuracaoContabil");
    handle_ = DbOpenHandle({QStringLiteral("SERVER NAME=") + korva::test::serverName(),
                            QStringLiteral("USER NAME=") + korva::test::superUser()});
    psql("INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Empresa Teste', 'SP');"
         "INSERT INTO korva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial, data_final)"
         " VALUES (801, 1, DATE '2022-01-01', DATE '2022-12-31');"
         "INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, data_inicial, data_final)"
         " VALUES (901, 1, DATE '2024-03-01', DATE '2024-03-31')");
    hook_ = new ServicesHook;
  }
  static void TearDownTestSuite() {
    delete hook_;
    if (contabil_.LibExit) contabil_.LibExit();
    DbCloseHandle(handle_);
  }
  void SetUp() override {
    mensagens_.clear();
    hook_->OnMessage = [this](const QVariantMap& m) {
      mensagens_ << m.value("text").toString();
      return int(mrOk);
    };
    hook_->OnModal = [this](QWidget* w, const ModalRun& run) {
      modais_ << ClassNameOf(w);
      run.Close();
      return true;
    };
    hook_->OnNow = [this] { return agora_; };
    contabil_.DBSync(nullptr, handle_, nullptr);
  }
  static void RelogioServidor(const QString& quando) {
    TDatabase db;
    db.DatabaseName = QStringLiteral("Teste_Base");
    db.SetHandle(handle_);
    db.Execute(QStringLiteral("SET korva.relogio_servidor = '%1'").arg(quando));
    db.SetHandle(nullptr);
  }

  static Modulo contabil_;
  static DbHandle* handle_;
  static ServicesHook* hook_;
  QStringList mensagens_;
  QStringList modais_;
  QDateTime agora_;
};

Modulo ModContabilSo::contabil_;
DbHandle* ModContabilSo::handle_ = nullptr;
ServicesHook* ModContabilSo::hook_ = nullptr;

TEST_F(ModContabilSo, OnlyTheThreeExportsAreVisible) {
  QProcess nm;
  nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                  korva::test::outDir() + QStringLiteral("/libModContabil.so")});
  ASSERT_TRUE(nm.waitForFinished(60000));
  QStringList nomes;
  for (const QString& linha : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
    const QStringList partes = linha.split(u' ', Qt::SkipEmptyParts);
    if (partes.size() == 3 && partes[1] != QLatin1String("A")) nomes << partes[2];
  }
  nomes.sort();
  EXPECT_EQ(nomes, (QStringList{"DBSync", "Ex_F_ApuracaoContabil", "LibExit"}));
  EXPECT_FALSE(dlsym(contabil_.Lib, "Ex_F_ApuracaoIcmsIPI"));
}

TEST_F(ModContabilSo, TheModalListRunsOnlyWhenTheClocksAgree) {
  RelogioServidor("2024-03-15 10:00:00");
  const struct {
    QDateTime local;
    bool mostra;
  } casos[] = {{QDateTime(QDate(2024, 3, 15), QTime(13, 0)), true},
               {QDateTime(QDate(2024, 3, 15), QTime(13, 0, 1)), false},
               {QDateTime(QDate(2024, 3, 15), QTime(7, 0)), true},
               {QDateTime(QDate(2024, 3, 15), QTime(6, 59, 59)), false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.local.toString(Qt::ISODate).toStdString());
    mensagens_.clear();
    modais_.clear();
    agora_ = c.local;
    contabil_.Janela(nullptr, 1);
    EXPECT_EQ(modais_, c.mostra ? QStringList{"TF_ApuracaoContabil"} : QStringList{});
    EXPECT_EQ(mensagens_, c.mostra ? QStringList{}
                                   : QStringList{"Data/hora do servidor é muito diferente do computador local."});
    QApplication::processEvents();
    EXPECT_EQ(Vivas("TF_ApuracaoContabil"), 0) << "freed either way";
    EXPECT_EQ(Vivas("TF_ApuracaoContabilDetalhe"), 0) << "released with the list";
  }
  RelogioServidor("");
}

TEST_F(ModContabilSo, BothModulesRunInOneProcess) {
  Modulo fiscal = Carrega("libModFiscal.so", "Ex_F_ApuracaoIcmsIPI");
  ASSERT_TRUE(fiscal.Lib);
  fiscal.DBSync(nullptr, handle_, nullptr);
  agora_ = QDateTime();
  contabil_.Janela(nullptr, 0);
  fiscal.Janela(nullptr, 0);
  QPointer<QWidget> lista = FindWindow("TF_ApuracaoContabil");
  QPointer<QWidget> icms = FindWindow("TF_ApuracaoIcmsIPI");
  ASSERT_TRUE(lista);
  ASSERT_TRUE(icms);
  TGridContents g;
  ASSERT_TRUE(GridOf(FindControl(lista, "cxGrid1"), g));
  ASSERT_EQ(g.Rows.size(), 1);
  EXPECT_EQ(g.Rows[0][0], "801");
  ASSERT_TRUE(GridOf(FindControl(icms, "cxGrid1"), g));
  ASSERT_EQ(g.Rows.size(), 1);
  EXPECT_EQ(g.Rows[0][0], "901");
  // Each module's LibExit frees its own objects only.
  fiscal.LibExit();
  EXPECT_EQ(Click(FindControl(lista, "B_Localiza")), "");
  ASSERT_TRUE(GridOf(FindControl(lista, "cxGrid1"), g));
  EXPECT_EQ(g.Rows.size(), 1);
  EXPECT_TRUE(mensagens_.isEmpty()) << mensagens_.join(u'|').toStdString();
  CloseWindow(icms);
  CloseWindow(lista);
}

// Last: the module is loaded again by the next DBSync.
TEST_F(ModContabilSo, LibExitIsHarmlessTwice) {
  EXPECT_GE(Vivas("TF_Erro"), 1);
  contabil_.LibExit();
  EXPECT_NO_FATAL_FAILURE(contabil_.LibExit());
  contabil_.DBSync(nullptr, handle_, nullptr);
  agora_ = QDateTime();
  modais_.clear();
  contabil_.Janela(nullptr, 1);
  EXPECT_EQ(modais_, QStringList{"TF_ApuracaoContabil"}) << "the module works after loading again";
}

}  // namespace
