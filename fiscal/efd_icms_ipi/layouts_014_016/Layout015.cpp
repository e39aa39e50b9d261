#include "fiscal/efd_icms_ipi/layouts_014_016/Layout015.h"

#include "fiscal/efd_icms_ipi/layouts_014_016/Layout014.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/GanchosEfd.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout017.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"

namespace korva::efd {

using namespace korva::sped;
using namespace korva::sped::diff;
using namespace layout018;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

// The joint-production registers of layout 018 in file order, with the suffix of their pre-pass
// (":itens") or without it (the block); the K292 and K302 lines, which 018 writes under its layout
// indicator, are the ones this layout writes without it.
const char* const kConjunta[] = {"K290", "K291", "K292:DESOSSA", "K292:TENDAL", "K292:Insumos", "K292:MIUDOS",
                                 "K300", "K301", "K302"};
bool soNoLeiauteCompleto(const QString& code) { return code.startsWith(u"K292") || code.startsWith(u"K302"); }

// 018's steps of the joint production put back after `depois`, each right after the one before, then
// the gates of the layout indicator taken off.
void conjunta(SpedDifferences& d, const QString& depois, const QString& sufixo, const QString& motivo) {
  QString anterior = depois;
  for (const char* c : kConjunta) {
    const QString id = QLatin1String(c) + sufixo;
    d.push_back(InsertAfter(anterior, *Layout018().Table.Find(id), motivo));
    anterior = id;
  }
  for (const char* c : kConjunta)
    if (soNoLeiauteCompleto(QLatin1String(c)))
      d.push_back(SetGate(QLatin1String(c) + sufixo, Gate(), t("sem o indicador de leiaute do bloco K")));
}

SpedDifferences monta015() {
  SpedDifferences d = {
      SetFolders({}, SqlInherit::AllAnd, ConsultasConjuntas015(),
                 t("as consultas de 014; as da produção conjunta, as de 018")),
      SetStartKeys({2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, kChaveContas, 77, 92},
                   t("a chave 92 dos itens do K291 limpa depois das de 014")),
  };
  d.push_back(SetBinding(QStringLiteral("D197"), BindConstant(ParamCodigoFundersulD197, QStringLiteral("SP90090104")),
                         t("o FUNDERSUL das saídas sob o código SP90090104")));
  for (const char* k235 : {"K235:TENDAL:itens", "K235:TENDAL"})
    d.push_back(SetBinding(QLatin1String(k235), BindConstant(ParamSemConjunta, 1),
                           t("só as mesas que não são de produção conjunta: essa é do K292")));
  conjunta(d, QStringLiteral("K255:itens"), QStringLiteral(":itens"),
           t("os itens da produção conjunta, própria e de terceiros, listados para o bloco 0 e o K292"));
  conjunta(d, QStringLiteral("K255"), QString(), t("a produção conjunta, própria e de terceiros, depois do K255"));
  d.push_back(SetLine(QStringLiteral("K291"),
                      ColumnsLine({QStringLiteral("reg"), QStringLiteral("cod_item"), QStringLiteral("qtd_decimal")}),
                      t("QTD com três decimais e vírgula, como toda quantidade")));
  return d;
}

EfdLayout monta() {
  EfdLayout efd = Layout014();
  efd.Table = Derive(Layout014().Table, QStringLiteral("015"), DiferencasLeiaute015());
  efd.CodVer = [](const QDate&) { return QStringLiteral("015"); };
  return efd;
}

} // namespace

const SpedDifferences& DiferencasLeiaute015() {
  static const SpedDifferences diferencas = monta015();
  return diferencas;
}

const QStringList& ConsultasConjuntas015() {
  static const QStringList nomes = {
      QStringLiteral("Q_RegistroK290"),         QStringLiteral("Q_RegistroK291"),
      QStringLiteral("Q_RegistroK292_DESOSSA"), QStringLiteral("Q_RegistroK292_TENDAL"),
      QStringLiteral("Q_RegistroK292_Insumos"), QStringLiteral("Q_RegistroK292_MIUDOS"),
      QStringLiteral("Q_RegistroK300"),         QStringLiteral("Q_RegistroK301"),
      QStringLiteral("Q_RegistroK302"),
  };
  return nomes;
}

const EfdLayout& Layout015() {
  static const EfdLayout layout = monta();
  return layout;
}

void RegistraLeiaute015(SpedRegistry& registry) {
  registry.Add({.Family = FamiliaEfd, .Code = QStringLiteral("015"), .Table = []() -> const SpedLayout& { return Layout015().Table; },
                .Base = QStringLiteral("014"), .Hooks = GanchosEfd().Catalog(), .Queries = ConsultasDaFamiliaEfd()});
}

} // namespace korva::efd
