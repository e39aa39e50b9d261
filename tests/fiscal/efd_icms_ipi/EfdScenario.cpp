#include "EfdScenario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <memory>
#include <optional>
#include <stdexcept>

#include "support/Fixtures.h"
#include "support/FixturesBlocoE.h"
#include "support/SpedScenario.h"
#include "support/TestEnv.h"

namespace efdteste {

namespace {

using namespace korva::test::scenario;
template <class T>
using Campo = Field<T>;
#define CAMPO(T, f) SCENARIO_FIELD(T, f)

const QList<Campo<fixture::Cidade>>& camposCidade() {
  using T = fixture::Cidade;
  static const QList<Campo<T>> c{CAMPO(T, Codigo), CAMPO(T, Nome), CAMPO(T, Uf), CAMPO(T, Ibge)};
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

const QList<Campo<fixture::Empresa>>& camposEmpresa() {
  using T = fixture::Empresa;
  static const QList<Campo<T>> c{
      CAMPO(T, Codigo),       CAMPO(T, Razao),          CAMPO(T, Fantasia),   CAMPO(T, TipoPessoa),
      CAMPO(T, Cgc),          CAMPO(T, Inscricao),      CAMPO(T, Uf),         CAMPO(T, Perfil),
      CAMPO(T, InscricaoMunicipal), CAMPO(T, Cep),      CAMPO(T, CidadeCep),  CAMPO(T, Endereco),
      CAMPO(T, Numero),       CAMPO(T, Complemento),    CAMPO(T, Bairro),     CAMPO(T, Telefone),
      CAMPO(T, Fax),          CAMPO(T, Email),          CAMPO(T, VigenciaBlocoK), CAMPO(T, GeraBloco1400),
      CAMPO(T, C197Cat66),    CAMPO(T, GerarC197),      CAMPO(T, GerarD197),  CAMPO(T, Gerar1601)};
  return c;
}

struct Exercicio {
  int Empresa = 1;
  QDate Inicio;
  QDate Fim;
  QString Contador = QStringLiteral("Maria Contadora da Silva");
};
const QList<Campo<Exercicio>>& camposExercicio() {
  static const QList<Campo<Exercicio>> c{CAMPO(Exercicio, Empresa), CAMPO(Exercicio, Inicio), CAMPO(Exercicio, Fim),
                                         CAMPO(Exercicio, Contador)};
  return c;
}

const QList<Campo<fixture::Periodo>>& camposPeriodo() {
  using T = fixture::Periodo;
  static const QList<Campo<T>> c{
      CAMPO(T, Id),          CAMPO(T, Empresa),         CAMPO(T, Inicio),           CAMPO(T, Fim),
      CAMPO(T, Fechado),     CAMPO(T, Contador),        CAMPO(T, CpfContador),      CAMPO(T, CrcContador),
      CAMPO(T, Escritorio),  CAMPO(T, Atividade),       CAMPO(T, Classificacao),    CAMPO(T, Historico),
      CAMPO(T, DevolucaoDebito), CAMPO(T, DevolucaoCredito), CAMPO(T, GeraBlocoK), CAMPO(T, BlocoKCompleto),
      CAMPO(T, TipoDocBlocoK), CAMPO(T, GeraBloco1400), CAMPO(T, GeraC197)};
  return c;
}

struct Substituto {
  int Empresa = 1;
  QString Uf;
  QString Inscricao;
};
const QList<Campo<Substituto>>& camposSubstituto() {
  static const QList<Campo<Substituto>> c{CAMPO(Substituto, Empresa), CAMPO(Substituto, Uf),
                                          CAMPO(Substituto, Inscricao)};
  return c;
}

const QList<Campo<fixture::Entidade>>& camposEntidade() {
  using T = fixture::Entidade;
  static const QList<Campo<T>> c{
      CAMPO(T, Id),       CAMPO(T, Codigo),   CAMPO(T, Nome),     CAMPO(T, Fantasia),    CAMPO(T, TipoPessoa),
      CAMPO(T, Cgc),      CAMPO(T, Inscricao), CAMPO(T, Uf),      CAMPO(T, Municipio),   CAMPO(T, Pais),
      CAMPO(T, Email),    CAMPO(T, Telefone), CAMPO(T, Fax),      CAMPO(T, Cep),         CAMPO(T, Endereco),
      CAMPO(T, Numero),   CAMPO(T, Complemento), CAMPO(T, Bairro), CAMPO(T, Fornecedor), CAMPO(T, Cliente)};
  return c;
}

const QList<Campo<fixture::Material>>& camposMaterial() {
  using T = fixture::Material;
  static const QList<Campo<T>> c{
      CAMPO(T, Codigo),   CAMPO(T, Nome),      CAMPO(T, Tipo),           CAMPO(T, Unidade),
      CAMPO(T, Ncm),      CAMPO(T, TipoItem),  CAMPO(T, Genero),         CAMPO(T, Servico),
      CAMPO(T, ExIpi),    CAMPO(T, AliquotaInterna), CAMPO(T, PadraoCodigoBarras), CAMPO(T, Familia),
      CAMPO(T, Situacao), CAMPO(T, AplicacaoDireta), CAMPO(T, ClassificacaoItem), CAMPO(T, Cadastro)};
  return c;
}

const QList<Campo<fixture::Produto>>& camposProduto() {
  using T = fixture::Produto;
  static const QList<Campo<T>> c{
      CAMPO(T, Codigo),       CAMPO(T, Material),  CAMPO(T, Descricao), CAMPO(T, DescricaoFaturamento),
      CAMPO(T, DescricaoExportacao), CAMPO(T, CodigoBarras), CAMPO(T, Ncm), CAMPO(T, Unidade),
      CAMPO(T, Cest),         CAMPO(T, Principal), CAMPO(T, MovimentacaoProducao), CAMPO(T, TipoItem),
      CAMPO(T, Familia),      CAMPO(T, Cadastro)};
  return c;
}

const QList<Campo<fixture::Nota>>& camposNota() {
  using T = fixture::Nota;
  static const QList<Campo<T>> c{
      CAMPO(T, Entrada),      CAMPO(T, Id),           CAMPO(T, Empresa),        CAMPO(T, Registro),
      CAMPO(T, Modelo),       CAMPO(T, CodSit),       CAMPO(T, Situacao),       CAMPO(T, EmissaoPropria),
      CAMPO(T, Especie),      CAMPO(T, Serie),        CAMPO(T, Documento),      CAMPO(T, ChaveNfe),
      CAMPO(T, Emissao),      CAMPO(T, EntradaSaida), CAMPO(T, Origem),         CAMPO(T, Categoria),
      CAMPO(T, NomeCategoria), CAMPO(T, Pdv),         CAMPO(T, Entidade),       CAMPO(T, CnpjCpf),
      CAMPO(T, Ie),           CAMPO(T, Razao),        CAMPO(T, Uf),             CAMPO(T, TipoPessoa),
      CAMPO(T, Municipio),    CAMPO(T, Cliente),      CAMPO(T, Propriedade),    CAMPO(T, ConsumidorFinal),
      CAMPO(T, SimplesNacional), CAMPO(T, ModalidadeFrete), CAMPO(T, TipoLigacao), CAMPO(T, GrupoTensao),
      CAMPO(T, MunicipioOrigem), CAMPO(T, MunicipioDestino), CAMPO(T, Observacoes), CAMPO(T, Total)};
  return c;
}

const QList<Campo<fixture::ItemNota>>& camposItem() {
  using T = fixture::ItemNota;
  static const QList<Campo<T>> c{
      CAMPO(T, Produto),     CAMPO(T, Material),    CAMPO(T, Descricao),   CAMPO(T, Quantidade),
      CAMPO(T, Unidade),     CAMPO(T, Valor),       CAMPO(T, Unitario),    CAMPO(T, Cfop),
      CAMPO(T, Cst),         CAMPO(T, Aliquota),    CAMPO(T, Base),        CAMPO(T, Icms),
      CAMPO(T, Isentas),     CAMPO(T, Outras),      CAMPO(T, AliquotaIpi), CAMPO(T, Ipi),
      CAMPO(T, BaseSt),      CAMPO(T, AliquotaSt),  CAMPO(T, IcmsSt),      CAMPO(T, Contabil),
      CAMPO(T, DiferencialAliquota), CAMPO(T, ValorDiferencial), CAMPO(T, CodigoAjusteDifal),
      CAMPO(T, DifalDestino), CAMPO(T, Fcp),        CAMPO(T, CstPis),      CAMPO(T, CstCofins),
      CAMPO(T, Ncm),         CAMPO(T, Gtin),        CAMPO(T, Conta),       CAMPO(T, GeraRegistroItem),
      CAMPO(T, TipoItem),    CAMPO(T, CodigoBem),   CAMPO(T, CategoriaBem), CAMPO(T, SubOperacao)};
  return c;
}

struct Unidade {
  QString Codigo;
  QString Descricao;
};
const QList<Campo<Unidade>>& camposUnidade() {
  static const QList<Campo<Unidade>> c{CAMPO(Unidade, Codigo), CAMPO(Unidade, Descricao)};
  return c;
}

struct Conversao {
  int Material = 0;
  QString Unidade;
  double Fator = 1;
};
const QList<Campo<Conversao>>& camposConversao() {
  static const QList<Campo<Conversao>> c{CAMPO(Conversao, Material), CAMPO(Conversao, Unidade),
                                         CAMPO(Conversao, Fator)};
  return c;
}

const QList<Campo<fixture::Alteracao>>& camposAlteracao() {
  using T = fixture::Alteracao;
  static const QList<Campo<T>> c{CAMPO(T, Tabela),   CAMPO(T, Campo),  CAMPO(T, Chave),  CAMPO(T, Anterior),
                                 CAMPO(T, Novo),     CAMPO(T, Quando), CAMPO(T, Usuario)};
  return c;
}

struct Observacao {
  int Nota = 0;
  QString Texto;
};
const QList<Campo<Observacao>>& camposObservacao() {
  static const QList<Campo<Observacao>> c{CAMPO(Observacao, Nota), CAMPO(Observacao, Texto)};
  return c;
}

struct Natureza {
  int Cfop = 0;
  QString Descricao;
};
const QList<Campo<Natureza>>& camposNatureza() {
  static const QList<Campo<Natureza>> c{CAMPO(Natureza, Cfop), CAMPO(Natureza, Descricao)};
  return c;
}

const QList<Campo<fixture::Produtor>>& camposProdutor() {
  using T = fixture::Produtor;
  static const QList<Campo<T>> c{CAMPO(T, Entidade),    CAMPO(T, Nome),  CAMPO(T, Cpf),
                                 CAMPO(T, Uf),          CAMPO(T, TipoPessoa), CAMPO(T, Propriedade),
                                 CAMPO(T, DocumentoPropriedade), CAMPO(T, InscricaoProdutor), CAMPO(T, Municipio)};
  return c;
}

// A history code of the ICMS ledger and an adjustment entry of a period (Origem=null: none).
const QList<Campo<fixture::HistoricoIcms>>& camposHistorico() {
  using T = fixture::HistoricoIcms;
  static const QList<Campo<T>> c{CAMPO(T, Id),          CAMPO(T, Descricao), CAMPO(T, Tipo),
                                 CAMPO(T, Estorno),     CAMPO(T, ExtraApuracao), CAMPO(T, EfdGia),
                                 CAMPO(T, CodigoAjuste)};
  return c;
}

const QList<Campo<fixture::AjusteIcms>>& camposAjuste() {
  using T = fixture::AjusteIcms;
  static const QList<Campo<T>> c{CAMPO(T, Periodo),    CAMPO(T, Historico),  CAMPO(T, Codigo),
                                 CAMPO(T, Valor),      CAMPO(T, Origem),     CAMPO(T, Automatico),
                                 CAMPO(T, TipoAjuste), CAMPO(T, Observacao), CAMPO(T, Vencimento)};
  return c;
}

const QList<Campo<fixture::Ativo>>& camposAtivo() {
  using T = fixture::Ativo;
  static const QList<Campo<T>> c{
      CAMPO(T, Id),        CAMPO(T, Empresa),    CAMPO(T, Codigo),     CAMPO(T, Descricao),  CAMPO(T, Categoria),
      CAMPO(T, Conta),     CAMPO(T, ObjetoCusto), CAMPO(T, Principal), CAMPO(T, Aquisicao),  CAMPO(T, Baixa),
      CAMPO(T, Icms),      CAMPO(T, Base),       CAMPO(T, ItemEntrada), CAMPO(T, Localizacao), CAMPO(T, VidaUtil),
      CAMPO(T, PrimeiraParcela), CAMPO(T, Parcelas), CAMPO(T, ValorParcela)};
  return c;
}

struct Familia {
  int Codigo = 0;
  QString Descricao;
  int ImprimeInventario = 1;
};
const QList<Campo<Familia>>& camposFamilia() {
  static const QList<Campo<Familia>> c{CAMPO(Familia, Codigo), CAMPO(Familia, Descricao),
                                       CAMPO(Familia, ImprimeInventario)};
  return c;
}

// A warehouse (ids from 1 in the order of the records) and a material's balance in it after a day.
struct Almoxarifado {
  int Empresa = 1;
  int Terceiros = 0;
  int Entidade = 0;
  QString Descricao;
};
const QList<Campo<Almoxarifado>>& camposAlmoxarifado() {
  static const QList<Campo<Almoxarifado>> c{CAMPO(Almoxarifado, Empresa), CAMPO(Almoxarifado, Terceiros),
                                            CAMPO(Almoxarifado, Entidade), CAMPO(Almoxarifado, Descricao)};
  return c;
}

struct Estoque {
  int Material = 0;
  int Almoxarifado = 0;
  QDate Data;
  double Quantidade = 0;
  double CustoMedio = 0;
};
const QList<Campo<Estoque>>& camposEstoque() {
  static const QList<Campo<Estoque>> c{CAMPO(Estoque, Material), CAMPO(Estoque, Almoxarifado), CAMPO(Estoque, Data),
                                       CAMPO(Estoque, Quantidade), CAMPO(Estoque, CustoMedio)};
  return c;
}

// A period computed and closed with its book, as the ledger window does (fixture::apuraPeriodo).
struct Apuracao {
  int Periodo = 0;
};
const QList<Campo<Apuracao>>& camposApuracao() {
  static const QList<Campo<Apuracao>> c{CAMPO(Apuracao, Periodo)};
  return c;
}

// A finding of the cross-reference checks that the scenario's file shows on purpose, as the check
// words it.
struct Falha {
  QString Texto;
  QString Arquivo;  // the run's expected file; empty: every file
};
const QList<Campo<Falha>>& camposFalha() {
  static const QList<Campo<Falha>> c{CAMPO(Falha, Texto), CAMPO(Falha, Arquivo)};
  return c;
}

// The suite's configuration row.
struct Configuracao {
  QDate DataInicioCest;
};
const QList<Campo<Configuracao>>& camposConfiguracao() {
  static const QList<Campo<Configuracao>> c{CAMPO(Configuracao, DataInicioCest)};
  return c;
}

const QList<Campo<Execucao>>& camposExecucao() {
  static const QList<Campo<Execucao>> c{CAMPO(Execucao, Leiaute),       CAMPO(Execucao, Nome),
                                        CAMPO(Execucao, Periodo),       CAMPO(Execucao, Finalidade),
                                        CAMPO(Execucao, GeraBloco1010), CAMPO(Execucao, ContaContabil),
                                        CAMPO(Execucao, BlocoH),        CAMPO(Execucao, Custo),
                                        CAMPO(Execucao, ContaInventario)};
  return c;
}

#undef CAMPO

} // namespace

QString PastaCenarios() { return korva::test::sourceDir() + QStringLiteral("/tests/fiscal/efd_icms_ipi/scenarios"); }

QStringList NomesCenarios() { return ScenarioNames(PastaCenarios()); }

namespace {

// The record kinds of the EFD's scenarios: each builds its data; the runs take the dates of the
// periods they name.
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
  tipo("cidade", camposCidade, [](const fixture::Cidade& v) { fixture::cidade(v); });
  tipo("cep", camposCep, [](const CodigoPostal& v) { fixture::cep(v.Cep, v.Cidade); });
  tipo("empresa", camposEmpresa, [](const fixture::Empresa& v) { fixture::empresa(v); });
  tipo("exercicio", camposExercicio, [](const Exercicio& v) { fixture::exercicio(v.Empresa, v.Inicio, v.Fim, v.Contador); });
  leitor.Kind(QStringLiteral("periodo"), [&c, periodos](const Record& r) {
    const auto v = Fill(r, camposPeriodo());
    const QDate fim = v.Fim.isValid() ? v.Fim : QDate(v.Inicio.year(), v.Inicio.month(), v.Inicio.daysInMonth());
    if (v.Id > 0) periodos->insert(v.Id, {v.Empresa, v.Inicio, fim});
    c.Passos.push_back([v] { fixture::periodo(v); });
  });
  tipo("substituto", camposSubstituto, [](const Substituto& v) { fixture::substituto(v.Empresa, v.Uf, v.Inscricao); });
  tipo("entidade", camposEntidade, [](const fixture::Entidade& v) { fixture::entidade(v); });
  tipo("material", camposMaterial, [](const fixture::Material& v) { fixture::material(v); });
  tipo("produto", camposProduto, [](const fixture::Produto& v) { fixture::produto(v); });
  tipo("unidade", camposUnidade, [](const Unidade& v) { fixture::unidade(v.Codigo, v.Descricao); });
  tipo("conversao", camposConversao, [](const Conversao& v) { fixture::conversao(v.Material, v.Unidade, v.Fator); });
  tipo("alteracao", camposAlteracao, [](const fixture::Alteracao& v) { fixture::alteracao(v); });
  tipo("observacao", camposObservacao, [](const Observacao& v) { fixture::observacaoLivro(v.Nota, v.Texto); });
  tipo("natureza", camposNatureza, [](const Natureza& v) { fixture::natureza(v.Cfop, v.Descricao); });
  tipo("produtor", camposProdutor, [](const fixture::Produtor& v) { fixture::produtor(v); });
  tipo("historico", camposHistorico, [](const fixture::HistoricoIcms& v) { fixture::historicoIcmsEfd(v); });
  tipo("ajuste", camposAjuste, [](const fixture::AjusteIcms& v) { fixture::ajusteIcms(v); });
  tipo("ativo", camposAtivo, [](const fixture::Ativo& v) { fixture::ativo(v); });
  tipo("familia", camposFamilia, [](const Familia& v) { fixture::familia(v.Codigo, v.Descricao, v.ImprimeInventario); });
  tipo("almoxarifado", camposAlmoxarifado,
       [](const Almoxarifado& v) { fixture::almoxarifado(v.Empresa, v.Terceiros, v.Entidade, v.Descricao); });
  tipo("estoque", camposEstoque, [](const Estoque& v) {
    fixture::estoque(v.Material, v.Almoxarifado, v.Data, v.Quantidade, v.CustoMedio);
  });
  tipo("configuracao", camposConfiguracao, [](const Configuracao& v) {
    fixture::Executa(QStringLiteral("UPDATE korva.config_korva SET data_inicio_cest = %1").arg(fixture::Data(v.DataInicioCest)));
  });
  leitor.Kind(QStringLiteral("nota"), [&c](const Record& r) {
    auto v = Fill(r, camposNota());
    if (!r.Children.isEmpty()) {
      v.Itens.clear();
      for (const Record& i : r.Children) v.Itens.append(Fill(i, camposItem()));
    }
    c.Passos.push_back([v] { fixture::nota(v); });
  });
  leitor.ChildKind(QStringLiteral("item"), QStringLiteral("nota"));
  leitor.Kind(QStringLiteral("apuracao"), [&c, periodos](const Record& r) {
    const auto v = Fill(r, camposApuracao());
    if (!periodos->contains(v.Periodo)) Fail(QStringLiteral("apuracao: no periodo record above with Id=%1").arg(v.Periodo));
    c.Passos.push_back([v] { fixture::apuraPeriodo(v.Periodo); });
  });
  leitor.Kind(QStringLiteral("falha"), [&c](const Record& r) {
    const auto v = Fill(r, camposFalha());
    if (v.Texto.isEmpty()) Fail(QStringLiteral("falha without Texto"));
    c.Falhas.append({v.Arquivo, v.Texto});
  });
  leitor.Kind(QStringLiteral("executa"), [&c, &leitor, periodos](const Record& r) {
    Execucao e = Fill(r, camposExecucao());
    e.Linha = r.Line;
    if (e.Leiaute.isEmpty()) Fail(QStringLiteral("executa without Leiaute"));
    leitor.Run(e.Arquivo(), r.Line);
    if (!periodos->contains(e.Periodo)) Fail(QStringLiteral("executa: no periodo record above with Id=%1").arg(e.Periodo));
    const Datas& d = (*periodos)[e.Periodo];
    e.Empresa = d.Empresa;
    e.Inicio = d.Inicio;
    e.Fim = d.Fim;
    c.Execucoes.append(e);
  });
}

QString arquivoCenario(const QString& pasta) { return pasta + QStringLiteral("/scenario.txt"); }

} // namespace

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

Execucao Cenario::Para(const QString& arquivo) const {
  for (const Execucao& e : Execucoes)
    if (e.Arquivo() == arquivo) return e;
  throw std::runtime_error(
      QStringLiteral("%1: no executa record for layout %2").arg(arquivoCenario(Pasta), arquivo).toStdString());
}

QStringList Cenario::FalhasDe(const QString& arquivo) const {
  QStringList out;
  for (const auto& [de, texto] : Falhas)
    if (de.isEmpty() || de == arquivo) out << texto;
  return out;
}

QStringList Cenario::Esperados() const {
  ScenarioBase b;
  b.Folder = Pasta;
  return b.Expected();
}

QString Cenario::Esperado(const QString& leiaute) const {
  ScenarioBase b;
  b.Folder = Pasta;
  return b.ExpectedFile(leiaute);
}

} // namespace efdteste
