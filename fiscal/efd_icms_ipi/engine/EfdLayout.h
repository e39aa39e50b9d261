#pragma once
// A layout of the EFD ICMS/IPI file: its register table over the SPED engine of the frame
// (frame/sped: registers, blocks, the folder chain of its SQL), the rule of the layout code written
// in register 0000, and the query of the inconsistency report.
//
//   EfdLayout l;
//   l.Table.Code = "018";
//   l.Table.SqlFolders = {":/efd_icms_ipi/layouts_017_018/sql"};
//   l.CodVer = [](const QDate& inicio) { return inicio >= QDate(2024, 1, 1) ? "018" : "017"; };
//
// An older layout is Derive(newer.Table, code, its own folder) plus its differences, with its own
// COD_VER rule.
#include <QDate>
#include <QString>
#include <functional>

#include "frame/sped/SpedLayout.h"

namespace korva::efd {

struct EfdLayout {
  korva::sped::SpedLayout Table;
  // COD_VER of register 0000 for the period's first day: the run value "cod_ver". Empty: none.
  std::function<QString(const QDate& inicio)> CodVer;
  // The inconsistency report's query (empty: no report).
  QString InconsistencyQuery;
};

} // namespace korva::efd
