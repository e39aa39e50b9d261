#pragma once
// The named hooks of the ECD layouts: the few steps, bindings and per-row actions their tables cannot
// say as data, each a function of the family's context (EcdContexto, EcdRun.h). The tables name them
// (EcdLayout.cpp); the run calls them by name.
#include <QString>

#include "frame/sped/SpedHooks.h"

namespace korva::ecd {

class EcdContexto;
using EcdHooks = korva::sped::SpedHooks<EcdContexto>;

const EcdHooks& GanchosEcd();

// The hooks' names, as the tables give them.
namespace gancho {
// Block 0.
inline const QString Consolidacao0000 = QStringLiteral("Consolidação do 0000");
// The layouts without block K: the bookkeeping is never consolidated.
inline const QString NaoConsolidada = QStringLiteral("Escrituração não consolidada");
// 0007 without a row: the chosen institution's code, when there is one.
inline const QString Instituicao0007 = QStringLiteral("Instituição do 0007");
// Block I.
inline const QString FormaApagada = QStringLiteral("Forma da escrituração apagada");
inline const QString FormaI010 = QStringLiteral("Forma da escrituração do I010");
inline const QString VersaoLeiaute = QStringLiteral("Versão do leiaute");
inline const QString DigestoContador = QStringLiteral("Digesto do nome do contador");
// "S" when the parent I012 row's book kind is 3, 4 or 5.
QString NaturezaI012(int natureza);
inline const QString PosicaoI030 = QStringLiteral("Posição do I030");
inline const QString Chave5Limpa = QStringLiteral("Chave 5 limpa");
inline const QString Chave6Limpa = QStringLiteral("Chave 6 limpa");
inline const QString ReferencialI050 = QStringLiteral("Referencial do I050");
// 1 when the extemporaneous entries count on the period's end: a form whose file has the journal.
inline const QString Extemporaneos = QStringLiteral("Extemporâneos no fim do período");
inline const QString SemLinha = QStringLiteral("Sem linha própria");
inline const QString LivrosDaConta = QStringLiteral("Livros da conta do I555");
inline const QString FechoBlocoI = QStringLiteral("Fecho do bloco I");
// Block J and its pre-pass: with the previous closing's balances (8.00 on) or without them.
inline const QString SaldosDemonstracoes = QStringLiteral("Saldos das demonstrações");
inline const QString SaldosDemonstracoesSemAnterior = QStringLiteral("Saldos das demonstrações sem o ano anterior");
inline const QString Demonstracoes = QStringLiteral("Demonstrações");
inline const QString DemonstracoesSemAnterior = QStringLiteral("Demonstrações sem saldo anterior");
inline const QString TermoVerificacao = QStringLiteral("Termo de verificação");
inline const QString PosicaoJ900 = QStringLiteral("Posição do J900");
// Block K.
inline const QString SemK030 = QStringLiteral("Bloco K sem K030");
inline const QString ComK030 = QStringLiteral("Bloco K com K030");
inline const QString FechoBlocoK = QStringLiteral("Fecho do bloco K");
} // namespace gancho

// Run values the hooks keep and the tables' gates read.
namespace valor {
// The form of the bookkeeping (I010's IND_DESC).
inline const QString Forma = QStringLiteral("ind_esc");
// "S" when register 0000 says the bookkeeping is consolidated.
inline const QString Consolidada = QStringLiteral("ind_esc_cons");
// 1 when K030 wrote its line.
inline const QString ComK030 = QStringLiteral("k030");
} // namespace valor

} // namespace korva::ecd

namespace korva::ecd {

// What a balance query binds to count the bookkeeping's extemporaneous entries on the period's end,
// where the journal lists them: ID_APURACAO_CONTABIL, INICIO_PERIODO and FIM_PERIODO (the period)
// and EXTEMPORANEOS (the hook gancho::Extemporaneos; the layouts whose journal lists none bind 0).
std::vector<korva::sped::Binding> BindExtemporaneos();

} // namespace korva::ecd
