#include "frame/bases/Recursos.h"

#include "platform/db/Query.h"

const TPastaSql& PastaSqlBases() {
  static const TPastaSql pasta(QStringLiteral(":/frame/bases/sql"));
  return pasta;
}

TPermissoes LePermissoes() {
  const auto q = PastaSqlBases().Query(QStringLiteral("Q_Permissoes"));
  q->Open();
  TPermissoes p;
  p.NO_Insert = q->FieldByName(QStringLiteral("NO_INSERT"))->AsFloat() == 1;
  p.NO_Update = q->FieldByName(QStringLiteral("NO_UPDATE"))->AsFloat() == 1;
  p.NO_Delete = q->FieldByName(QStringLiteral("NO_DELETE"))->AsFloat() == 1;
  return p;
}
