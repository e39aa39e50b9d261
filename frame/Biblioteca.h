#pragma once
// Database routines shared by every window and writer. Each routine that runs SQL opens a query of its
// own on "Data_Base" and frees it before returning, also when it fails; failures of the SQL reach the
// caller unless stated otherwise.
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include "platform/db/Variant.h"

class TDataSet;
class TQuery;

// Lets GravaLogAuditoria write; switched on by the browse windows and by the windows that log before
// they write, never switched off.
extern bool LogAuditoriaHabilitado;

// The session's current company (pkg_korva.get_empresa), as an integer.
Variant EmpresaAtual();
// The company's name in upper case; "<Todas>" for a code of 0 or less (no SQL); "" for no company.
QString NomeEmpresa(double codigo);
// The current company's logo; a null image when there is none or it cannot be read (never fails).
QImage LogotipoEmpresa();
// The database user of the session (the login, not a role set afterwards).
QString UsuarioBanco();
// The database server's current date and time.
QDateTime DataServidor();

// `coluna` of the first row of `tabela` whose `colunaChave` equals the key value (bound as text);
// `condicao`, when not empty, is added as "AND (condicao)": SQL written by the calling code, with any
// value in it written as a literal. Null when no row matches. Table and column names must be plain
// identifiers (letters, digits, underscores, one optional "schema." prefix): others are refused
// before any SQL runs.
Variant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                   const QString& condicao, const Variant& valorChave);
// The column (a plain identifier) of korva.config_korva; Null when the table has no row.
Variant LeConfiguracao(const QString& coluna);
// Next value of the sequence (name trimmed); every failure, a refused name included, becomes
// "Sequence <name> não existe!".
double ProximoSequencial(const QString& nome);

// One audit row in korva.log_korva, committed at once together with whatever the session had
// pending, errors of the insert and the commit ignored. Written only when ativa_log_auditoria is 0,
// the database user is not "KORVA" and LogAuditoriaHabilitado is on.
void GravaLogAuditoria(const QString& observacao, const QString& acao, const QString& form);

// The session's scratch rows of korva.clausula_in, through the connection's writer (ClausulaIn.h):
// delete a key's rows, add a row (CHAVE, CARACTER, NUMERO), add one value to a key in the column its
// type chooses (see TClausulaIn::InsereValor).
void ApagaClausulaIn(int chave);
void IncluirClausulaIN(int chave, const QString& caracter, double numero);
void InsereValorClausulaIn(int chave, const Variant& valor);

// Switches the named optional fragments of the query's SQL on (live SQL between "/*NAME(I)*/" and
// "/*NAME(F)*/") or off (one comment from "/*NAME(R)" to "NAME(R)*/", colons doubled inside). Off
// and on again restores the text exactly. A name whose first closing marker comes before its first
// opening one is left as it is. Setting the SQL closes the query.
void AjustaMarcadoresSQL(TQuery* query, const QStringList& nomes, bool ligar);
// The same rewrite on a text.
QString AjustaMarcadoresTexto(const QString& sql, const QStringList& nomes, bool ligar);

// True when the current record holds a change: a modified blob or memo field; in edit state a field
// whose text differs from its old text; in insert state a field that is not null. False for no data
// set, a closed or an empty one.
bool RegistroAlterado(TDataSet* query);
