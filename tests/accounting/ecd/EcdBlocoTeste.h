#pragma once
// What the ECD block tests share: a fixture holding the module's connection, the scripted services
// and a scratch folder; one run of a layout into a file of that folder; a file's lines by prefix; the
// structural faults of a file; the twelve book-kind boxes.
#include "accounting/ecd/BlocoI.h"
#include "accounting/ecd/ChecaEcd.h"
#include "accounting/ecd/EcdRun.h"

#include "platform/db/Database.h"
#include "platform/vcl/ScriptedServices.h"

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <initializer_list>
#include <memory>
#include <gtest/gtest.h>

namespace korva::test {

using Caixas = std::array<bool, 12>;

// The boxes numbered in `marcadas` (1 to 12) ticked.
inline Caixas caixas(std::initializer_list<int> marcadas) {
  Caixas c{};
  for (int n : marcadas) c[n - 1] = true;
  return c;
}

// The lines of `bytes` that start with "|" and one of `prefixos`, in file order.
inline QStringList LinhasEcd(const QByteArray& bytes, const QStringList& prefixos) {
  QStringList out;
  for (const QString& l : QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    for (const QString& p : prefixos)
      if (l.startsWith(u'|' + p)) out << l;
  return out;
}

class EcdBlocoTeste : public ::testing::Test {
protected:
  static void TearDownTestSuite() { db_.reset(); }

  // Runs `l` with `p` (its file in the scratch folder) and block I's entry `e`; the file's bytes.
  QByteArray rodaEcd(const korva::sped::SpedLayout& l, korva::ecd::EcdParams p, const korva::ecd::EcdEntrada& e) {
    p.Caminho = dir_.filePath(QStringLiteral("ECD.txt"));
    korva::ecd::EcdRun run(l, p);
    korva::ecd::PreparaBlocoI(run, e);
    run.Execute();
    QFile f(p.Caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }

  // The structural and cross-reference faults of `bytes` written by `layout`.
  static QStringList faltasEcd(const QByteArray& bytes, const QString& layout) {
    return VerificadorEcd(layout).Check(bytes);
  }

  // The faults of `bytes` besides those that the books show on purpose: `mostradas` holds a text that
  // each such fault contains (without its line number), and every one of them must be there.
  static QStringList faltasEcd(const QByteArray& bytes, const QString& layout, const QStringList& mostradas) {
    QStringList faltas = faltasEcd(bytes, layout);
    for (const QString& m : mostradas) {
      const qsizetype antes = faltas.size();
      faltas.removeIf([&m](const QString& f) { return f.contains(m); });
      if (faltas.size() == antes) faltas << QStringLiteral("expected and not found: ") + m;
    }
    return faltas;
  }

  static inline std::unique_ptr<TDatabase> db_;
  ScriptedServices services_;
  QTemporaryDir dir_;
};

} // namespace korva::test
