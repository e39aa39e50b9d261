#pragma once
// The PostgreSQL client library's own result of a query (one PQexecParams of its statement and
// values on the module's session), for the benchmarks that set the data layer beside it. The
// program links the client library and Qt SQL.
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/internal/Connection.h"

#include <QElapsedTimer>
#include <libpq-fe.h>
#include <vector>

namespace korva::bench {

struct ResultadoPq {
  long linhas = 0;
  qint64 bytes = 0;  // PQresultMemorySize
  double segundos = 0;
};

// `q`'s statement with its parameters' values, run by the client library alone; `antes` runs just
// before it is sent (a measure's start).
template <class Antes>
ResultadoPq resultadoPq(TDatabase& db, TQuery& q, Antes antes) {
  const korva::db::ParsedSql p = korva::db::ParseSql(q.SQL.Text());
  std::vector<korva::db::ParamValue> porNome;
  for (const QString& nome : p.names) porNome.push_back(korva::db::ParamText(q.ParamByName(nome).Value()));
  const std::vector<korva::db::ParamValue> emOrdem = korva::db::ValuesInOrder(p, porNome);
  std::vector<const char*> valores;
  for (const auto& v : emOrdem) valores.push_back(v.null ? nullptr : v.text.constData());
  const QByteArray sql = p.positional().toUtf8();
  antes();
  QElapsedTimer t;
  t.start();
  PGresult* res = PQexecParams(db.Handle()->Connection->pg(), sql.constData(), int(valores.size()), nullptr,
                               valores.data(), nullptr, nullptr, 0);
  ResultadoPq r;
  r.segundos = t.nsecsElapsed() / 1e9;
  if (PQresultStatus(res) != PGRES_TUPLES_OK) {
    const QString erro = QString::fromUtf8(PQresultErrorMessage(res));
    PQclear(res);
    throw Exception(QStringLiteral("PQexec failed: ") + erro);
  }
  r.linhas = PQntuples(res);
  r.bytes = qint64(PQresultMemorySize(res));
  PQclear(res);
  return r;
}

}  // namespace korva::bench
