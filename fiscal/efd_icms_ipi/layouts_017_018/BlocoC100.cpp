#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoC100.h"

#include "frame/sped/SpedRun.h"
#include "platform/db/Query.h"

namespace korva::efd::layout018 {

using namespace korva::sped;

namespace {

const QString kNota = QStringLiteral("id_nota_fiscal");
const QString kUf0000 = QStringLiteral("uf_0000");

Register filho(const char* code, const char* parent, const QString& key = kNota) {
  return {.Code = QLatin1String(code), .Parent = QLatin1String(parent), .Key = key, .ParentKey = key};
}

QList<Variant> modelos(std::initializer_list<const char*> codigos) {
  QList<Variant> out;
  for (const char* c : codigos) out << Variant(QString::fromLatin1(c));
  return out;
}

Gate modelo(std::initializer_list<const char*> codigos) { return Gate::FieldIn(QStringLiteral("cod_mod"), modelos(codigos)); }

// The notes of C100 in the session's work table that C100, its children and C160's pre-pass read:
// listed by the first of them to open in the run, emptied after the family.
const QString kNotasListadas = QStringLiteral("notas_c100_listadas");

// 0: not listed; 2: being listed on a session of its own; 1: listed.
void listaNotasC100(SpedRun& run, TQuery&) {
  const double estado = run.Number(kNotasListadas);
  if (estado == 1) return;
  if (estado != 2) run.Exec(QStringLiteral("Q_DeleteNotasC100"));
  run.Exec(QStringLiteral("Q_Incluir_Notas_C100"));  // or the end of the one sent ahead
  run.Exec(QStringLiteral("Q_AnalisaNotasC100"));
  run.SetNumber(kNotasListadas, 1);
}

} // namespace

SpedStep ListaNotasC100Adiante() {
  return Action(QStringLiteral("Notas do C100: adiante"), [](SpedRun& run) {
    run.Exec(QStringLiteral("Q_DeleteNotasC100"));
    run.ExecAhead(QStringLiteral("Q_Incluir_Notas_C100"));
    run.SetNumber(kNotasListadas, 2);
  });
}

SpedBlock BlocoB() { return SpedBlock::Of(QStringLiteral("B"), Movement::Never()); }

std::vector<SpedStep> RegistrosC100() {
  std::vector<SpedStep> passos;
  // The state of register 0000, which C101 compares with the note's partner.
  passos.push_back(Action(QStringLiteral("UF do registro 0000"), [](SpedRun& run) {
    run.SetValue(kUf0000, VarToStr(run.Field(QStringLiteral("0000"), QStringLiteral("uf"))).trimmed());
  }));
  passos.push_back(Reg({.Code = QStringLiteral("C100"), .BeforeOpen = listaNotasC100}));

  Register c101 = filho("C101", "C100");
  c101.When = Gate::Hook(QStringLiteral("UF da nota diferente da UF do 0000"), [](const SpedContext& c) {
    return VarToStr(c.Row(QStringLiteral("uf"))).trimmed() != VarToStr(c.Value(kUf0000));
  });
  passos.push_back(Reg(c101));

  // The observation and the documents it goes with.
  Register c110 = filho("C110", "C100");
  c110.When = Gate::Hook(QStringLiteral("C100.OBSERVACOES não vazia"), [](const SpedContext& c) {
    const Variant obs = c.Row(QStringLiteral("observacoes"));
    return !VarIsNull(obs) && !VarToStr(obs).isEmpty();
  });
  passos.push_back(Reg(c110));
  for (const char* c : {"C113", "C114", "C115", "C116"}) passos.push_back(Reg(filho(c, "C110")));

  Register c120 = filho("C120", "C100");
  c120.When = modelo({"01"});
  passos.push_back(Reg(c120));

  Register c130 = filho("C130", "C100");
  c130.Each = Lines::FirstRow;
  passos.push_back(Reg(c130));

  Register c140 = filho("C140", "C100");
  c140.Each = Lines::FirstRow;
  c140.When = modelo({"01"});
  passos.push_back(Reg(c140));
  passos.push_back(Reg(filho("C141", "C140")));

  Register c160 = filho("C160", "C100");
  c160.Each = Lines::FirstRow;
  c160.When = modelo({"01", "04"});
  passos.push_back(Reg(c160));

  Register c170 = filho("C170", "C100");
  c170.When = And({modelo({"01", "1B", "04", "55"}), Gate::FieldIn(QStringLiteral("geraregistroitem"), {1})});
  passos.push_back(Reg(c170));
  // On the item's row: its note's model.
  Register c172 = filho("C172", "C170", QStringLiteral("chave_item"));
  c172.Each = Lines::FirstRow;
  c172.When = modelo({"01"});
  passos.push_back(Reg(c172));

  // The consumer note (65) has its analytic lines too, though no C170: the validator requires them of
  // every note in a regular situation.
  Register c190 = filho("C190", "C100");
  c190.When = modelo({"01", "1B", "04", "55", "65"});
  passos.push_back(Reg(c190));
  // Once per group whose items carry FCP, under that group.
  Register c191 = filho("C191", "C190", QStringLiteral("grupo"));
  c191.Bindings = {BindConstant(ParamSoComFcp, 1)};
  passos.push_back(Reg(c191));

  // The C197 lines follow the first C195 line of a note and each CAT 66 observation's line: the marker
  // takes the note after each line, and a CAT 66 line passes whatever the marker holds.
  Register c195 = filho("C195", "C100");
  c195.AfterRow = [](SpedRun& run) { run.SetNumber(kUltimaNotaC197, VarToFloat(run.Row(kNota))); };
  c195.Bindings = {BindConstant(ParamSeparaCat66, 1)};
  passos.push_back(Reg(c195));
  Register c197 = filho("C197", "C195", QStringLiteral("chave_c195"));
  c197.When = Gate::Hook(QStringLiteral("última nota do C197"), [](const SpedContext& c) {
    return VarToFloat(c.Row(QStringLiteral("id_observacao_fiscal_ajuste"))) > 0 ||
           VarToFloat(c.Row(kNota)) != c.Number(kUltimaNotaC197);
  });
  c197.Bindings = {BindRegister(QStringLiteral("gera_credito_presumido_c197"), QStringLiteral("0000"),
                                QStringLiteral("gera_registro_c197"), As::Integer),
                   BindConstant(ParamSeparaCat66, 1), BindConstant(ParamDesoneradoPorEmpresa, 1)};
  passos.push_back(Reg(c197));
  // The family written, the list goes.
  passos.push_back(Action(QStringLiteral("Notas do C100: fim"), [](SpedRun& run) {
    run.Query(QStringLiteral("Q_Incluir_Notas_C100"), false).DropAhead();
    run.Exec(QStringLiteral("Q_DeleteNotasC100"));
    run.SetNumber(kNotasListadas, 0);
  }));
  return passos;
}

std::vector<SpedStep> PrePassesValidacaoC197D197() {
  std::vector<SpedStep> passos;
  for (const char* r : {"C197", "D197"})
    passos.push_back(PrePass({.Code = QStringLiteral("%1:validacao").arg(QLatin1String(r)),
                              .Query = QStringLiteral("Q_ValidaRegistro%1").arg(QLatin1String(r)),
                              .Feeds = {FeedNumero(16, QStringLiteral("sequencial_nota_entrada"))}}));
  return passos;
}

SpedStep PrePassParticipantesC160() {
  return PrePass({.Code = QStringLiteral("C160:participantes"), .Query = QStringLiteral("Q_RegistroC160"),
                  .Feeds = {FeedNumero(13, QStringLiteral("codigo_participante"), Feed::When::Positive)},
                  .BeforeOpen = listaNotasC100});
}

} // namespace korva::efd::layout018
