#pragma once
// The DIEF file of Pará on the state returns' run: records 88-10 to 88-23, each one fixed-width line
// per row of its query, the previous-year records from the category queries (or their zero forms)
// and 88-12 always zero. Run values: codigo_empresa, id_apuracao_icms, data_inicial, data_final,
// inicio_ano_anterior, fim_ano_anterior and gera_dados_ano_anterior (1: 88-13 to 88-15 with data).
#include <QString>

#include "fiscal/state_returns/common/ExecucaoRetorno.h"
#include "frame/sped/SpedRegistry.h"

namespace korva::retornos::dief {

const korva::sped::SpedLayout& LeiauteDief();
const LeiauteFixo& CamposDief();
// The layout, for the registry of every layout.
void RegistraLeiauteDief(korva::sped::SpedRegistry& registry);

// An amount of the file: cents, left-padded with "0" to 14; a negative value keeps its minus sign
// after the padding zeros ("0000000-123450"). A null is zero.
QString Valor(const Variant& valor);

// The line of record `codigo` ("10", "11", "18" ...) from the values of `valor`, by field name.
QString Linha(const QString& codigo, const std::function<Variant(const QString&)>& valor);

class ExecucaoDief : public ExecucaoRetorno {
public:
  explicit ExecucaoDief(const QString& path);
};

}  // namespace korva::retornos::dief
