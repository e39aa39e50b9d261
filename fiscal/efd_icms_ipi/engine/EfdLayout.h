#pragma once
// A layout of the EFD ICMS/IPI file: its register table over the SPED engine of the frame
// (frame/sped: registers, blocks, the folder chain of its SQL), the rule of the layout code written
// in register 0000, the query of the inconsistency report and the family's named hooks.
//
//   EfdLayout l;
//   l.Table.Code = "018";
//   l.Table.SqlFolders = {":/efd_icms_ipi/layouts_017_018/sql"};
//   l.CodVer = [](const QDate& inicio) { return inicio >= QDate(2024, 1, 1) ? "018" : "017"; };
//   l.Hooks = &GanchosEfd();
//
// An older layout is Derive(newer.Table, code, its differences) (frame/sped/SpedDifference.h), with
// its own COD_VER rule.
#include <QDate>
#include <QString>
#include <functional>

#include "frame/sped/SpedHooks.h"
#include "frame/sped/SpedLayout.h"

namespace korva::efd {

class EfdContexto;
// The named hooks of a layout run by EfdRun: functions of the family's context (EfdRun.h).
using EfdHooks = korva::sped::SpedHooks<EfdContexto>;

struct EfdLayout {
  korva::sped::SpedLayout Table;
  // COD_VER of register 0000 for the period's first day: the run value "cod_ver". Empty: none.
  std::function<QString(const QDate& inicio)> CodVer;
  // The inconsistency report's query (empty: no report).
  QString InconsistencyQuery;
  // The named hooks its table calls; null: none.
  const EfdHooks* Hooks = nullptr;
};

} // namespace korva::efd
