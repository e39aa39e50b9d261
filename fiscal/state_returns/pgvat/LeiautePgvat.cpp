#include "fiscal/state_returns/pgvat/LeiautePgvat.h"

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/engine/ServicosEfd.h"
#include "frame/CadastroEmpresa.h"
#include "frame/sped/SpedCounts.h"
#include "frame/sped/SpedSql.h"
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

struct Campos {
  const char* Code;
  int Count;
};
constexpr Campos kCampos[] = {
    {"0000", 8}, {"0001", 2},  {"0150", 14}, {"0300", 5}, {"5001", 2}, {"5200", 12}, {"5220", 7},
    {"5400", 11}, {"5440", 8}, {"5800", 3},  {"9001", 2}, {"9900", 3}, {"0990", 2},  {"5990", 2},
    {"9990", 2},  {"9999", 2},
};

// Key-2 rows through the writer's own INSERT; listed by Q_Registro9900.
class ContagensPgvat : public ScratchCounts {
public:
  ContagensPgvat() : ScratchCounts(kChaveContagens) {}
  void Store(SpedRun&, const QString& code, qint64 count) override {
    IncluirClausulaIN(kChaveContagens, code, double(count));
  }
};

// What register 0000 requires of the company: refused before the file, as the EFD refuses it.
void verificaCadastro(SpedRun& run) {
  TQuery& q = run.OpenQuery(QStringLiteral("Q_CadastroEmpresa"));
  const QString falta = korva::FaltaNoCadastro(q, QStringLiteral("PGVAT"),
                                               {{korva::DadoEmpresa::Cnpj, QStringLiteral("registro 0000")},
                                                {korva::DadoEmpresa::InscricaoEstadual, QStringLiteral("registro 0000")}});
  q.Close();
  if (falta.isEmpty()) return;
  MessageDlg(falta, mtError, mbOK);
  Abort();
}

// The participants of the period with the registration decided for each, into the 0150 work table.
void incluiParticipante(SpedRun& run) {
  auto texto = [&run](const char* campo) { return VarToStr(run.Row(QLatin1String(campo))); };
  const QString inscricao = EfdRun::Of(run).DecideInscricao(texto("tipo"), texto("origem"), texto("uf"), texto("ie"),
                                                            run.Row(QStringLiteral("id_entidade")));
  std::vector<Binding> campos{BindConstant(QStringLiteral("inscricao_estadual_dest"), inscricao)};
  static const char* const kColunas[][2] = {
      {"id_entidade_dest", "cod_part"}, {"tipo_dest", "tipo"},         {"nome_dest", "nome"},
      {"codigo_pais_dest", "cod_pais"}, {"cnpj_dest", "cnpj"},         {"cpf_dest", "cpf"},
      {"codigo_municipio_dest", "cod_mun"}, {"suframa_dest", "suframa"}, {"logradouro_dest", "END"},
      {"numero_dest", "num"},           {"bairro_dest", "bairro"},     {"codigo_cliente", "codigo_cliente"},
      {"uf_dest", "uf"},                {"cep", "cep_dest"},           {"fone", "fone"},
  };
  for (const auto& c : kColunas) campos.push_back(BindConstant(QLatin1String(c[0]), texto(c[1])));
  run.Exec(QStringLiteral("Q_Incluir_Inscricao_0150"), campos);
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
  for (const Campos& c : kCampos) t.FieldCounts.insert(QString::fromLatin1(c.Code), c.Count);
  t.Start.push_back(Action(QStringLiteral("cadastro da empresa"), verificaCadastro));

  SpedBlock b0 = SpedBlock::Of(QStringLiteral("0"));
  b0.Steps.push_back(Reg({.Code = QStringLiteral("0000"), .Each = Lines::FirstRow, .Mode = Rows::Hold,
                          .WhenEmpty = korva::efd::SemRegistro0000(QStringLiteral("PGVAT"))}));
  b0.Steps.push_back(OpenerHere());
  b0.Steps.push_back(Action(QStringLiteral("Q_DeleteTable0150"),
                            [](SpedRun& run) { run.Exec(QStringLiteral("Q_DeleteTable0150")); }));
  b0.Steps.push_back(PrePass({.Code = QStringLiteral("0150:participantes"), .Query = QStringLiteral("Q_Inscricao_0150"),
                              .AfterRow = incluiParticipante}));
  b0.Steps.push_back(Reg({.Code = QStringLiteral("0150")}));
  b0.Steps.push_back(Reg({.Code = QStringLiteral("0300")}));
  t.Blocks.push_back(std::move(b0));

  SpedBlock b5 = SpedBlock::Of(QStringLiteral("5"), Movement::AnyOf({QStringLiteral("5200"), QStringLiteral("5400")}));
  b5.Steps.push_back(Reg({.Code = QStringLiteral("5200")}));
  b5.Steps.push_back(Reg({.Code = QStringLiteral("5220"), .Parent = QStringLiteral("5200"),
                          .Key = QStringLiteral("chave"), .ParentKey = QStringLiteral("chave")}));
  b5.Steps.push_back(Reg({.Code = QStringLiteral("5400")}));
  b5.Steps.push_back(Reg({.Code = QStringLiteral("5440"), .Parent = QStringLiteral("5400"),
                          .Key = QStringLiteral("chave"), .ParentKey = QStringLiteral("chave")}));
  b5.Steps.push_back(Reg({.Code = QStringLiteral("5800")}));
  t.Blocks.push_back(std::move(b5));

  t.Blocks.push_back(SpedBlock::Block9());
  l.InconsistencyQuery = QStringLiteral("Q_Inscricao");
  return l;
}

} // namespace

const EfdLayout& LeiautePgvat() {
  static const EfdLayout l = monta();
  return l;
}

int CamposPgvat(const QString& code) {
  for (const Campos& c : kCampos)
    if (code == QLatin1String(c.Code)) return c.Count;
  throw Exception(QStringLiteral("Registro %1 não pertence ao arquivo PGVAT.").arg(code));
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
