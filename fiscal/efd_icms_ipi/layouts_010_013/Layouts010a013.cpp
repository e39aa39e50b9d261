#include "fiscal/efd_icms_ipi/layouts_010_013/Layouts010a013.h"

#include "fiscal/efd_icms_ipi/layouts_014_016/Layout014.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/GanchosEfd.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout017.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"

namespace korva::efd {

using namespace korva::sped;
using namespace korva::sped::diff;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

const QString k0000 = QStringLiteral("0000");

Gate geraBlocoK() { return Gate::RegisterFieldIn(k0000, QStringLiteral("gera_bloco_k"), {1}); }
Gate comComponentes() { return Gate::FieldIn(QStringLiteral("tipo_item_pai"), {QStringLiteral("03"), QStringLiteral("04")}); }

// The components of every 0200 item listed for block 0: each by its material code to key 6, its unit
// to key 11, whatever the component's type.
SpedStep componentes0210Materiais() {
  return PrePass({.Code = QStringLiteral("0210:itens"), .Parent = QStringLiteral("0200:componentes"), .Fields = -1,
                  .Query = QStringLiteral("Q_Registro0210"), .PerParent = true, .Counter = QStringLiteral("0210"),
                  .When = Gate::RegisterFieldIn(k0000, QStringLiteral("bloco_k_completo"), {0}),
                  .Bindings = {BindParent(QStringLiteral("codigo_produto"), QStringLiteral("cod_item")),
                               BindParent(QStringLiteral("tipo_item_pai"), QStringLiteral("tipo_item"))},
                  .Feeds = {FeedWhen(FeedBoth(6, QStringLiteral("codigo_material"), QStringLiteral("codigo_material")),
                                     And({geraBlocoK(), comComponentes()})),
                            FeedWhen(FeedCaracter(11, QStringLiteral("codigo_unidade_medida"), Feed::When::NotBlank),
                                     And({geraBlocoK(), comComponentes()}))}});
}

} // namespace

namespace leiautes010a013 {

EfdLayout Deriva(const EfdLayout& base, const QString& code, const SpedDifferences& differences) {
  EfdLayout efd = base;
  efd.Table = Derive(base.Table, code, differences);
  efd.CodVer = [code](const QDate&) { return code; };
  return efd;
}

} // namespace leiautes010a013

const SpedDifferences& DiferencasLeiaute013() {
  static const SpedDifferences diferencas = {
      SetFolders({PastaSql013}, SqlInherit::All, {}, t("as consultas que o leiaute 013 lê de outro modo; as demais as do 014")),
      SetStartKeys({2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, layout018::kChaveContas}, t("sem a chave 77")),
      SetBinding(QStringLiteral("0100"), BindConstant(layout018::ParamExigeCep0100, 1),
                 t("sem linha, e o arquivo recusado, para a empresa sem CEP e cidade cadastrados")),
      SetBinding(QStringLiteral("E116"), BindConstant(layout018::ParamObrigacoesE116, 3),
                 t("o ICMS a recolher, o FEEF e o FUNDERSUL, sem o diferencial de alíquota")),
      // ---- the run's start
      Remove(QStringLiteral("D197:validacao"), t("sem o D197: só as notas do C197 conferidas")),
      // ---- block 0
      Remove(QStringLiteral("0002"), t("sem a classificação do estabelecimento industrial")),
      Remove(QStringLiteral("1110:participantes"), t("sem o 1110: nem fornecedores nem unidades da exportação indireta")),
      Remove(QStringLiteral("E113:participantes"), t("sem o E113")),
      Remove(QStringLiteral("0205"), t("sem as descrições anteriores do item")),
      // ---- block C
      SetFields(QStringLiteral("C500"), 27, t("até COD_GRUPO_TENSAO: sem a chave, a finalidade, o destino e a conta")),
      // ---- block D
      Remove(QStringLiteral("D197"), t("sem ajustes por documento de transporte")),
      // ---- block E
      SetBinding(QStringLiteral("C197"), BindConstant(ParamDifalC197, QStringLiteral("O")),
                 t("o diferencial de alíquota em VL_OUTROS, VL_ICMS \"0,00\"")),
      SetBinding(QStringLiteral("E110"), BindConstant(ParamAjustesDifalE110, 0),
                 t("sem a diferença de alíquota das entradas: VL_AJ_CREDITOS 0 e o débito especial só dos fundos")),
      SetBinding(QStringLiteral("E111"), BindConstant(QStringLiteral("com_fundersul"), 0),
                 t("todo lançamento da apuração pela ordem do histórico, sem os do FUNDERSUL")),
      SetBinding(QStringLiteral("E111"), BindConstant(QStringLiteral("observacao_feef"), 1),
                 t("o lançamento do FEEF com a sua observação")),
      Remove(QStringLiteral("E112"), t("sem as informações adicionais dos ajustes")),
      Remove(QStringLiteral("E113"), t("sem os documentos dos ajustes")),
      Remove(QStringLiteral("E115"), t("sem as informações adicionais da apuração")),
      // ---- block G
      SetFields(QStringLiteral("G130"), 8, t("até DT_DOC, sem NUM_DA")),
      SetFields(QStringLiteral("G140"), 3, t("o item da nota: NUM_ITEM e COD_ITEM")),
      // ---- block 1
      Remove(QStringLiteral("1110"), t("sem as notas da exportação indireta")),
      SetFields(QStringLiteral("1010"), 13, t("sem IND_REST_RESSARC")),
  };
  return diferencas;
}

