#pragma once
// The connection of the module: a database named "Data_Base" (any letter case) that opens from its
// parameter lines or attaches to the host's open connection.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/core/Exceptions.h"

class TDataSet;
class TQuery;
namespace korva::db {
class DbConnection;
}

// A failure reported by the server: the message is the server's own text (with its detail on a
// second line), SqlState the server's five-character code.
class EDBEngineError : public EDatabaseError {
public:
  EDBEngineError(const QString& message, const QString& sqlState, const QString& detail)
      : EDatabaseError(message), sqlState_(sqlState), detail_(detail) {}
  const QString& SqlState() const { return sqlState_; }
  const QString& Detail() const { return detail_; }
  QString ClassName() const override { return QStringLiteral("EDBEngineError"); }

private:
  QString sqlState_;
  QString detail_;
};

// The host's open connection, handed to a module as an opaque pointer.
struct DbHandle {
  QString ConnectionName;  // of the Qt connection
  QString SessionName;     // "Default"
  korva::db::DbConnection* Connection = nullptr;
};

// Opens a connection from parameter lines "NAME=VALUE": "SERVER NAME" = "<host or socket
// folder>[:port]/<database>", "USER NAME", "PASSWORD". Raises EDatabaseError with the server's text.
DbHandle* DbOpenHandle(const QStringList& params, const QString& sessionName = QStringLiteral("Default"));
void DbCloseHandle(DbHandle* handle);

// The value of "NAME=VALUE" lines; the name in any letter case; "" when absent.
QString ParamValueOf(const QStringList& params, const QString& name);

class TDatabase : public QObject {
  Q_OBJECT
public:
  explicit TDatabase(QObject* owner = nullptr);
  ~TDatabase() override;

  QString Name() const { return objectName(); }
  void SetName(const QString& name) { setObjectName(name); }

  QString DatabaseName;
  QStringList Params;
  bool LoginPrompt = false;
  QString SessionName = QStringLiteral("Default");
  // Raised after the database opened itself from Params (never on SetHandle). A failure in it
  // closes the connection again and reaches the caller of Open.
  std::function<void(TDatabase* sender)> AfterConnect;

  QString ParamValue(const QString& name) const { return ParamValueOf(Params, name); }

  void Open();
  // Closes the data sets; detaches an attached handle, closes an own connection.
  void Close();
  bool Connected() const { return handle_ != nullptr; }
  void SetConnected(bool connected) { connected ? Open() : Close(); }

  // Attaches the host's handle (closing first); it counts as open and raises no AfterConnect.
  // nullptr detaches. Refuses a handle of another session.
  void SetHandle(DbHandle* handle);
  DbHandle* Handle() const { return handle_; }

  void StartTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const;
  // Runs one statement without parameters; the rows it changed.
  int Execute(const QString& sql);

  void CloseDataSets();
  QList<TDataSet*> DataSets() const;
  int DataSetCount() const { return int(dataSets_.size()); }

private:
  friend class TQuery;
  void attach(TQuery* q);
  void detach(TQuery* q);
  void handleClosing();
  korva::db::DbConnection& connection();

  DbHandle* handle_ = nullptr;
  bool ownsHandle_ = false;
  QList<TQuery*> dataSets_;
};

// The database of that name (any letter case), or nullptr.
TDatabase* Session_FindDatabase(const QString& name);

// Sessions of its own that a connection lends at most, one to a TQuery with OwnSession at a time
// (until its query is read to the end or closed).
inline constexpr int kOwnSessions = 16;
