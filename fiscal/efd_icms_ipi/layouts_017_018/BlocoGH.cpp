#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoGH.h"

#include <QDate>

#include "frame/sped/SpedRun.h"

namespace korva::efd::layout018 {

using namespace korva::sped;

namespace {

const QString kTotal = QStringLiteral("inventario_total");
const QString kEnviar = QStringLiteral("enviar_inventario");

// The inventory's item query, shared by the pre-pass and block H.
const QString kInventario = QStringLiteral("Q_RegistroH005_H010");

Register filho(const char* code, const char* parent, const char* key) {
  return {.Code = QLatin1String(code), .Parent = QLatin1String(parent), .Key = QLatin1String(key),
          .ParentKey = QLatin1String(key)};
}

Gate comInventario() {
  return Gate::Hook(QStringLiteral("inventario"), [](const SpedContext& c) { return c.Number(kTotal) > 0; });
}

} // namespace

std::vector<SpedStep> RegistrosBlocoG() {
  return {
      // G110 is one row at most; its movements read by a constant key, each with its entry document
      // and that document's item, both keyed by the movement's number.
      Reg({.Code = QStringLiteral("G110"), .Each = Lines::FirstRow}),
      Reg({.Code = QStringLiteral("G125"), .Parent = QStringLiteral("G110"), .Key = QStringLiteral("chave_g110"),
           .ParentKey = QStringLiteral("chave_g110")}),
      Reg(filho("G130", "G125", "ordem")),
      Reg(filho("G140", "G130", "ordem")),
  };
}

std::vector<SpedStep> RegistrosBlocoH() {
  return {
      // The inventory date, its total with a decimal comma whatever the session's locale, and MOT_INV 01.
      Reg({.Code = QStringLiteral("H005"), .Fields = 4, .Each = Lines::FirstRow, .When = comInventario(),
           .Compose =
               [](SpedRun& run) {
                 const QDate base = VarToDateTime(run.Value(QStringLiteral("data_base"))).date();
                 QString total = QString::number(run.Number(kTotal), 'f', 2);
                 total.replace(u'.', u',');
                 run.WriteLine(QStringLiteral("|H005|%1|%2|01|").arg(base.toString(QStringLiteral("ddMMyyyy")), total),
                               QStringLiteral("H005"));
               }}),
      Reg({.Code = QStringLiteral("H010"), .Parent = QStringLiteral("H005"), .Query = kInventario,
           .Key = QStringLiteral("chave_h005"), .ParentKey = QStringLiteral("chave_h005")}),
  };
}

std::vector<SpedStep> PrePassesInventario() {
  std::vector<SpedStep> passos;
  // The inventory options as the window handed them, else the defaults of a run without block H.
  passos.push_back(Action(QStringLiteral("Opções do inventário"), [](SpedRun& run) {
    auto padrao = [&run](const char* nome, const Variant& valor) {
      if (!run.HasValue(QLatin1String(nome))) run.SetValue(QLatin1String(nome), valor);
    };
    padrao("enviar_inventario", QStringLiteral("N"));
    padrao("ultimo_processamento", QStringLiteral("N"));
    padrao("situacao", QStringLiteral("B"));
    padrao("custo", 0);
    padrao("sequencial_tabela_preco", 0);
    padrao("codigo_conta_contabil", Variant());
    padrao("empresa", VarToStr(run.Value(QStringLiteral("codigo_empresa"))));
    if (!run.HasValue(QStringLiteral("data_base")) || VarIsNull(run.Value(QStringLiteral("data_base"))))
      run.SetValue(QStringLiteral("data_base"), run.Value(QStringLiteral("data_final")));
  }));
  // Items, units and participants of an inventory of positive value, and its total for block H.
  const Gate positivo = Gate::Hook(QStringLiteral("valor_total"),
                                   [](const SpedContext& c) { return VarToFloat(c.Row(QStringLiteral("valor_total"))) > 0; });
  const Gate material = Gate::FieldIn(QStringLiteral("tipo_material"), {QStringLiteral("M")});
  Feed participante = FeedNumero(13, QStringLiteral("id_participante"), Feed::When::Positive);
  participante.Also = positivo;
  Feed codigoMaterial = FeedBoth(6, QStringLiteral("codigo_material"), QStringLiteral("codigo_material"),
                                 Feed::When::Positive);
  codigoMaterial.Also = And({positivo, material});
  Feed produto = FeedCaracter(10, QStringLiteral("cod_item"), Feed::When::NotBlank);
  produto.Also = And({positivo, Not(material)});
  Feed unidade = FeedCaracter(11, QStringLiteral("unid"), Feed::When::NotBlank);
  unidade.Also = positivo;
  passos.push_back(PrePass({.Code = QStringLiteral("H010:inventario"), .Query = kInventario,
                            .When = Gate::ValueIn(kEnviar, {QStringLiteral("S")}),
                            .Feeds = {participante, codigoMaterial, produto, unidade},
                            .AfterRow = [](SpedRun& run) {
                              if (VarToFloat(run.Row(QStringLiteral("valor_total"))) > 0)
                                run.AddNumber(kTotal, VarToFloat(run.Row(QStringLiteral("valor_item"))));
                            }}));
  return passos;
}

} // namespace korva::efd::layout018
