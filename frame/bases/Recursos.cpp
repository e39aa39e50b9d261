#include "frame/bases/Recursos.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>

namespace {
const QString kPasta = QStringLiteral(":/frame/bases/sql/");
}

QString SqlRecurso(const QString& nome) {
  QFile f(kPasta + nome + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("SQL %1 não encontrado").arg(nome));
  return QString::fromUtf8(f.readAll());
}

QStringList SqlRecursos() {
  QStringList nomes;
  for (const QString& f : QDir(kPasta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
    nomes << f.chopped(4);
  return nomes;
}

TPermissoes LePermissoes() {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(SqlRecurso(QStringLiteral("Q_Permissoes")));
  q.Open();
  TPermissoes p;
  p.NO_Insert = q.FieldByName(QStringLiteral("NO_INSERT"))->AsFloat() == 1;
  p.NO_Update = q.FieldByName(QStringLiteral("NO_UPDATE"))->AsFloat() == 1;
  p.NO_Delete = q.FieldByName(QStringLiteral("NO_DELETE"))->AsFloat() == 1;
  return p;
}
