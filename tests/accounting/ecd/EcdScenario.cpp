#include "EcdScenario.h"

#include <QFileInfo>
#include <memory>
#include <stdexcept>

#include "support/Fixtures.h"
#include "support/TestEnv.h"

namespace ecdteste {

using namespace korva::test::scenario;

namespace {

// A row of a table from the fields a record gives; a field left out keeps the column's default.
struct Coluna {
  const char* Campo;
  const char* Nome;
  enum Tipo { Inteiro, Texto, Data } T;
};

QString literal(const Value& v, Coluna::Tipo t) {
  if (v.Null) return QStringLiteral("NULL");
  switch (t) {
  case Coluna::Inteiro: {
    int n = 0;
    Convert(v, n);
    return QString::number(n);
  }
  case Coluna::Data: {
    QDate d;
    Convert(v, d);
    return fixture::Data(d);
  }
  case Coluna::Texto:
    break;
  }
  return fixture::Texto(v.Text);
}

QString insere(const Record& r, const char* tabela, const QList<Coluna>& colunas, const QStringList& fixas = {},
               const QStringList& valoresFixos = {}) {
  QStringList nomes = fixas, valores = valoresFixos, vistos;
  for (const FieldRead& f : r.Fields) {
    const auto it = std::find_if(colunas.begin(), colunas.end(), [&](const Coluna& c) {
      return f.Name.compare(QLatin1String(c.Campo), Qt::CaseInsensitive) == 0;
    });
    if (it == colunas.end()) {
      QStringList campos;
      for (const Coluna& c : colunas) campos << QLatin1String(c.Campo);
      Fail(QStringLiteral("%1 has no field %2 (fields: %3)").arg(r.Kind, f.Name, campos.join(u' ')), f.Line);
    }
    if (vistos.contains(QLatin1String(it->Campo)))
      Fail(QStringLiteral("field %1 given twice").arg(QLatin1String(it->Campo)), f.Line);
    vistos << QLatin1String(it->Campo);
    try {
      valores << literal(f.V, it->T);
    } catch (const Mistake& e) {
      Fail(QStringLiteral("%1: %2").arg(QLatin1String(it->Campo), e.Text), f.Line);
    }
    nomes << QLatin1String(it->Nome);
  }
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(QLatin1String(tabela), nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

// The value of a field of the record (a mistake when it is missing, or of the wrong type).
template <class T>
T campo(const Record& r, const char* nome) {
  for (const FieldRead& f : r.Fields)
    if (f.Name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) {
      T v{};
      try {
        Convert(f.V, v);
      } catch (const Mistake& e) {
        Fail(QStringLiteral("%1: %2").arg(QLatin1String(nome), e.Text), f.Line);
      }
      return v;
    }
  Fail(QStringLiteral("%1 without %2").arg(r.Kind, QLatin1String(nome)));
}

const QList<Coluna>& colunasEmpresa() {
  static const QList<Coluna> c{{"Codigo", "codigo_empresa", Coluna::Inteiro},
                               {"Razao", "razao_social", Coluna::Texto},
                               {"Cgc", "cgc", Coluna::Texto},
                               {"Inscricao", "inscricao_estadual", Coluna::Texto},
                               {"Uf", "uf", Coluna::Texto},
                               {"Cep", "cep", Coluna::Texto},
                               {"InscricaoMunicipal", "inscricao_municipal", Coluna::Texto},
                               {"Nire", "nire", Coluna::Texto},
                               {"GrandePorte", "empresa_grande_porte", Coluna::Inteiro}};
  return c;
}

const QList<Coluna>& colunasFilial() {
  static const QList<Coluna> c{{"Empresa", "codigo_empresa", Coluna::Inteiro},
                               {"EmpresaFilial", "codigo_empresa_filial", Coluna::Inteiro},
                               {"Id", "id_filial", Coluna::Inteiro}};
  return c;
}

const QList<Coluna>& colunasPeriodo() {
  static const QList<Coluna> c{{"Id", "id_apuracao_contabil", Coluna::Inteiro},
                               {"Empresa", "codigo_empresa", Coluna::Inteiro},
                               {"Inicio", "data_inicial", Coluna::Data},
                               {"Fim", "data_final", Coluna::Data},
                               {"SituacaoEspecial", "ecf_sit_especial", Coluna::Inteiro},
                               {"DataSituacao", "ecd_data_sit_esp", Coluna::Data},
                               {"SituacaoInicio", "ecf_ind_sit_ini_per", Coluna::Inteiro},
                               {"Finalidade", "ecd_finalidade_escrituracao", Coluna::Inteiro},
                               {"Hash", "ecd_hash_escritu_substituida", Coluna::Texto},
                               {"Tipo", "ecf_ecd_tipo", Coluna::Inteiro},
                               {"Scp", "ecf_ecd_cod_scp", Coluna::Texto},
                               {"Consolidada", "escrituracao_consolidada", Coluna::Inteiro},
                               {"MudancaPlano", "indicador_mudanca_plano_contas", Coluna::Inteiro},
                               {"PlanoReferencial", "codigo_plano_referencial", Coluna::Texto}};
  return c;
}

const QList<Field<fixture::Cidade>>& camposCidade() {
  using T = fixture::Cidade;
  static const QList<Field<T>> c{SCENARIO_FIELD(T, Codigo), SCENARIO_FIELD(T, Nome), SCENARIO_FIELD(T, Uf),
                                 SCENARIO_FIELD(T, Ibge)};
  return c;
}

struct CodigoPostal {
  QString Cep;
  int Cidade = 3550308;
};
const QList<Field<CodigoPostal>>& camposCep() {
  static const QList<Field<CodigoPostal>> c{SCENARIO_FIELD(CodigoPostal, Cep), SCENARIO_FIELD(CodigoPostal, Cidade)};
  return c;
}

const QList<Field<Execucao>>& camposExecucao() {
  using T = Execucao;
  static const QList<Field<T>> c{
      SCENARIO_FIELD(T, Leiaute),     SCENARIO_FIELD(T, Arquivo),    SCENARIO_FIELD(T, Periodo),
      SCENARIO_FIELD(T, Empresa),     SCENARIO_FIELD(T, Filiais),    SCENARIO_FIELD(T, Finalidade),
      SCENARIO_FIELD(T, Hash),        SCENARIO_FIELD(T, TipoEcd),    SCENARIO_FIELD(T, CodigoScp),
      SCENARIO_FIELD(T, Instituicao), SCENARIO_FIELD(T, SemRegistro0000)};
  return c;
}

void registra(ScenarioReader& leitor, Cenario& c) {
  struct Datas {
    int Empresa;
    QDate Inicio, Fim;
  };
  auto periodos = std::make_shared<QHash<int, Datas>>();
  auto sql = [&c](const QString& s) { c.Steps.push_back([s] { fixture::Executa(s); }); };
  leitor.Kind(QStringLiteral("cidade"), [&c](const Record& r) {
    const auto v = Fill(r, camposCidade());
    c.Steps.push_back([v] { fixture::cidade(v); });
  });
  leitor.Kind(QStringLiteral("cep"), [&c](const Record& r) {
    const auto v = Fill(r, camposCep());
    c.Steps.push_back([v] { fixture::cep(v.Cep, v.Cidade); });
  });
  leitor.Kind(QStringLiteral("empresa"), [sql](const Record& r) {
    campo<int>(r, "Codigo");
    sql(insere(r, "korva_fis.empresa", colunasEmpresa()));
  });
  leitor.Kind(QStringLiteral("filial"), [sql](const Record& r) { sql(insere(r, "korva_fis.filial", colunasFilial())); });
  leitor.Kind(QStringLiteral("periodo"), [sql, periodos](const Record& r) {
    const int id = campo<int>(r, "Id");
    periodos->insert(id, {campo<int>(r, "Empresa"), campo<QDate>(r, "Inicio"), campo<QDate>(r, "Fim")});
    sql(insere(r, "korva_fis.apuracao_contabil", colunasPeriodo()));
  });
  leitor.Kind(QStringLiteral("executa"), [&c, &leitor, periodos](const Record& r) {
    Execucao e = Fill(r, camposExecucao());
    e.Linha = r.Line;
    if (e.Leiaute.isEmpty()) Fail(QStringLiteral("executa without Leiaute"));
    if (e.Arquivo.isEmpty()) e.Arquivo = e.Leiaute;
    leitor.Run(e.Arquivo, r.Line, QStringLiteral("file"));
    if (!periodos->contains(e.Periodo)) Fail(QStringLiteral("executa: no periodo record above with Id=%1").arg(e.Periodo));
    const Datas& d = (*periodos)[e.Periodo];
    if (e.Empresa == 0) e.Empresa = d.Empresa;
    e.Inicio = d.Inicio;
    e.Fim = d.Fim;
    for (const QString& f : e.Filiais.split(u' ', Qt::SkipEmptyParts)) {
      bool ok = false;
      f.toInt(&ok);
      if (!ok) Fail(QStringLiteral("Filiais: \"%1\" is not a whole number").arg(f));
    }
    c.Execucoes.append(e);
  });
}

} // namespace

QString PastaCenarios() { return korva::test::sourceDir() + QStringLiteral("/tests/accounting/ecd/scenarios"); }

QStringList NomesCenarios() { return ScenarioNames(PastaCenarios()); }

Cenario LeCenario(const QString& pasta) {
  Cenario c;
  c.Folder = pasta;
  c.Name = QFileInfo(pasta).fileName();
  ScenarioReader leitor;
  registra(leitor, c);
  leitor.Read(pasta);
  return c;
}

Execucao Cenario::Para(const QString& arquivo) const {
  for (const Execucao& e : Execucoes)
    if (e.Arquivo == arquivo) return e;
  throw std::runtime_error(QStringLiteral("%1/scenario.txt: no executa record for the file %2")
                               .arg(Folder, arquivo)
                               .toStdString());
}

} // namespace ecdteste
