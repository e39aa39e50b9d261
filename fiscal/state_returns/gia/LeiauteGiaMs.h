#pragma once
// The GIA of Mato Grosso do Sul as a table of the SPED engine: the header line 00 (kept open, its key
// begins every later line), then the lines 01 (per CFOP, state and rate), 02 and 03 (the ledger, only
// with a qualifying adjustment entry), 04 (differential rate, only with such an entry note) and 51
// (other credits per credit code); every line a fixed-width record of ms/registros.campos.
//
// Run values: codigo_empresa, data_inicial, data_final, leiaute_0210 (1 for layout 0210: the company
// group, the CFOP exception of SP and only the adjustment codes of EFD_GIA 1 and DIEF 0; 0 for the
// layouts before it) and the window's inputs named as the header fields (TipoGia_Codigo ...).
#include "fiscal/state_returns/common/ExecucaoRetorno.h"
#include "fiscal/state_returns/common/FormatoFixo.h"
#include "frame/sped/SpedLayout.h"
#include "frame/sped/SpedRegistry.h"

namespace korva::retornos::gia {

const korva::sped::SpedLayout& LeiauteGiaMs();
const LeiauteFixo& CamposGiaMs();
const GanchosRetorno& GanchosGiaMs();

// The layout, for the registry of every layout.
void RegistraLeiauteGiaMs(korva::sped::SpedRegistry& registry);

namespace msg {
// The company code has no company row.
QString EmpresaSemCadastro(int empresa);
} // namespace msg

} // namespace korva::retornos::gia
