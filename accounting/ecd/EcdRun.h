#pragma once
// One run of the ECD file: the frame's SPED run over an ECD layout, with what is this file's own: its
// run values, the in-process count store (block 9 lists the registers in file order), the physical
// line counter and the remembered positions of I030, I990 and J900, and the line-total pass as the
// after-file step (EcdTotais.h).
//
//   EcdParams p;
//   p.CodigoEmpresa = 1; p.IdApuracao = 10; p.DataInicial = ...; p.Caminho = path;
//   EcdRun run(Layout90(), p);
//   run.Execute();
//
// The layout's named hooks are the family's (GanchosEcd.h), called with the run's EcdContexto.
//
// The file goes to a temporary file beside the target and is moved into place only after the pass:
// any failure, the pass's too, leaves the earlier file as it was and no temporary behind.
#include <QDate>
#include <QString>

#include "accounting/ecd/EcdTotais.h"
#include "frame/sped/SpedRun.h"

namespace korva::ecd {

struct EcdParams {
  int CodigoEmpresa = 0;      // the company chosen in the window
  double IdApuracao = 0;      // the period handed over by the ledger
  QDate DataInicial;
  QDate DataFinal;
  QString Caminho;            // the output file
  // Window values that layouts 1.00 to 4.00 write in block 0 (later layouts read the period row).
  int Finalidade = 0;         // the purpose item, 0 to 3
  QString Hash;               // of the substituted bookkeeping
  int TipoEcd = -1;           // the type item; -1 none
  QString CodigoScp;
  int Instituicao = 0;        // the institution item ("01" ...); -1 none
};

class EcdRun;

// What the named hooks of the ECD family see (GanchosEcd.h): the engine's context, the run's
// remembered positions and physical lines, block I's line count, and the declaration of a register
// of the layout (its field count, query and bindings) for the lines a hook writes itself.
class EcdContexto : public korva::sped::SpedContext {
public:
  explicit EcdContexto(EcdRun& run);
  // EcdRun::RememberPosition, AddPhysicalLines, SetBlockILines.
  void RememberPosition(const QString& code);
  void AddPhysicalLines(qint64 n);
  void SetBlockILines(qint64 n);
  // Lines of the block in hand so far.
  int BlockLines() const;
  // Of the layout's register `code`: its field count, its query's name, its bindings.
  int Campos(const QString& code) const;
  QString Consulta(const QString& code) const;
  const std::vector<korva::sped::Binding>& Vinculos(const QString& code) const;
  // Commits the module connection's open transaction, so that what a hook's statements wrote is seen
  // by the sessions that read later.
  void Confirma();

private:
  EcdRun& ecd_;
};

class EcdRun : public korva::sped::SpedRun {
public:
  // Run values: codigo_empresa, id_apuracao_contabil, data_inicial, data_final, ind_fin_esc,
  // cod_hash_sub, tip_ecd, cod_scp, instituicao.
  EcdRun(const korva::sped::SpedLayout& layout, const EcdParams& params);

  static EcdRun& Of(korva::sped::SpedRun& run);

  const EcdParams& Params() const { return params_; }

  // Physical lines of the file so far: the lines written, plus the further text lines that a
  // multi-line record spans (AddPhysicalLines).
  qint64 PhysicalLines() const { return FileLines() + extraLines_; }
  void AddPhysicalLines(qint64 n) { extraLines_ += n; }
  // Remembers the position of the line just written for "I030", "I990" or "J900".
  void RememberPosition(const QString& code);
  qint64 Position(const QString& code) const;
  // Block I's line count for the I990 placeholder (its closer included).
  void SetBlockILines(qint64 n) { totais_.LinhasBlocoI = n; }

  // After a run: what the pass filled in.
  const EcdTotais& Totais() const { return totais_; }

protected:
  void Begin() override;

private:
  EcdParams params_;
  qint64 extraLines_ = 0;
  EcdTotais totais_;
  EcdContexto contexto_;
};

} // namespace korva::ecd
