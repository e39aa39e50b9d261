#pragma once
// What the EFD ICMS/IPI tests share around a run: the test's own connection, the demo data, a company
// of a case with its exercise and period (`empresa` * 10), one run of a period's file over a layout,
// checked for its structure, and the lines of a register or a block.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "EfdArquivo.h"
#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Conexao.h"
#include "support/Fixtures.h"
#include "support/Demo.h"
#include "support/TestEnv.h"

namespace efdteste {

inline std::unique_ptr<TDatabase> conecta() { return abreConexao(); }

// A value of the run's own session (the test's connection); empty when it returns no row.
inline QString naSessao(const QString& sql) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(sql);
  q.Open();
  return q.Eof() ? QString() : q.Fields(0)->AsString();
}

// A suite of cases on the test's own connection, opened for the whole suite.
class SuiteEfd : public ::testing::Test {
protected:
  static void SetUpTestSuite() { db_ = conecta().release(); }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
  }
  static inline TDatabase* db_ = nullptr;
};

// The company of a case: its own CNPJ and registration (so that no case sees another's documents),
// the exercise of `inicio`'s year and the month of `inicio` as period `empresa` * 10.
inline void empresaDoCaso(int empresa, const QDate& inicio) {
  fixture::empresa({.Codigo = empresa, .Razao = QStringLiteral("Empresa do caso %1 Ltda").arg(empresa),
                    .Cgc = QStringLiteral("%1000100").arg(31000000 + empresa),
                    .Inscricao = QStringLiteral("%1").arg(130000000000LL + empresa)});
  fixture::exercicio(empresa, QDate(inicio.year(), 1, 1), QDate(inicio.year(), 12, 31));
  fixture::periodo({.Id = empresa * 10, .Empresa = empresa, .Inicio = inicio});
}

// How a period is run: the texts the run must show, when they are checked (an inconsistency report
// among them is answered no), what is set on the run before it starts, and whether its data is a
// fragment made for one rule (the file is checked for its structure only).
struct Execucao {
  std::optional<QStringList> Mensagens{};
  std::function<void(korva::efd::EfdRun&)> Prepara{};
  bool Fragmento = false;
};

// The demo's December 2024, which its files leave computed but open, closed with its book as the
// ledger window leaves it.
inline void fechaDezembroDemo() { fixture::fechaComOLivro(12); }

// The file of company `empresa`'s period `id`, the month of `inicio`, written over `layout`.
inline QByteArray rodaPeriodo(const korva::efd::EfdLayout& layout, int empresa, int id, const QDate& inicio,
                              const Execucao& como = {}) {
  QTemporaryDir pasta;
  EXPECT_TRUE(pasta.isValid());
  korva::efd::EfdParams p;
  p.CodigoEmpresa = empresa;
  p.IdApuracao = id;
  p.DataInicial = inicio;
  p.DataFinal = QDate(inicio.year(), inicio.month(), inicio.daysInMonth());
  p.CaminhoArquivo = pasta.filePath(QStringLiteral("EFD.txt"));
  ScriptedServices s;
  if (como.Mensagens && como.Mensagens->contains(korva::efd::msg::Inconsistencias))
    s.Answer(mrNo);  // the report is not looked at
  korva::efd::EfdRun run(layout, p);
  if (como.Prepara) como.Prepara(run);
  try {
    run.Execute();
  } catch (const Exception& ex) {
    ADD_FAILURE() << "the run failed: " << ex.Message().toStdString() << "\n"
                  << s.MessageTexts().join(u'\n').toStdString();
  }
  if (como.Mensagens) {
    EXPECT_EQ(s.MessageTexts(), *como.Mensagens);
  }
  QFile f(p.CaminhoArquivo);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  confereArquivo(bytes, como.Fragmento ? verificadorDeFragmento() : verificador());
  return bytes;
}

// The file of company `e`'s period `e` * 10, the month of `inicio`, written over `layout`.
inline QByteArray rodaPeriodo(const korva::efd::EfdLayout& layout, int e, const QDate& inicio) {
  return rodaPeriodo(layout, e, e * 10, inicio);
}

// The texts of a run that ends with no inconsistency, or with the inconsistency report first.
inline QStringList concluido(bool inconsistencias = false) {
  return inconsistencias ? QStringList{korva::efd::msg::Inconsistencias, korva::efd::msg::Concluido}
                         : QStringList{korva::efd::msg::Concluido};
}

// The lines of the registers `registros`, in file order.
inline QStringList doRegistro(const QStringList& linhas, const QStringList& registros) {
  QStringList out;
  for (const QString& l : linhas)
    if (registros.contains(l.mid(1, 4))) out << l;
  return out;
}

// The lines of block `bloco`, its opener and closer included.
inline QStringList doBloco(const QStringList& linhas, QChar bloco) {
  QStringList out;
  for (const QString& l : linhas)
    if (l.size() > 1 && l.at(1) == bloco) out << l;
  return out;
}

// Field `n` (1 = the register code) of every line of register `reg`.
inline QStringList campo(const QStringList& linhas, const QString& reg, int n) {
  QStringList out;
  for (const QString& l : linhas)
    if (l.mid(1, 4) == reg) out << l.split(u'|').value(n);
  return out;
}

inline QSet<QString> conjunto(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }

} // namespace efdteste
