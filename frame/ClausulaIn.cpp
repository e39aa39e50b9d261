#include "frame/ClausulaIn.h"

#include <charconv>
#include <cmath>

#include "frame/Dados.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace {

const char* const kSql[] = {
    "DELETE FROM korva.clausula_in WHERE chave = CAST(:chave AS numeric)",
    "INSERT INTO korva.clausula_in (chave, caracter, numero) "
    "VALUES (CAST(:chave AS numeric), CAST(:caracter AS varchar), CAST(:numero AS numeric))",
    "INSERT INTO korva.clausula_in (chave, numero) VALUES (CAST(:chave AS numeric), CAST(:dados AS numeric))",
    "INSERT INTO korva.clausula_in (chave, data) VALUES (CAST(:chave AS numeric), CAST(:dados AS timestamp))",
    "INSERT INTO korva.clausula_in (chave, caracter) VALUES (CAST(:chave AS numeric), CAST(:dados AS varchar))",
    "SELECT korva.inclui_clausula_in(CAST(:chaves AS numeric[]), CAST(:caracteres AS varchar[]), "
    "CAST(:numeros AS numeric[]), CAST(:datas AS timestamp[]))",
};

// Rows sent in one statement at most.
constexpr int kLinhasPorLote = 5000;

// Holds the connection's writer as a child of the database object.
class DonoClausulaIn : public QObject {
public:
  explicit DonoClausulaIn(TDatabase* db) : QObject(db) { setObjectName(QStringLiteral("korva:clausula_in")); }
  TClausulaIn Escritor;
};

void executa(TQuery& q) {
  if (!q.Prepared()) q.Prepare();
  q.ExecSQL();
}

// The text of a date and time as a parameter goes: the wall time, its seconds only when it has them.
QByteArray textoData(const QDateTime& valor) {
  const bool parede = valor.timeSpec() == Qt::LocalTime || valor.timeSpec() == Qt::OffsetFromUTC;
  const QDateTime dt = parede ? valor : valor.toLocalTime();
  const QTime t = dt.time();
  QString s = dt.date().toString(Qt::ISODate);
  if (t != QTime(0, 0))
    s += u' ' + t.toString(t.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
  return s.toLatin1();
}

QByteArray textoNumero(double d) {
  if (std::isnan(d)) return QByteArrayLiteral("NaN");
  if (std::isinf(d)) return d < 0 ? QByteArrayLiteral("-Infinity") : QByteArrayLiteral("Infinity");
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  return QByteArray(buf, int(r.ptr - buf));
}

// The value's text as a parameter of its own sends it; false for Null (an empty text included).
bool texto(const Variant& v, QByteArray& saida) {
  if (VarIsNull(v)) return false;
  switch (v.typeId()) {
  case QMetaType::Int:
  case QMetaType::Short:
  case QMetaType::Long:
  case QMetaType::LongLong:
  case QMetaType::SChar:
  case QMetaType::Char: saida = QByteArray::number(v.toLongLong()); return true;
  case QMetaType::UInt:
  case QMetaType::UShort:
  case QMetaType::ULong:
  case QMetaType::ULongLong:
  case QMetaType::UChar: saida = QByteArray::number(v.toULongLong()); return true;
  case QMetaType::Double:
  case QMetaType::Float: saida = textoNumero(v.toDouble()); return true;
  case QMetaType::Bool: saida = v.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0"); return true;
  case QMetaType::QDate: saida = v.toDate().toString(Qt::ISODate).toLatin1(); return true;
  case QMetaType::QDateTime:
    if (!v.toDateTime().isValid()) return false;
    saida = textoData(v.toDateTime());
    return true;
  default: {
    const QString s = v.toString();
    if (s.isEmpty()) return false;
    if (s.contains(QChar(0)))
      throw EDatabaseError(QStringLiteral("invalid byte sequence for encoding \"UTF8\": 0x00"));
    saida = s.toUtf8();
    return true;
  }
  }
}

}  // namespace

// ---- columns of a batch ---------------------------------------------------------------------------

TColunasEmLote::TColunasEmLote(int colunas) : colunas_(size_t(colunas)) {}

void TColunasEmLote::IncluiLinha(const std::vector<Variant>& valores) {
  // Every value is checked before any column grows, so that a refused row leaves none of itself.
  std::vector<QByteArray> textos(colunas_.size());
  std::vector<bool> nulos(colunas_.size(), true);
  for (size_t i = 0; i < colunas_.size() && i < valores.size(); ++i) nulos[i] = !texto(valores[i], textos[i]);
  for (size_t i = 0; i < colunas_.size(); ++i) {
    QByteArray& c = colunas_[i];
    if (linhas_ > 0) c += ',';
    if (nulos[i]) {
      c += "NULL";
      continue;
    }
    c += '"';
    for (char ch : std::as_const(textos[i])) {
      if (ch == '"' || ch == '\\') c += '\\';
      c += ch;
    }
    c += '"';
  }
  ++linhas_;
}

