#pragma once
// What a file requires of the company it is written for: its CNPJ, UF, state registration or
// address. A writer checks them before it writes anything, over the company rows its header
// records are written from, and refuses naming the company, the missing datum and the record:
//
//   TQuery& q = run.OpenQuery("Q_CadastroEmpresa");  // codigo_empresa and the columns required
//   const QString falta = FaltaNoCadastro(q, "Sintegra", {{DadoEmpresa::Cnpj, "registro 10"},
//                                                         {DadoEmpresa::Uf, "registro 10"}});
//   if (!falta.isEmpty()) throw Exception(falta);
//
// "A empresa 7 não tem o CNPJ informado no seu cadastro! O arquivo Sintegra exige o CNPJ do
// estabelecimento (registro 10). Por favor, verifique!"
#include <QList>
#include <QString>

class TDataSet;

namespace korva {

// Each datum is the column of the same name: cnpj, uf, inscricao_estadual, endereco. A null or
// blank value is missing.
enum class DadoEmpresa { Cnpj, Uf, InscricaoEstadual, Endereco };

struct ExigenciaCadastro {
  DadoEmpresa Dado;
  QString Onde;  // the record or register that writes it: "registro 0000"
};

// The refusal of the first row of `empresas` (from its first row on) that lacks a datum of
// `exigidos`, in their order; empty when every row has them all. `de` tells whose the datum is in
// the text ("do estabelecimento", "da empresa").
QString FaltaNoCadastro(TDataSet& empresas, const QString& arquivo, const QList<ExigenciaCadastro>& exigidos,
                        const QString& de = QStringLiteral("do estabelecimento"));

} // namespace korva
