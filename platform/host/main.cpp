// korva-host: our stand-in for the suite's host program. Opens the database, leaves the module's
// connection parameters in the session table, loads the module, calls DBSync, one window function
// and LibExit. GUI mode shows the window; batch mode runs a script of steps with no display.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <exception>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/Settings.h"

using namespace korva::host;

namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using LibExitFn = void (*)();
using WindowFn = void (*)(void*, unsigned char);

struct TModule {
  void* Library = nullptr;
  DBSyncFn DBSync = nullptr;
  LibExitFn LibExit = nullptr;
  WindowFn Icms = nullptr;
  WindowFn PisCofins = nullptr;
  WindowFn Contabil = nullptr;
};

// One line, whatever the failure's text holds.
QString oneLine(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  text.replace(u'\n', u' ');
  text.replace(u'\r', u' ');
  return text.simplified();
}

int failure(const QString& text, int code = 2) {
  std::fprintf(stderr, "korva-host: %s\n", qPrintable(oneLine(text)));
  return code;
}

QString what(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return QString::fromUtf8(x.what());
  } catch (...) {
    return QStringLiteral("falha desconhecida");
  }
}

bool loadModule(const QString& path, TModule& m, QString& error) {
  m.Library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!m.Library) {
    error = QStringLiteral("não foi possível carregar o módulo %1: %2").arg(path, QString::fromLocal8Bit(dlerror()));
    return false;
  }
  m.DBSync = reinterpret_cast<DBSyncFn>(dlsym(m.Library, "DBSync"));
  m.LibExit = reinterpret_cast<LibExitFn>(dlsym(m.Library, "LibExit"));
  m.Icms = reinterpret_cast<WindowFn>(dlsym(m.Library, "Ex_F_ApuracaoIcmsIPI"));
  m.PisCofins = reinterpret_cast<WindowFn>(dlsym(m.Library, "Ex_F_ApuracaoPisCofins"));
  m.Contabil = reinterpret_cast<WindowFn>(dlsym(m.Library, "Ex_F_ApuracaoContabil"));
  if (!m.DBSync || !m.LibExit) {
    error = QStringLiteral("%1 não é um módulo: faltam DBSync e LibExit").arg(path);
    dlclose(m.Library);
    m.Library = nullptr;
    return false;
  }
  return true;
}

// The session's start: the current company, and the scratch and work-table rows that ended sessions
// left behind are cleared. Then the session rows the module reads at DBSync, written and consumed
// inside one transaction so that no other session ever sees them. No password among them: the
// module works on this connection and never opens its own from these rows; a module that opens a
// connection of its own takes the credentials from its settings.
void synchronise(DbHandle* handle, const THostSettings& s, const TModule& m) {
  TDatabase db;
  db.DatabaseName = QStringLiteral("Host_Base");
  db.SetHandle(handle);
  TQuery q;
  q.DatabaseName = db.DatabaseName;
  q.SQL.SetText(QStringLiteral("CALL pkg_korva.set_empresa(:empresa)"));
  q.ParamByName(QStringLiteral("empresa")).SetAsString(s.Company);
  q.ExecSQL();
  q.SQL.SetText(QStringLiteral("SELECT korva.limpa_clausula_in() + korva_nfe.limpa_temp_inscricao_estadual() AS linhas"));
  q.Open();
  q.Close();

  QList<QPair<QString, QString>> rows{{QStringLiteral("SERVER NAME"), s.Server},
                                      {QStringLiteral("USER NAME"), s.User}};
  rows.append({QStringLiteral("LANGUAGE"), s.Language});
  rows.append({QStringLiteral("DEFAULT COMPANY"), s.Company});

  db.StartTransaction();
  try {
    q.SQL.SetText(QStringLiteral("INSERT INTO korva.korva_session (name, c_value, n_value) VALUES (:name, :valor, :ordem)"));
    for (int i = 0; i < rows.size(); ++i) {
      q.ParamByName(QStringLiteral("name")).SetAsString(QStringLiteral("*BDE*") + rows[i].first);
      q.ParamByName(QStringLiteral("valor")).SetAsString(rows[i].second);
      q.ParamByName(QStringLiteral("ordem")).SetAsInteger(i + 1);
      q.ExecSQL();
    }
    m.DBSync(nullptr, handle, nullptr);
    db.Commit();
  } catch (...) {
    if (db.InTransaction()) db.Rollback();
    throw;
  }
  db.SetHandle(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  THostSettings s;
  QString error;
  if (!ReadOptions(args, s, error)) return failure(error);
  if (s.Help) {
    std::fputs(qPrintable(HelpText()), stdout);
    return 0;
  }
  const bool batch = !s.Script.isEmpty();
  if (batch && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (batch && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    // Qt wants a private runtime folder even with no display.
    const QByteArray dir = QDir::tempPath().toLocal8Bit() + "/korva-host-runtime-" + QByteArray::number(getuid());
    if (mkdir(dir.constData(), 0700) == 0 || errno == EEXIST) qputenv("XDG_RUNTIME_DIR", dir);
  }
  if (!batch && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    return failure(QStringLiteral("sem tela para o modo gráfico: use --batch ROTEIRO (ou QT_QPA_PLATFORM)"));

  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("korva-host"));
  app.setQuitOnLastWindowClosed(false);

  if (!ReadSettings(s, error)) return failure(error);

  QList<TStep> steps;
  if (batch) {
    QFile f(s.Script);
    if (!f.open(QIODevice::ReadOnly)) return failure(QStringLiteral("roteiro ilegível: %1").arg(s.Script));
    if (!ParseScript(QString::fromUtf8(f.readAll()), steps, error)) return failure(s.Script + QStringLiteral(": ") + error);
  }

  TModule m;
  if (!loadModule(s.Module, m, error)) return failure(error);

  DbHandle* handle = nullptr;
  try {
    handle = DbOpenHandle(ConnectionParams(s));
  } catch (...) {
    return failure(QStringLiteral("não foi possível conectar ao banco %1: %2").arg(s.Server, what(std::current_exception())));
  }

  int rc = 0;
  try {
    synchronise(handle, s, m);
  } catch (...) {
    rc = failure(QStringLiteral("DBSync falhou: %1").arg(what(std::current_exception())));
  }

  if (rc == 0) {
    auto open = [&m](WindowFn fn, const char* name) {
      return [fn, name](bool modal) {
        if (!fn) throw std::runtime_error(std::string("o módulo não exporta ") + name);
        fn(nullptr, modal ? 1 : 0);
      };
    };
    auto icms = open(m.Icms, "Ex_F_ApuracaoIcmsIPI");
    auto pis = open(m.PisCofins, "Ex_F_ApuracaoPisCofins");
    auto contabil = open(m.Contabil, "Ex_F_ApuracaoContabil");
    if (batch) {
      QTextStream out(stdout);
      ScriptRunner runner(out, icms, pis, contabil);
      if (runner.Run(steps) > 0) rc = 1;
    } else {
      try {
        (s.Window == QLatin1String("icms") ? icms : s.Window == QLatin1String("contabil") ? contabil : pis)(s.Modal);
        if (!s.Modal) {
          app.setQuitOnLastWindowClosed(true);
          app.exec();
        }
      } catch (...) {
        rc = failure(QStringLiteral("a janela não abriu: %1").arg(what(std::current_exception())), 1);
      }
    }
  }

  try {
    m.LibExit();
  } catch (...) {
    if (rc == 0) rc = failure(QStringLiteral("LibExit falhou: %1").arg(what(std::current_exception())), 1);
  }
  DbCloseHandle(handle);
  dlclose(m.Library);
  return rc;
}
