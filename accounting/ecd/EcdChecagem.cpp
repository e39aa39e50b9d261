#include "accounting/ecd/EcdChecagem.h"

#include "accounting/ecd/BlocoI.h"

#include "frame/Biblioteca.h"
#include "frame/CadastroEmpresa.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

namespace korva::ecd {

namespace {

const QString kBase = QStringLiteral("Data_Base");

const QString kMatriz = QStringLiteral(
    "SELECT codigo_empresa FROM ("
    " SELECT f.codigo_empresa, 1 AS ordem FROM korva_fis.filial f"
    "  WHERE f.codigo_empresa_filial = CAST(:codigo AS integer)"
    " UNION ALL"
    " SELECT e.codigo_empresa, 2 FROM korva_fis.empresa e WHERE e.codigo_empresa = CAST(:codigo AS integer)) t"
    " ORDER BY ordem, codigo_empresa LIMIT 1");

// One active branch of the head company, or the head company itself for the code 0.
const QString kId = QStringLiteral(
    "SELECT f.id_filial, f.codigo_filial || '-' || e.razao_social AS razao_filial"
    "  FROM korva_fis.filial f JOIN korva_fis.empresa e ON e.codigo_empresa = f.codigo_empresa_filial"
    " WHERE f.codigo_empresa = CAST(:codigo_empresa AS integer) AND f.codigo_filial = CAST(:codigo_filial AS varchar)"
    "   AND f.ativo = 1"
    " UNION ALL"
    " SELECT 0, '< Matriz >' WHERE trim(CAST(:codigo_filial AS varchar)) = '0'");

const QString kConsolidadas = QStringLiteral(
    "SELECT f.id_filial FROM korva_fis.filial f"
    " WHERE f.ativo = 1 AND f.coligada = 0"
    "   AND f.codigo_empresa IN (SELECT c.codigo_empresa FROM korva_fis.ecd_empresa_consolidada c"
    "                             WHERE c.id_apuracao_contabil = CAST(:id_apuracao_contabil AS integer))"
    " UNION ALL SELECT 0");

const QString kConfiguracao = QStringLiteral(
    "SELECT contador_nome, contador_cpf FROM korva_fis.configuracao_exercicio"
    " WHERE codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)"
    "   AND data_inicio BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)"
    "   AND data_final BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)"
    " ORDER BY data_inicio");

// What register 0000 requires of the company besides its city: its CNPJ and its state.
const QString kCadastro = QStringLiteral(
    "SELECT e.codigo_empresa, translate(btrim(e.cgc), '.-/', '') AS cnpj, e.uf"
    "  FROM korva_fis.empresa e WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer)");

// The company's postal code and whether it and its city have rows.
const QString kCep = QStringLiteral(
    "SELECT e.cep, c.cep AS cep_cadastrado, ci.codigo_cidade"
    "  FROM korva_fis.empresa e"
    "  LEFT JOIN korva_fin.cep c ON c.cep = translate(btrim(e.cep), '.-', '')"
    "  LEFT JOIN korva_fin.cidade ci ON ci.codigo_cidade = c.codigo_cidade"
    " WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer)");

void prepara(TQuery& q, const QString& sql) {
  q.DatabaseName = kBase;
  q.SQL.SetText(sql);
}

int versao(const QString& layout) { return int(layout.left(1).toInt()); }

bool inteiro(const QString& s) {
  bool ok = false;
  s.trimmed().toLongLong(&ok);
  return ok;
}

} // namespace

QString msg::FilialNaoCadastrada(const QString& linha) {
  return QStringLiteral("Filial (") + linha + QStringLiteral(") não cadastrada para empresa informada!");
}

int EmpresaMatriz(double codigoEmpresa) {
  TQuery q;
  prepara(q, kMatriz);
  q.ParamByName(QStringLiteral("codigo")).SetAsFloat(codigoEmpresa);
  q.Open();
  return q.Eof() ? 0 : q.FieldByName(QStringLiteral("codigo_empresa"))->AsInteger();
}

std::optional<EcdRecusa> ChecaGeracao(const EcdEntrada& e) {
  const int v = versao(e.Layout);
  const int matriz = EmpresaMatriz(e.CodigoEmpresa);

  // The period: from 2014 on (layout 1.00 has no such check); an empty date counts as before.
  const QDate corte(2014, 1, 1);
  auto antes = [&](const QDate& d) { return !d.isValid() || d < corte; };
  if (v != 1 && (antes(e.DataFinal) || antes(e.DataInicial))) return EcdRecusa{msg::Periodo, mtWarning, QString()};

  // Branches: key 3 holds the listed ones (0 the head company); blank lines are skipped.
  ApagaClausulaIn(3);
  {
    TQuery q;
    prepara(q, kId);
    const QStringList linhas = e.Filiais.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString& linha : linhas) {
      if (linha.trimmed().isEmpty()) continue;
      if (!inteiro(linha)) return EcdRecusa{msg::FilialNaoCadastrada(linha), mtError, QStringLiteral("MemoFilial")};
      q.Close();
      q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(matriz);
      q.ParamByName(QStringLiteral("codigo_filial")).SetAsString(linha.trimmed());
      q.Open();
      if (q.Eof()) return EcdRecusa{msg::FilialNaoCadastrada(linha), mtError, QStringLiteral("MemoFilial")};
      InsereValorClausulaIn(3, double(q.FieldByName(QStringLiteral("id_filial"))->AsInteger()));
    }
  }

