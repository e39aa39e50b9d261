#pragma once
// A large object of the server written in pieces on a database's connection, for one statement that
// takes its bytes whole on the server (`lo_get(:ARQUIVO)`): only a piece at a time crosses the
// connection, so a file of any size costs the process a piece, never the whole.
//
//   TLargeObject lo;                       // nothing on the server yet
//   lo.Write(data, n); ...                 // in the caller's transaction
//   lo.Bind(q.ParamByName("ARQUIVO"));     // UPDATE ... SET coluna = lo_get(:ARQUIVO) ...
//   q.ExecSQL();
//   lo.Unlink();
//
// The object belongs to the transaction it was made in: a rollback removes it with the rest.
#include <QString>
#include <QtGlobal>
#include <memory>

class TParam;
class TQuery;

class TLargeObject {
public:
  explicit TLargeObject(const QString& databaseName = QStringLiteral("Data_Base"));
  // Unlinks the object when it is still there; a failure is dropped (a transaction that failed
  // removes it when it is rolled back).
  ~TLargeObject();
  TLargeObject(const TLargeObject&) = delete;
  TLargeObject& operator=(const TLargeObject&) = delete;

  // Appends the bytes; the object is made by the first of them. Raises EDBEngineError.
  void Write(const char* data, qsizetype size);
  qint64 Size() const { return size_; }
  // The parameter set to the object, for `lo_get(:name)`; NULL while it holds no byte, as an empty
  // blob is bound.
  void Bind(TParam& param) const;
  // Removes the object from the server; nothing when there is none. Raises EDBEngineError.
  void Unlink();

private:
  QString database_;
  qint64 oid_ = 0;  // 0: none on the server
  qint64 size_ = 0;
  std::unique_ptr<TQuery> put_;
};
