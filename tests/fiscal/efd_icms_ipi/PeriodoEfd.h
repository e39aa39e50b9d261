#pragma once
// What the block 1 and layout 017 tests share: the test's own connection, a company of a case with
// its exercise and period (`empresa` * 10), and one run of that period's file over a layout, checked
// for its structure.
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "EfdArquivo.h"
#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

namespace efdteste {

inline std::unique_ptr<TDatabase> conecta() {
  auto db = std::make_unique<TDatabase>();
  db->DatabaseName = QStringLiteral("Data_Base");
  db->LoginPrompt = false;
  db->Params = QStringList{QStringLiteral("SERVER NAME=") + korva::test::serverName(),
                           QStringLiteral("USER NAME=") + korva::test::superUser()};
  db->Open();
  return db;
}

// The company of a case: its own CNPJ and registration (so that no case sees another's documents),
// the exercise of `inicio`'s year and the month of `inicio` as period `empresa` * 10.
inline void empresaDoCaso(int empresa, const QDate& inicio) {
  fixture::empresa({.Codigo = empresa, .Razao = QStringLiteral("Empresa do caso %1 Ltda").arg(empresa),
                    .Cgc = QStringLiteral("%1000100").arg(31000000 + empresa),
                    .Inscricao = QStringLiteral("%1").arg(130000000000LL + empresa)});
  fixture::exercicio(empresa, QDate(inicio.year(), 1, 1), QDate(inicio.year(), 12, 31));
  fixture::periodo({.Id = empresa * 10, .Empresa = empresa, .Inicio = inicio});
}

// The file of company `e`'s period of the month of `inicio`, written over `layout`.
inline QByteArray rodaPeriodo(const korva::efd::EfdLayout& layout, int e, const QDate& inicio) {
  QTemporaryDir pasta;
  EXPECT_TRUE(pasta.isValid());
  korva::efd::EfdParams p;
  p.CodigoEmpresa = e;
  p.IdApuracao = e * 10;
  p.DataInicial = inicio;
  p.DataFinal = inicio.addMonths(1).addDays(-1);
  p.CaminhoArquivo = pasta.filePath(QStringLiteral("EFD.txt"));
  ScriptedServices s;
  korva::efd::EfdRun run(layout, p);
  try {
    run.Execute();
  } catch (const Exception& ex) {
    ADD_FAILURE() << "the run failed: " << ex.Message().toStdString() << "\n"
                  << s.MessageTexts().join(u'\n').toStdString();
  }
  QFile f(p.CaminhoArquivo);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  confereArquivo(bytes);
  return bytes;
}

} // namespace efdteste
