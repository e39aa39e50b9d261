#include "fiscal/state_returns/gia/LeiauteGiaMs.h"

#include "frame/sped/SpedTable.h"
#include "platform/core/Exceptions.h"

namespace korva::retornos::gia {

using namespace korva::sped;

QString msg::EmpresaSemCadastro(int empresa) {
  return QStringLiteral("A empresa %1 não está cadastrada: a GIA não foi gerada.").arg(empresa);
}

namespace {

const QString kEmpresa = QStringLiteral("empresa");
const QString kComChave = QStringLiteral("linha com a chave do 00");

// The company has a header row, else the run stops naming it.
void empresa(ContextoRetorno& c) {
  if (!c.HasRows(QStringLiteral("00"))) throw Exception(msg::EmpresaSemCadastro(c.Value(QStringLiteral("codigo_empresa")).toInt()));
}

// Every line after the header begins with the header's key.
void comChave(ContextoRetorno& c) {
  const QString codigo = c.InHand().Code;
  c.WriteLine(c.Linha(codigo,
                      [&](const QString& campo) {
                        if (campo == u"CHAVE") return c.Field(QStringLiteral("00"), QStringLiteral("CHAVE"));
                        return c.Row(campo);
                      }),
              codigo);
}

// The family's named hooks: the company's header and record, the header line and the keyed lines.
const GanchosRetorno& ganchos() {
  static const GanchosRetorno g = [] {
    GanchosRetorno h;
    h.Step(kEmpresa, empresa);
    AcrescentaCadastro(h, QStringLiteral("GIA"), {{DadoEmpresa::InscricaoEstadual, QStringLiteral("registro 00")}});
    AcrescentaLinhaFixa(h);
    h.Step(kComChave, comChave);
    return h;
  }();
  return g;
}

// A line after the header: its record, keyed by the header's key.
Register chaveado(Register r) {
  r.Line = ComposedLine();
  r.Hooks.Compose = {kComChave};
  return r;
}

SpedLayout monta() {
  SpedLayout l;
  l.Code = QStringLiteral("GIAMS");
  l.SqlFolders = {QStringLiteral(":/state_returns/gia/ms/sql")};
  SetRows(l, {
      Action(kEmpresa),
      Action(gancho::CadastroEmpresa),
      SpedBlock{.Name = QStringLiteral("GIA"), .CloserKind = SpedBlock::Closer::None},
      Reg(Fixo({.Code = QStringLiteral("00"), .Fields = 0, .Each = Lines::FirstRow, .Query = QStringLiteral("Q_CabecalhoGia"),
                .KeepOpen = true})),
      Reg(chaveado({.Code = QStringLiteral("01"), .Fields = 0, .Query = QStringLiteral("Q_Operacoes")})),
      Reg(chaveado({.Code = QStringLiteral("02"), .Fields = 0, .Each = Lines::FirstRow, .Query = QStringLiteral("Q_ApuracaoICMS")})),
      Reg(chaveado({.Code = QStringLiteral("03"), .Fields = 0, .Each = Lines::FirstRow, .Query = QStringLiteral("Q_ApuracaoIcmsST")})),
      Reg(chaveado(
          {.Code = QStringLiteral("04"), .Fields = 0, .Each = Lines::FirstRow, .Query = QStringLiteral("Q_DiferencialAliquota")})),
      Reg(chaveado({.Code = QStringLiteral("51"), .Fields = 0, .Query = QStringLiteral("Q_ApuracaoOutrosCreditos")})),
  });
  return l;
}

} // namespace

const SpedLayout& LeiauteGiaMs() {
  static const SpedLayout l = monta();
  return l;
}

const GanchosRetorno& GanchosGiaMs() { return ganchos(); }

void RegistraLeiauteGiaMs(korva::sped::SpedRegistry& registry) {
  registry.Add({.Family = QStringLiteral("GIA-MS"), .Code = LeiauteGiaMs().Code, .Table = &LeiauteGiaMs, .Hooks = ganchos().Catalog()});
}

const LeiauteFixo& CamposGiaMs() {
  static const LeiauteFixo c =
      LeiauteFixo::Carrega(QStringLiteral("GIA"), QStringLiteral(":/state_returns/gia/ms/registros.campos"));
  return c;
}

} // namespace korva::retornos::gia
