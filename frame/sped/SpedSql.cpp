#include "frame/sped/SpedSql.h"

#include <QRegularExpression>

#include "frame/PastaSql.h"

namespace korva::sped {

// A chain of resource folders: the first that has the name gives its text.
QString SqlFolderOf(const QStringList& folders, const QString& name) {
  for (const QString& pasta : folders)
    if (TPastaSql(pasta).Tem(name)) return pasta;
  return QString();
}

QString FindSql(const QStringList& folders, const QString& name) {
  const QString pasta = SqlFolderOf(folders, name);
  return pasta.isNull() ? QString() : TPastaSql(pasta).Texto(name);
}

namespace {

struct Token {
  QString Text;  // a word (upper case unless quoted), a quoted name, or one punctuation character
  int Depth = 0;
  bool Quoted = false;
};

// Words and punctuation of the text with their parenthesis depth; comments dropped, quoted texts
// reduced to one token.
std::vector<Token> tokens(const QString& sql) {
  std::vector<Token> out;
  int depth = 0;
  const qsizetype n = sql.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = sql[i];
    if (c.isSpace()) {
      ++i;
    } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      while (i < n && sql[i] != u'\n') ++i;
    } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      const qsizetype fim = sql.indexOf(QStringLiteral("*/"), i + 2);
      i = fim < 0 ? n : fim + 2;
    } else if (c == u'\'') {
      qsizetype j = i + 1;
      while (j < n) {
        if (sql[j] == u'\'') {
          if (j + 1 < n && sql[j + 1] == u'\'') {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      out.push_back({QStringLiteral("''"), depth, false});
      i = j + 1;
    } else if (c == u'"') {
      const qsizetype fim = sql.indexOf(u'"', i + 1);
      const qsizetype j = fim < 0 ? n : fim;
      out.push_back({sql.mid(i + 1, j - i - 1), depth, true});
      i = j + 1;
    } else if (c.isLetterOrNumber() || c == u'_' || c == u'$') {
      qsizetype j = i;
      while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$')) ++j;
      out.push_back({sql.mid(i, j - i).toUpper(), depth, false});
      i = j;
    } else {
      if (c == u')') --depth;
      out.push_back({QString(c), depth, false});
      if (c == u'(') ++depth;
      ++i;
    }
  }
  return out;
}

bool palavra(const Token& t, const char* w) { return !t.Quoted && t.Text == QLatin1String(w); }

// The tokens of an expression as FirstOrderBy names one: lower case, quoted names in quotes, one blank
// between tokens.
QString expressao(const std::vector<const Token*>& item) {
  QStringList partes;
  for (const Token* t : item) partes << (t->Quoted ? u'"' + t->Text + u'"' : t->Text.toLower());
  return partes.join(u' ');
}

// Without the parentheses around the whole expression: "(a || b)" is "a || b".
void semParenteses(std::vector<const Token*>& item) {
  while (item.size() >= 2 && !item.front()->Quoted && item.front()->Text == u"(" && !item.back()->Quoted &&
         item.back()->Text == u")" &&
         std::all_of(item.begin() + 1, item.end() - 1, [&](const Token* t) { return t->Depth > item.front()->Depth; }))
    item = std::vector<const Token*>(item.begin() + 1, item.end() - 1);
}

} // namespace

OrderColumn FirstOrderBy(const QString& sql) {
  const std::vector<Token> ts = tokens(sql);
  // The last ORDER BY of the outer query.
  qsizetype inicio = -1;
  for (qsizetype i = 0; i + 1 < qsizetype(ts.size()); ++i)
    if (ts[i].Depth == 0 && palavra(ts[i], "ORDER") && palavra(ts[i + 1], "BY")) inicio = i + 2;
  OrderColumn out;
  if (inicio < 0) return out;
  // The first item: up to a comma of the outer level or the end of the clause.
  std::vector<const Token*> item;
  for (qsizetype i = inicio; i < qsizetype(ts.size()); ++i) {
    const Token& t = ts[i];
    if (t.Depth < 0) break;
    if (t.Depth == 0 && !t.Quoted &&
        (t.Text == u"," || t.Text == u";" || t.Text == u"LIMIT" || t.Text == u"OFFSET" || t.Text == u"FOR" ||
         t.Text == u"FETCH"))
      break;
    item.push_back(&t);
  }
  // Without NULLS FIRST/LAST, ASC/DESC and COLLATE "x".
  while (!item.empty()) {
    const Token& t = *item.back();
    if (palavra(t, "FIRST") || palavra(t, "LAST") || palavra(t, "NULLS") || palavra(t, "ASC")) {
      item.pop_back();
    } else if (palavra(t, "DESC")) {
      out.Descending = true;
      item.pop_back();
    } else if (item.size() >= 2 && palavra(*item[item.size() - 2], "COLLATE")) {
      item.resize(item.size() - 2);
    } else {
      break;
    }
  }
  semParenteses(item);
  // A column: its last name after the table prefix.
  if (item.size() == 1 || (item.size() >= 3 && item[item.size() - 2]->Text == u"." &&
                           std::all_of(item.begin(), item.end(), [](const Token* t) {
                             return t->Quoted || t->Text == u"." || t->Text.front().isLetter() ||
                                    t->Text.front() == u'_';
                           }))) {
    out.Column = item.back()->Text.toLower();
    return out;
  }
  out.Column = expressao(item);
  return out;
}

QString SelectedAs(const QString& sql, const QString& alias) {
  const std::vector<Token> ts = tokens(sql);
  const QString nome = alias.toLower();
  for (qsizetype i = 0; i < qsizetype(ts.size()); ++i) {
    if (ts[i].Depth != 0 || !palavra(ts[i], "SELECT")) continue;
    // The items of this SELECT, up to its FROM.
    std::vector<const Token*> item;
    for (qsizetype j = i + 1; j <= qsizetype(ts.size()); ++j) {
      const bool fim = j == qsizetype(ts.size()) || (ts[j].Depth == 0 && palavra(ts[j], "FROM"));
      if (fim || (ts[j].Depth == 0 && ts[j].Text == u",")) {
        if (item.size() >= 3 && palavra(*item[item.size() - 2], "AS") && item.back()->Text.toLower() == nome) {
          std::vector<const Token*> e(item.begin(), item.end() - 2);
          semParenteses(e);
          return expressao(e);
        }
        item.clear();
        if (fim) break;
        continue;
      }
      item.push_back(&ts[j]);
    }
  }
  return QString();
}

bool OrdersBy(const QString& sql, const QString& key) {
  const OrderColumn o = FirstOrderBy(sql);
  if (o.Descending || o.Column.isEmpty()) return false;
  return o.Column == key.toLower() || o.Column == SelectedAs(sql, key);
}

} // namespace korva::sped
