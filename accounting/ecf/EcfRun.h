#pragma once
// One run of the ECF file: the frame's SPED run over an ECF layout, with this file's own run values
// (the company, the apuração, the layout code written in 0000), the branch list rebuilt under key 3
// before the first block (Q_Filial), and the count store that lists block 9 through the layout's
// Q_9900 (one parameter per register code, in the layout's order).
//
//   EcfRun run(Layout("0009"), {.IdApuracao = 10, .CodigoEmpresa = 1, .Caminho = path});
//   run.Execute();
//
// The file goes to a temporary file beside the target and is moved into place only when complete:
// a failure leaves the earlier file as it was.
#include <QHash>
#include <QString>

#include "frame/sped/SpedRun.h"

namespace korva::ecf {

struct EcfParams {
  double IdApuracao = 0;
  double CodigoEmpresa = 0;
  QString Caminho;
};

class EcfRun;

// What the named hooks of the ECF family see: the engine's context of the hook's row, and a block's
// closer written as a register's line.
class EcfContexto : public korva::sped::SpedContext {
public:
  explicit EcfContexto(EcfRun& run);
  // "|<code>|n|", n the block's lines so far and this one, outside the block's count.
  void EscreveFecho(const QString& code);

private:
  EcfRun& ecf_;
};

class EcfRun : public korva::sped::SpedRun {
public:
  EcfRun(const korva::sped::SpedLayout& layout, const EcfParams& params);
  const EcfParams& Params() const { return params_; }

protected:
  void Begin() override;

private:
  EcfParams params_;
  EcfContexto contexto_;
};

// Counts kept in the run, listed by the layout's Q_9900.
class EcfCounts : public korva::sped::SpedCountStore {
public:
  void Reset(korva::sped::SpedRun&) override { counts_.clear(); }
  void Store(korva::sped::SpedRun&, const QString& code, qint64 count) override { counts_[code.toUpper()] = count; }
  korva::sped::CountRows List(korva::sped::SpedRun& run) override;

private:
  QHash<QString, qint64> counts_;
};

} // namespace korva::ecf
