#pragma once
// SQL of the ICMS/IPI apuração windows, kept as resources beside them (fiscal/icms_ipi/sql), and the
// small query helpers the windows share.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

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
