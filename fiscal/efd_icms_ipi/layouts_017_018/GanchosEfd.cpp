#include "fiscal/efd_icms_ipi/layouts_017_018/GanchosEfd.h"

#include <QDate>

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/engine/ServicosEfd.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "frame/Biblioteca.h"
#include "platform/db/Query.h"
#include "platform/vcl/Services.h"

namespace korva::efd {

using namespace korva::sped;

namespace {

const QString kNota = QStringLiteral("id_nota_fiscal");
const QString k0000 = QStringLiteral("0000");

// ---- the run's start ---------------------------------------------------------------------------

void empresasDoGrupo(EfdContexto& c) { c.SetValue(valor::EscopoEmpresas, 1); }
void soAEmpresa(EfdContexto& c) { c.SetValue(valor::EscopoEmpresas, 0); }

// The inventory options as the window handed them, else the defaults of a run without block H.
void opcoesInventario(EfdContexto& c) {
  auto padrao = [&c](const char* nome, const Variant& valor) {
    if (!c.HasValue(QLatin1String(nome))) c.SetValue(QLatin1String(nome), valor);
  };
  padrao("enviar_inventario", QStringLiteral("N"));
  padrao("ultimo_processamento", QStringLiteral("N"));
  padrao("estoque_so_empresa", 0);
  padrao("todos_almoxarifados", 0);
  padrao("situacao", QStringLiteral("B"));
  padrao("custo", 0);
  padrao("sequencial_tabela_preco", 0);
  padrao("codigo_conta_contabil", Variant());
  padrao("empresa", VarToStr(c.Value(QStringLiteral("codigo_empresa"))));
  if (!c.HasValue(QStringLiteral("data_base")) || VarIsNull(c.Value(QStringLiteral("data_base"))))
    c.SetValue(QStringLiteral("data_base"), c.Value(QStringLiteral("data_final")));
}

// Refuses the run with the missing-configuration message when register 0100 has no row.
void configuracaoExercicio(EfdContexto& c) {
  const bool existe = c.HasRows(QStringLiteral("0100"));
  // Register 0100 reads it again after 0005.
  c.Query(QStringLiteral("Q_Registro0100")).Close();
  if (!existe) {
    MessageDlg(msg::SemConfiguracao, mtError, mbOK);
    Abort();
  }
}

// What registers 0000 and 0005 require of the company: the column of Q_VerificaEmpresa0000, what the
// company's record lacks and what the file needs it for.
struct CampoObrigatorio {
  const char* Coluna;
  const char* Falta;
  const char* Exige;
  const char* Registro;
};

// Refuses the run naming the first field registers 0000 and 0005 require that the company's record
// leaves blank (name, CNPJ or CPF, state, state registration, trade name, street, district).
void cadastroEmpresa(EfdContexto& c) {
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
  TQuery& q = c.OpenQuery(QStringLiteral("Q_VerificaEmpresa0000"));
  // A period without a row is register 0000's to report.
  if (q.Eof()) {
    q.Close();
    return;
  }
  auto vazio = [&q](const char* coluna) { return q.FieldByName(QLatin1String(coluna))->AsString().trimmed().isEmpty(); };
  const QString empresa = q.FieldByName(QStringLiteral("codigo_empresa"))->AsString();
  const QString tipo = q.FieldByName(QStringLiteral("tipo_pessoa"))->AsString();
  const CampoObrigatorio* falta = nullptr;
  // A legal person ('J') is written with its CNPJ, a natural person ('F') with its CPF.
  if (vazio(kNome.Coluna)) falta = &kNome;
  else if (vazio(kCnpj.Coluna)) falta = tipo == u"F" ? &kCpf : &kCnpj;
  for (const CampoObrigatorio& d : kDemais)
    if (!falta && vazio(d.Coluna)) falta = &d;
  q.Close();
  if (!falta) return;
  MessageDlg(QStringLiteral("A empresa %1 não tem %2 no seu cadastro! O arquivo EFD exige %3 do estabelecimento "
                            "(registro %4). Por favor, verifique!")
                 .arg(empresa, QString::fromUtf8(falta->Falta), QString::fromUtf8(falta->Exige),
                      QLatin1String(falta->Registro)),
             mtError, mbOK);
  Abort();
}

// The notes of C100 in the session's work table that C100, its children and C160's pre-pass read:
// listed by the first of them to open in the run (or sent ahead at the start), emptied after the family.
// 0: not listed; 2: being listed on a session of its own; 1: listed.
const QString kNotasListadas = QStringLiteral("notas_c100_listadas");

void notasC100Adiante(EfdContexto& c) {
  c.Exec(QStringLiteral("Q_DeleteNotasC100"));
  c.ExecAhead(QStringLiteral("Q_Incluir_Notas_C100"));
  c.SetNumber(kNotasListadas, 2);
}

void listaNotasC100(EfdContexto& c) {
  const double estado = c.Number(kNotasListadas);
  if (estado == 1) return;
  if (estado != 2) c.Exec(QStringLiteral("Q_DeleteNotasC100"));
  c.Exec(QStringLiteral("Q_Incluir_Notas_C100"));  // or the end of the one sent ahead
  c.Exec(QStringLiteral("Q_AnalisaNotasC100"));
  c.SetNumber(kNotasListadas, 1);
}

void notasC100Fim(EfdContexto& c) {
  c.Query(QStringLiteral("Q_Incluir_Notas_C100"), false).DropAhead();
  c.Exec(QStringLiteral("Q_DeleteNotasC100"));
  c.SetNumber(kNotasListadas, 0);
}

// An inventory row of positive value adds its item's value to the total block H writes.
void totalInventario(EfdContexto& c) {
  if (VarToFloat(c.Row(QStringLiteral("valor_total"))) > 0)
    c.AddNumber(valor::TotalInventario, VarToFloat(c.Row(QStringLiteral("valor_item"))));
}

// ---- block 0 -----------------------------------------------------------------------------------

const QString kMunicipio = QStringLiteral("O arquivo EFD exige o município do estabelecimento (registro 0000).");

bool sem0000(EfdContexto& c) { RecusaSemRegistro0000(c, QStringLiteral("EFD"), kMunicipio); }

// A row of the 0015 source into the work table, with the registration decided for it.
void inscricao0015(EfdContexto& c) {
  const Variant uf = c.Row(QStringLiteral("uf"));
  const QString inscricao =
      c.DecideInscricao(VarToStr(c.Row(QStringLiteral("tipo_dest"))), VarToStr(c.Row(QStringLiteral("origem"))),
                        VarToStr(uf), VarToStr(c.Row(QStringLiteral("inscricao_estadual"))),
                        c.Row(QStringLiteral("id_entidade_dest")));
  c.Exec(QStringLiteral("Q_Incluir_inscricao_estadual_0015"),
         {BindConstant(QStringLiteral("uf_dest"), VarToStr(uf)), BindConstant(QStringLiteral("inscricao_estadual_dest"), inscricao)});
}

// The 0150 work table's columns, each with the field of Q_Inscricao_0150 it takes (the registration is
// the decided one); the participants go in batches, one array per column.
const char* const kColunas0150[][2] = {
    {"inscricao_estadual_dest", nullptr}, {"tipo_dest", "tipo"},
    {"id_entidade_dest", "cod_part"},     {"nome_dest", "nome"},
    {"logradouro_dest", "END"},           {"numero_dest", "num"},
    {"bairro_dest", "bairro"},            {"codigo_pais_dest", "cod_pais"},
    {"cnpj_dest", "cnpj"},                {"cpf_dest", "cpf"},
    {"codigo_municipio_dest", "cod_mun"}, {"suframa_dest", "suframa"},
    {"codigo_cliente", "codigo_cliente"},
};
constexpr int kN0150 = int(std::size(kColunas0150));
constexpr int kPorLote = 2000;

TColunasEmLote& lote0150(EfdContexto& c) { return c.Batch(QStringLiteral("0150"), kN0150); }

void enviaParticipantes(EfdContexto& c) {
  TColunasEmLote& lote = lote0150(c);
  if (lote.Linhas() == 0) return;
  std::vector<Binding> campos;
  for (int i = 0; i < kN0150; ++i) campos.push_back(BindConstant(QLatin1String(kColunas0150[i][0]), lote.Literal(i)));
  lote.Limpa();
  c.Exec(QStringLiteral("Q_Incluir_Inscricao_0150"), campos);
}

void participanteNoLote(EfdContexto& c) {
  auto texto = [&c](const char* campo) { return VarToStr(c.Row(QLatin1String(campo))); };
  std::vector<Variant> linha;
  linha.reserve(kN0150);
  linha.push_back(c.DecideInscricao(texto("tipo"), texto("origem"), texto("uf"), texto("ie"),
                                    c.Row(QStringLiteral("id_entidade"))));
  for (int i = 1; i < kN0150; ++i) linha.push_back(texto(kColunas0150[i][1]));
  TColunasEmLote& lote = lote0150(c);
  lote.IncluiLinha(linha);
  if (lote.Linhas() >= kPorLote) enviaParticipantes(c);
}

// The item list that 0190, 0200 and its children read, made once in the session's work table: sent
// ahead on a session of its own once the pre-passes that list items (keys 6 and 10) have run, ended
// (or made) after register 0150.
const QString kItensAdiante = QStringLiteral("itens_bloco0_adiante");

Binding bloco1400() {
  return BindRegister(QStringLiteral("gera_bloco_1400"), k0000, QStringLiteral("gera_bloco_1400"), As::Integer);
}

void itensBloco0Adiante(EfdContexto& c) {
  c.Exec(QStringLiteral("Q_DeleteItensBloco0"));
  c.ExecAhead(QStringLiteral("Q_Incluir_Itens_Bloco0"), {bloco1400()});
  c.SetNumber(kItensAdiante, 1);
}

void itensBloco0(EfdContexto& c) {
  if (c.Number(kItensAdiante) == 0) c.Exec(QStringLiteral("Q_DeleteItensBloco0"));
  c.Exec(QStringLiteral("Q_Incluir_Itens_Bloco0"), {bloco1400()});
  c.Exec(QStringLiteral("Q_AnalisaItensBloco0"));
  c.SetNumber(kItensAdiante, 0);
}

void ciapPeriodo(EfdContexto& c) {
  TQuery& q = c.OpenQuery(QStringLiteral("Q_Ciap_Periodo"));
  c.SetValue(valor::Ciap, q.Eof() ? 0 : 1);
  q.Close();
}

// A cost centre is listed when any 0305 line named one, not only the last asset's.
void centrosCusto0305(EfdContexto& c) {
  c.SetValue(valor::CentrosCusto, c.Counter(QStringLiteral("0305")) > 0 ? 1 : 0);
}

// Block H writes its lines for an inventory of positive value.
Variant inventarioNoBlocoH(EfdContexto& c) {
  return VarToStr(c.Value(valor::EnviarInventario)) == u"S" && c.Number(valor::TotalInventario) > 0 ? 1 : 0;
}

// ---- block C -----------------------------------------------------------------------------------

void uf0000(EfdContexto& c) { c.SetValue(valor::Uf0000, VarToStr(c.Field(k0000, QStringLiteral("uf"))).trimmed()); }

bool ufNotaDiferente(EfdContexto& c) {
  return VarToStr(c.Row(QStringLiteral("uf"))).trimmed() != VarToStr(c.Value(valor::Uf0000));
}

// The C197 lines follow the first C195 line of a note and each CAT 66 observation's line: the marker
// takes the note after each C195 line, and a CAT 66 line passes whatever the marker holds.
void ultimaNotaC197(EfdContexto& c) { c.SetNumber(valor::UltimaNotaC197, VarToFloat(c.Row(kNota))); }

bool primeiraC195DaNota(EfdContexto& c) { return VarToFloat(c.Row(kNota)) != c.Number(valor::UltimaNotaC197); }

bool c197DaUltimaNota(EfdContexto& c) {
  return VarToFloat(c.Row(QStringLiteral("id_observacao_fiscal_ajuste"))) > 0 || primeiraC195DaNota(c);
}

// ---- blocks G, H and K -------------------------------------------------------------------------

// The CIAP line of the period: its dates and shares from its own row, the opening balance and the
// installments passed from the first G125 row (two empty fields when there is none).
void linhaG110(EfdContexto& c) {
  const bool g125 = c.HasRows(QStringLiteral("G125"));
  auto doG125 = [&c, g125](const char* campo) {
    return g125 ? VarToStr(c.Field(QStringLiteral("G125"), QLatin1String(campo))).trimmed() : QString();
  };
  auto proprio = [&c](const char* campo) { return VarToStr(c.Row(QLatin1String(campo))).trimmed(); };
  c.WriteLine(QStringLiteral("|G110|%1|%2|%3|%4|%5|%6|%7|%8|%9|")
                  .arg(proprio("dt_ini"), proprio("dt_fin"), doG125("saldo_in_icms"), doG125("som_parc"),
                       proprio("vl_trib_exp"), proprio("vl_total"), proprio("ind_per_sai"), proprio("icms_aprop"),
                       proprio("som_icms_oc")),
              QStringLiteral("G110"));
}


// The inventory date, its total with a decimal comma whatever the session's locale, and MOT_INV 01.
void linhaH005(EfdContexto& c) {
  const QDate base = VarToDateTime(c.Value(QStringLiteral("data_base"))).date();
  QString total = QString::number(c.Number(valor::TotalInventario), 'f', 2);
  total.replace(u'.', u',');
  c.WriteLine(QStringLiteral("|H005|%1|%2|01|").arg(base.toString(QStringLiteral("ddMMyyyy")), total),
              QStringLiteral("H005"));
}

// K001 says whether the block has data: the period asks for it and there is stock.
void movimentoBlocoK(EfdContexto& c) {
  const bool gera = VarToFloat(c.Field(k0000, QStringLiteral("gera_bloco_k"))) == 1;
  c.SetValue(valor::MovimentoBlocoK, gera && c.HasRows(QStringLiteral("K200")) ? 1 : 0);
}

// The grouping fragments of K230, K260, K290 and K291: all off, then the set of the period's choice on.
void criteriosBlocoK(EfdContexto& c) {
  TQuery& q = c.Opening();
  AjustaMarcadoresSQL(&q,
                      {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B"), QStringLiteral("CRITERIO-C"),
                       QStringLiteral("CRITERIO-D"), QStringLiteral("CRITERIO-E"), QStringLiteral("CRITERIO-F"),
                       QStringLiteral("CRITERIO-G"), QStringLiteral("CRITERIO-H"), QStringLiteral("CRITERIO-I"),
                       QStringLiteral("CRITERIO-J")},
                      false);
  if (VarToFloat(c.Field(k0000, QStringLiteral("tipo_doc_bloco_k"))) != 0)
    AjustaMarcadoresSQL(&q,
                        {QStringLiteral("CRITERIO-C"), QStringLiteral("CRITERIO-D"), QStringLiteral("CRITERIO-G"),
                         QStringLiteral("CRITERIO-H"), QStringLiteral("CRITERIO-I"), QStringLiteral("CRITERIO-J")},
                        true);
  else
    AjustaMarcadoresSQL(&q,
                        {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B"), QStringLiteral("CRITERIO-E"),
                         QStringLiteral("CRITERIO-F")},
                        true);
}

EfdHooks monta() {
  using namespace gancho;
  EfdHooks h;
  h.Step(EmpresasDoGrupo, empresasDoGrupo)
      .Step(SoAEmpresa, soAEmpresa)
      .Step(OpcoesInventario, opcoesInventario)
      .Step(ConfiguracaoExercicio, configuracaoExercicio, {QStringLiteral("Q_Registro0100")})
      .Step(CadastroEmpresa, cadastroEmpresa, {QStringLiteral("Q_VerificaEmpresa0000")})
      .Step(NotasC100Adiante, notasC100Adiante, {QStringLiteral("Q_DeleteNotasC100"), QStringLiteral("Q_Incluir_Notas_C100")})
      .Step(TotalInventario, totalInventario)
      .Test(Sem0000, sem0000, {QStringLiteral("Q_VerificaCep0000")})
      .Step(Inscricao0015, inscricao0015, {QStringLiteral("Q_entidade"), QStringLiteral("Q_Incluir_inscricao_estadual_0015")})
      .Step(LoteParticipantesLimpo, [](EfdContexto& c) { lote0150(c).Limpa(); })
      .Step(ParticipanteNoLote, participanteNoLote, {QStringLiteral("Q_entidade"), QStringLiteral("Q_Incluir_Inscricao_0150")})
      .Step(ParticipantesEnviados, enviaParticipantes, {QStringLiteral("Q_Incluir_Inscricao_0150")})
      .Step(ItensBloco0Adiante, itensBloco0Adiante,
            {QStringLiteral("Q_DeleteItensBloco0"), QStringLiteral("Q_Incluir_Itens_Bloco0")})
      .Step(ItensBloco0, itensBloco0,
            {QStringLiteral("Q_DeleteItensBloco0"), QStringLiteral("Q_Incluir_Itens_Bloco0"), QStringLiteral("Q_AnalisaItensBloco0")})
      .Step(ItensBloco0Componentes, itensBloco0,
            {QStringLiteral("Q_DeleteItensBloco0"), QStringLiteral("Q_Incluir_Itens_Bloco0"), QStringLiteral("Q_AnalisaItensBloco0")})
      .Step(CiapPeriodo, ciapPeriodo, {QStringLiteral("Q_Ciap_Periodo")})
      .Step(CentrosCusto0305, centrosCusto0305)
      .Value(InventarioNoBlocoH, inventarioNoBlocoH)
      .Step(Uf0000, uf0000)
      .Step(ListaNotasC100, listaNotasC100,
            {QStringLiteral("Q_DeleteNotasC100"), QStringLiteral("Q_Incluir_Notas_C100"), QStringLiteral("Q_AnalisaNotasC100")})
      .Test(UfNotaDiferente, ufNotaDiferente)
      .Step(UltimaNotaC197, ultimaNotaC197)
      .Test(C197DaUltimaNota, c197DaUltimaNota)
      .Test(PrimeiraC195DaNota, primeiraC195DaNota)
      .Step(NotasC100Fim, notasC100Fim, {QStringLiteral("Q_Incluir_Notas_C100"), QStringLiteral("Q_DeleteNotasC100")})
      .Step(LinhaG110, linhaG110)
      .Step(LinhaH005, linhaH005)
      .Step(MovimentoBlocoK, movimentoBlocoK)
      .Step(CriteriosBlocoK, criteriosBlocoK);
  return h;
}

} // namespace

const EfdHooks& GanchosEfd() {
  static const EfdHooks h = monta();
  return h;
}

} // namespace korva::efd
