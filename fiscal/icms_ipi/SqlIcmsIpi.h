#pragma once
// SQL of the ICMS/IPI apuração windows, kept as resources beside them (fiscal/icms_ipi/sql).
#include <QString>
#include <memory>

#include "frame/PastaSql.h"
#include "platform/db/Query.h"

const TPastaSql& PastaSqlIcmsIpi();
// The text of sql/<nome>.sql; Exception when the resource does not exist.
inline QString SqlIcmsIpi(const QString& nome) { return PastaSqlIcmsIpi().Texto(nome); }
// A query of its own on "Data_Base" holding the resource's SQL; freed with the pointer.
inline std::unique_ptr<TQuery> QueryIcmsIpi(const QString& nome) { return PastaSqlIcmsIpi().Query(nome); }
