#include "fiscal/state_returns/pgvat/LeiautePgvat.h"

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/engine/ServicosEfd.h"
#include "frame/CadastroEmpresa.h"
#include "frame/sped/SpedCounts.h"
#include "frame/sped/SpedSql.h"
#include "frame/sped/SpedTable.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/vcl/Services.h"

#include <memory>

namespace korva::retornos::pgvat {

using namespace korva::sped;
using korva::efd::EfdLayout;
using korva::efd::EfdRun;

namespace {

constexpr int kChaveContagens = 2;

// Key-2 rows through the writer's own INSERT; listed by Q_Registro9900.
class ContagensPgvat : public ScratchCounts {
public:
  ContagensPgvat() : ScratchCounts(kChaveContagens) {}
  void Store(SpedRun&, const QString& code, qint64 count) override {
    IncluirClausulaIN(kChaveContagens, code, double(count));
  }
};

const QString kCadastro = QStringLiteral("cadastro da empresa");
const QString kSem0000 = QStringLiteral("0000 sem linha");
const QString kParticipante = QStringLiteral("Participante do 0150");

// What register 0000 requires of the company: refused before the file, as the EFD refuses it.
void verificaCadastro(korva::efd::EfdContexto& c) {
  TQuery& q = c.OpenQuery(QStringLiteral("Q_CadastroEmpresa"));
  const QString falta = korva::FaltaNoCadastro(q, QStringLiteral("PGVAT"),
                                               {{korva::DadoEmpresa::Cnpj, QStringLiteral("registro 0000")},
                                                {korva::DadoEmpresa::InscricaoEstadual, QStringLiteral("registro 0000")}});
  q.Close();
  if (falta.isEmpty()) return;
  MessageDlg(falta, mtError, mbOK);
  Abort();
}

// The participants of the period with the registration decided for each, into the 0150 work table.
void incluiParticipante(korva::efd::EfdContexto& c) {
  auto texto = [&c](const char* campo) { return VarToStr(c.Row(QLatin1String(campo))); };
  const QString inscricao =
      c.DecideInscricao(texto("tipo"), texto("origem"), texto("uf"), texto("ie"), c.Row(QStringLiteral("id_entidade")));
  std::vector<Binding> campos{BindConstant(QStringLiteral("inscricao_estadual_dest"), inscricao)};
  static const char* const kColunas[][2] = {
      {"id_entidade_dest", "cod_part"}, {"tipo_dest", "tipo"},         {"nome_dest", "nome"},
      {"codigo_pais_dest", "cod_pais"}, {"cnpj_dest", "cnpj"},         {"cpf_dest", "cpf"},
      {"codigo_municipio_dest", "cod_mun"}, {"suframa_dest", "suframa"}, {"logradouro_dest", "END"},
      {"numero_dest", "num"},           {"bairro_dest", "bairro"},     {"codigo_cliente", "codigo_cliente"},
      {"uf_dest", "uf"},                {"cep", "cep_dest"},           {"fone", "fone"},
  };
  for (const auto& col : kColunas) campos.push_back(BindConstant(QLatin1String(col[0]), texto(col[1])));
  c.Exec(QStringLiteral("Q_Incluir_Inscricao_0150"), campos);
}

// The file's named hooks: the company's record before the file, register 0000 without a row (the
// company's CEP missing, not registered or without its city) and the participants of the work table.
const korva::efd::EfdHooks& ganchos() {
  static const korva::efd::EfdHooks h = [] {
    korva::efd::EfdHooks g;
    g.Step(kCadastro, verificaCadastro, {QStringLiteral("Q_CadastroEmpresa")})
        .Test(kSem0000,
              [](korva::efd::EfdContexto& c) -> bool { korva::efd::RecusaSemRegistro0000(c, QStringLiteral("PGVAT")); },
              {QStringLiteral("Q_VerificaCep0000")})
        .Step(kParticipante, incluiParticipante, {QStringLiteral("Q_entidade"), QStringLiteral("Q_Incluir_Inscricao_0150")});
    return g;
  }();
  return h;
}

EfdLayout monta() {
  EfdLayout l;
  SpedLayout& t = l.Table;
  t.Code = QStringLiteral("PGVAT");
  // What the file shares with the EFD (the company's CEP check, the work table's emptying) is read
  // from the family's folder.
  t.SqlFolders = {PastaSqlPgvat, korva::efd::PastaSqlEfd};
  t.LineMode = 0;
  t.StartKeys = {2, 7, 8, 9, 12};
  SetRows(t, {
      Action(kCadastro),
      SpedBlock::Of(QStringLiteral("0")),
      Reg({.Code = QStringLiteral("0000"), .Fields = 8, .Each = Lines::FirstRow, .Hooks = {.WhenEmpty = {kSem0000}},
           .Mode = Rows::Hold}),
      OpenerHere(),
      ExecStep(QStringLiteral("Q_DeleteTable0150")),
      PrePass({.Code = QStringLiteral("0150:participantes"), .Query = QStringLiteral("Q_Inscricao_0150"),
               .Hooks = {.AfterRow = {kParticipante}}}),
      Reg({.Code = QStringLiteral("0150"), .Fields = 14}),
      Reg({.Code = QStringLiteral("0300"), .Fields = 5}),
      SpedBlock::Of(QStringLiteral("5"), Movement::AnyOf({QStringLiteral("5200"), QStringLiteral("5400")})),
      Reg({.Code = QStringLiteral("5200"), .Fields = 12}),
      Reg({.Code = QStringLiteral("5220"), .Parent = QStringLiteral("5200"), .Fields = 7, .Key = QStringLiteral("chave"),
           .ParentKey = QStringLiteral("chave")}),
      Reg({.Code = QStringLiteral("5400"), .Fields = 11}),
      Reg({.Code = QStringLiteral("5440"), .Parent = QStringLiteral("5400"), .Fields = 8, .Key = QStringLiteral("chave"),
           .ParentKey = QStringLiteral("chave")}),
      Reg({.Code = QStringLiteral("5800"), .Fields = 3}),
      SpedBlock::Block9(),
  });
  l.InconsistencyQuery = QStringLiteral("Q_Inscricao");
  l.Hooks = &ganchos();
  return l;
}

} // namespace

const EfdLayout& LeiautePgvat() {
  static const EfdLayout l = monta();
  return l;
}

int CamposPgvat(const QString& code) {
  const SpedLayout& t = LeiautePgvat().Table;
  for (const SpedBlock& b : t.Blocks)
    if (code == b.Opener || code == b.CloserCode) return 2;
  if (code == u"9900") return 3;
  if (code == u"9990" || code == u"9999") return 2;
  const SpedStep* s = t.Find(code);
  if (!s || s->Type != SpedStep::Kind::Register)
    throw Exception(QStringLiteral("Registro %1 não pertence ao arquivo PGVAT.").arg(code));
  return t.WrittenFields(s->Reg);
}

void RegistraLeiaute(SpedRegistry& registry) {
  registry.Add({.Family = QStringLiteral("PGVAT"), .Code = QStringLiteral("01"),
                .Table = []() -> const SpedLayout& { return LeiautePgvat().Table; }, .Hooks = ganchos().Catalog(),
                .Queries = {QStringLiteral("Q_Registro9900"), QStringLiteral("Q_entidade"), QStringLiteral("Q_Inscricao"),
                            QStringLiteral("Q_IncluirClausulaIN")}});
}

void IncluirClausulaIN(int chave, const QString& caracter, double numero) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(FindSql({PastaSqlPgvat}, QStringLiteral("Q_IncluirClausulaIN")));
  q.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
  q.ParamByName(QStringLiteral("CARACTER")).SetAsString(caracter);
  q.ParamByName(QStringLiteral("NUMERO")).SetAsFloat(numero);
  q.ExecSQL();
}

void PreparaExecucao(EfdRun& run) { run.SetCountStore(std::make_unique<ContagensPgvat>()); }

} // namespace korva::retornos::pgvat
