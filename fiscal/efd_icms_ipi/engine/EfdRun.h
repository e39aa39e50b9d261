#pragma once
// One run of the EFD ICMS/IPI file: the SPED run of the frame over the layout's table, with what is
// this file's own: its run values (company, period, purpose, COD_VER), the count rows under scratch
// key 2 that block 9 lists, the state-registration decision of registers 0015 and 0150, the failure
// text and the inconsistency report. The layout's named hooks (EfdLayout::Hooks) are called with the
// run's EfdContexto.
//
//   EfdParams p;
//   p.CodigoEmpresa = 1; p.IdApuracao = 10; p.DataInicial = ...; p.CaminhoArquivo = path;
//   EfdRun run(Layout018(), p);
//   run.Execute();   // "Processamento Concluído!", or the failure after "Erro ao tentar gerar o arquivo!"
//
// The file is written under a temporary name beside the target and moved over it only when the run
// succeeds: a failed run leaves the previous file as it was and nothing else behind.
//
// Every query runs on the module's connection "Data_Base".
#include <QDate>
#include <QString>
#include <functional>

#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"
#include "frame/sped/SpedRun.h"
#include "platform/db/Variant.h"
#include "platform/report/ReportDataPipeline.h"

class Report;

namespace korva::efd {

// What the launcher hands to the writer.
struct EfdParams {
  int CodigoEmpresa = 0;
  int IdApuracao = 0;
  int GeraBloco1010 = 0;  // kept; this layout always writes register 1010
  QDate DataInicial;
  QDate DataFinal;
  QString CaminhoArquivo;
  Variant ContaContabil;
  // "Finalidade do Arquivo": 0 "Remessa do Arquivo Original", 1 "Remessa do Arquivo Substituto".
  int CodigoFinalidade = 0;
};

// Texts the run shows.
namespace msg {
inline const QString Concluido = QStringLiteral("Processamento Concluído!");
inline const QString Erro = QStringLiteral("Erro ao tentar gerar o arquivo!");
inline const QString SemConfiguracao = QStringLiteral(
    "Não existe Configuração do Exercício cadastrada para o Ano relativo ao período selecionado! ");
inline const QString Inconsistencias = QStringLiteral(
    "O arquivo foi gerado com algumas Inconsistências! Deseja visualizá-las ?");
} // namespace msg

class EfdRun;

// The end of a complete run: when the inconsistency report has rows, the question whether to see it
// (on Yes the report is laid out and handed to `preview`), then "Processamento Concluído!".
void ConcluiEfd(ReportMemoryPipeline& inconsistencias, const std::function<void(Report&)>& preview);

// What the named hooks of the EFD family see (EfdHooks): the engine's context of the hook's row and
// the family's state-registration decision.
class EfdContexto : public korva::sped::SpedContext {
public:
  explicit EfdContexto(EfdRun& run);
  // EfdRun::DecideInscricao.
  QString DecideInscricao(const QString& tipo, const QString& origem, const QString& uf, const QString& inscricao,
                          const Variant& idEntidade);

private:
  EfdRun& efd_;
};

class EfdRun : public korva::sped::SpedRun {
public:
  // Run values: codigo_empresa, id_apuracao_icms (also id_apuracao), data_inicial, data_final,
  // codigo_finalidade, gera_bloco_1010, and cod_ver by the layout's rule.
  EfdRun(const EfdLayout& layout, const EfdParams& params);
  ~EfdRun() override;

  const EfdLayout& Efd() const { return efd_; }
  const EfdParams& Params() const { return params_; }

  // The state-registration decision shared by the participant work tables: the registration to
  // write for a row of entity type `tipo`, origin `origem`, state `uf`, registration `inscricao`
  // and entity `idEntidade`; a refused one the entity's record cannot mend goes to scratch key 7.
  QString DecideInscricao(const QString& tipo, const QString& origem, const QString& uf,
                          const QString& inscricao, const Variant& idEntidade);

  // Check of a state registration (0 valid, 1 refused): the frame's ValidaInscricaoEstadual unless
  // replaced; used only while the switch validar_inscricao_estadual is 1.
  std::function<int(const QString& inscricao, const QString& uf)> ValidaInscricao;
  // Shows the inconsistency report on the screen (the preview window).
  std::function<void(Report&)> Preview;
  // Whether a complete run ends with ConcluiEfd (the question on the inconsistency report, then
  // "Processamento Concluído!"); off, both are left to the caller (GeraEfd).
  bool MostraConclusao = true;
  // The rows of the inconsistency report the last run read.
  ReportMemoryPipeline& Inconsistencias() { return inconsistencias_; }

protected:
  void Begin() override;
  void BeforeClose() override;
  void Completed() override;

private:
  void readSwitches();
  int valida(const QString& inscricao, const QString& uf);

  const EfdLayout& efd_;
  EfdParams params_;
  EfdContexto contexto_;
  int validarInscricao_ = -1;  // switch, read once per run
  ReportMemoryPipeline inconsistencias_;
};

} // namespace korva::efd
