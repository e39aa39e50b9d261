#include "frame/CadastroEmpresa.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace korva {

namespace {

struct Dado {
  const char* Coluna;
  const char* Falta;  // what the company's record lacks
  const char* Exige;  // what the file needs
};

const Dado& dado(DadoEmpresa d) {
  static const Dado dados[] = {
      {"cnpj", "o CNPJ informado", "o CNPJ"},
      {"uf", "a UF informada", "a UF"},
      {"inscricao_estadual", "a Inscrição Estadual informada", "a inscrição estadual"},
      {"endereco", "o Endereço informado", "o endereço"},
  };
  return dados[int(d)];
}

} // namespace

QString FaltaNoCadastro(TDataSet& empresas, const QString& arquivo, const QList<ExigenciaCadastro>& exigidos,
                        const QString& de) {
  for (empresas.First(); !empresas.Eof(); empresas.Next()) {
    for (const ExigenciaCadastro& e : exigidos) {
      const Dado& d = dado(e.Dado);
      if (!empresas.FieldByName(QLatin1String(d.Coluna))->AsString().trimmed().isEmpty()) continue;
      return QStringLiteral("A empresa %1 não tem %2 no seu cadastro! O arquivo %3 exige %4 %5 (%6). Por favor, verifique!")
          .arg(empresas.FieldByName(QStringLiteral("codigo_empresa"))->AsString(), QString::fromUtf8(d.Falta), arquivo,
               QString::fromUtf8(d.Exige), de, e.Onde);
    }
  }
  return QString();
}

} // namespace korva