  // Consolidated branches (layouts 6.00 to 9.00).
  if (v >= 6) {
    ApagaClausulaIn(4);
    if (e.Consolidada) {
      TQuery q;
      prepara(q, kConsolidadas);
      q.ParamByName(QStringLiteral("id_apuracao_contabil")).SetAsFloat(e.IdApuracao);
      q.Open();
      for (; !q.Eof(); q.Next())
        InsereValorClausulaIn(4, double(q.FieldByName(QStringLiteral("id_filial"))->AsInteger()));
    }
  }

  // Fields, in this order.
  if (e.TextoDataInicial == kDataVazia) return EcdRecusa{msg::DataInicial, mtError, QStringLiteral("cxDateEdit1")};
  if (e.TextoDataFinal == kDataVazia) return EcdRecusa{msg::DataFinal, mtError, QStringLiteral("cxDateEdit2")};
  if (e.DataInicial > e.DataFinal) return EcdRecusa{msg::DataFinalMaior, mtError, QStringLiteral("cxDateEdit1")};
  if (e.Ordem.isEmpty()) return EcdRecusa{msg::Ordem, mtError, QStringLiteral("Edit2")};
  if (!inteiro(e.Ordem)) return EcdRecusa{msg::OrdemNumerica, mtError, QStringLiteral("Edit2")};
  if (e.Caminho.isEmpty()) return EcdRecusa{msg::Caminho, mtError, QStringLiteral("EditCaminho")};

  // The fiscal-year configuration and, in layouts 1.00, 3.00 and 4.00, its accountant.
  if (v <= 4) {
    TQuery q;
    prepara(q, kConfiguracao);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(e.CodigoEmpresa);
    q.ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDate(e.DataInicial);
    q.ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(e.DataFinal);
    q.Open();
    const bool semNome = q.Eof() || q.FieldByName(QStringLiteral("contador_nome"))->IsNull();
    const QString codigo = QString::number(e.CodigoEmpresa) + u'!';
    if (v == 1) {
      const QString forma = e.FormaEscrituracao.trimmed();
      if (semNome && (forma == QLatin1String("R") || forma == QLatin1String("B")))
        return EcdRecusa{msg::Contador100 + codigo, mtError, QString()};
    } else if (semNome) {
      return EcdRecusa{msg::Contador + codigo, mtError, QString()};
    }
  }

  // The company's CNPJ and state, then its postal code and its city, which 0000 needs.
  {
    TQuery q;
    prepara(q, kCadastro);
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(e.CodigoEmpresa);
    q.Open();
    const QString falta = FaltaNoCadastro(q, QStringLiteral("ECD"),
                                          {{DadoEmpresa::Cnpj, QStringLiteral("registro 0000")},
                                           {DadoEmpresa::Uf, QStringLiteral("registro 0000")}},
                                          QStringLiteral("da empresa"));
    if (!falta.isEmpty()) return EcdRecusa{falta, mtError, QString()};
  }
  {
    TQuery q;
    prepara(q, kCep);
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(e.CodigoEmpresa);
    q.Open();
    if (!q.Eof()) {
      const QString cep = q.FieldByName(QStringLiteral("cep"))->AsString().trimmed();
      const QString empresa = QString::number(e.CodigoEmpresa);
      if (cep.isEmpty())
        return EcdRecusa{QStringLiteral("A empresa %1 não tem o CEP informado no seu cadastro! O arquivo ECD exige o "
                                        "município da empresa (registro 0000). Por favor, verifique!")
                             .arg(empresa),
                         mtError, QString()};
      if (q.FieldByName(QStringLiteral("cep_cadastrado"))->IsNull())
        return EcdRecusa{QStringLiteral("O CEP %1 da empresa %2 não está cadastrado! O arquivo ECD exige o município "
                                        "da empresa (registro 0000). Por favor, cadastre o CEP e verifique!")
                             .arg(cep, empresa),
                         mtError, QString()};
      if (q.FieldByName(QStringLiteral("codigo_cidade"))->IsNull())
        return EcdRecusa{QStringLiteral("O CEP %1 da empresa %2 não tem cidade cadastrada! O arquivo ECD exige o "
                                        "município da empresa (registro 0000). Por favor, verifique o cadastro do CEP!")
                             .arg(cep, empresa),
                         mtError, QString()};
    }
  }
  // The book kinds against the company's form (block I's check, made before the file exists).
  return ChecaNaturezas(e);
}

QString NomeArquivoEcd(const QString& caminho, bool ledger) {
  if (ledger) return caminho;
  return QDir(caminho).filePath(QStringLiteral("ECD.txt"));
}

} // namespace korva::ecd