QString TColunasEmLote::Literal(int coluna) const {
  const QByteArray& c = colunas_.at(size_t(coluna));
  return QString::fromUtf8('{' + c + '}');
}

void TColunasEmLote::Limpa() {
  for (QByteArray& c : colunas_) c.clear();
  linhas_ = 0;
}

// ---- the writer -----------------------------------------------------------------------------------

TClausulaIn::TClausulaIn() {
  static qulonglong series = 0;
  serie_ = ++series;
}
TClausulaIn::~TClausulaIn() = default;

TQuery& TClausulaIn::comando(Comando c) {
  std::unique_ptr<TQuery>& q = comandos_[c];
  if (!q) {
    q = std::make_unique<TQuery>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SQL.SetText(QString::fromLatin1(kSql[c]));
  }
  return *q;
}

bool TClausulaIn::retendoAinda() {
  if (guarda_ && guarda_->Active()) return true;
  Solta();
  return false;
}

void TClausulaIn::guarda(const Variant& chave, const Variant& caracter, const Variant& numero, const Variant& data) {
  lote_.IncluiLinha({chave, caracter, numero, data});
  if (lote_.Linhas() >= kLinhasPorLote) Envia();
}

void TClausulaIn::Retem(TQuery& guarda) {
  Solta();
  guarda_ = &guarda;
  // One close handler per query and writer, however often the query guards again.
  const char* const marca = "korva:clausula_in";
  if (guarda.property(marca).toULongLong() == serie_) return;
  guarda.setProperty(marca, QVariant::fromValue<qulonglong>(serie_));
  TQuery* q = &guarda;
  auto antes = guarda.BeforeClose;
  std::weak_ptr<char> vivo = vivo_;
  guarda.BeforeClose = [this, q, antes, vivo](TDataSet* d) {
    if (antes) antes(d);
    if (!vivo.expired() && guarda_ == q) Solta();
  };
}

void TClausulaIn::Envia() {
  if (lote_.Linhas() == 0) return;
  TQuery& q = comando(kLote);
  q.ParamByName(QStringLiteral("chaves")).SetAsString(lote_.Literal(0));
  q.ParamByName(QStringLiteral("caracteres")).SetAsString(lote_.Literal(1));
  q.ParamByName(QStringLiteral("numeros")).SetAsString(lote_.Literal(2));
  q.ParamByName(QStringLiteral("datas")).SetAsString(lote_.Literal(3));
  // Gone from the batch before it runs: a failed statement is not sent again.
  lote_.Limpa();
  executa(q);
}

void TClausulaIn::Solta() {
  guarda_.clear();
  Envia();
}

void TClausulaIn::Apaga(int chave) {
  Envia();
  TQuery& q = comando(kApaga);
  q.ParamByName(QStringLiteral("chave")).SetAsInteger(chave);
  executa(q);
}

void TClausulaIn::Inclui(int chave, const QString& caracter, double numero) {
  if (retendoAinda()) {
    guarda(chave, caracter, numero, Variant());
    return;
  }
  TQuery& q = comando(kInclui);
  q.ParamByName(QStringLiteral("chave")).SetAsInteger(chave);
  q.ParamByName(QStringLiteral("caracter")).SetAsString(caracter);
  q.ParamByName(QStringLiteral("numero")).SetAsFloat(numero);
  executa(q);
}

void TClausulaIn::InsereValor(int chave, const Variant& valor) {
  Comando c = kComandos;
  if (!VarIsNull(valor)) {
    switch (valor.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double: c = kNumero; break;
    case QMetaType::QDate:
    case QMetaType::QDateTime: c = kData; break;
    case QMetaType::QString: c = kCaracter; break;
    default: break;
    }
  }
  if (c == kComandos) throw Exception(QStringLiteral("Tipo de dado inválido!"));
  if (retendoAinda()) {
    if (c == kNumero) guarda(chave, Variant(), valor.toDouble(), Variant());
    else if (c == kData) guarda(chave, Variant(), Variant(), valor.toDateTime());
    else guarda(chave, valor.toString(), Variant(), Variant());
    return;
  }
  TQuery& q = comando(c);
  q.ParamByName(QStringLiteral("chave")).SetAsInteger(chave);
  TParam& dados = q.ParamByName(QStringLiteral("dados"));
  if (c == kNumero) dados.SetAsFloat(valor.toDouble());
  else if (c == kData) dados.SetAsDateTime(valor.toDateTime());
  else dados.SetAsString(valor.toString());
  executa(q);
}

TClausulaIn& ClausulaIn() {
  TDatabase* db = BancoDados();
  auto* dono = static_cast<DonoClausulaIn*>(
      db->findChild<QObject*>(QStringLiteral("korva:clausula_in"), Qt::FindDirectChildrenOnly));
  if (!dono) dono = new DonoClausulaIn(db);
  return dono->Escritor;
}
