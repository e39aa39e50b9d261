#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/engine/ServicosEfd.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoC100.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Bloco1.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoCDemais.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoD.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoE.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoGH.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoK.h"
#include "frame/ClausulaIn.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/vcl/Services.h"

namespace korva::efd {

using namespace korva::sped;

namespace {

// What registers 0000 and 0005 require of the company: the column of Q_VerificaEmpresa0000, what the
// company's record lacks and what the file needs it for.
struct CampoObrigatorio {
  const char* Coluna;
  const char* Falta;
  const char* Exige;
  const char* Registro;
};

void recusaEmpresa(const QString& empresa, const CampoObrigatorio& c) {
  MessageDlg(QStringLiteral("A empresa %1 não tem %2 no seu cadastro! O arquivo EFD exige %3 do estabelecimento "
                            "(registro %4). Por favor, verifique!")
                 .arg(empresa, QString::fromUtf8(c.Falta), QString::fromUtf8(c.Exige), QLatin1String(c.Registro)),
             mtError, mbOK);
  Abort();
}

SpedBlock& bloco(SpedLayout& l, const QString& nome) {
  for (SpedBlock& b : l.Blocks)
    if (b.Name == nome) return b;
  throw Exception(QStringLiteral("Bloco %1 não está no leiaute %2.").arg(nome, l.Code));
}

// Queries that read none of the session's scratch rows or work tables run on sessions of their own,
// started ahead so that the server works on them while the blocks before theirs are written: with
// the run, block C's large ones, block 0's lists of CFOPs, observations and accounts and the pre-passes
// of block 0 that read only the notes; when block C starts (block 0's sessions free again), block D's,
// C500's and C800 (D100 and D500 once their pre-passes have read them); when block D starts, E500's,
// G110 and the contingency ranges.
void emSessoesProprias(SpedLayout& l) {
  const QStringList comOArquivo = {QStringLiteral("C100"), QStringLiteral("C170"), QStringLiteral("C190"),
                                   QStringLiteral("C120"), QStringLiteral("0400"), QStringLiteral("0450"),
                                   QStringLiteral("0460"), QStringLiteral("0500:contas"),
                                   QStringLiteral("0015:inscricoes"), QStringLiteral("D100:participantes"),
                                   QStringLiteral("D500:participantes")};
  const QStringList comOBlocoC = {QStringLiteral("D100"), QStringLiteral("D101"), QStringLiteral("D110"),
                                  QStringLiteral("D130"), QStringLiteral("D160"), QStringLiteral("D190"),
                                  QStringLiteral("D195"), QStringLiteral("D500"), QStringLiteral("C500"),
                                  QStringLiteral("C510"), QStringLiteral("C590"), QStringLiteral("C800")};
  const QStringList comOBlocoD = {QStringLiteral("E500"), QStringLiteral("E510"), QStringLiteral("E520"),
                                  QStringLiteral("G110"), QStringLiteral("1700"), QStringLiteral("1710")};
  for (const QStringList* lista : {&comOArquivo, &comOBlocoC, &comOBlocoD})
    for (const QString& r : *lista) l.SetOwnSession(r, true);
  l.Ahead = comOArquivo;
  bloco(l, QStringLiteral("C")).Ahead = comOBlocoC;
  bloco(l, QStringLiteral("D")).Ahead = comOBlocoD;
}

// The table of layout 018, block by block in file order. Blocks open with X001 (from its query, with
// the movement bound) and close with "|X990|n|", both written by the engine.
EfdLayout monta() {
  EfdLayout efd;
  efd.CodVer = CodVer018;
  efd.InconsistencyQuery = QStringLiteral("Q_Inscricao");
  SpedLayout& l = efd.Table;
  l.Code = QStringLiteral("018");
  l.SqlFolders = {PastaSql018, PastaSqlEfd};
  for (const EfdCampos& c : CamposRegistros018()) l.FieldCounts.insert(QString::fromLatin1(c.Code), c.Count);
  // Every key the run fills, 92 included, so that no run reads the rows of an earlier one.
  l.StartKeys = {2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, layout018::kChaveContas, 77, 92};
  // The validation pre-passes (keys 12 and 16) and the inventory's, then the checks that refuse the run.
  for (SpedStep& s : layout018::PrePassesBlocoCDemais()) l.Start.push_back(std::move(s));
  for (SpedStep& s : layout018::PrePassesValidacaoC197D197()) l.Start.push_back(std::move(s));
  for (SpedStep& s : layout018::PrePassesInventario()) l.Start.push_back(std::move(s));
  l.Start.push_back(layout018::VerificaConfiguracaoExercicio());
  l.Start.push_back(layout018::VerificaCadastroEmpresa());
  l.Start.push_back(layout018::ListaNotasC100Adiante());

  // Block 0: 0000 before the block's opener 0001.
  SpedBlock b0 = SpedBlock::Of(QStringLiteral("0"));
  b0.Steps = {Reg(layout018::Registro0000())};
  for (SpedStep& s : layout018::PrePassesUnidades1400()) b0.Steps.push_back(std::move(s));
  b0.Steps.push_back(OpenerHere());
  b0.Steps.push_back(Reg({.Code = QStringLiteral("0002"), .Each = Lines::FirstRow, .StoreWhenEmpty = false}));
  b0.Steps.push_back(Reg({.Code = QStringLiteral("0005"), .Each = Lines::FirstRow}));
  for (SpedStep& s : layout018::TabelaTrabalho0015()) b0.Steps.push_back(std::move(s));
  b0.Steps.push_back(Reg({.Code = QStringLiteral("0015")}));
  b0.Steps.push_back(Reg({.Code = QStringLiteral("0100"), .Each = Lines::FirstRow}));
  b0.Steps.push_back(Action(QStringLiteral("Q_DeleteTable0150"),
                            [](SpedRun& run) { run.Exec(QStringLiteral("Q_DeleteTable0150")); }));
  // What blocks K and 1 list for block 0, then the participants the later blocks name besides their
  // notes' (key 13).
  for (SpedStep& s : layout018::PrePassesBlocoK()) b0.Steps.push_back(std::move(s));
  for (SpedStep& s : layout018::PrePassesBloco1()) b0.Steps.push_back(std::move(s));
  b0.Steps.push_back(layout018::PrePassParticipantesC160());
  b0.Steps.push_back(layout018::PrePassParticipantesItensE113());
  b0.Steps.push_back(layout018::ListaItensBloco0Adiante());
  for (SpedStep& s : layout018::PrePassesParticipantesBlocoD()) b0.Steps.push_back(std::move(s));
  for (SpedStep& s : layout018::TabelaTrabalho0150()) b0.Steps.push_back(std::move(s));
  for (SpedStep& s : layout018::RegistrosBloco0()) b0.Steps.push_back(std::move(s));
  b0.Steps.push_back(ClearKeys({3}));
  l.Blocks.push_back(std::move(b0));

  // Block B: this system never has its data.
  l.Blocks.push_back(layout018::BlocoB());
  // Block C: its five parent queries opened together for the movement of C001, then the C100 family
  // and the others.
  SpedBlock c = SpedBlock::Of(QStringLiteral("C"), Movement::AnyOf({QStringLiteral("C100"), QStringLiteral("C400"),
                                                                    QStringLiteral("C500"), QStringLiteral("C800"),
                                                                    QStringLiteral("C860")}));
  c.Steps = layout018::RegistrosC100();
  for (SpedStep& s : layout018::RegistrosBlocoCDemais()) c.Steps.push_back(std::move(s));
  l.Blocks.push_back(std::move(c));
  SpedBlock d = SpedBlock::Of(QStringLiteral("D"), Movement::AnyOf({QStringLiteral("D100"), QStringLiteral("D500")}));
  d.Steps = layout018::RegistrosBlocoD();
  l.Blocks.push_back(std::move(d));
  // Block E: the apuração is always declared.
  SpedBlock e = SpedBlock::Of(QStringLiteral("E"), Movement::Always());
  e.Steps = layout018::RegistrosBlocoE();
  l.Blocks.push_back(std::move(e));
  // Block G: movement when the CIAP query has a row.
  SpedBlock g = SpedBlock::Of(QStringLiteral("G"), Movement::AnyOf({QStringLiteral("G110")}));
  g.Steps = layout018::RegistrosBlocoG();
  l.Blocks.push_back(std::move(g));
  // Block H: movement when the inventory has a value.
  SpedBlock h = SpedBlock::Of(QStringLiteral("H"), Movement::Holds(Gate::Hook(QStringLiteral("inventario"), [](const SpedContext& c) {
                                return c.Number(QStringLiteral("inventario_total")) > 0;
                              })));
  h.Steps = layout018::RegistrosBlocoH();
  l.Blocks.push_back(std::move(h));
  // Block K: only when the period asks for it and there is stock; closed from its own query.
  SpedBlock k = SpedBlock::Of(
      QStringLiteral("K"),
      Movement::HoldsAndAnyOf(Gate::RegisterFieldIn(QStringLiteral("0000"), QStringLiteral("gera_bloco_k"), {1}),
                              {QStringLiteral("K200")}));
  k.CloserKind = SpedBlock::Closer::FromQuery;
  k.CloserParam = QStringLiteral("qtd_lin_k");
  k.Steps = layout018::RegistrosBlocoK();
  l.Blocks.push_back(std::move(k));
  // Block 1: register 1010 always has its line, so the block always declares movement.
  SpedBlock um = SpedBlock::Of(QStringLiteral("1"), Movement::Always());
  um.Steps = layout018::RegistrosBloco1();
  l.Blocks.push_back(std::move(um));
  l.Blocks.push_back(SpedBlock::Block9());
  layout018::AlimentacoesEmLote(l);
  emSessoesProprias(l);
  return efd;
}

} // namespace

QString CodVer018(const QDate& inicio) {
  return inicio >= QDate(2024, 1, 1) ? QStringLiteral("018") : QStringLiteral("017");
}

namespace layout018 {

SpedStep VerificaConfiguracaoExercicio() {
  return Action(QStringLiteral("Configuração do Exercício"), [](SpedRun& run) {
    const bool existe = run.HasRows(QStringLiteral("0100"));
    // Register 0100 reads it again after 0005.
    run.Query(QStringLiteral("Q_Registro0100")).Close();
    if (!existe) {
      MessageDlg(msg::SemConfiguracao, mtError, mbOK);
      Abort();
    }
  });
}

SpedStep VerificaCadastroEmpresa() {
  return Action(QStringLiteral("Cadastro da Empresa"), [](SpedRun& run) {
    static const CampoObrigatorio kNome{"nome", "a Razão Social informada", "o nome empresarial", "0000"};
    static const CampoObrigatorio kCnpj{"cnpj_cpf", "o CNPJ informado", "o CNPJ", "0000"};
    static const CampoObrigatorio kCpf{"cnpj_cpf", "o CPF informado", "o CPF", "0000"};
    static const CampoObrigatorio kDemais[] = {
        {"uf", "a UF informada", "a UF", "0000"},
        {"ie", "a Inscrição Estadual informada", "a inscrição estadual", "0000"},
        {"fantasia", "o Nome Fantasia informado", "o nome de fantasia", "0005"},
        {"END", "o Endereço informado", "o endereço", "0005"},
        {"bairro", "o Bairro informado", "o bairro", "0005"},
    };
    TQuery& q = run.OpenQuery(QStringLiteral("Q_VerificaEmpresa0000"));
    // A period without a row is register 0000's to report.
    if (q.Eof()) {
      q.Close();
      return;
    }
    auto vazio = [&q](const char* coluna) {
      return q.FieldByName(QLatin1String(coluna))->AsString().trimmed().isEmpty();
    };
    const QString empresa = q.FieldByName(QStringLiteral("codigo_empresa"))->AsString();
    const QString tipo = q.FieldByName(QStringLiteral("tipo_pessoa"))->AsString();
    const CampoObrigatorio* falta = nullptr;
    // A legal person ('J') is written with its CNPJ, a natural person ('F') with its CPF.
    if (vazio(kNome.Coluna)) falta = &kNome;
    else if (vazio(kCnpj.Coluna)) falta = tipo == u"F" ? &kCpf : &kCnpj;
    for (const CampoObrigatorio& c : kDemais)
      if (!falta && vazio(c.Coluna)) falta = &c;
    q.Close();
    if (falta) recusaEmpresa(empresa, *falta);
  });
}

Register Registro0000() {
  return {.Code = QStringLiteral("0000"), .Each = Lines::FirstRow, .Mode = Rows::Hold, .KeepOpen = true,
          .WhenEmpty = SemRegistro0000(QStringLiteral("EFD"),
                                       QStringLiteral("O arquivo EFD exige o município do estabelecimento (registro 0000)."))};
}

std::vector<SpedStep> TabelaTrabalho0015() {
  std::vector<SpedStep> passos;
  passos.push_back(Action(QStringLiteral("Q_DeleteTable0015"),
                          [](SpedRun& run) { run.Exec(QStringLiteral("Q_DeleteTable0015")); }));
  passos.push_back(PrePass({.Code = QStringLiteral("0015:inscricoes"), .Query = QStringLiteral("Q_inscricao_estadual_0015"),
                            .AfterRow = [](SpedRun& run) {
                              const Variant uf = run.Row(QStringLiteral("uf"));
                              const QString inscricao = EfdRun::Of(run).DecideInscricao(
                                  VarToStr(run.Row(QStringLiteral("tipo_dest"))),
                                  VarToStr(run.Row(QStringLiteral("origem"))), VarToStr(uf),
                                  VarToStr(run.Row(QStringLiteral("inscricao_estadual"))),
                                  run.Row(QStringLiteral("id_entidade_dest")));
                              run.Exec(QStringLiteral("Q_Incluir_inscricao_estadual_0015"),
                                       {BindConstant(QStringLiteral("uf_dest"), VarToStr(uf)),
                                        BindConstant(QStringLiteral("inscricao_estadual_dest"), inscricao)});
                            }}));
  return passos;
}

std::vector<SpedStep> TabelaTrabalho0150() {
  // The work table's columns, each with the field of Q_Inscricao_0150 it takes (the registration is
  // the decided one); the participants go in batches, one array per column.
  static const char* const kColunas[][2] = {
      {"inscricao_estadual_dest", nullptr}, {"tipo_dest", "tipo"},
      {"id_entidade_dest", "cod_part"},     {"nome_dest", "nome"},
      {"logradouro_dest", "END"},           {"numero_dest", "num"},
      {"bairro_dest", "bairro"},            {"codigo_pais_dest", "cod_pais"},
      {"cnpj_dest", "cnpj"},                {"cpf_dest", "cpf"},
      {"codigo_municipio_dest", "cod_mun"}, {"suframa_dest", "suframa"},
      {"codigo_cliente", "codigo_cliente"},
  };
  constexpr int kN = int(std::size(kColunas));
  constexpr int kPorLote = 2000;
  auto lote = std::make_shared<TColunasEmLote>(kN);
  auto envia = [lote](SpedRun& run) {
    if (lote->Linhas() == 0) return;
    std::vector<Binding> campos;
    for (int i = 0; i < kN; ++i) campos.push_back(BindConstant(QLatin1String(kColunas[i][0]), lote->Literal(i)));
    lote->Limpa();
    run.Exec(QStringLiteral("Q_Incluir_Inscricao_0150"), campos);
  };
  std::vector<SpedStep> passos;
  passos.push_back(PrePass({.Code = QStringLiteral("0150:participantes"), .Query = QStringLiteral("Q_Inscricao_0150"),
                            .Bindings = {BindConstant(ParamParticipantesPorCnpj, 1)},
                            // What an earlier run left unsent (it failed) is not this run's.
                            .BeforeOpen = [lote](SpedRun&, TQuery&) { lote->Limpa(); },
                            .AfterRow = [lote, envia](SpedRun& run) {
                              auto texto = [&run](const char* campo) { return VarToStr(run.Row(QLatin1String(campo))); };
                              std::vector<Variant> linha;
                              linha.reserve(kN);
                              linha.push_back(EfdRun::Of(run).DecideInscricao(texto("tipo"), texto("origem"), texto("uf"),
                                                                              texto("ie"), run.Row(QStringLiteral("id_entidade"))));
                              for (int i = 1; i < kN; ++i) linha.push_back(texto(kColunas[i][1]));
                              lote->IncluiLinha(linha);
                              if (lote->Linhas() >= kPorLote) envia(run);
                            }}));
  passos.push_back(Action(QStringLiteral("0150:participantes enviados"), envia));
  return passos;
}

void AlimentacoesEmLote(SpedLayout& l) {
  auto ajusta = [](SpedStep& s) {
    if (s.Type != SpedStep::Kind::PrePass) return;
    Register& r = s.Reg;
    auto antes = r.BeforeOpen;
    const bool topo = r.Parent.isEmpty() && !r.KeepOpen;
    r.BeforeOpen = [antes, topo](SpedRun& run, TQuery& q) {
      // Rows fed so far reach the table before this query reads it.
      ClausulaIn().Envia();
      if (antes) antes(run, q);
      if (topo) ClausulaIn().Retem(q);
    };
  };
  for (SpedStep& s : l.Start) ajusta(s);
  for (SpedBlock& b : l.Blocks)
    for (SpedStep& s : b.Steps) ajusta(s);
}

namespace {

// A run value the window sets when the user chose it (the inventory options), else its default.
Binding opcao(const QString& param, const Variant& padrao) {
  return BindFunction(param, [param, padrao](SpedRun& run) { return run.HasValue(param) ? run.Value(param) : padrao; });
}

// The inventory options of the item lists; without "Gerar Bloco H" the inventory lists nothing.
std::vector<Binding> opcoesInventario() {
  return {opcao(QStringLiteral("enviar_inventario"), QStringLiteral("N")),
          opcao(QStringLiteral("ultimo_processamento"), QStringLiteral("N")),
          opcao(QStringLiteral("situacao"), QStringLiteral("B")),
          BindFunction(QStringLiteral("data_base"), [](SpedRun& run) {
            return run.HasValue(QStringLiteral("data_base")) ? run.Value(QStringLiteral("data_base"))
                                                            : run.Value(QStringLiteral("data_final"));
          })};
}

Binding bloco1400() {
  return BindRegister(QStringLiteral("gera_bloco_1400"), QStringLiteral("0000"), QStringLiteral("gera_bloco_1400"),
                      As::Integer);
}

const QString kCiap = QStringLiteral("ciap_periodo");
const QString kItensAdiante = QStringLiteral("itens_bloco0_adiante");
const QString kCentrosCusto = QStringLiteral("centros_custo_0305");

} // namespace

// Once the pre-passes that list items for block 0 (keys 6 and 10) have run: the item list made on a
// session of its own while the participants are listed.
SpedStep ListaItensBloco0Adiante() {
  return Action(QStringLiteral("Lista de itens do bloco 0: adiante"), [](SpedRun& run) {
    run.Exec(QStringLiteral("Q_DeleteItensBloco0"));
    run.ExecAhead(QStringLiteral("Q_Incluir_Itens_Bloco0"), {bloco1400()});
    run.SetNumber(kItensAdiante, 1);
  });
}

std::vector<SpedStep> RegistrosBloco0() {
  std::vector<SpedStep> passos;
  passos.push_back(Reg({.Code = QStringLiteral("0150")}));
  // The item list that 0190, 0200 and its children read, made once in the session's work table (or
  // the end of the one sent ahead).
  passos.push_back(Action(QStringLiteral("Lista de itens do bloco 0"), [](SpedRun& run) {
    if (run.Number(kItensAdiante) == 0) run.Exec(QStringLiteral("Q_DeleteItensBloco0"));
    run.Exec(QStringLiteral("Q_Incluir_Itens_Bloco0"), {bloco1400()});
    run.Exec(QStringLiteral("Q_AnalisaItensBloco0"));
    run.SetNumber(kItensAdiante, 0);
  }));
  passos.push_back(Reg({.Code = QStringLiteral("0190"), .Bindings = opcoesInventario()}));
  // Former descriptions and unit conversions read in step with the items, by item code.
  passos.push_back(Reg({.Code = QStringLiteral("0200")}));
  passos.push_back(Reg({.Code = QStringLiteral("0205"), .Parent = QStringLiteral("0200"), .Each = Lines::FirstRow,
                        .Key = QStringLiteral("cod_item"), .ParentKey = QStringLiteral("cod_item")}));
  passos.push_back(Reg({.Code = QStringLiteral("0220"), .Parent = QStringLiteral("0200"),
                        .Key = QStringLiteral("cod_item"), .ParentKey = QStringLiteral("cod_item")}));
  // The assets, their accounts and cost centres only when the period has CIAP installments.
  passos.push_back(Action(QStringLiteral("CIAP do período"), [](SpedRun& run) {
    TQuery& q = run.OpenQuery(QStringLiteral("Q_Ciap_Periodo"));
    run.SetValue(kCiap, q.Eof() ? 0 : 1);
    q.Close();
  }));
  passos.push_back(Reg({.Code = QStringLiteral("0300"), .When = Gate::ValueIn(kCiap, {1})}));
  passos.push_back(Reg({.Code = QStringLiteral("0305"), .Parent = QStringLiteral("0300"), .Each = Lines::FirstRow,
                        .Key = QStringLiteral("id_bem"), .ParentKey = QStringLiteral("id_bem")}));
  passos.push_back(Reg({.Code = QStringLiteral("0400")}));
  passos.push_back(Reg({.Code = QStringLiteral("0450"), .Bindings = {BindConstant(ParamSoComObservacao, 1)}}));
  passos.push_back(Reg({.Code = QStringLiteral("0460")}));
  // Every account a register of the file names, listed first (started with the file).
  passos.push_back(PrePass(
      {.Code = QStringLiteral("0500:contas"), .Query = QStringLiteral("Q_Contas0500"),
       .Bindings = {BindConstant(ParamContasC170TodoModelo, 0),
                    BindFunction(QStringLiteral("com_inventario"),
                                 [](SpedRun& run) {
                                   // Block H writes its lines for an inventory of positive value.
                                   return VarToStr(run.Value(QStringLiteral("enviar_inventario"))) == u"S" &&
                                                  run.Number(QStringLiteral("inventario_total")) > 0
                                              ? 1
                                              : 0;
                                 })},
       .Feeds = {FeedBoth(kChaveContas, QStringLiteral("cod_cta"), QStringLiteral("fonte"))}}));
  passos.push_back(Reg({.Code = QStringLiteral("0500")}));
  // A cost centre is listed when any 0305 line named one, not only the last asset's.
  passos.push_back(Action(QStringLiteral("Centros de custo do 0305"), [](SpedRun& run) {
    run.SetValue(kCentrosCusto, run.Counter(QStringLiteral("0305")) > 0 ? 1 : 0);
  }));
  passos.push_back(Reg({.Code = QStringLiteral("0600"),
                        .When = And({Gate::ValueIn(kCiap, {1}), Gate::ValueIn(kCentrosCusto, {1})})}));
  return passos;
}

} // namespace layout018

const std::vector<EfdCampos>& CamposRegistros018() {
  static const std::vector<EfdCampos> campos = {
      {"0000", 15, 15}, {"0001", 2, 2},   {"0002", 2, 2},   {"0005", 10, 10}, {"0015", 3, 3},
      {"0100", 14, 14}, {"0150", 13, 13}, {"0190", 3, 3},   {"0200", 13, 13}, {"0205", 5, 5},
      {"0220", 4, 4},   {"0300", 7, 7},   {"0305", 4, 4},   {"0400", 3, 3},   {"0450", 3, 3},
      {"0460", 3, 3},   {"0500", 7, 7},   {"0600", 4, 4},
      {"B001", 2, 2},
      {"C001", 2, 2},   {"C100", 29, 29}, {"C101", 4, 4},   {"C110", 3, 3},   {"C113", 0, 10},
      {"C114", 6, 6},   {"C115", 10, 10}, {"C116", 6, 6},   {"C120", 6, 6},   {"C130", 8, 8},
      {"C140", 7, 7},   {"C141", 4, 4},   {"C160", 7, 7},   {"C170", 38, 38}, {"C172", 4, 4},
      {"C190", 12, 12}, {"C191", 4, 4},   {"C195", 0, 3},   {"C197", 8, 8},   {"C400", 5, 5},
      {"C405", 7, 7},   {"C410", 3, 3},   {"C420", 5, 5},   {"C460", 10, 10}, {"C470", 11, 11},
      {"C490", 8, 8},   {"C500", 40, 40}, {"C510", 21, 21}, {"C590", 11, 11}, {"C800", 17, 17},
      {"C850", 8, 8},   {"C855", 0, 3},   {"C860", 6, 6},   {"C890", 8, 8},   {"C895", 0, 3},
      {"D001", 2, 2},   {"D100", 25, 25}, {"D101", 4, 4},   {"D110", 5, 5},   {"D120", 5, 5},
      {"D130", 14, 14}, {"D160", 8, 8},   {"D162", 10, 10}, {"D190", 9, 9},   {"D195", 3, 3},
      {"D197", 8, 8},   {"D500", 24, 24}, {"D510", 20, 20}, {"D590", 11, 11},
      {"E001", 2, 2},   {"E100", 3, 3},   {"E110", 15, 15}, {"E111", 4, 4},   {"E112", 6, 6},
      {"E113", 10, 10}, {"E115", 4, 4},   {"E116", 10, 10}, {"E200", 4, 4},   {"E210", 15, 15},
      {"E220", 4, 4},   {"E250", 10, 10}, {"E300", 4, 4},   {"E310", 22, 22}, {"E311", 4, 4},
      {"E316", 10, 10}, {"E500", 4, 4},   {"E510", 6, 6},   {"E520", 8, 8},   {"E530", 7, 7},
      {"G001", 2, 2},   {"G110", 10, 10}, {"G125", 10, 10}, {"G130", 9, 9},   {"G140", 9, 9},
      {"H001", 2, 2},   {"H005", 4, 4},   {"H010", 11, 11},
      {"K001", 2, 2},   {"K010", 2, 2},   {"K100", 3, 3},   {"K200", 6, 6},   {"K220", 6, 6},
      {"K230", 6, 6},   {"K235", 5, 5},   {"K250", 4, 4},   {"K255", 5, 5},   {"K260", 7, 7},
      {"K265", 4, 4},   {"K290", 4, 4},   {"K291", 3, 3},   {"K292", 3, 3},   {"K300", 2, 2},
      {"K301", 3, 3},   {"K302", 3, 3},   {"K990", 2, 2},
      {"1001", 2, 2},   {"1010", 14, 14}, {"1100", 12, 12}, {"1105", 7, 7},   {"1110", 10, 10},
      {"1400", 4, 4},   {"1601", 6, 6},   {"1700", 8, 8},   {"1710", 3, 3},
      {"9001", 2, 2},   {"9900", 3, 3},
  };
  return campos;
}

int CamposRegistro018(const QString& code) {
  for (const EfdCampos& c : CamposRegistros018())
    if (code == QLatin1String(c.Code)) return c.Count;
  throw Exception(QStringLiteral("Registro %1 desconhecido no leiaute 018.").arg(code));
}

const EfdLayout& Layout018() {
  static const EfdLayout layout = monta();
  return layout;
}

} // namespace korva::efd
