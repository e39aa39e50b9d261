#include "fiscal/efd_icms_ipi/layouts_014_016/Layout014.h"

#include "fiscal/efd_icms_ipi/layouts_017_018/GanchosEfd.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout017.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"

namespace korva::efd {

using namespace korva::sped;
using namespace korva::sped::diff;
using namespace layout018;

namespace {

const QString k0000 = QStringLiteral("0000");

QString t(const char* s) { return QString::fromUtf8(s); }

// A step of layout 018 as it is, to be put elsewhere in this layout.
SpedStep de018(const char* id) { return *Layout018().Table.Find(QLatin1String(id)); }

Gate geraBlocoK() { return Gate::RegisterFieldIn(k0000, QStringLiteral("gera_bloco_k"), {1}); }
Gate blocoKCompleto() { return Gate::RegisterFieldIn(k0000, QStringLiteral("bloco_k_completo"), {0}); }
// A row without a state (a note of the company's own state for C101).
Gate semUf() { return Gate::FieldIn(QStringLiteral("uf"), {Variant(), QString()}); }
Gate material() { return Gate::FieldIn(QStringLiteral("tipo_material"), {QStringLiteral("M")}); }
// Products and materials the technical sheet is read for (types 00 to 05 and 10), and those whose
// components the file lists (03 and 04).
Gate itemProduzido() {
  return Gate::FieldIn(QStringLiteral("tipo_item"), {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"),
                                                     QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05"),
                                                     QStringLiteral("10")});
}
Gate comComponentes(const char* campo) {
  return Gate::FieldIn(QLatin1String(campo), {QStringLiteral("03"), QStringLiteral("04")});
}

// The technical sheet of a 0200 item, read for each of its rows.
std::vector<Binding> fichaDoItem() {
  return {BindParent(QStringLiteral("codigo_produto"), QStringLiteral("cod_item")),
          BindParent(QStringLiteral("tipo_item_pai"), QStringLiteral("tipo_item"))};
}

SpedStep registro0210() {
  return Reg({.Code = QStringLiteral("0210"), .Parent = QStringLiteral("0200"), .Fields = 4, .PerParent = true,
              .When = And({geraBlocoK(), comComponentes("tipo_item"), blocoKCompleto()}), .Bindings = fichaDoItem()});
}

// The components of the 0200 items, listed before 0190 and 0200 are written: a material ("M") to key 6
// by its code, anything else to key 10 by its code, the unit to key 11.
SpedStep componentes0210() {
  return PrePass({.Code = QStringLiteral("0210:itens"), .Parent = QStringLiteral("0200:componentes"), .Fields = -1,
                  .Query = QStringLiteral("Q_Registro0210"), .PerParent = true, .Counter = QStringLiteral("0210"),
                  .When = And({blocoKCompleto(), itemProduzido()}), .Bindings = fichaDoItem(),
                  .Feeds = {FeedWhen(FeedBoth(6, QStringLiteral("codigo_material"), QStringLiteral("codigo_material")),
                                     And({geraBlocoK(), comComponentes("tipo_item_pai"), material()})),
                            // A product's code is text: by its code alone (as a number it stopped the run).
                            FeedWhen(FeedCaracter(10, QStringLiteral("codigo_material")),
                                     And({geraBlocoK(), comComponentes("tipo_item_pai"), Not(material())})),
                            FeedWhen(FeedCaracter(11, QStringLiteral("codigo_unidade_medida"), Feed::When::NotBlank),
                                     And({geraBlocoK(), comComponentes("tipo_item_pai")}))}});
}

SpedStep itens0200() {
  return PrePass({.Code = QStringLiteral("0200:componentes"), .Fields = -1, .Query = QStringLiteral("Q_Registro0200"),
                  .When = blocoKCompleto()});
}

// The routes and the sale notes of a transport document, after its item lines, by the document.
SpedStep porDocumento(const char* code, int fields, Gate when) {
  return Reg({.Code = QLatin1String(code), .Parent = QStringLiteral("D100"), .Fields = fields,
              .Key = QStringLiteral("chave_d100"), .ParentKey = QStringLiteral("chave_d100"), .When = std::move(when)});
}

Gate modelo(std::initializer_list<const char*> codigos) {
  QList<Variant> valores;
  for (const char* c : codigos) valores << Variant(QString::fromLatin1(c));
  return Gate::FieldIn(QStringLiteral("cod_mod"), valores);
}

EfdLayout monta() {
  EfdLayout efd = Layout018();
  efd.Table = Derive(Layout018().Table, QStringLiteral("014"), DiferencasLeiaute014());
  efd.CodVer = [](const QDate&) { return QStringLiteral("014"); };
  return efd;
}

} // namespace

const SpedDifferences& DiferencasLeiaute014() {
  static const SpedDifferences diferencas = {
      SetFolders({PastaSql014}, SqlInherit::Only, ConsultasHerdadas014(),
                 t("as consultas que o leiaute 014 lê de outro modo; das de 018 só as listadas")),
      SetStartKeys({2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, kChaveContas, 77},
                   t("sem a chave 92 do bloco K conjunto; a 17 limpa para que o relatório não mostre contas de outra execução")),
      // ---- the run's start
      ReplaceHook(gancho::EmpresasDoGrupo, HookSlot::Step, gancho::SoAEmpresa,
                  t("a empresa sozinha, não as empresas de mesmo CNPJ e inscrição estadual")),
      Remove(gancho::ConfiguracaoExercicio, t("conferida antes da pré-leitura do inventário")),
      InsertBefore(gancho::OpcoesInventario, Action(gancho::ConfiguracaoExercicio),
                   t("a configuração do exercício conferida logo após as validações")),
      // ---- block 0
      SetBinding(QStringLiteral("0002"), BindConstant(ParamAtividadeVaziaIndustrial, 0),
                 t("só com a atividade preponderante 0; vazia não é industrial")),
      SetBinding(QStringLiteral("0015:inscricoes"), BindConstant(ParamEntradasProprias0015, 0),
                 t("os estados das notas de entrada emitidas por terceiros, não das de emissão própria")),
      SetBinding(QStringLiteral("0150:participantes"), BindConstant(ParamComAgencias, 0),
                 t("sem as agências bancárias, que só o 1601 nomeia")),
      Remove(QStringLiteral("1400:unidades"), t("lidas logo após o 0000")),
      InsertAfter(k0000, de018("1400:unidades"), t("as unidades do 1400 lidas antes do 0001")),
      Remove(QStringLiteral("0500:contas"), t("o 0500 lista só as contas dos bens do CIAP")),
      Remove(QStringLiteral("K260:itens"), t("sem reprocessamento no bloco K")),
      Remove(QStringLiteral("K290:itens"), t("sem produção conjunta no bloco K")),
      Remove(QStringLiteral("K300:itens"), t("sem produção conjunta de terceiros no bloco K")),
      SetGate(QStringLiteral("K235:DESOSSA:itens"), Gate(), t("sem o indicador de leiaute do bloco K")),
      SetGate(QStringLiteral("K235:TENDAL:itens"), Gate(), t("sem o indicador de leiaute do bloco K")),
      SetBinding(QStringLiteral("K235:TENDAL:itens"), BindConstant(ParamSemConjunta, 0),
                 t("toda mesa de produção, sem produção conjunta no leiaute")),
      SetGate(QStringLiteral("K235:MIUDOS:itens"), Gate(), t("sem o indicador de leiaute do bloco K")),
      SetGate(QStringLiteral("K235:Insumos:itens"), Gate(), t("sem o indicador de leiaute do bloco K")),
      SetGate(QStringLiteral("K255:itens"), Gate(), t("sem o indicador de leiaute do bloco K")),
      Remove(QStringLiteral("1601:participantes"), t("sem o 1601")),
      InsertBefore(QStringLiteral("1110:participantes"),
                   PrePass({.Code = QStringLiteral("1600:participantes"),
                            .Feeds = {FeedNumero(13, QStringLiteral("cod_part"), Feed::When::Positive)}}),
                   t("as administradoras de cartão do 1600")),
      InsertAfter(gancho::ItensBloco0, itens0200(), t("os itens do 0200 lidos pelos componentes do 0210")),
      InsertAfter(QStringLiteral("0200:componentes"), componentes0210(),
                  t("os componentes das fichas técnicas listados para o 0190 e o 0200")),
      InsertAfter(QStringLiteral("0210:itens"), Action(gancho::ItensBloco0Componentes),
                  t("a lista de itens refeita com os componentes do 0210")),
      InsertAfter(QStringLiteral("0205"), registro0210(), t("a ficha técnica dos itens produzidos")),
      SetFields(QStringLiteral("0220"), 3, t("sem COD_BARRA")),
      SetGate(QStringLiteral("0500"), Gate::ValueIn(valor::Ciap, {1}), t("só num período com CIAP")),
      // ---- block C
      SetGate(QStringLiteral("C101"), And({Gate::Named(gancho::UfNotaDiferente), Not(semUf())}),
              t("uma nota sem UF conta como da UF da empresa")),
      SetBinding(QStringLiteral("C191"), BindConstant(ParamSemUfOutroEstado, 0),
                 t("o FCP de toda nota sem dados do C101; a nota sem UF não os tem")),
      SetGate(QStringLiteral("C110"), Gate(), t("aberto para toda nota do C100")),
      SetGate(QStringLiteral("C140"), Gate(), t("aberto para toda nota; a consulta é só de modelo 01")),
      SetGate(QStringLiteral("C160"), Gate(), t("aberto para toda nota; a consulta é só dos modelos 01 e 04")),
      // The NFC-e (65) keeps no item lines: the validator refuses C170 under it.
      SetGate(QStringLiteral("C170"), Not(modelo({"65"})),
              t("para toda nota que não seja NFC-e, qualquer que seja a marca de item")),
      SetGate(QStringLiteral("C172"), Gate(), t("para toda linha do C170; a consulta é só de modelo 01")),
      SetGate(QStringLiteral("C190"), Gate(), t("para toda nota, qualquer que seja o modelo")),
      SetBinding(QStringLiteral("C195"), BindConstant(ParamSeparaCat66, 0), t("nenhuma observação à parte como de CAT 66")),
      SetGate(QStringLiteral("C197"), Gate::Named(gancho::PrimeiraC195DaNota),
              t("uma vez por nota, na sua primeira linha do C195; só diferencial de alíquota e FUNDERSUL")),
      SetBinding(QStringLiteral("C197"), BindConstant(ParamDifalC197, QStringLiteral("E")),
                 t("o diferencial em VL_ICMS ou VL_OUTROS como a empresa escolhe")),
      SetBinding(QStringLiteral("C197"), BindConstant(ParamFundersulC197, 1), t("com o FUNDERSUL das saídas")),
      SetBinding(QStringLiteral("D197"), BindConstant(ParamCodigoFundersulD197, QStringLiteral("MS70000002")),
                 t("o FUNDERSUL das saídas sob o código MS70000002")),
      Remove(QStringLiteral("C855"), t("o CF-e do C800 sem observações")),
      Remove(QStringLiteral("C895"), t("o resumo do C860 sem observações")),
      SetFields(QStringLiteral("C500"), 33, t("sem os campos do documento referenciado e da energia injetada")),
      SetBinding(QStringLiteral("C500"), BindConstant(ParamLigacaoPositiva, 0),
                 t("TP_LIGACAO e COD_GRUPO_TENSAO como gravados")),
      // ---- block D
      Remove(QStringLiteral("D120"), t("depois das linhas do D110, pelo documento")),
      InsertAfter(QStringLiteral("D110"), porDocumento("D120", 5, modelo({"07", "57"})),
                  t("as rotas do documento depois de todas as suas linhas do D110")),
      Remove(QStringLiteral("D162"), t("depois das linhas do D160, pelo documento")),
      InsertAfter(QStringLiteral("D160"),
                  porDocumento("D162", 10, modelo({"08", "8B", "09", "10", "11", "26", "27"})),
                  t("as notas da carga do documento depois de todas as suas linhas do D160")),
      SetGate(QStringLiteral("D190"), modelo({"07", "08", "8B", "09", "10", "11", "26", "27", "57"}), t("sem o modelo 67")),
      // ---- block E
      SetBinding(QStringLiteral("E110"), BindConstant(ParamAjustesDifalE110, 1),
                 t("a diferença de alíquota das entradas nos ajustes de crédito e no débito especial")),
      SetBinding(QStringLiteral("E110"), BindConstant(ParamFundersulDebEsp, 1), t("o FUNDERSUL no débito especial")),
      SetBinding(QStringLiteral("E111"), BindConstant(ParamTodoLancamento, 1),
                 t("todo lançamento de débito, crédito ou estorno sem origem de fundo, manual ou automático")),
      SetBinding(QStringLiteral("E112"), BindConstant(ParamTodoLancamento, 1), t("os lançamentos do E111")),
      SetBinding(QStringLiteral("E113"), BindConstant(ParamTodoLancamento, 1), t("os lançamentos do E111")),
      SetBinding(QStringLiteral("E113:participantes"), BindConstant(ParamTodoLancamento, 1),
                 t("os documentos dos lançamentos do E111")),
      Remove(QStringLiteral("E530"), t("sem os ajustes da apuração do IPI")),
      // ---- block G
      SetLine(QStringLiteral("G110"), ComposedLine(), t("composto com os saldos da primeira linha do G125")),
      ReplaceHook(QStringLiteral("G110"), HookSlot::Compose, gancho::LinhaG110,
                  t("SALDO_IN_ICMS e SOM_PARC do G125, as demais do próprio G110")),
      SetBinding(QStringLiteral("G125"), BindConstant(ParamParcelaArredondada, 0),
                 t("VL_PARC_PASS cortado em duas casas")),
      // ---- block K: stock, reclassification, own production and production by others only
      Remove(QStringLiteral("K010"), t("sem o indicador de leiaute")),
      SetGate(QStringLiteral("K235:DESOSSA"), Gate(), t("sem o indicador de leiaute")),
      SetGate(QStringLiteral("K235:TENDAL"), Gate(), t("sem o indicador de leiaute")),
      SetBinding(QStringLiteral("K235:TENDAL"), BindConstant(ParamSemConjunta, 0),
                 t("toda mesa de produção, sem produção conjunta no leiaute")),
      SetGate(QStringLiteral("K235:MIUDOS"), Gate(), t("sem o indicador de leiaute")),
      SetGate(QStringLiteral("K235:Insumos"), Gate(), t("sem o indicador de leiaute")),
      SetGate(QStringLiteral("K255"), Gate(), t("sem o indicador de leiaute")),
      Remove(QStringLiteral("K260"), t("sem reprocessamento")),
      Remove(QStringLiteral("K290"), t("sem produção conjunta")),
      Remove(QStringLiteral("K300"), t("sem produção conjunta de terceiros")),
      // ---- block 1
      Remove(QStringLiteral("1601"), t("as vendas com cartão no 1600")),
      InsertAfter(QStringLiteral("1400"), Reg({.Code = QStringLiteral("1600"), .Fields = 4}),
                  t("os totais de crédito e débito de cada administradora de cartão")),
      SetBinding(QStringLiteral("1010"),
                 BindHasRows(QStringLiteral("ind_cart"), QStringLiteral("1600"), QStringLiteral("S"), QStringLiteral("N")),
                 t("IND_CART pelas linhas do 1600")),
  };
  return diferencas;
}

const QStringList& ConsultasHerdadas014() {
  // Every query layout 014 reads that its own folder lacks: 018's and the family's as they are.
  static const QStringList nomes = {
      QStringLiteral("Q_AnalisaItensBloco0"), QStringLiteral("Q_AnalisaNotasC100"),
      QStringLiteral("Q_ApagaInventarioEFD"), QStringLiteral("Q_Ciap_Periodo"), QStringLiteral("Q_ContaContabil"),
      QStringLiteral("Q_ContaContabilInventario"), QStringLiteral("Q_DatasBaseInventarioEFD"),
      QStringLiteral("Q_DeleteItensBloco0"), QStringLiteral("Q_DeleteNotasC100"), QStringLiteral("Q_DeleteTable0015"),
      QStringLiteral("Q_DeleteTable0150"), QStringLiteral("Q_IncluiInventarioEFD"),
      QStringLiteral("Q_Incluir_Inscricao_0150"), QStringLiteral("Q_Incluir_Itens_Bloco0"),
      QStringLiteral("Q_Incluir_Notas_C100"), QStringLiteral("Q_Incluir_inscricao_estadual_0015"),
      QStringLiteral("Q_Inscricao"), QStringLiteral("Q_Inscricao_0150"), QStringLiteral("Q_Inventario"),
      QStringLiteral("Q_InventarioEFD"), QStringLiteral("Q_ItensInventario"), QStringLiteral("Q_Registro0000"),
      QStringLiteral("Q_Registro0001"), QStringLiteral("Q_Registro0002"), QStringLiteral("Q_Registro0005"),
      QStringLiteral("Q_Registro0015"), QStringLiteral("Q_Registro0100"), QStringLiteral("Q_Registro0150"),
      QStringLiteral("Q_Registro0190"), QStringLiteral("Q_Registro0200"), QStringLiteral("Q_Registro0205"),
      QStringLiteral("Q_Registro0220"), QStringLiteral("Q_Registro0300"), QStringLiteral("Q_Registro0305"),
      QStringLiteral("Q_Registro0400"), QStringLiteral("Q_Registro0450"), QStringLiteral("Q_Registro0460"),
      QStringLiteral("Q_Registro0600"), QStringLiteral("Q_Registro1001"), QStringLiteral("Q_Registro1010"),
      QStringLiteral("Q_Registro1100"), QStringLiteral("Q_Registro1105"), QStringLiteral("Q_Registro1110"),
      QStringLiteral("Q_Registro1400"), QStringLiteral("Q_Registro1700"), QStringLiteral("Q_Registro1710"),
      QStringLiteral("Q_Registro9001"), QStringLiteral("Q_Registro9900"), QStringLiteral("Q_RegistroB001"),
      QStringLiteral("Q_RegistroC001"), QStringLiteral("Q_RegistroC100"), QStringLiteral("Q_RegistroC101"),
      QStringLiteral("Q_RegistroC110"), QStringLiteral("Q_RegistroC113"), QStringLiteral("Q_RegistroC114"),
      QStringLiteral("Q_RegistroC115"), QStringLiteral("Q_RegistroC116"), QStringLiteral("Q_RegistroC120"),
      QStringLiteral("Q_RegistroC130"), QStringLiteral("Q_RegistroC140"), QStringLiteral("Q_RegistroC141"),
      QStringLiteral("Q_RegistroC160"), QStringLiteral("Q_RegistroC170"), QStringLiteral("Q_RegistroC190"),
      QStringLiteral("Q_RegistroC191"), QStringLiteral("Q_RegistroC195"), QStringLiteral("Q_RegistroC400"),
      QStringLiteral("Q_RegistroC405"), QStringLiteral("Q_RegistroC410"), QStringLiteral("Q_RegistroC420"),
      QStringLiteral("Q_RegistroC460"), QStringLiteral("Q_RegistroC470"), QStringLiteral("Q_RegistroC490"),
      QStringLiteral("Q_RegistroC500"), QStringLiteral("Q_RegistroC510"), QStringLiteral("Q_RegistroC590"),
      QStringLiteral("Q_RegistroC800"), QStringLiteral("Q_RegistroC850"), QStringLiteral("Q_RegistroC860"),
      QStringLiteral("Q_RegistroC890"), QStringLiteral("Q_RegistroD001"), QStringLiteral("Q_RegistroD100"),
      QStringLiteral("Q_RegistroD101"), QStringLiteral("Q_RegistroD110"), QStringLiteral("Q_RegistroD130"),
      QStringLiteral("Q_RegistroD160"), QStringLiteral("Q_RegistroD190"), QStringLiteral("Q_RegistroD195"),
      QStringLiteral("Q_RegistroD500"), QStringLiteral("Q_RegistroD510"), QStringLiteral("Q_RegistroD590"),
      QStringLiteral("Q_RegistroE001"), QStringLiteral("Q_RegistroE100"),
      QStringLiteral("Q_RegistroE111"), QStringLiteral("Q_RegistroE112"), QStringLiteral("Q_RegistroE113"),
      QStringLiteral("Q_RegistroE115"), QStringLiteral("Q_RegistroE116"), QStringLiteral("Q_RegistroE200"),
      QStringLiteral("Q_RegistroE210"), QStringLiteral("Q_RegistroE220"), QStringLiteral("Q_RegistroE250"),
      QStringLiteral("Q_RegistroE300"), QStringLiteral("Q_RegistroE310"), QStringLiteral("Q_RegistroE311"),
      QStringLiteral("Q_RegistroE316"), QStringLiteral("Q_RegistroE500"), QStringLiteral("Q_RegistroE510"),
      QStringLiteral("Q_RegistroE520"), QStringLiteral("Q_RegistroG001"), QStringLiteral("Q_RegistroG110"),
      QStringLiteral("Q_RegistroG130"), QStringLiteral("Q_RegistroG140"),
      QStringLiteral("Q_RegistroH001"), QStringLiteral("Q_RegistroH005"), QStringLiteral("Q_RegistroH005_H010"),
      QStringLiteral("Q_RegistroK001"), QStringLiteral("Q_RegistroK100"), QStringLiteral("Q_RegistroK200"),
      QStringLiteral("Q_RegistroK220"), QStringLiteral("Q_RegistroK230"), QStringLiteral("Q_RegistroK235_DESOSSA"),
      QStringLiteral("Q_RegistroK235_Insumos"), QStringLiteral("Q_RegistroK235_MIUDOS"),
      QStringLiteral("Q_RegistroK250"), QStringLiteral("Q_RegistroK255"), QStringLiteral("Q_RegistroK990"),
      QStringLiteral("Q_TabelaPrecoInventario"), QStringLiteral("Q_ValidaRegistroC197"),
      QStringLiteral("Q_ValidaRegistroC400"), QStringLiteral("Q_ValidaRegistroD197"),
      QStringLiteral("Q_VerificaCep0000"), QStringLiteral("Q_VerificaEmpresa0000"),
      QStringLiteral("Q_VigenciaBlocoK"), QStringLiteral("Q_entidade"), QStringLiteral("Q_inscricao_estadual_0015"),
  };
  return nomes;
}

const EfdLayout& Layout014() {
  static const EfdLayout layout = monta();
  return layout;
}

void RegistraLeiaute014(SpedRegistry& registry) {
  registry.Add({.Family = FamiliaEfd, .Code = QStringLiteral("014"), .Table = []() -> const SpedLayout& { return Layout014().Table; },
                .Base = QStringLiteral("018"), .Hooks = GanchosEfd().Catalog(), .Queries = ConsultasDaFamiliaEfd()});
}

} // namespace korva::efd
