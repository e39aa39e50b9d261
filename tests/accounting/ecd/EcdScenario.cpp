#include "EcdScenario.h"

#include <QFileInfo>
#include <memory>
#include <stdexcept>

#include "support/Fixtures.h"
#include "support/FixturesContabil.h"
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
                               {"DataNire", "data_nire", Coluna::Data},
                               {"GrandePorte", "empresa_grande_porte", Coluna::Inteiro},
                               {"Forma", "forma_escrituracao_sped", Coluna::Texto}};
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

// The books: accounts (the parent found by the classification), standard histories, cost objects,
// fiscal years with their closing, entries with their items, extemporaneous listings.
struct Conta {
  int Empresa = 0;
  int Codigo = 0;
  QString Classificacao;
  int Grupo = 0;
  QString Descricao;
  bool Ativa = true;
  std::optional<double> Balanco;  // balanco_patrimonial; groups 1 to 3 when left out
};
const QList<Field<Conta>>& camposConta() {
  using T = Conta;
  static const QList<Field<T>> c{SCENARIO_FIELD(T, Empresa),   SCENARIO_FIELD(T, Codigo), SCENARIO_FIELD(T, Classificacao),
                                 SCENARIO_FIELD(T, Grupo),     SCENARIO_FIELD(T, Descricao), SCENARIO_FIELD(T, Ativa),
                                 SCENARIO_FIELD(T, Balanco)};
  return c;
}

const QList<Coluna>& colunasHistorico() {
  static const QList<Coluna> c{{"Id", "id_historico", Coluna::Inteiro},
                               {"Empresa", "codigo_empresa", Coluna::Inteiro},
                               {"Codigo", "codigo_historico", Coluna::Texto},
                               {"Descricao", "descricao", Coluna::Texto},
                               {"EnviaDocumento", "envia_num_lanc_ecd", Coluna::Inteiro}};
  return c;
}

// A cost object's code is both its own and the one the books show (codigo_objeto_custo).
const QList<Coluna>& colunasObjeto() {
  static const QList<Coluna> c{{"Id", "id_objeto_custo", Coluna::Inteiro},
                               {"Empresa", "codigo_empresa", Coluna::Inteiro},
                               {"Codigo", "codigo", Coluna::Texto},
                               {"Descricao", "descricao", Coluna::Texto},
                               {"Criacao", "data_criacao", Coluna::Data}};
  return c;
}

const QList<Coluna>& colunasExtemporaneo() {
  static const QList<Coluna> c{{"Lancamento", "id_lancamento_contabil", Coluna::Inteiro},
                               {"Periodo", "id_apuracao_contabil", Coluna::Inteiro},
                               {"Motivo", "motivo", Coluna::Texto}};
  return c;
}

struct Exercicio {
  int Id = 0;
  int Empresa = 0;
  QDate Inicio, Fim;
  QString Contador;
  QDate Encerramento;  // the closing's date; none when left out
};
const QList<Field<Exercicio>>& camposExercicio() {
  using T = Exercicio;
  static const QList<Field<T>> c{SCENARIO_FIELD(T, Id),  SCENARIO_FIELD(T, Empresa),  SCENARIO_FIELD(T, Inicio),
                                 SCENARIO_FIELD(T, Fim), SCENARIO_FIELD(T, Contador), SCENARIO_FIELD(T, Encerramento)};
  return c;
}

struct Lancamento {
  int Id = 0;
  int Empresa = 0;
  QDate Data;
  int Filial = 0;  // id_filial; 0 the head office's books
  int Origem = 1;  // 9 a closing entry
  int Historico = 0;
  QString Documento;
};
const QList<Field<Lancamento>>& camposLancamento() {
  using T = Lancamento;
  static const QList<Field<T>> c{SCENARIO_FIELD(T, Id),     SCENARIO_FIELD(T, Empresa),   SCENARIO_FIELD(T, Data),
                                 SCENARIO_FIELD(T, Filial), SCENARIO_FIELD(T, Origem),    SCENARIO_FIELD(T, Historico),
                                 SCENARIO_FIELD(T, Documento)};
  return c;
}

struct Item {
  QString Conta;  // the classification
  QString Tipo;   // D or C
  double Valor = 0;
  QString Objeto;  // the cost object's code
};
const QList<Field<Item>>& camposItem() {
  using T = Item;
  static const QList<Field<T>> c{SCENARIO_FIELD(T, Conta), SCENARIO_FIELD(T, Tipo), SCENARIO_FIELD(T, Valor),
                                 SCENARIO_FIELD(T, Objeto)};
  return c;
}

QString textoOuNulo(const QString& s) { return s.isEmpty() ? QStringLiteral("NULL") : fixture::Texto(s); }

