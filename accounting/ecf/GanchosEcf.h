#pragma once
// The named hooks of the ECF layouts: what their tables cannot say as data, each a function of the
// family's context (EcfContexto: the row in hand, the run's values, the registers, the named queries
// and the block's line count). The tables name them (EcfLayout.cpp); the run calls them by name.
#include <QString>

#include "frame/sped/SpedHooks.h"

namespace korva::ecf {

class EcfContexto;
using EcfHooks = korva::sped::SpedHooks<EcfContexto>;

const EcfHooks& GanchosEcf();

// The hooks' names, as the tables give them.
namespace gancho {
// After the 0000 line: the apuração values of its row (the period, its forms of taxation, the
// justification) as run values of the same names.
inline const QString ValoresApuracao = QStringLiteral("Valores da apuração");
// L001's IND_DAD: 0 when Q_L100 has a row for the whole period, else 1.
inline const QString MovimentoBlocoL = QStringLiteral("Movimento do bloco L");
// Below each K030 row: its year-end closing date (DATA_ENCERRAMENTO), or none.
inline const QString EncerramentoK030 = QStringLiteral("Encerramento do K030");
// Once after the 0000 line: the closing date and its base date of the whole period.
inline const QString EncerramentoPeriodo = QStringLiteral("Encerramento do período");
// L100's grouping (POR_CONTA): one row per referential code, or per code and account.
inline const QString L100PorCodigo = QStringLiteral("L100 por código");
inline const QString L100PorConta = QStringLiteral("L100 por código e conta");
// M990 written as a register: "|M990|n|", the block's lines and itself.
inline const QString FechoBlocoM = QStringLiteral("Fecho do bloco M");
} // namespace gancho

} // namespace korva::ecf
