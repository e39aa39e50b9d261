#pragma once
// The structural check of an ECD file written by a layout: against the published 9.00 table, with the
// system's own counts of the balances and journal and, for an older layout, the counts its own table
// declares (the published tables are those of 9.00).
//
//   const QStringList faltas = VerificadorEcd("8.00").Check(bytes);
#include "accounting/ecd/EcdLayout.h"
#include "support/SpedFileCheck.h"

inline korva::test::SpedFileCheck VerificadorEcd(const QString& leiaute) {
  korva::test::SpedFileCheck check(korva::test::SpedKind::Ecd);
  check.AllowSystemEcdCounts();
  if (leiaute != u"9.00") {
    const korva::sped::SpedLayout& l = korva::ecd::Layout(leiaute);
    for (auto it = l.FieldCounts.cbegin(); it != l.FieldCounts.cend(); ++it) check.AllowFields(it.key(), it.value());
    for (const korva::sped::Register* r : l.Registers())
      if (r->Fields >= 0) check.AllowFields(r->Code.section(u':', 0, 0), r->Fields);
  }
  return check;
}
