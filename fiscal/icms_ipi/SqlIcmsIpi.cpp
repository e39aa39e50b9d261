#include "fiscal/icms_ipi/SqlIcmsIpi.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/core/Exceptions.h"

namespace {
const QString kPasta = QStringLiteral(":/icms_ipi/sql/");
}

double Numero(TDataSet* d, const char* nome) {
  if (!TemLinha(d)) return 0;
  TField* f = d->FindField(QLatin1String(nome));
  return f && !f->IsNull() ? f->AsFloat() : 0;
}

bool Nulo(TDataSet* d, const char* nome) {
  TField* f = d->Active() ? d->FindField(QLatin1String(nome)) : nullptr;
  return !f || f->IsNull();
}

TDatabase* BancoIcmsIpi() {
  TDatabase* db = Session_FindDatabase(QStringLiteral("Data_Base"));
  if (!db) throw Exception(QStringLiteral("Conexão com o banco de dados não encontrada."));
  return db;
}

QString SqlIcmsIpi(const QString& nome) {
  QFile f(kPasta + nome + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("SQL %1 não encontrado").arg(nome));
  return QString::fromUtf8(f.readAll());
}

QStringList SqlIcmsIpiRecursos() {
  QStringList nomes;
  for (const QString& f : QDir(kPasta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
    nomes << f.chopped(4);
  return nomes;
}

QStringList ComandosIcmsIpi(const QString& nome) {
  static const QRegularExpression fim(QStringLiteral(";[ \\t]*(\\r?\\n|$)"));
  QStringList comandos;
  for (const QString& c : SqlIcmsIpi(nome).split(fim))
    if (!c.trimmed().isEmpty()) comandos << c.trimmed();
  return comandos;
}

std::unique_ptr<TQuery> QueryIcmsIpi(const QString& nome) {
  auto q = std::make_unique<TQuery>();
  q->DatabaseName = QStringLiteral("Data_Base");
  q->SQL.SetText(SqlIcmsIpi(nome));
  return q;
}

void ExecutaBlocoIcmsIpi(const QString& nome, const std::function<void(TQuery&)>& parametros) {
  for (const QString& comando : ComandosIcmsIpi(nome)) {
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL.SetText(comando);
    if (parametros) parametros(q);
    q.ExecSQL();
  }
}
