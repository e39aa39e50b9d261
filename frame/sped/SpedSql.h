#pragma once
// The SQL of a layout's queries: the resource <name>.sql of the first folder of the chain that has
// it, and what the merge needs to know of a query's text.
#include <QString>
#include <QStringList>

namespace korva::sped {

// The text of `name` from the first folder of `folders` holding "<name>.sql"; a null string when
// none has it.
QString FindSql(const QStringList& folders, const QString& name);
// The folder of the chain that gives `name`, or a null string.
QString SqlFolderOf(const QStringList& folders, const QString& name);

// The first ORDER BY column of the outer query (comments, quoted texts and parenthesised
// sub-queries skipped): its expression without table prefix, quotes, COLLATE, ASC or the parentheses
// around the whole of it, in lower case;
// Descending when it sorts DESC. Column is empty when the outer query has no ORDER BY.
struct OrderColumn {
  QString Column;
  bool Descending = false;
};
OrderColumn FirstOrderBy(const QString& sql);

// The expression of the outer query's column named `alias` ("expr AS alias"), as FirstOrderBy
// names an expression; empty when no outer SELECT names it so.
QString SelectedAs(const QString& sql, const QString& alias);

// Whether the query orders its rows by the column `key` first, ascending: by its name, or by the
// expression the outer query names it for.
bool OrdersBy(const QString& sql, const QString& key);

} // namespace korva::sped
