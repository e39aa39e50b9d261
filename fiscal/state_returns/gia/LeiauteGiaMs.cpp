#include "fiscal/state_returns/gia/LeiauteGiaMs.h"

#include "fiscal/state_returns/common/ExecucaoRetorno.h"
#include "platform/core/Exceptions.h"

namespace korva::retornos::gia {

using namespace korva::sped;

QString msg::EmpresaSemCadastro(int empresa) {
  return QStringLiteral("A empresa %1 não está cadastrada: a GIA não foi gerada.").arg(empresa);
}

namespace {

// Every line after the header begins with the header's key.
Variant comChave(SpedRun& run, const QString& campo) {
  if (campo == u"CHAVE") return run.Field(QStringLiteral("00"), QStringLiteral("CHAVE"));
  return run.Row(campo);
}

SpedLayout monta() {
  SpedLayout l;
  l.Code = QStringLiteral("GIAMS");
  l.SqlFolders = {QStringLiteral(":/state_returns/gia/ms/sql")};
  l.Start = {Action(QStringLiteral("empresa"), [](SpedRun& run) {
               if (!run.HasRows(QStringLiteral("00")))
                 throw Exception(msg::EmpresaSemCadastro(run.Value(QStringLiteral("codigo_empresa")).toInt()));
             }),
             VerificaCadastro(QStringLiteral("GIA"), {{DadoEmpresa::InscricaoEstadual, QStringLiteral("registro 00")}})};
  SpedBlock b;
  b.Name = QStringLiteral("GIA");
  b.CloserKind = SpedBlock::Closer::None;
  Register r00{.Code = QStringLiteral("00"), .Fields = 0, .Each = Lines::FirstRow,
               .Query = QStringLiteral("Q_CabecalhoGia")};
  r00.KeepOpen = true;
  b.Steps = {
      Reg(Fixo(r00)),
      Reg(Fixo({.Code = QStringLiteral("01"), .Fields = 0, .Query = QStringLiteral("Q_Operacoes")}, comChave)),
      Reg(Fixo({.Code = QStringLiteral("02"), .Fields = 0, .Each = Lines::FirstRow,
                .Query = QStringLiteral("Q_ApuracaoICMS")},
               comChave)),
      Reg(Fixo({.Code = QStringLiteral("03"), .Fields = 0, .Each = Lines::FirstRow,
                .Query = QStringLiteral("Q_ApuracaoIcmsST")},
               comChave)),
      Reg(Fixo({.Code = QStringLiteral("04"), .Fields = 0, .Each = Lines::FirstRow,
                .Query = QStringLiteral("Q_DiferencialAliquota")},
               comChave)),
      Reg(Fixo({.Code = QStringLiteral("51"), .Fields = 0, .Query = QStringLiteral("Q_ApuracaoOutrosCreditos")},
               comChave)),
  };
  l.Blocks.push_back(b);
  return l;
}

} // namespace

const SpedLayout& LeiauteGiaMs() {
  static const SpedLayout l = monta();
  return l;
}

const LeiauteFixo& CamposGiaMs() {
  static const LeiauteFixo c =
      LeiauteFixo::Carrega(QStringLiteral("GIA"), QStringLiteral(":/state_returns/gia/ms/registros.campos"));
  return c;
}

} // namespace korva::retornos::gia
