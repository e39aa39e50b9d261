#pragma once
// SQL of the ICMS/IPI apuração windows, kept as resources beside them (fiscal/icms_ipi/sql), and the
// small query helpers the windows share.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Query.h"

// The text of sql/<nome>.sql; Exception when the resource does not exist.
QString SqlIcmsIpi(const QString& nome);
// Every SQL resource of the apuração windows, by name.
QStringList SqlIcmsIpiRecursos();
// The statements of a resource that holds several, each ended by ";" at the end of a line.
QStringList ComandosIcmsIpi(const QString& nome);

// A query of its own on "Data_Base" holding the resource's SQL; freed with the pointer.
std::unique_ptr<TQuery> QueryIcmsIpi(const QString& nome);
// Runs the statements of the resource in order on the same connection, each with the parameters
// that `parametros` binds (it is called once per statement, after its SQL is set).
void ExecutaBlocoIcmsIpi(const QString& nome, const std::function<void(TQuery&)>& parametros);

// The data set is being edited or inserted.
inline bool EmEdicao(const TDataSet* d) { return d->State() == dsEdit || d->State() == dsInsert; }
// The data set is open and has a current row.
inline bool TemLinha(const TDataSet* d) { return d->Active() && !d->IsEmpty(); }
// A number of the current row; 0 when null, missing or the data set is closed or empty.
double Numero(TDataSet* d, const char* nome);
// A field of the current row is null (also when missing or the data set is closed).
bool Nulo(TDataSet* d, const char* nome);
// The module's connection "Data_Base".
TDatabase* BancoIcmsIpi();
