#pragma once
// The register table of the EFD ICMS/IPI writer of layout "017": the table of layout 018 with the
// differences of the older layout given as data (DiferencasLeiaute017), COD_VER "017" for every
// period, and its own SQL folder searched before the 018 folder, holding only the queries that differ.
#include <QString>
#include <vector>

#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"

namespace korva::efd {

inline const QString PastaSql017 = QStringLiteral(":/efd_icms_ipi/layouts_017_018/sql017");

const EfdLayout& Layout017();

// One difference of layout 017 over layout 018 on a register of the table.
struct DiferencaLeiaute {
  enum class Tipo {
    SemCondicao,  // the register is opened without the 018 gate
    Condicao,     // the register's gate is replaced
    Vinculo,      // a parameter of the register's query is bound otherwise
  };
  QString Registro;
  Tipo Operacao = Tipo::SemCondicao;
  korva::sped::Gate Condicao{};
  korva::sped::Binding Vinculo{};
  QString Motivo;  // what layout 017 does in place of 018
};

const std::vector<DiferencaLeiaute>& DiferencasLeiaute017();

// Applies the differences to a table derived from layout 018.
void AplicaDiferencas(korva::sped::SpedLayout& l, const std::vector<DiferencaLeiaute>& diferencas);

} // namespace korva::efd