const SpedDifferences& DiferencasLeiaute012() {
  static const SpedDifferences diferencas = {
      RemoveBlock(QStringLiteral("B"), t("sem o bloco B: o 0990 seguido do C001")),
      SetBinding(QStringLiteral("E116"), BindConstant(layout018::ParamObrigacoesE116, 2), t("o ICMS a recolher e o FEEF")),
      SetBinding(QStringLiteral("K220:itens"), BindConstant(layout018::ParamFontesK220, 4), t("sem as transformações de produto")),
      SetBinding(QStringLiteral("K220"), BindConstant(layout018::ParamFontesK220, 4), t("sem as transformações de produto")),
      Remove(QStringLiteral("C191"), t("sem o FCP por item do C190")),
      SetFields(QStringLiteral("C170"), 37, t("até COD_CTA, sem VL_ABAT_NT")),
      SetFields(QStringLiteral("1010"), 10, t("até IND_AER")),
      SetBinding(QStringLiteral("G125"), BindConstant(ParamParcelaArredondada, 1),
                 t("VL_PARC_PASS arredondado em duas casas")),
      SetBinding(QStringLiteral("C100"), BindConstant(layout018::ParamValoresSituacao08, 0),
                 t("a nota de situação 08 sem valores a partir de DT_E_S")),
      SetBinding(QStringLiteral("C197"), BindConstant(ParamDifalC197, QStringLiteral("I")),
                 t("o diferencial de alíquota em VL_ICMS, VL_OUTROS \"0,00\"")),
      SetBinding(QStringLiteral("C197"), BindConstant(ParamFundersulC197, 0), t("sem linhas das notas de saída")),
      SetBinding(QStringLiteral("E110"), BindConstant(ParamFundersulDebEsp, 0),
                 t("o débito especial só do FEEF, sem o FUNDERSUL")),
      SetBinding(QStringLiteral("E111"), BindConstant(QStringLiteral("com_fundersul"), 1),
                 t("também os lançamentos do FUNDERSUL")),
  };
  return diferencas;
}

const SpedDifferences& DiferencasLeiaute011() {
  static const SpedDifferences diferencas = {
      SetBinding(QStringLiteral("E116"), BindConstant(layout018::ParamObrigacoesE116, 1), t("só o ICMS a recolher")),
      SetFields(QStringLiteral("D100"), 23, t("até COD_CTA, sem os municípios de origem e destino")),
      SetFields(QStringLiteral("K220"), 5, t("uma só quantidade, a de origem")),
      SetBinding(QStringLiteral("C100"), BindConstant(layout018::ParamFreteSaidasComoGravado, 0),
                 t("IND_FRT das saídas pela tabela do leiaute: 0 é 1, 1 é 2, 2 é 0")),
      SetBinding(QStringLiteral("E111"), BindConstant(QStringLiteral("observacao_feef"), 0),
                 t("a descrição do histórico em todo lançamento")),
  };
  return diferencas;
}

