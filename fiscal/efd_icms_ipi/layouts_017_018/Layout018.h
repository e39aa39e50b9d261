#pragma once
// The register table of the EFD ICMS/IPI writer of layout "018" (also the "017" periods before
// 01/01/2024, which differ only in COD_VER): one declaration in file order (Layout018.cpp), the run's
// start and blocks 0 to 9, each register in one row with its field count; the engine opens and closes
// every block. Its named hooks are the family's (GanchosEfd.h); how fast it reads is its speed policy,
// which every layout derived from it inherits.
#include <QDate>

#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"

namespace korva::efd {

// Resource folder of the layout's SQL.
inline const QString PastaSql018 = QStringLiteral(":/efd_icms_ipi/layouts_017_018/sql");

const EfdLayout& Layout018();

// COD_VER of register 0000: "018" for periods from 01/01/2024, "017" before.
QString CodVer018(const QDate& inicio);

// The fields of a register's line in layout 018 (those the end marker leaves for C113, C195, C855 and
// C895); raises for an unknown code.
int CamposRegistro018(const QString& code);

// Switches of the layout's queries that an older layout sets otherwise, 1 here.
namespace layout018 {
// The participants of Q_Inscricao_0150 from the companies with the same CNPJ (0: also the same state
// registration); 0450 only of notes with an observation (0: also input notes that refer to supply
// documents).
inline const QString ParamParticipantesPorCnpj = QStringLiteral("participantes_por_cnpj");
inline const QString ParamSoComObservacao = QStringLiteral("so_com_observacao");
// Register 0002 also for an empty preponderant activity; the 0015 states of the input notes the company
// issued itself (0: those its partners issued); the bank agencies of key 13 in 0150.
inline const QString ParamAtividadeVaziaIndustrial = QStringLiteral("vazia_industrial");
inline const QString ParamEntradasProprias0015 = QStringLiteral("entradas_proprias");
inline const QString ParamComAgencias = QStringLiteral("com_agencias");
// The accounts of register 0500 from the items of C170 of every note model (1), not of the consumer
// notes (0, as C170 is written here).
inline const QString ParamContasC170TodoModelo = QStringLiteral("c170_todo_modelo");
// C191 only for the groups whose items carry FCP; the CAT 66 observations of C195 apart, with their own
// C197 lines; the relieved ICMS of output items in C197 only for companies with GERAR_REGISTRO_C197 = 1.
inline const QString ParamSoComFcp = QStringLiteral("so_com_fcp");
// A note without a state counted, for C191, as one of another state (0: of the company's).
inline const QString ParamSemUfOutroEstado = QStringLiteral("sem_uf_outro_estado");
inline const QString ParamSeparaCat66 = QStringLiteral("separa_cat66");
inline const QString ParamDesoneradoPorEmpresa = QStringLiteral("desonerado_por_empresa");
// C500's TP_LIGACAO and COD_GRUPO_TENSAO only for a connection type above 0.
inline const QString ParamLigacaoPositiva = QStringLiteral("ligacao_positiva");
// D197's CAT 66 adjustments of the D195 line's observation as a source.
inline const QString ParamFonteCat66 = QStringLiteral("fonte_cat66");
// How many of E116's obligations, in their order: the ICMS to pay, FEEF, FUNDERSUL, the rate difference
// (4 here).
// Register 0100 (and so the exercise check) only for a company whose postal code has its city (0 here).
inline const QString ParamExigeCep0100 = QStringLiteral("exige_cep");
inline const QString ParamObrigacoesE116 = QStringLiteral("obrigacoes_e116");
// How many of K220's sources, in their order: note components, settlements, dispatched batches,
// production tables, product transformations (5 here).
inline const QString ParamFontesK220 = QStringLiteral("fontes_k220");
// E111 (with its E112 and E113) of the entries the period's switches choose (0), or of every entry of
// an own-ICMS history but the fund origins, automatic or not (1).
inline const QString ParamTodoLancamento = QStringLiteral("todo_lancamento");
// Transport notes of 1400 only of categories with a DIPAM parameter; the bank movements of 1601 by the
// company's origin switches; the input notes of 1710 of the companies with the same CNPJ (else of the
// company group).
inline const QString ParamDipamTransporte = QStringLiteral("dipam_transporte");
inline const QString ParamPorOrigem1601 = QStringLiteral("por_origem");
inline const QString ParamEntradasPorCnpj1710 = QStringLiteral("entradas_por_cnpj");
// C100's IND_FRT of outputs and of inputs as the freight mode is stored (0: modes 0, 1, 2 written as
// 1, 2, 0); the amounts of a note of situation 08 written (0: blank from DT_E_S on, as a cancelled one).
inline const QString ParamFreteSaidasComoGravado = QStringLiteral("frete_saidas_como_gravado");
inline const QString ParamFreteEntradasComoGravado = QStringLiteral("frete_entradas_como_gravado");
inline const QString ParamValoresSituacao08 = QStringLiteral("valores_da_situacao_08");
// 0190 lists the stock unit of the documents' materials besides the units the documents use.
inline const QString ParamUnidadeDoMaterial = QStringLiteral("unidade_do_material");
// Scratch key of the accounts the file names (CARACTER the code, NUMERO the register, Q_Contas0500),
// which register 0500 and the inconsistency report read.
constexpr int kChaveContas = 17;
} // namespace layout018

} // namespace korva::efd
