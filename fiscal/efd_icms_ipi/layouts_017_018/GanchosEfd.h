#pragma once
// The named hooks of the EFD ICMS/IPI layouts: the few steps, gates and per-row actions their tables
// cannot say as data, each a function of the family's context (EfdContexto: the row in hand, the run's
// values, the registers, the named queries, the scratch keys and the state-registration decision).
// The tables name them (Layout018.cpp, Layout017.cpp); the run calls them by name.
#include <QString>

#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"

namespace korva::efd {

const EfdHooks& GanchosEfd();

// The hooks' names, as the tables give them.
namespace gancho {
// Start of the run. The companies the queries read (valor::EscopoEmpresas): the company's group, or
// the company alone.
inline const QString EmpresasDoGrupo = QStringLiteral("Empresas do grupo");
inline const QString SoAEmpresa = QStringLiteral("Só a empresa");
inline const QString OpcoesInventario = QStringLiteral("Opções do inventário");
inline const QString ConfiguracaoExercicio = QStringLiteral("Configuração do Exercício");
inline const QString CadastroEmpresa = QStringLiteral("Cadastro da Empresa");
inline const QString NotasC100Adiante = QStringLiteral("Notas do C100: adiante");
inline const QString TotalInventario = QStringLiteral("Total do inventário");
// Block 0.
inline const QString Sem0000 = QStringLiteral("0000 sem linha");
inline const QString Inscricao0015 = QStringLiteral("Inscrição do 0015");
inline const QString LoteParticipantesLimpo = QStringLiteral("Participantes do 0150: lote limpo");
inline const QString ParticipanteNoLote = QStringLiteral("Participante do 0150 no lote");
inline const QString ParticipantesEnviados = QStringLiteral("0150:participantes enviados");
inline const QString ItensBloco0Adiante = QStringLiteral("Lista de itens do bloco 0: adiante");
inline const QString ItensBloco0 = QStringLiteral("Lista de itens do bloco 0");
// The same list made again once the components of the technical sheets (0210) are in keys 6 and 10.
inline const QString ItensBloco0Componentes = QStringLiteral("Lista de itens do bloco 0 com os componentes");
inline const QString CiapPeriodo = QStringLiteral("CIAP do período");
inline const QString CentrosCusto0305 = QStringLiteral("Centros de custo do 0305");
// 1 when block H writes its lines (an inventory asked for, of positive value), else 0.
inline const QString InventarioNoBlocoH = QStringLiteral("Inventário no bloco H");
// Block C.
inline const QString Uf0000 = QStringLiteral("UF do registro 0000");
inline const QString ListaNotasC100 = QStringLiteral("Notas do C100: lista");
inline const QString UfNotaDiferente = QStringLiteral("UF da nota diferente da UF do 0000");
inline const QString UltimaNotaC197 = QStringLiteral("Última nota do C197");
inline const QString C197DaUltimaNota = QStringLiteral("C197 depois da última nota ou CAT 66");
inline const QString PrimeiraC195DaNota = QStringLiteral("Primeira C195 da nota");
inline const QString NotasC100Fim = QStringLiteral("Notas do C100: fim");
// Blocks G, H and K.
// G110 written from its own row and the first G125 row's sums (SALDO_IN_ICMS, SOM_PARC; empty
// without G125 lines).
inline const QString LinhaG110 = QStringLiteral("Linha do G110");
inline const QString LinhaH005 = QStringLiteral("Linha do H005");
inline const QString MovimentoBlocoK = QStringLiteral("Movimento do bloco K");
inline const QString CriteriosBlocoK = QStringLiteral("Critérios do bloco K");
} // namespace gancho

// Run values and numbers the hooks keep and the tables' gates read.
namespace valor {
// The companies the queries read, bound as pkg_apuracao_icms.empresas_grupo's second argument and as
// the last of the suite's EFD functions: 0 the company alone, 1 its group (the companies of its
// trimmed CNPJ and state registration), 2 the companies of its trimmed CNPJ.
inline const QString EscopoEmpresas = QStringLiteral("escopo_empresas");
// 1 when the period has CIAP installments (0300 and 0600 are written only then).
inline const QString Ciap = QStringLiteral("ciap_periodo");
// 1 when some 0305 line named a cost centre (0600).
inline const QString CentrosCusto = QStringLiteral("centros_custo_0305");
// The trimmed state of register 0000, which C101 compares with the note's partner.
inline const QString Uf0000 = QStringLiteral("uf_0000");
// The note whose C197 lines were written last (a number).
inline const QString UltimaNotaC197 = QStringLiteral("ultima_nota_c197");
// The inventory's total (a number) and whether block H was asked for ("S").
inline const QString TotalInventario = QStringLiteral("inventario_total");
inline const QString EnviarInventario = QStringLiteral("enviar_inventario");
// 1 when block K has data: the period asks for it and there is stock.
inline const QString MovimentoBlocoK = QStringLiteral("bloco_k_movimento");
} // namespace valor

} // namespace korva::efd
