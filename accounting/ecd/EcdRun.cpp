#include "accounting/ecd/EcdRun.h"

#include "accounting/ecd/GanchosEcd.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"

namespace korva::ecd {

using namespace korva::sped;

EcdContexto::EcdContexto(EcdRun& run) : SpedContext(run), ecd_(run) {}

void EcdContexto::RememberPosition(const QString& code) { ecd_.RememberPosition(code); }
void EcdContexto::AddPhysicalLines(qint64 n) { ecd_.AddPhysicalLines(n); }
void EcdContexto::SetBlockILines(qint64 n) { ecd_.SetBlockILines(n); }
int EcdContexto::BlockLines() const { return ecd_.BlockLines(); }

int EcdContexto::Campos(const QString& code) const {
  const SpedLayout& l = ecd_.Layout();
  return l.FieldsOf(l.At(code));
}

QString EcdContexto::Consulta(const QString& code) const { return ecd_.Layout().At(code).QueryName(); }

const std::vector<Binding>& EcdContexto::Vinculos(const QString& code) const { return ecd_.Layout().At(code).Bindings; }

void EcdContexto::Confirma() {
  if (TDatabase* db = Session_FindDatabase(QStringLiteral("Data_Base")); db && db->InTransaction()) db->Commit();
}

EcdRun::EcdRun(const SpedLayout& layout, const EcdParams& params)
    : SpedRun(layout, params.Caminho), params_(params), contexto_(*this) {
  SetHooks(GanchosEcd().Caller(contexto_));
  SetCountStore(std::make_unique<MemoryCounts>());
  FileWording = korva::rtl::AtomicFile::Wording::Create;
  AfterFile = [this](SpedRun& run, const QString& temp) {
    totais_.LinhasArquivo = run.FileLines();
    SubstituiTotalizadoresPorLinha(temp, totais_);
  };
}

EcdRun& EcdRun::Of(SpedRun& run) {
  auto* ecd = dynamic_cast<EcdRun*>(&run);
  if (!ecd) throw Exception(QStringLiteral("A geração não é de um arquivo ECD."));
  return *ecd;
}

void EcdRun::Begin() {
  extraLines_ = 0;
  totais_ = EcdTotais();
  SetCompanyPeriod(params_.CodigoEmpresa, params_.DataInicial, params_.DataFinal);
  SetValue(QStringLiteral("id_apuracao_contabil"), params_.IdApuracao);
  SetValue(QStringLiteral("ind_fin_esc"), params_.Finalidade);
  SetValue(QStringLiteral("cod_hash_sub"), params_.Hash);
  SetValue(QStringLiteral("tip_ecd"), params_.TipoEcd);
  SetValue(QStringLiteral("cod_scp"), params_.CodigoScp);
  SetValue(QStringLiteral("instituicao"), params_.Instituicao);
}

void EcdRun::RememberPosition(const QString& code) {
  const qint64 p = PhysicalLines();
  if (code == QLatin1String("I030")) totais_.PosicaoI030 = p;
  else if (code == QLatin1String("I990")) totais_.PosicaoI990 = p;
  else if (code == QLatin1String("J900")) totais_.PosicaoJ900 = p;
  else throw Exception(QStringLiteral("Registro %1 sem posição a lembrar.").arg(code));
}

qint64 EcdRun::Position(const QString& code) const {
  if (code == QLatin1String("I030")) return totais_.PosicaoI030;
  if (code == QLatin1String("I990")) return totais_.PosicaoI990;
  if (code == QLatin1String("J900")) return totais_.PosicaoJ900;
  return 0;
}

} // namespace korva::ecd
