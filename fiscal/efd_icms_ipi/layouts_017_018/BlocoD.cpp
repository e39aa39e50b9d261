#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoD.h"

namespace korva::efd::layout018 {

using namespace korva::sped;

namespace {

Register filho(const char* code, const char* parent, const QString& key) {
  return {.Code = QLatin1String(code), .Parent = QLatin1String(parent), .Key = key, .ParentKey = key};
}

Gate modelo(std::initializer_list<const char*> codigos) {
  QList<Variant> valores;
  for (const char* c : codigos) valores << Variant(QString::fromLatin1(c));
  return Gate::FieldIn(QStringLiteral("cod_mod"), valores);
}

} // namespace

std::vector<SpedStep> RegistrosBlocoD() {
  const QString documento = QStringLiteral("chave_d100");
  const QString nota = QStringLiteral("id_nota_fiscal");
  std::vector<SpedStep> passos;

  passos.push_back(Reg({.Code = QStringLiteral("D100")}));
  passos.push_back(Reg(filho("D101", "D100", documento)));
  Register d110 = filho("D110", "D100", documento);
  d110.When = modelo({"07", "57"});
  passos.push_back(Reg(d110));
  // The routes after the document's last item line.
  passos.push_back(Reg(filho("D120", "D110", QStringLiteral("chave_d110"))));
  Register d130 = filho("D130", "D100", documento);
  d130.When = modelo({"08", "8B"});
  passos.push_back(Reg(d130));
  Register d160 = filho("D160", "D100", documento);
  d160.When = modelo({"08", "8B", "09", "10", "11", "26", "27"});
  passos.push_back(Reg(d160));
  // On the freight record's row: the sale note it carries.
  passos.push_back(Reg(filho("D162", "D160", QStringLiteral("chave_frete"))));
  Register d190 = filho("D190", "D100", documento);
  d190.When = modelo({"07", "08", "8B", "09", "10", "11", "26", "27", "57", "67"});
  passos.push_back(Reg(d190));
  passos.push_back(Reg(filho("D195", "D100", documento)));
  Register d197 = filho("D197", "D195", QStringLiteral("chave_d195"));
  d197.Bindings = {BindConstant(ParamFonteCat66, 1)};
  passos.push_back(Reg(d197));

  passos.push_back(Reg({.Code = QStringLiteral("D500")}));
  passos.push_back(Reg(filho("D510", "D500", nota)));
  passos.push_back(Reg(filho("D590", "D500", nota)));
  return passos;
}

std::vector<SpedStep> PrePassesParticipantesBlocoD() {
  std::vector<SpedStep> passos;
  for (const char* r : {"D100", "D500"})
    passos.push_back(PrePass({.Code = QStringLiteral("%1:participantes").arg(QLatin1String(r)),
                              .Feeds = {FeedNumero(13, QStringLiteral("id_entidade"), Feed::When::Positive)}}));
  return passos;
}

} // namespace korva::efd::layout018
