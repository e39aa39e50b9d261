#pragma once
// What the EFD ICMS/IPI tests read of a produced file: its lines, and its check against the published
// layout tables (SpedFileCheck, with the layout's own field counts where the published tables disagree,
// and the cross-reference checks).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "support/SpedFileCheck.h"

namespace efdteste {

// The lines of a produced file: every line must end with CR LF.
inline QStringList linhas(const QByteArray& bytes) {
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  QList<QByteArray> partes = bytes.split('\n');
  EXPECT_TRUE(partes.last().isEmpty());
  partes.removeLast();
  QStringList out;
  for (QByteArray p : partes) {
    EXPECT_TRUE(p.endsWith('\r')) << p.toStdString();
    p.chop(1);
    out << QString::fromLatin1(p);
  }
  return out;
}

// Registers whose field count differs between the published tables: the layout's own count holds.
inline const QStringList kCamposDoLeiaute{QStringLiteral("0220"), QStringLiteral("C500"), QStringLiteral("D195"),
                                          QStringLiteral("E210"), QStringLiteral("1105"), QStringLiteral("1110")};

inline korva::test::SpedFileCheck verificador() {
  korva::test::SpedFileCheck check(korva::test::SpedKind::EfdIcmsIpi);
  for (const QString& code : kCamposDoLeiaute) check.AllowFields(code, korva::efd::CamposRegistro018(code));
  return check;
}

// The structure alone, for a file of data made to show one rule (a case's company, whose ledger, units,
// accounts and participants are only those the rule needs): the cross-reference checks are left out.
inline korva::test::SpedFileCheck verificadorDeFragmento() {
  korva::test::SpedFileCheck check = verificador();
  check.SkipCrossChecks();
  return check;
}

// The file's form, each line's field count, every block's opener and closer with its count, block 9
// against the lines of the file, and (unless `check` leaves them out) the cross-references of its
// codes, documents and apuração.
inline void confereArquivo(const QByteArray& bytes, const korva::test::SpedFileCheck& check = verificador()) {
  const QStringList faltas = check.Check(bytes);
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
}

} // namespace efdteste
