#include "frame/Biblioteca.h"

#include "frame/ClausulaIn.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"

bool LogAuditoriaHabilitado = false;

namespace {

const QString kDataBase = QStringLiteral("Data_Base");

// A query of the routine's own on the module's connection; freed when the routine leaves.
class QueryPropria {
public:
  QueryPropria() { q_.DatabaseName = kDataBase; }
  explicit QueryPropria(const QString& sql) : QueryPropria() { q_.SQL.Add(sql); }
  TQuery* operator->() { return &q_; }
  TQuery& operator*() { return q_; }

private:
  TQuery q_;
};

inline bool letra(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_';
}
inline bool digito(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// A plain SQL name: letters, digits and underscores, not starting with a digit, with one optional
// "schema." in front.
bool nomeSimples(QStringView nome) {
  int partes = 1;
  bool inicio = true;
  for (const QChar c : nome) {
    if (c == u'.') {
      if (inicio || ++partes > 2) return false;
      inicio = true;
    } else if (letra(c) || (!inicio && digito(c))) {
      inicio = false;
    } else {
      return false;
    }
  }
  return !inicio;
}

QString exigeNome(const QString& nome) {
  const QString n = nome.trimmed();
  if (!nomeSimples(n))
    throw EDatabaseError(QStringLiteral("Nome inválido para o banco de dados: \"%1\"").arg(nome));
  return n;
}

bool campoBinario(TField* f) { return f->DataType() == ftBlob || f->DataType() == ftMemo; }

} // namespace

Variant EmpresaAtual() {
  QueryPropria q(QStringLiteral("SELECT pkg_korva.get_empresa() AS empresa FROM dual"));
  q->Open();
  return Variant(q->FieldByName(QStringLiteral("EMPRESA"))->AsInteger());
}

QString NomeEmpresa(double codigo) {
  if (codigo <= 0) return QStringLiteral("<Todas>");
  QueryPropria q(QStringLiteral(
      "SELECT razao_social AS nome FROM korva_fis.empresa WHERE codigo_empresa = :codigo"));
  q->ParamByName(QStringLiteral("codigo")).SetAsFloat(codigo);
  q->Open();
  if (q->IsEmpty()) return QString();
  return q->FieldByName(QStringLiteral("NOME"))->AsString().toUpper();
}

QImage LogotipoEmpresa() {
  try {
    QueryPropria q(QStringLiteral(
        "SELECT logotipo FROM korva_fis.empresa WHERE codigo_empresa = pkg_korva.get_empresa()"));
    q->Open();
    if (q->IsEmpty()) return QImage();
    TField* f = q->FieldByName(QStringLiteral("LOGOTIPO"));
    if (f->IsNull()) return QImage();
    return QImage::fromData(f->AsBlob());
  } catch (const Exception&) {
    return QImage();
  }
}

QString UsuarioBanco() {
  QueryPropria q(QStringLiteral("SELECT session_user AS \"USER\" FROM dual"));
  q->Open();
  return q->FieldByName(QStringLiteral("USER"))->AsString();
}

QDateTime DataServidor() {
  QueryPropria q(QStringLiteral("SELECT sysdate() AS \"Data\" FROM dual"));
  q->Open();
  return q->FieldByName(QStringLiteral("Data"))->AsDateTime();
}

Variant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                   const QString& condicao, const Variant& valorChave) {
  const QString t = exigeNome(tabela), c = exigeNome(coluna), k = exigeNome(colunaChave);
  QueryPropria q(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :valor").arg(c, t, k));
  if (!condicao.isEmpty()) q->SQL.Add(QStringLiteral("AND (") + condicao + QStringLiteral(")"));
  q->ParamByName(QStringLiteral("valor")).SetAsString(VarToStr(valorChave));
  q->Open();
  if (q->IsEmpty()) return Null();
  return q->Fields(0)->Value();
}

Variant LeConfiguracao(const QString& coluna) {
  const QString c = exigeNome(coluna);
  QueryPropria q(QStringLiteral("SELECT %1 FROM korva.config_korva").arg(c));
  q->Open();
  if (q->IsEmpty()) return Null();
  return q->Fields(0)->Value();
}

double ProximoSequencial(const QString& nome) {
  const QString n = nome.trimmed();
  try {
    if (!nomeSimples(n)) throw EDatabaseError(QString());
    QueryPropria q(QStringLiteral("SELECT nextval(CAST(:sequencia AS regclass)) AS sequencial FROM dual"));
    q->ParamByName(QStringLiteral("sequencia")).SetAsString(n);
    q->Open();
    return q->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
  } catch (const Exception&) {
    throw Exception(QStringLiteral("Sequence ") + n + QStringLiteral(" não existe!"));
  }
}

void GravaLogAuditoria(const QString& observacao, const QString& acao, const QString& form) {
  const Variant ativa = LeConfiguracao(QStringLiteral("ativa_log_auditoria"));
  bool numero = false;
  if (VarIsNull(ativa) || ativa.toDouble(&numero) != 0.0 || !numero) return;
  if (UsuarioBanco() == QStringLiteral("KORVA") || !LogAuditoriaHabilitado) return;

  QueryPropria q(QStringLiteral("CALL korva.grava_log_auditoria(:form, :action, :log)"));
  q->ParamByName(QStringLiteral("form")).SetAsString(form);
  q->ParamByName(QStringLiteral("action")).SetAsString(acao);
  q->ParamByName(QStringLiteral("log")).SetAsString(observacao);
  q->ExecSQL();
  // The row is committed at once, with whatever the session had pending; the work that follows goes
  // on in a new transaction, as it would after a commit on the server.
  TDatabase* db = Session_FindDatabase(kDataBase);
  if (db && db->InTransaction()) {
    try {
      db->Commit();
    } catch (const Exception&) {
    }
    if (!db->InTransaction()) db->StartTransaction();
  }
}

void ApagaClausulaIn(int chave) { ClausulaIn().Apaga(chave); }

void IncluirClausulaIN(int chave, const QString& caracter, double numero) {
  ClausulaIn().Inclui(chave, caracter, numero);
}

void InsereValorClausulaIn(int chave, const Variant& valor) { ClausulaIn().InsereValor(chave, valor); }

QString AjustaMarcadoresTexto(const QString& sql, const QStringList& nomes, bool ligar) {
  QString texto = sql;
  for (const QString& nome : nomes) {
    const QString vivoInicio = QStringLiteral("/*") + nome + QStringLiteral("(I)*/");
    const QString vivoFim = QStringLiteral("/*") + nome + QStringLiteral("(F)*/");
    const QString mortoInicio = QStringLiteral("/*") + nome + QStringLiteral("(R)");
    const QString mortoFim = nome + QStringLiteral("(R)*/");
    const QString& abre = ligar ? mortoInicio : vivoInicio;
    const QString& fecha = ligar ? mortoFim : vivoFim;
    const QString& novoAbre = ligar ? vivoInicio : mortoInicio;
    const QString& novoFecha = ligar ? vivoFim : mortoFim;

    // Each pair is switched once; the search goes on after the stretch just rewritten, so that
    // nothing is taken twice and the loop always ends.
    qsizetype desde = 0;
    for (;;) {
      const qsizetype inicio = texto.indexOf(abre, desde, Qt::CaseSensitive);
      const qsizetype primeiroFim = texto.indexOf(fecha, desde, Qt::CaseSensitive);
      if (inicio < 0 || primeiroFim < 0 || primeiroFim < inicio) break;
      const qsizetype fim = primeiroFim >= inicio + abre.size()
                                ? primeiroFim
                                : texto.indexOf(fecha, inicio + abre.size(), Qt::CaseSensitive);
      if (fim < 0) break;
      QString trecho = texto.mid(inicio, fim + fecha.size() - inicio);
      trecho.replace(abre, novoAbre, Qt::CaseSensitive);
      trecho.replace(fecha, novoFecha, Qt::CaseSensitive);
      if (ligar)
        trecho.replace(QStringLiteral("::"), QStringLiteral(":"));
      else
        trecho.replace(QStringLiteral(":"), QStringLiteral("::"));
      texto.replace(inicio, fim + fecha.size() - inicio, trecho);
      desde = inicio + trecho.size();
    }
  }
  return texto;
}

void AjustaMarcadoresSQL(TQuery* query, const QStringList& nomes, bool ligar) {
  query->SQL.SetText(AjustaMarcadoresTexto(query->SQL.Text(), nomes, ligar));
}

bool RegistroAlterado(TDataSet* query) {
  if (!query || !query->Active() || query->IsEmpty()) return false;
  const TDataSetState estado = query->State();
  for (int i = 0; i < query->FieldCount(); ++i) {
    TField* f = query->Fields(i);
    if (campoBinario(f) && f->Modified()) return true;
    if (estado == dsEdit && VarToStr(f->Value()) != VarToStr(f->OldValue())) return true;
    if (estado == dsInsert && !f->IsNull()) return true;
  }
  return false;
}
