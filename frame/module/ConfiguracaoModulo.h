#pragma once
// Settings of the module's installation (connection and role credentials among them). A setting NAME
// comes from the environment variable KORVA_NAME when it is set, else from the key NAME of the
// settings file: the file named by KORVA_SETTINGS_FILE, else "korva-modulo.ini" in the module's own
// folder. Values are never logged or shown.
//
//   DB_SERVER, DB_USER, DB_PASSWORD   the connection the module opens by itself ("SERVER NAME",
//                                     "USER NAME", "PASSWORD" of Database1 until DBSync)
//   ROLE_PASSWORD                     password of the application role KORVA_USER
#include <QString>

#include "frame/PastaSql.h"

QString ConfiguracaoModulo(const QString& nome);
// The folder of the library (or program) this code is linked into.
QString PastaModulo();
// The settings file in use (it need not exist).
QString ArquivoConfiguracaoModulo();
// SQL of the module's routines, kept as resources (frame/module/sql).
const TPastaSql& PastaSqlModulo();
inline QString SqlModulo(const QString& nome) { return PastaSqlModulo().Texto(nome); }
