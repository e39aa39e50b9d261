#include "frame/PastaSql.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"

namespace {

const QString kDataBase = QStringLiteral("Data_Base");

QString semBarraFinal(QString p) {
  while (p.size() > 2 && p.endsWith(u'/')) p.chop(1);
  return p;
}

// The tag of a dollar quote opening at `i` ("$$" or "$tag$"), or an empty text.
QString tagDolar(const QString& s, qsizetype i) {
  qsizetype j = i + 1;
  while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == u'_')) ++j;
  if (j >= s.size() || s[j] != u'$') return QString();
  if (j > i + 1 && s[i + 1].isDigit()) return QString();  // $1 is a positional parameter
  return s.mid(i, j - i + 1);
}

}  // namespace

QStringList ComandosSql(const QString& sql) {
  QStringList comandos;
  QString atual;
  bool temCodigo = false;  // the piece holds more than comments and blanks
  const auto fecha = [&] {
    if (temCodigo) comandos << atual.trimmed();
    atual.clear();
    temCodigo = false;
  };
  const qsizetype n = sql.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = sql[i];
    qsizetype fim = i + 1;
    if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      fim = sql.indexOf(u'\n', i);
      fim = fim < 0 ? n : fim;
    } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      fim = sql.indexOf(QStringLiteral("*/"), i + 2);
      fim = fim < 0 ? n : fim + 2;
    } else if (c == u'\'' || c == u'"') {
      fim = i + 1;
      while (fim < n) {
        if (sql[fim] == c) {
          if (fim + 1 < n && sql[fim + 1] == c) {
            fim += 2;
            continue;
          }
          ++fim;
          break;
        }
        ++fim;
      }
      temCodigo = true;
    } else if (c == u'$' && !tagDolar(sql, i).isEmpty()) {
      const QString tag = tagDolar(sql, i);
      fim = sql.indexOf(tag, i + tag.size());
      fim = fim < 0 ? n : fim + tag.size();
      temCodigo = true;
    } else if (c == u';') {
      fecha();
      i = fim;
      continue;
    } else if (!c.isSpace()) {
      temCodigo = true;
    }
    atual += QStringView(sql).mid(i, fim - i);
    i = fim;
  }
  fecha();
  return comandos;
}

TPastaSql::TPastaSql(const QString& prefixo, const QString& naoEncontrado)
    : prefixo_(semBarraFinal(prefixo)), naoEncontrado_(naoEncontrado) {}

bool TPastaSql::Tem(const QString& nome) const {
  return QFile::exists(prefixo_ + u'/' + nome + QStringLiteral(".sql"));
}

QString TPastaSql::Texto(const QString& nome) const {
  QStringList abertos;
  return texto(nome, abertos);
}

// `abertos`: the resources being taken in around this one, outermost first.
QString TPastaSql::texto(const QString& nome, QStringList& abertos) const {
  if (abertos.contains(nome))
    throw Exception(QStringLiteral("SQL %1 inclui a si mesmo: %2 > %1").arg(nome, abertos.join(QStringLiteral(" > "))));
  QFile f(prefixo_ + u'/' + nome + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly)) throw Exception(naoEncontrado_.arg(nome));
  const QString sql = QString::fromUtf8(f.readAll());
  static const QRegularExpression inclusao(QStringLiteral("/\\*\\s*inclui\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*\\*/"));
  QRegularExpressionMatchIterator i = inclusao.globalMatch(sql);
  if (!i.hasNext()) return sql;
  abertos << nome;
  QString saida;
  qsizetype desde = 0;
  while (i.hasNext()) {
    const QRegularExpressionMatch m = i.next();
    saida += QStringView(sql).mid(desde, m.capturedStart() - desde);
    // A part that ends in a line comment ends nothing after its place.
    saida += texto(m.captured(1), abertos).trimmed() + u'\n';
    desde = m.capturedEnd();
  }
  abertos.removeLast();
  saida += QStringView(sql).mid(desde);
  return saida;
}

QStringList TPastaSql::Nomes() const {
  QStringList nomes;
  for (const QString& f : QDir(prefixo_).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
    nomes << f.chopped(4);
  return nomes;
}

QStringList TPastaSql::Comandos(const QString& nome) const { return ComandosSql(Texto(nome)); }

std::unique_ptr<TQuery> TPastaSql::Query(const QString& nome) const {
  auto q = std::make_unique<TQuery>();
  q->DatabaseName = kDataBase;
  q->SQL.SetText(Texto(nome));
  return q;
}

TQuery* TPastaSql::Query(QObject* dono, const QString& nome) const {
  const QString sql = Texto(nome);
  auto* q = new TQuery(dono);
  q->SetName(nome);
  q->DatabaseName = kDataBase;
  q->SQL.SetText(sql);
  return q;
}

void TPastaSql::Executa(const QString& nome, const std::function<void(TQuery&)>& parametros) const {
  for (const QString& comando : Comandos(nome)) {
    TQuery q;
    q.DatabaseName = kDataBase;
    q.SQL.SetText(comando);
    if (parametros) parametros(q);
    q.ExecSQL();
  }
}

QStringList TPastaSql::Pastas(const QString& raiz) {
  QStringList pastas;
  const QString base = semBarraFinal(raiz);
  const QDir d(base);
  if (!d.entryList({QStringLiteral("*.sql")}, QDir::Files).isEmpty()) pastas << base;
  for (const QString& sub : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    pastas << Pastas(base.endsWith(u'/') ? base + sub : base + u'/' + sub);
  pastas.sort();
  return pastas;
}
