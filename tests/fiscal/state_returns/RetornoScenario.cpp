#include "RetornoScenario.h"

#include <QFileInfo>
#include <QHash>
#include <memory>
#include <stdexcept>

#include "support/Fixtures.h"
#include "support/SpedScenario.h"
#include "support/TestEnv.h"

namespace retornoteste {

namespace {

using namespace korva::test::scenario;
using fixture::Chave;
using fixture::Data;
using fixture::Numero;
using fixture::Texto;
template <class T>
using Campo = Field<T>;
// A field of T, also one T inherits from a builder's struct.
template <class T, class B, class M>
Campo<T> campoDe(const char* nome, M B::*membro) {
  return {QString::fromLatin1(nome), [membro](T& t, const Value& v) { Convert(v, t.*membro); }};
}
#define CAMPO(T, f) campoDe<T>(#f, &T::f)

struct Cidade {
  int Codigo = 3550308;
  QString Nome = QStringLiteral("São Paulo");
  QString Uf = QStringLiteral("SP");
  int Ibge = 0;
  QString CodigoGia;
};
const QList<Campo<Cidade>>& camposCidade() {
  static const QList<Campo<Cidade>> c{CAMPO(Cidade, Codigo), CAMPO(Cidade, Nome), CAMPO(Cidade, Uf),
                                      CAMPO(Cidade, Ibge), CAMPO(Cidade, CodigoGia)};
  return c;
}

struct CodigoPostal {
  QString Cep;
  int Cidade = 3550308;
};
const QList<Campo<CodigoPostal>>& camposCep() {
  static const QList<Campo<CodigoPostal>> c{CAMPO(CodigoPostal, Cep), CAMPO(CodigoPostal, Cidade)};
  return c;
}

struct Empresa : fixture::Empresa {
  QString VersaoPref = QStringLiteral("0210");
  QString VersaoFrontEnd = QStringLiteral("0.0.0.4");
  QString Cnae = QStringLiteral("4639701");
  int ImprimeImpostoLivros = -1;  // korva_pec.parametros; no row when negative
};
const QList<Campo<Empresa>>& camposEmpresa() {
  using T = Empresa;
  static const QList<Campo<T>> c{
      CAMPO(T, Codigo), CAMPO(T, Razao),  CAMPO(T, Fantasia), CAMPO(T, Cgc),        CAMPO(T, Inscricao),
      CAMPO(T, Uf),     CAMPO(T, Cep),    CAMPO(T, CidadeCep), CAMPO(T, VersaoPref), CAMPO(T, VersaoFrontEnd),
      CAMPO(T, Cnae),   CAMPO(T, ImprimeImpostoLivros)};
  return c;
}

struct Filial {
  int Empresa = 1;
  int Filial = 0;
  int Coligada = 0;
};
const QList<Campo<Filial>>& camposFilial() {
  static const QList<Campo<Filial>> c{CAMPO(Filial, Empresa), CAMPO(Filial, Filial), CAMPO(Filial, Coligada)};
  return c;
}

struct Exercicio {
  int Empresa = 1;
  QDate Inicio;
  QDate Fim;
  QString Contador = QStringLiteral("Maria Contadora da Silva");
  QString Cpf = QStringLiteral("123.456.789-09");
  QString Crc = QStringLiteral("BA1234");
  QString CepEscritorio;
  QString Endereco;
  QString NumeroEndereco;
  QString Bairro;
  QString Fone;
};
const QList<Campo<Exercicio>>& camposExercicio() {
  using T = Exercicio;
  static const QList<Campo<T>> c{CAMPO(T, Empresa), CAMPO(T, Inicio),   CAMPO(T, Fim),      CAMPO(T, Contador),
                                 CAMPO(T, Cpf),     CAMPO(T, Crc),      CAMPO(T, CepEscritorio), CAMPO(T, Endereco),
                                 CAMPO(T, NumeroEndereco), CAMPO(T, Bairro), CAMPO(T, Fone)};
  return c;
}

const QList<Campo<fixture::Periodo>>& camposPeriodo() {
  using T = fixture::Periodo;
  static const QList<Campo<T>> c{CAMPO(T, Id), CAMPO(T, Empresa), CAMPO(T, Inicio), CAMPO(T, Fim), CAMPO(T, Fechado)};
  return c;
}

// Ledger values of a period row.
struct Livro {
  int Periodo = 0;
  QString Tipo;  // the row's type ('P' own, 'S' substitution); empty keeps it
  double SaldoAnterior = 0;
  double Saida = 0;
  double Entrada = 0;
  double EstornoCredito = 0;
  double EstornoDebito = 0;
  double Deducao = 0;
  double Recolher = 0;
  double Debito = 0;
  double Credito = 0;
  double Devedor = 0;
  double Credor = 0;
};
const QList<Campo<Livro>>& camposLivro() {
  using T = Livro;
  static const QList<Campo<T>> c{CAMPO(T, Periodo), CAMPO(T, Tipo),    CAMPO(T, SaldoAnterior), CAMPO(T, Saida),
                                 CAMPO(T, Entrada), CAMPO(T, EstornoCredito), CAMPO(T, EstornoDebito),
                                 CAMPO(T, Deducao), CAMPO(T, Recolher), CAMPO(T, Debito),       CAMPO(T, Credito),
                                 CAMPO(T, Devedor), CAMPO(T, Credor)};
  return c;
}

struct Historico {
  int Id = 0;
  QString Descricao;
  QString Tipo = QStringLiteral("D");
  double Subitem = 0;
  QString Fundamentacao;
  int EfdGia = 1;
  int Dief = 0;
};
const QList<Campo<Historico>>& camposHistorico() {
  using T = Historico;
  static const QList<Campo<T>> c{CAMPO(T, Id),           CAMPO(T, Descricao), CAMPO(T, Tipo), CAMPO(T, Subitem),
                                 CAMPO(T, Fundamentacao), CAMPO(T, EfdGia),   CAMPO(T, Dief)};
  return c;
}

struct Ajuste {
  int Id = 0;
  int Periodo = 0;
  int Historico = 0;
  double Valor = 0;
};
const QList<Campo<Ajuste>>& camposAjuste() {
  static const QList<Campo<Ajuste>> c{CAMPO(Ajuste, Id), CAMPO(Ajuste, Periodo), CAMPO(Ajuste, Historico),
                                      CAMPO(Ajuste, Valor)};
  return c;
}

struct Ressarcimento {
  int Ajuste = 0;
  QString Tabela = QStringLiteral("Q25");
  QString Ie;
  int Nota = 0;
  QString Autorizacao;
  double Valor = 0;
};
const QList<Campo<Ressarcimento>>& camposRessarcimento() {
  using T = Ressarcimento;
  static const QList<Campo<T>> c{CAMPO(T, Ajuste), CAMPO(T, Tabela),      CAMPO(T, Ie),
                                 CAMPO(T, Nota),   CAMPO(T, Autorizacao), CAMPO(T, Valor)};
  return c;
}

const QList<Campo<fixture::Entidade>>& camposEntidade() {
  using T = fixture::Entidade;
  static const QList<Campo<T>> c{CAMPO(T, Id), CAMPO(T, Nome), CAMPO(T, TipoPessoa), CAMPO(T, Cgc),
                                 CAMPO(T, Inscricao), CAMPO(T, Uf), CAMPO(T, Municipio), CAMPO(T, Cliente),
                                 CAMPO(T, Fornecedor)};
  return c;
}

// A note and what the note builder has no field for.
struct Nota : fixture::Nota {
  int Domicilio = 0;  // codigo_domicilio_tributario; 0 none
  int ImprimeDevolucao = 0;
};
const QList<Campo<Nota>>& camposNota() {
  using T = Nota;
  static const QList<Campo<T>> c{
      CAMPO(T, Entrada),  CAMPO(T, Id),         CAMPO(T, Empresa),   CAMPO(T, Situacao), CAMPO(T, Especie),
      CAMPO(T, Documento), CAMPO(T, Emissao),   CAMPO(T, EntradaSaida), CAMPO(T, Origem), CAMPO(T, Entidade),
      CAMPO(T, CnpjCpf),  CAMPO(T, Ie),         CAMPO(T, Razao),     CAMPO(T, Uf),       CAMPO(T, Municipio),
      CAMPO(T, Propriedade), CAMPO(T, Total),   CAMPO(T, Domicilio), CAMPO(T, ImprimeDevolucao)};
  return c;
}

const QList<Campo<fixture::ItemNota>>& camposItem() {
  using T = fixture::ItemNota;
  static const QList<Campo<T>> c{CAMPO(T, Valor), CAMPO(T, Cfop),    CAMPO(T, Aliquota), CAMPO(T, Base),
                                 CAMPO(T, Icms),  CAMPO(T, Isentas), CAMPO(T, Outras),   CAMPO(T, Ipi),
                                 CAMPO(T, BaseSt), CAMPO(T, IcmsSt), CAMPO(T, Contabil)};
  return c;
}

const QList<Campo<fixture::Produtor>>& camposProdutor() {
  using T = fixture::Produtor;
  static const QList<Campo<T>> c{CAMPO(T, Entidade), CAMPO(T, Nome), CAMPO(T, Cpf), CAMPO(T, Uf),
                                 CAMPO(T, TipoPessoa), CAMPO(T, Propriedade), CAMPO(T, Municipio)};
  return c;
}

// A statement for the rare row no kind builds (a CTRC, a CT-e, an export invoice ...).
struct Sql {
  QString Texto;
};
const QList<Campo<Sql>>& camposSql() {
  static const QList<Campo<Sql>> c{CAMPO(Sql, Texto)};
  return c;
}

const QList<Campo<Execucao>>& camposExecucao() {
  using T = Execucao;
  static const QList<Campo<T>> c{CAMPO(T, Retorno), CAMPO(T, Periodo), CAMPO(T, Uf), CAMPO(T, VersaoPref),
                                 CAMPO(T, Relogio)};
  return c;
}

#undef CAMPO

void registra(ScenarioReader& leitor, Cenario& c) {
  struct Datas {
    int Empresa;
    QDate Inicio, Fim;
  };
  auto periodos = std::make_shared<QHash<int, Datas>>();
  auto tipo = [&](const char* nome, auto campos, auto constroi) {
    leitor.Kind(QString::fromLatin1(nome), [&c, campos, constroi](const Record& r) {
      const auto v = Fill(r, campos());
      c.Passos.push_back([v, constroi] { constroi(v); });
    });
  };
  tipo("cidade", camposCidade, [](const Cidade& v) {
    fixture::cidade({.Codigo = v.Codigo, .Nome = v.Nome, .Uf = v.Uf, .Ibge = v.Ibge});
    if (!v.CodigoGia.isEmpty())
      fixture::Executa(QStringLiteral("UPDATE korva_fin.cidade SET codigo_gia = %1 WHERE codigo_cidade = %2")
                           .arg(Texto(v.CodigoGia))
                           .arg(v.Codigo));
  });
  tipo("cep", camposCep, [](const CodigoPostal& v) { fixture::cep(v.Cep, v.Cidade); });
  tipo("empresa", camposEmpresa, [](const Empresa& v) {
    fixture::empresa(v);
    fixture::Executa(QStringLiteral("UPDATE korva_fis.empresa SET versao_pref = %1, versao_front_end = %2, cnae = %3 "
                                    "WHERE codigo_empresa = %4")
                         .arg(Texto(v.VersaoPref), Texto(v.VersaoFrontEnd), Texto(v.Cnae))
                         .arg(v.Codigo));
    if (v.ImprimeImpostoLivros >= 0)
      fixture::Executa(QStringLiteral("INSERT INTO korva_pec.parametros (codigo_empresa, imprime_imposto_livros) "
                                      "VALUES (%1, %2)")
                           .arg(v.Codigo)
                           .arg(v.ImprimeImpostoLivros));
  });
  tipo("filial", camposFilial, [](const Filial& v) {
    fixture::Executa(QStringLiteral("INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial, coligada) "
                                    "VALUES (%1, %2, %3)")
                         .arg(v.Empresa)
                         .arg(v.Filial)
                         .arg(v.Coligada));
  });
  tipo("exercicio", camposExercicio, [](const Exercicio& v) {
    const int id = fixture::exercicio(v.Empresa, v.Inicio, v.Fim, v.Contador);
    fixture::Executa(QStringLiteral("UPDATE korva_fis.configuracao_exercicio SET contador_cpf = %1, contador_crc = %2, "
                                    "cep_escritorio_contabil = %3, end_escritorio_contabil = %4, "
                                    "num_escritorio_contabil = %5, bairro_escritorio_contabil = %6, "
                                    "fone_escritorio_contabil = %7 WHERE id_configuracao_exercicio = %8")
                         .arg(Texto(v.Cpf), Texto(v.Crc), Texto(v.CepEscritorio), Texto(v.Endereco),
                              Texto(v.NumeroEndereco), Texto(v.Bairro), Texto(v.Fone))
                         .arg(id));
  });
  leitor.Kind(QStringLiteral("periodo"), [&c, periodos](const Record& r) {
    const auto v = Fill(r, camposPeriodo());
    const QDate fim = v.Fim.isValid() ? v.Fim : QDate(v.Inicio.year(), v.Inicio.month(), v.Inicio.daysInMonth());
    if (v.Id > 0) periodos->insert(v.Id, {v.Empresa, v.Inicio, fim});
    c.Passos.push_back([v] { fixture::periodo(v); });
  });
  tipo("livro", camposLivro, [](const Livro& v) {
    fixture::Executa(
        QStringLiteral("UPDATE korva_fis.apuracao_icms SET tipo = coalesce(%1, tipo), saldo_credor_periodo_anterior = %2, "
                       "valor_saida = %3, valor_entrada = %4, estorno_credito = %5, estorno_debito = %6, deducao = %7, "
                       "imposto_recolher = %8, total_debito = %9, total_credito = %10, saldo_devedor = %11, "
                       "saldo_credor_transportar = %12 WHERE id_apuracao_icms = %13")
            .arg(v.Tipo.isEmpty() ? QStringLiteral("NULL") : Texto(v.Tipo), Numero(v.SaldoAnterior), Numero(v.Saida),
                 Numero(v.Entrada), Numero(v.EstornoCredito), Numero(v.EstornoDebito), Numero(v.Deducao),
                 Numero(v.Recolher), Numero(v.Debito))
            .arg(Numero(v.Credito), Numero(v.Devedor), Numero(v.Credor))
            .arg(v.Periodo));
  });
  tipo("historico", camposHistorico, [](const Historico& v) {
    fixture::Executa(QStringLiteral("INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, tipo, "
                                    "codigo_subitem, descricao_fundamentacao_legal, efd_gia, dief) "
                                    "VALUES (%1, %2, %3, %4, %5, %6, %7)")
                         .arg(v.Id)
                         .arg(Texto(v.Descricao), Texto(v.Tipo), Numero(v.Subitem), Texto(v.Fundamentacao))
                         .arg(v.EfdGia)
                         .arg(v.Dief));
  });
  tipo("ajuste", camposAjuste, [](const Ajuste& v) {
    fixture::Executa(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, "
                                    "id_historico_icms, valor) VALUES (%1, %2, %3, %4)")
                         .arg(v.Id)
                         .arg(v.Periodo)
                         .arg(v.Historico)
                         .arg(Numero(v.Valor)));
  });
  tipo("ressarcimento", camposRessarcimento, [](const Ressarcimento& v) {
    fixture::Executa(QStringLiteral("INSERT INTO korva_fis.ressarcimento (id_apuracao_icms_item, tipo_tabela, ie, "
                                    "nota_fiscal, codigo_autorizacao, valor) VALUES (%1, %2, %3, %4, %5, %6)")
                         .arg(v.Ajuste)
                         .arg(Texto(v.Tabela), Texto(v.Ie), v.Nota > 0 ? QString::number(v.Nota) : QStringLiteral("NULL"),
                              Texto(v.Autorizacao), Numero(v.Valor)));
  });
  tipo("entidade", camposEntidade, [](const fixture::Entidade& v) { fixture::entidade(v); });
  tipo("produtor", camposProdutor, [](const fixture::Produtor& v) { fixture::produtor(v); });
  leitor.Kind(QStringLiteral("nota"), [&c](const Record& r) {
    auto v = Fill(r, camposNota());
    if (!r.Children.isEmpty()) {
      v.Itens.clear();
      for (const Record& i : r.Children) v.Itens.append(Fill(i, camposItem()));
    }
    c.Passos.push_back([v] {
      const int id = fixture::nota(v);
      const QString tabela = v.Entrada ? QStringLiteral("korva_fis.v_nota_entrada_icms") : QStringLiteral("korva_fis.v_nota_saida_icms");
      fixture::Executa(QStringLiteral("UPDATE %1 SET sequencial_nota = id_nota_fiscal, codigo_domicilio_tributario = %2 "
                                      "WHERE id_nota_fiscal = %3")
                           .arg(tabela, v.Domicilio > 0 ? QString::number(v.Domicilio) : QStringLiteral("NULL"))
                           .arg(id));
      if (v.Entrada && v.ImprimeDevolucao)
        fixture::Executa(QStringLiteral("UPDATE %1 SET imprime_nota_devolucao = 1 WHERE id_nota_fiscal = %2").arg(tabela).arg(id));
    });
  });
  leitor.ChildKind(QStringLiteral("item"), QStringLiteral("nota"));
  tipo("sql", camposSql, [](const Sql& v) { fixture::Executa(v.Texto); });
  leitor.Kind(QStringLiteral("executa"), [&c, &leitor, periodos](const Record& r) {
    Execucao e = Fill(r, camposExecucao());
    e.Linha = r.Line;
    if (e.Retorno.isEmpty()) Fail(QStringLiteral("executa without Retorno"));
    leitor.Run(e.Retorno, r.Line, QStringLiteral("return"));
    if (!periodos->contains(e.Periodo)) Fail(QStringLiteral("executa: no periodo record above with Id=%1").arg(e.Periodo));
    const Datas& d = (*periodos)[e.Periodo];
    e.Empresa = d.Empresa;
    e.Inicio = d.Inicio;
    e.Fim = d.Fim;
    c.Execucoes.append(e);
  });
  leitor.Kind(QStringLiteral("janela"), [&c](const Record& r) {
    if (c.Execucoes.isEmpty()) Fail(QStringLiteral("janela before any executa record"));
    for (const FieldRead& f : r.Fields) c.Execucoes.last().Janela.append({f.Name, f.V.Text});
  });
}

} // namespace

QString PastaCenarios() { return korva::test::sourceDir() + QStringLiteral("/tests/fiscal/state_returns/scenarios"); }

QStringList NomesCenarios() { return ScenarioNames(PastaCenarios()); }

Cenario LeCenario(const QString& pasta) {
  Cenario c;
  c.Pasta = pasta;
  c.Nome = QFileInfo(pasta).fileName();
  ScenarioReader leitor;
  registra(leitor, c);
  leitor.Read(pasta);
  return c;
}

void Cenario::Carrega() const {
  for (const auto& p : Passos) p();
}

Execucao Cenario::Para(const QString& retorno) const {
  for (const Execucao& e : Execucoes)
    if (e.Retorno == retorno) return e;
  throw std::runtime_error(
      QStringLiteral("%1/scenario.txt: no executa record for return %2").arg(Pasta, retorno).toStdString());
}

QStringList Cenario::Esperados() const {
  ScenarioBase b;
  b.Folder = Pasta;
  return b.Expected();
}

QString Cenario::Esperado(const QString& retorno) const {
  ScenarioBase b;
  b.Folder = Pasta;
  return b.ExpectedFile(retorno);
}

} // namespace retornoteste
