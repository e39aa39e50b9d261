#pragma once
// SQL of the accounting apuração windows, kept as resources beside them (accounting/apuracao/sql),
// and the small query helpers the windows share.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Query.h"

// The text of sql/<nome>.sql; Exception when the resource does not exist.
QString SqlContabil(const QString& nome);
// Every SQL resource of the accounting windows, by name.
QStringList SqlContabilRecursos();
// A query of its own on "Data_Base" holding the resource's SQL; freed with the pointer.
std::unique_ptr<TQuery> QueryContabil(const QString& nome);
// Runs the statements of the resource (each ended by ";" at a line's end) in order on the same
// connection, each with the parameters that `parametros` binds.
void ExecutaBlocoContabil(const QString& nome, const std::function<void(TQuery&)>& parametros);
// Runs `passos` in a transaction (its own when none is open) after locking the company's periods;
// rolled back and raised again on failure.
void NaTravaDosPeriodosContabeis(double codigoEmpresa, const std::function<void()>& passos);
