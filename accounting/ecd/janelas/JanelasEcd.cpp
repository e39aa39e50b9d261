#include "accounting/ecd/janelas/JanelasEcd.h"

#include "accounting/ecd/janelas/U_ExportacaoECD.h"
#include "accounting/ecd/janelas/U_ExportacaoECD_30.h"
#include "accounting/ecd/janelas/U_ExportacaoECD_40.h"
#include "accounting/ecd/janelas/U_ExportacaoECD_50.h"
#include "accounting/ecd/janelas/U_ExportacaoECD_60.h"
#include "accounting/ecd/janelas/U_ExportacaoECD_70.h"
#include "accounting/ecd/janelas/U_ExportacaoECD_80.h"
#include "accounting/ecd/janelas/U_ExportacaoECD_90.h"

namespace {

template <class T>
TF_ExportacaoECDBase* cria(QPointer<T>& global, QObject* owner) {
  global = Create<T>(owner);
  return global;
}

} // namespace

TF_ExportacaoECDBase* CriaJanelaEcd(const QString& layout, QObject* owner) {
  if (layout == QLatin1String("1.00")) return cria(F_exportacaoECD, owner);
  if (layout == QLatin1String("3.00")) return cria(F_ExportacaoECD_30, owner);
  if (layout == QLatin1String("4.00")) return cria(F_ExportacaoECD_40, owner);
  if (layout == QLatin1String("5.00")) return cria(F_ExportacaoECD_50, owner);
  if (layout == QLatin1String("6.00")) return cria(F_ExportacaoECD_60, owner);
  if (layout == QLatin1String("7.00")) return cria(F_ExportacaoECD_70, owner);
  if (layout == QLatin1String("8.00")) return cria(F_ExportacaoECD_80, owner);
  if (layout == QLatin1String("9.00")) return cria(F_ExportacaoECD_90, owner);
  return nullptr;
}
