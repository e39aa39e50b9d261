#include "accounting/apuracao/SqlContabil.h"

#include "frame/Dados.h"
#include "frame/PastaSql.h"

namespace {

const TPastaSql& pasta() {
  static const TPastaSql p(QStringLiteral(":/contabil/sql"));
  return p;
}

}  // namespace

QString SqlContabil(const QString& nome) { return pasta().Texto(nome); }

QStringList SqlContabilRecursos() { return pasta().Nomes(); }

std::unique_ptr<TQuery> QueryContabil(const QString& nome) { return pasta().Query(nome); }

void ExecutaBlocoContabil(const QString& nome, const std::function<void(TQuery&)>& parametros) {
  pasta().Executa(nome, parametros);
}

void NaTravaDosPeriodosContabeis(double codigoEmpresa, const std::function<void()>& passos) {
  NaTransacao(BancoDados(), [&] {
    auto trava = QueryContabil(QStringLiteral("Q_TravaPeriodosEmpresa"));
    trava->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(codigoEmpresa);
    trava->Open();
    trava->Close();
    passos();
  });
}
