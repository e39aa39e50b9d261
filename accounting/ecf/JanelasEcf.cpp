#include "accounting/ecf/JanelasEcf.h"

#include "accounting/ecf/U_ExportacaoECF.h"
#include "accounting/ecf/U_ExportacaoECF_2.h"
#include "accounting/ecf/U_ExportacaoECF_3.h"
#include "accounting/ecf/U_ExportacaoECF_4.h"
#include "accounting/ecf/U_ExportacaoECF_5.h"
#include "accounting/ecf/U_ExportacaoECF_6.h"
#include "accounting/ecf/U_ExportacaoECF_7.h"
#include "accounting/ecf/U_ExportacaoECF_8.h"
#include "accounting/ecf/U_ExportacaoECF_9.h"

QPointer<TF_ExportacaoECF> F_ExportacaoECF;
QPointer<TF_ExportacaoECF_2> F_ExportacaoECF_2;
QPointer<TF_ExportacaoECF_3> F_ExportacaoECF_3;
QPointer<TF_ExportacaoECF_4> F_ExportacaoECF_4;
QPointer<TF_ExportacaoECF_5> F_ExportacaoECF_5;
QPointer<TF_ExportacaoECF_6> F_ExportacaoECF_6;
QPointer<TF_ExportacaoECF_7> F_ExportacaoECF_7;
QPointer<TF_ExportacaoECF_8> F_ExportacaoECF_8;

namespace {

template <class T>
TF_ExportacaoECF_9* cria(QPointer<T>& global, QObject* owner) {
  global = Create<T>(owner);
  return global;
}

} // namespace

TF_ExportacaoECF_9* CriaJanelaEcf(const QString& layout, QObject* dono) {
  QObject* app = ApplicationInstance();
  QObject* antigo = dono ? dono : app;
  if (layout == QLatin1String("0001")) return cria(F_ExportacaoECF, antigo);
  if (layout == QLatin1String("0002")) return cria(F_ExportacaoECF_2, antigo);
  if (layout == QLatin1String("0003")) return cria(F_ExportacaoECF_3, antigo);
  if (layout == QLatin1String("0004")) return cria(F_ExportacaoECF_4, app);
  if (layout == QLatin1String("0005")) return cria(F_ExportacaoECF_5, app);
  if (layout == QLatin1String("0006")) return cria(F_ExportacaoECF_6, app);
  if (layout == QLatin1String("0007")) return cria(F_ExportacaoECF_7, app);
  if (layout == QLatin1String("0008")) return cria(F_ExportacaoECF_8, app);
  if (layout == QLatin1String("0009")) return cria(F_ExportacaoECF_9, app);
  return nullptr;
}