// The entry, its items (accounts and cost objects by their codes) and the company's daily totals
// rebuilt.
QString lancamento(const Lancamento& l, const QList<Item>& itens) {
  QString sql = QStringLiteral("INSERT INTO korva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa, id_filial,"
                               " numero_lancamento, data_lancamento, origem, id_historico, documento)"
                               " VALUES (%1, %2, %3, %1, %4, %5, %6, %7);")
                    .arg(l.Id)
                    .arg(l.Empresa)
                    .arg(l.Filial ? QString::number(l.Filial) : QStringLiteral("NULL"))
                    .arg(fixture::Data(l.Data))
                    .arg(l.Origem)
                    .arg(l.Historico ? QString::number(l.Historico) : QStringLiteral("NULL"))
                    .arg(textoOuNulo(l.Documento));
  int seq = 0;
  for (const Item& i : itens)
    sql += QStringLiteral("INSERT INTO korva_fis.item_lancamento_contabil (id_lancamento_contabil, sequencia,"
                          " codigo_conta_contabil, tipo, valor, id_objeto_custo)"
                          " SELECT %1, %2, c.codigo_conta_contabil, %3, %4,"
                          " (SELECT o.id_objeto_custo FROM korva_ger.objeto_custo o WHERE o.codigo_objeto_custo = %5)"
                          " FROM korva_fis.conta_contabil c WHERE c.codigo_empresa = %6 AND c.classificacao = %7;")
               .arg(l.Id)
               .arg(++seq)
               .arg(fixture::Texto(i.Tipo))
               .arg(i.Valor, 0, 'f', 2)
               .arg(textoOuNulo(i.Objeto))
               .arg(l.Empresa)
               .arg(fixture::Texto(i.Conta));
  return sql + QStringLiteral("SELECT pkg_conta_contabil.monta_saldo_conta(%1);").arg(l.Empresa);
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
  // Statements of consecutive records run as one batch (one psql call).
  struct Lote {
    std::shared_ptr<QString> Texto;
    size_t Passo = 0;
  };
  auto lote = std::make_shared<Lote>();
  auto sql = [&c, lote](const QString& s) {
    if (lote->Texto && lote->Passo + 1 == c.Steps.size()) {
      *lote->Texto += QStringLiteral(";\n") + s;
      return;
    }
    lote->Texto = std::make_shared<QString>(s);
    lote->Passo = c.Steps.size();
    c.Steps.push_back([t = lote->Texto] { fixture::Executa(*t); });
  };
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
  leitor.Kind(QStringLiteral("conta"), [sql](const Record& r) {
    const Conta v = Fill(r, camposConta());
    if (v.Classificacao.isEmpty() || v.Grupo == 0) Fail(QStringLiteral("conta without Classificacao or Grupo"));
    sql(contabil::ContaSql(v.Empresa, v.Codigo, v.Classificacao, v.Grupo, v.Descricao) +
        QStringLiteral(";UPDATE korva_fis.conta_contabil SET ativa = %1, balanco_patrimonial = %2"
                       " WHERE codigo_conta_contabil = %3")
            .arg(v.Ativa ? 1 : 0)
            .arg(v.Balanco ? int(*v.Balanco) : v.Grupo <= 3 ? 1 : 0)
            .arg(v.Codigo));
  });
  leitor.Kind(QStringLiteral("historico"), [sql](const Record& r) { sql(insere(r, "korva_fis.historico", colunasHistorico())); });
  leitor.Kind(QStringLiteral("objeto"), [sql](const Record& r) {
    sql(insere(r, "korva_ger.objeto_custo", colunasObjeto()) +
        QStringLiteral(";UPDATE korva_ger.objeto_custo SET codigo_objeto_custo = codigo WHERE codigo_objeto_custo IS NULL"));
  });
  leitor.Kind(QStringLiteral("exercicio"), [sql](const Record& r) {
    const Exercicio v = Fill(r, camposExercicio());
    QString s = QStringLiteral("INSERT INTO korva_fis.configuracao_exercicio (id_configuracao_exercicio, codigo_empresa,"
                               " data_inicio, data_final, contador_nome) VALUES (%1, %2, %3, %4, %5);")
                    .arg(v.Id)
                    .arg(v.Empresa)
                    .arg(fixture::Data(v.Inicio), fixture::Data(v.Fim), textoOuNulo(v.Contador));
    if (v.Encerramento.isValid())
      s += QStringLiteral("INSERT INTO korva_fis.encerramento_exercicio (id_configuracao_exercicio, data_base)"
                          " VALUES (%1, %2);")
               .arg(v.Id)
               .arg(fixture::Data(v.Encerramento));
    sql(s);
  });
  leitor.ChildKind(QStringLiteral("item"), QStringLiteral("lancamento"));
  leitor.Kind(QStringLiteral("lancamento"), [sql](const Record& r) {
    const Lancamento v = Fill(r, camposLancamento());
    if (!v.Data.isValid()) Fail(QStringLiteral("lancamento without Data"));
    QList<Item> itens;
    for (const Record& filho : r.Children) {
      const Item i = Fill(filho, camposItem());
      if (i.Tipo != u"D" && i.Tipo != u"C") Fail(QStringLiteral("Tipo: \"%1\" is neither D nor C").arg(i.Tipo), filho.Line);
      itens << i;
    }
    sql(lancamento(v, itens));
  });
  leitor.Kind(QStringLiteral("extemporaneo"),
              [sql](const Record& r) { sql(insere(r, "korva_fis.lancamento_extemporaneo", colunasExtemporaneo())); });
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
