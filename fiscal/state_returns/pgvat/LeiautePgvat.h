#pragma once
// The PGVAT file (layout "01") as a layout of the EFD engine: blocks 0 (opening, participants, goods),
// 5 (input and output notes with their lines, credits) and 9 (counts), register lines without outer
// separators (line mode 0) and closers "0990|n", "9900|X|n", "9990|n", "9999|n".
//
//   EfdParams p; p.CodigoEmpresa = 1; p.IdApuracao = 10; p.CodigoFinalidade = 1; ...
//   EfdRun run(pgvat::LeiautePgvat(), p);
//   pgvat::PreparaExecucao(run);
//   run.Execute();
//
// The count rows of block 9 go to scratch key 2 through the writer's own tagged INSERT
// (Q_IncluirClausulaIN); a run clears keys 2, 7, 8, 9 and 12 first. The participants of the period
// go through the engine's state-registration decision into the 0150 work table, with their state,
// CEP and phone.
#include <QString>

#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"
#include "frame/sped/SpedRegistry.h"

namespace korva::efd {
class EfdRun;
}

namespace korva::retornos::pgvat {

inline const QString PastaSqlPgvat = QStringLiteral(":/state_returns/pgvat/sql");

const korva::efd::EfdLayout& LeiautePgvat();

// The field count of a register of the file; raises for a code the file does not have.
int CamposPgvat(const QString& code);

// One row (CHAVE, CARACTER, NUMERO) of the session's scratch table through the writer's tagged INSERT,
// on a query of its own.
void IncluirClausulaIN(int chave, const QString& caracter, double numero);

// What a PGVAT run needs besides the layout: its count store (key 2 through IncluirClausulaIN).
void PreparaExecucao(korva::efd::EfdRun& run);

// The file's layout on the engine, for the registry of every layout.
void RegistraLeiaute(korva::sped::SpedRegistry& registry);

} // namespace korva::retornos::pgvat