const SpedDifferences& DiferencasLeiaute010() {
  static const SpedDifferences diferencas = {
      SetFolders({PastaSql010}, SqlInherit::All, {}, t("as consultas que o leiaute 010 lê de outro modo; as demais as do 011")),
      SetBinding(QStringLiteral("K220:itens"), BindConstant(layout018::ParamFontesK220, 3),
                 t("só componentes, acertos e lotes expedidos, sem as mesas de produção")),
      SetBinding(QStringLiteral("K220"), BindConstant(layout018::ParamFontesK220, 3),
                 t("só componentes, acertos e lotes expedidos, sem as mesas de produção")),
      SetStartKeys({2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, layout018::kChaveContas}, t("sem a chave 16")),
      Remove(QStringLiteral("C197:validacao"), t("sem a conferência das notas do C197")),
      SetFields(QStringLiteral("0200"), 12, t("até ALIQ_ICMS, sem CEST")),
      SetBinding(QStringLiteral("0190"), BindConstant(layout018::ParamUnidadeDoMaterial, 0),
                 t("só as unidades dos documentos: o 0200 as declara, sem a unidade de estoque")),
      Remove(QStringLiteral("0220"), t("sem os fatores de conversão: UNID_INV é a unidade do documento")),
      Remove(QStringLiteral("0210:itens"), t("os componentes de todo item, pelo código do material")),
      InsertLastChild(QStringLiteral("0200:componentes"), componentes0210Materiais(),
                      t("todo item do 0200, qualquer que seja o tipo; todo componente à chave 6 pelo material")),
      SetBinding(QStringLiteral("C100"), BindConstant(layout018::ParamFreteEntradasComoGravado, 0),
                 t("IND_FRT das entradas pela tabela das saídas")),
      SetMerged(QStringLiteral("E310"), QStringLiteral("chave_difal"), QStringLiteral("chave_difal"),
                t("a linha da apuração do DIFAL do E300, não a UF")),
      SetMerged(QStringLiteral("E311"), QStringLiteral("chave_difal"), QStringLiteral("chave_difal"),
                t("os itens da linha da apuração do DIFAL")),
      SetMerged(QStringLiteral("E316"), QStringLiteral("chave_difal"), QStringLiteral("chave_difal"),
                t("as obrigações da linha da apuração do DIFAL")),
      SetLine(QStringLiteral("C113"), LineForm{}, t("9 campos, até DT_DOC, sem CHV_DOCe")),
      SetFields(QStringLiteral("C113"), 9, t("até DT_DOC")),
      Remove(QStringLiteral("C116"), t("sem o CF-e SAT referenciado")),
      Remove(QStringLiteral("C197"), t("sem os ajustes por documento")),
      SetFields(QStringLiteral("E310"), 14, t("o DIFAL de 2016, sem o FCP à parte")),
  };
  return diferencas;
}

const EfdLayout& Layout013() {
  static const EfdLayout layout = leiautes010a013::Deriva(Layout014(), QStringLiteral("013"), DiferencasLeiaute013());
  return layout;
}

const EfdLayout& Layout012() {
  static const EfdLayout layout = leiautes010a013::Deriva(Layout013(), QStringLiteral("012"), DiferencasLeiaute012());
  return layout;
}

const EfdLayout& Layout011() {
  static const EfdLayout layout = leiautes010a013::Deriva(Layout012(), QStringLiteral("011"), DiferencasLeiaute011());
  return layout;
}

const EfdLayout& Layout010() {
  static const EfdLayout layout = leiautes010a013::Deriva(Layout011(), QStringLiteral("010"), DiferencasLeiaute010());
  return layout;
}

void RegistraLeiautes010a013(SpedRegistry& registry) {
  struct Um {
    const char* Code;
    const char* Base;
    const SpedLayout& (*Table)();
  };
  static const Um leiautes[] = {
      {"013", "014", [] () -> const SpedLayout& { return Layout013().Table; }},
      {"012", "013", [] () -> const SpedLayout& { return Layout012().Table; }},
      {"011", "012", [] () -> const SpedLayout& { return Layout011().Table; }},
      {"010", "011", [] () -> const SpedLayout& { return Layout010().Table; }},
  };
  for (const Um& l : leiautes)
    registry.Add({.Family = FamiliaEfd, .Code = QLatin1String(l.Code), .Table = l.Table, .Base = QLatin1String(l.Base),
                  .Hooks = GanchosEfd().Catalog(), .Queries = ConsultasDaFamiliaEfd()});
}

} // namespace korva::efd
