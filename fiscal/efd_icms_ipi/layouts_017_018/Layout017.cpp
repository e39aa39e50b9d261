#include "fiscal/efd_icms_ipi/layouts_017_018/Layout017.h"

#include "fiscal/efd_icms_ipi/engine/U_ExportacaoEFDBase.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/GanchosEfd.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"

namespace korva::efd {

using namespace korva::sped;
using namespace korva::sped::diff;
using namespace layout018;

namespace {

EfdLayout monta() {
  EfdLayout efd = Layout018();
  efd.Table = Derive(Layout018().Table, QStringLiteral("017"), DiferencasLeiaute017());
  efd.CodVer = [](const QDate&) { return QStringLiteral("017"); };
  return efd;
}

} // namespace

const SpedDifferences& DiferencasLeiaute017() {
  static const SpedDifferences diferencas = {
      SetFolders({PastaSql017}, SqlInherit::All, {}, QStringLiteral("as consultas que mudam no leiaute 017")),
      SetBinding(QStringLiteral("0150:participantes"), BindConstant(ParamParticipantesPorCnpj, 0),
                 QStringLiteral("participantes das empresas de mesmo CNPJ e mesma inscrição estadual")),
      SetBinding(QStringLiteral("0450"), BindConstant(ParamSoComObservacao, 0),
                 QStringLiteral("também notas de entrada sem observação que referem documentos de suprimento")),
      SetBinding(QStringLiteral("0500:contas"), BindConstant(ParamContasC170TodoModelo, 1),
                 QStringLiteral("as contas do C170 de todo modelo de nota, como este leiaute o escreve")),
      SetGate(QStringLiteral("C110"), Gate(), QStringLiteral("aberto para toda nota do C100")),
      SetGate(QStringLiteral("C140"), Gate(), QStringLiteral("para toda nota, não só a de modelo 01")),
      SetGate(QStringLiteral("C160"), Gate(), QStringLiteral("para toda nota, não só as de modelo 01 e 04")),
      SetGate(QStringLiteral("C170"), Gate(), QStringLiteral("para toda nota, qualquer que seja o modelo e a marca de item")),
      SetGate(QStringLiteral("C172"), Gate(), QStringLiteral("para toda linha do C170, não só a de modelo 01")),
      SetGate(QStringLiteral("C190"), Gate(), QStringLiteral("para toda nota, qualquer que seja o modelo")),
      SetBinding(QStringLiteral("C191"), BindConstant(ParamSoComFcp, 0),
                 QStringLiteral("para todo grupo do C190, com FCP nos itens ou não")),
      SetBinding(QStringLiteral("C195"), BindConstant(ParamSeparaCat66, 0),
                 QStringLiteral("nenhuma observação à parte como de CAT 66")),
      SetBinding(QStringLiteral("C197"), BindConstant(ParamSeparaCat66, 0), QStringLiteral("sem fonte CAT 66 e sem exclusão")),
      SetBinding(QStringLiteral("C197"), BindConstant(ParamDesoneradoPorEmpresa, 0),
                 QStringLiteral("ICMS desonerado das saídas para toda empresa")),
      SetGate(QStringLiteral("C197"), Gate::Named(gancho::PrimeiraC195DaNota),
              QStringLiteral("aberto uma vez por nota, na sua primeira linha do C195")),
      SetBinding(QStringLiteral("C500"), BindConstant(ParamLigacaoPositiva, 0),
                 QStringLiteral("TP_LIGACAO e COD_GRUPO_TENSAO como gravados, qualquer que seja o tipo de ligação")),
      SetBinding(QStringLiteral("D197"), BindConstant(ParamFonteCat66, 0), QStringLiteral("sem fonte CAT 66")),
      SetBinding(QStringLiteral("1400"), BindConstant(ParamDipamTransporte, 0),
                 QStringLiteral("notas de transporte qualquer que seja o parâmetro DIPAM da categoria")),
      SetBinding(QStringLiteral("1400:unidades"), BindConstant(ParamDipamTransporte, 0), QStringLiteral("como o 1400")),
      SetBinding(QStringLiteral("1601"), BindConstant(ParamPorOrigem1601, 0),
                 QStringLiteral("só movimentos de origem R, valorados pelos recebimentos, qualquer que seja o total da agência")),
      SetBinding(QStringLiteral("1601:participantes"), BindConstant(ParamPorOrigem1601, 0), QStringLiteral("como o 1601")),
      SetBinding(QStringLiteral("1710"), BindConstant(ParamEntradasPorCnpj1710, 0),
                 QStringLiteral("notas de entrada do grupo de empresas (mesmo CNPJ e mesma inscrição estadual)")),
  };
  return diferencas;
}

const EfdLayout& Layout017() {
  static const EfdLayout layout = monta();
  return layout;
}

// Block 9's count list, the registration check's entity, the inconsistency report and the window's
// inventory and account queries.
QStringList ConsultasDaFamiliaEfd() {
  return QStringList{QStringLiteral("Q_Registro9900"), QStringLiteral("Q_entidade"), QStringLiteral("Q_Inscricao")} +
         TF_ExportacaoEFDBase::Consultas();
}

void RegistraLeiautesEfd(SpedRegistry& registry) {
  const QStringList consultas = ConsultasDaFamiliaEfd();
  registry.Add({.Family = FamiliaEfd, .Code = QStringLiteral("018"), .Table = []() -> const SpedLayout& { return Layout018().Table; },
                .Hooks = GanchosEfd().Catalog(), .Queries = consultas});
  registry.Add({.Family = FamiliaEfd, .Code = QStringLiteral("017"), .Table = []() -> const SpedLayout& { return Layout017().Table; },
                .Base = QStringLiteral("018"), .Hooks = GanchosEfd().Catalog(), .Queries = consultas});
}

} // namespace korva::efd
