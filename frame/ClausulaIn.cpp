#include "frame/ClausulaIn.h"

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
};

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

}  // namespace

TClausulaIn::TClausulaIn() = default;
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

void TClausulaIn::Apaga(int chave) {
  TQuery& q = comando(kApaga);
  q.ParamByName(QStringLiteral("chave")).SetAsInteger(chave);
  executa(q);
}

void TClausulaIn::Inclui(int chave, const QString& caracter, double numero) {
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
