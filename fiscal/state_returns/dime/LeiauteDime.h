#pragma once
// The DIME of Santa Catarina as a layout over the state returns' run: the database records from
// their queries, the item lines (a column ITEM_nnn of a record's query gives the line of item nnn,
// written only for an amount above zero, in the query's column order), the typed quadros from the
// window's tables and the two count records; what the table cannot say as data is a named hook of
// the file (GanchosDaDime), seeing the run through ContextoDime.
#include <QList>
#include <QString>
#include <functional>

#include "fiscal/state_returns/common/FormatoFixo.h"
#include "frame/sped/SpedHooks.h"
#include "frame/sped/SpedLayout.h"
#include "frame/sped/SpedRegistry.h"

class TDataSet;

namespace korva::retornos::dime {

class ContextoDime;

const korva::sped::SpedLayout& LeiauteDime();
const LeiauteFixo& CamposDime();
const korva::sped::SpedHooks<ContextoDime>& GanchosDaDime();
// The layout, for the registry of every layout.
void RegistraLeiauteDime(korva::sped::SpedRegistry& registry);

// The amount of a column as the file rounds it (cents), 0 for a null.
qint64 Centavos(const Variant& valor);

}  // namespace korva::retornos::dime
