#include "accounting/ecd/EcdLinha.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace korva::ecd {

namespace {

void campo(QString& linha, const QString& texto) {
  const qsizetype inicio = linha.size();
  linha += texto;
  for (qsizetype i = inicio; i < linha.size(); ++i) {
    const QChar c = linha[i];
    if (c == u'\r' || c == u'\n' || c == u'|') linha[i] = u' ';
  }
  linha += u'|';
}

} // namespace

QString LinhaEcd(const TDataSet& query, int campos) {
  QString linha(1, u'|');
  const int total = query.FieldCount();
  if (campos > 0) {
    for (int i = 0; i < campos; ++i) campo(linha, query.Fields(i)->AsString());
  } else {
    for (int i = 0; i < total; ++i) {
      const QString texto = query.Fields(i)->AsString();
      if (campos == 0 && texto == QLatin1String("#FIM#")) break;
      campo(linha, texto);
    }
  }
  return linha;
}

} // namespace korva::ecd
