#include "accounting/apuracao/SqlContabil.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/core/Exceptions.h"

namespace {
const QString kPasta = QStringLiteral(":/contabil/sql/");
}

QString SqlContabil(const QString& nome) {
  QFile f(kPasta + nome + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("SQL %1 não encontrado").arg(nome));
  return QString::fromUtf8(f.readAll());
}

QStringList SqlContabilRecursos() {
  QStringList nomes;
  for (const QString& f : QDir(kPasta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
    nomes << f.chopped(4);
  return nomes;
}

std::unique_ptr<TQuery> QueryContabil(const QString& nome) {
  auto q = std::make_unique<TQuery>();
  q->DatabaseName = QStringLiteral("Data_Base");
  q->SQL.SetText(SqlContabil(nome));
  return q;
}

void ExecutaBlocoContabil(const QString& nome, const std::function<void(TQuery&)>& parametros) {
  static const QRegularExpression fim(QStringLiteral(";[ \\t]*(\\r?\\n|$)"));
  for (const QString& comando : SqlContabil(nome).split(fim)) {
    if (comando.trimmed().isEmpty()) continue;
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL.SetText(comando.trimmed());
    if (parametros) parametros(q);
    q.ExecSQL();
  }
}

void NaTravaDosPeriodosContabeis(double codigoEmpresa, const std::function<void()>& passos) {
  TDatabase* db = Session_FindDatabase(QStringLiteral("Data_Base"));
  if (!db) throw Exception(QStringLiteral("Conexão com o banco de dados não encontrada."));
  const bool propria = !db->InTransaction();
  if (propria) db->StartTransaction();
  try {
    auto trava = QueryContabil(QStringLiteral("Q_TravaPeriodosEmpresa"));
    trava->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(codigoEmpresa);
    trava->Open();
    trava->Close();
    passos();
    if (propria && db->InTransaction()) db->Commit();
  } catch (...) {
    try {
      if (propria && db->InTransaction()) db->Rollback();
    } catch (...) {
    }
    throw;
  }
}
