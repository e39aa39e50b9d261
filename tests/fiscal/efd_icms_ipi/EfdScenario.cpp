#include "EfdScenario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <optional>
#include <stdexcept>

#include "support/Fixtures.h"
#include "support/TestEnv.h"

namespace efdteste {

namespace {

// A value as written: quoted or bare text; the bare word null is a null value.
struct Valor {
  QString Texto;
  bool Nulo = false;
};

struct CampoLido {
  QString Nome;
  Valor V;
  int Linha = 0;
};

struct Registro {
  int Linha = 0;
  QString Tipo;
  QList<CampoLido> Campos;
  QList<Registro> Itens;  // of a note
};

// A mistake of the scenario file, at a line (0: the record's).
struct Erro {
  int Linha = 0;
  QString Texto;
};

[[noreturn]] void falha(const QString& texto, int linha = 0) { throw Erro{linha, texto}; }

// ---- Values ------------------------------------------------------------------------------------------

void converte(const Valor& v, QString& out) { out = v.Nulo ? QString() : v.Texto; }

void converte(const Valor& v, int& out) {
  bool ok = false;
  const int n = v.Texto.toInt(&ok);
  if (v.Nulo || !ok) falha(QStringLiteral("\"%1\" is not a whole number").arg(v.Texto));
  out = n;
}

void converte(const Valor& v, double& out) {
  bool ok = false;
  const double n = v.Texto.toDouble(&ok);
  if (v.Nulo || !ok) falha(QStringLiteral("\"%1\" is not a number (decimal point)").arg(v.Texto));
  out = n;
}

void converte(const Valor& v, std::optional<double>& out) {
  if (v.Nulo) {
    out.reset();
    return;
  }
  double n = 0;
  converte(v, n);
  out = n;
}

void converte(const Valor& v, bool& out) {
  static const QHash<QString, bool> kPalavras{{QStringLiteral("sim"), true},  {QStringLiteral("nao"), false},
                                              {QStringLiteral("não"), false}, {QStringLiteral("1"), true},
                                              {QStringLiteral("0"), false}};
  const QString p = v.Texto.toLower();
  if (v.Nulo || !kPalavras.contains(p)) falha(QStringLiteral("\"%1\" is not sim or nao").arg(v.Texto));
  out = kPalavras[p];
}

void converte(const Valor& v, QDateTime& out) {
  if (v.Nulo) {
    out = QDateTime();
    return;
  }
  out = QDateTime::fromString(v.Texto, Qt::ISODate);
  if (!out.isValid()) falha(QStringLiteral("\"%1\" is not a moment (yyyy-mm-ddThh:mm:ss)").arg(v.Texto));
}

void converte(const Valor& v, QDate& out) {
  if (v.Nulo) {
    out = QDate();
    return;
  }
  out = QDate::fromString(v.Texto, Qt::ISODate);
  if (!out.isValid()) falha(QStringLiteral("\"%1\" is not a date (yyyy-mm-dd)").arg(v.Texto));
}

// ---- Field tables: the fields of a builder's struct by name --------------------------------------------

template <class T>
struct Campo {
  QString Nome;
  std::function<void(T&, const Valor&)> Poe;
};

template <class T, class M>
Campo<T> campo(const char* nome, M T::*membro) {
  return {QString::fromLatin1(nome), [membro](T& t, const Valor& v) { converte(v, t.*membro); }};
}

#define CAMPO(T, f) campo(#f, &T::f)

template <class T>
T preenche(const Registro& r, const QList<Campo<T>>& campos, T t = T{}) {
  QSet<QString> vistos;
  for (const CampoLido& lido : r.Campos) {
    const auto it = std::find_if(campos.begin(), campos.end(), [&](const Campo<T>& c) {
      return c.Nome.compare(lido.Nome, Qt::CaseInsensitive) == 0;
    });
    if (it == campos.end()) {
      QStringList nomes;
      for (const Campo<T>& c : campos) nomes << c.Nome;
      falha(QStringLiteral("%1 has no field %2 (fields: %3)").arg(r.Tipo, lido.Nome, nomes.join(u' ')), lido.Linha);
    }
    if (vistos.contains(it->Nome)) falha(QStringLiteral("field %1 given twice").arg(it->Nome), lido.Linha);
    vistos.insert(it->Nome);
    try {
      it->Poe(t, lido.V);
    } catch (const Erro& e) {
      falha(QStringLiteral("%1: %2").arg(it->Nome, e.Texto), lido.Linha);
    }
  }
  return t;
}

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

const QList<Campo<fixture::Ativo>>& camposAtivo() {
  using T = fixture::Ativo;
  static const QList<Campo<T>> c{
      CAMPO(T, Id),        CAMPO(T, Empresa),    CAMPO(T, Codigo),     CAMPO(T, Descricao),  CAMPO(T, Categoria),
      CAMPO(T, Conta),     CAMPO(T, ObjetoCusto), CAMPO(T, Principal), CAMPO(T, Aquisicao),  CAMPO(T, Baixa),
      CAMPO(T, Icms),      CAMPO(T, Base),       CAMPO(T, ItemEntrada), CAMPO(T, Localizacao), CAMPO(T, VidaUtil),
      CAMPO(T, PrimeiraParcela), CAMPO(T, Parcelas), CAMPO(T, ValorParcela)};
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
  static const QList<Campo<Execucao>> c{CAMPO(Execucao, Leiaute), CAMPO(Execucao, Periodo),
                                        CAMPO(Execucao, Finalidade), CAMPO(Execucao, GeraBloco1010),
                                        CAMPO(Execucao, ContaContabil)};
  return c;
}

#undef CAMPO

// ---- Lines -----------------------------------------------------------------------------------------------

// "tipo Campo=valor Campo="valor com brancos" ...", up to a '#' outside quotes; a continuation line
// holds fields only.
Registro leLinha(const QString& linha, int numero, bool continuacao) {
  Registro r;
  r.Linha = numero;
  qsizetype i = 0;
  const qsizetype n = linha.size();
  auto brancos = [&] {
    while (i < n && linha[i].isSpace()) ++i;
  };
  brancos();
  if (!continuacao)
    while (i < n && !linha[i].isSpace() && linha[i] != u'#') r.Tipo += linha[i++];
  while (true) {
    brancos();
    if (i >= n || linha[i] == u'#') break;
    QString nome;
    while (i < n && linha[i] != u'=' && !linha[i].isSpace()) nome += linha[i++];
    if (i >= n || linha[i] != u'=' || nome.isEmpty()) falha(QStringLiteral("expected Field=value at \"%1\"").arg(nome));
    ++i;
    Valor v;
    if (i < n && linha[i] == u'"') {
      const qsizetype fim = linha.indexOf(u'"', i + 1);
      if (fim < 0) falha(QStringLiteral("%1: unclosed quote").arg(nome));
      v.Texto = linha.mid(i + 1, fim - i - 1);
      if (v.Texto.isNull()) v.Texto = QStringLiteral("");
      i = fim + 1;
      if (i < n && !linha[i].isSpace() && linha[i] != u'#') falha(QStringLiteral("%1: text after the quote").arg(nome));
    } else {
      while (i < n && !linha[i].isSpace() && linha[i] != u'#') v.Texto += linha[i++];
      if (v.Texto.isEmpty()) falha(QStringLiteral("%1 has no value (\"\" is an empty text)").arg(nome));
      v.Nulo = v.Texto == u"null";
    }
    r.Campos.append({nome, v, numero});
  }
  return r;
}

QString arquivoCenario(const QString& pasta) { return pasta + QStringLiteral("/scenario.txt"); }

} // namespace

QString PastaCenarios() { return korva::test::sourceDir() + QStringLiteral("/tests/fiscal/efd_icms_ipi/scenarios"); }

QStringList NomesCenarios() {
  return QDir(PastaCenarios()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

namespace {

// The records of the file, each item with its note; an indented line whose first word holds '='
// continues the record above. `linha` follows the line being read.
QList<Registro> leRegistros(const QStringList& linhas, int& linha) {
  QList<Registro> registros;
  for (const QString& l : linhas) {
    ++linha;
    const QString palavra = l.trimmed().section(u' ', 0, 0);
    if (!l.isEmpty() && l[0].isSpace() && palavra.contains(u'=')) {
      if (registros.isEmpty()) falha(QStringLiteral("a continuation line without a record above"));
      Registro& acima = registros.last().Itens.isEmpty() ? registros.last() : registros.last().Itens.last();
      acima.Campos.append(leLinha(l, linha, true).Campos);
      continue;
    }
    Registro r = leLinha(l, linha, false);
    if (r.Tipo.isEmpty()) continue;
    if (r.Tipo == u"item") {
      if (registros.isEmpty() || registros.last().Tipo != u"nota") falha(QStringLiteral("item outside a nota"));
      registros.last().Itens.append(r);
    } else {
      registros.append(r);
    }
  }
  return registros;
}

// The builders of the records, and the runs with the dates of the periods they name. `linha`
// follows the record being built.
void monta(const QList<Registro>& registros, Cenario& c, int& linha) {
  struct Datas {
    int Empresa;
    QDate Inicio, Fim;
  };
  QHash<int, Datas> periodos;
  for (const Registro& r : registros) {
    linha = r.Linha;
    if (r.Tipo == u"cidade") {
      const auto v = preenche(r, camposCidade());
      c.Passos.push_back([v] { fixture::cidade(v); });
    } else if (r.Tipo == u"cep") {
      const auto v = preenche(r, camposCep());
      c.Passos.push_back([v] { fixture::cep(v.Cep, v.Cidade); });
    } else if (r.Tipo == u"empresa") {
      const auto v = preenche(r, camposEmpresa());
      c.Passos.push_back([v] { fixture::empresa(v); });
    } else if (r.Tipo == u"exercicio") {
      const auto v = preenche(r, camposExercicio());
      c.Passos.push_back([v] { fixture::exercicio(v.Empresa, v.Inicio, v.Fim, v.Contador); });
    } else if (r.Tipo == u"periodo") {
      const auto v = preenche(r, camposPeriodo());
      const QDate fim = v.Fim.isValid() ? v.Fim : QDate(v.Inicio.year(), v.Inicio.month(), v.Inicio.daysInMonth());
      if (v.Id > 0) periodos.insert(v.Id, {v.Empresa, v.Inicio, fim});
      c.Passos.push_back([v] { fixture::periodo(v); });
    } else if (r.Tipo == u"substituto") {
      const auto v = preenche(r, camposSubstituto());
      c.Passos.push_back([v] { fixture::substituto(v.Empresa, v.Uf, v.Inscricao); });
    } else if (r.Tipo == u"entidade") {
      const auto v = preenche(r, camposEntidade());
      c.Passos.push_back([v] { fixture::entidade(v); });
    } else if (r.Tipo == u"material") {
      const auto v = preenche(r, camposMaterial());
      c.Passos.push_back([v] { fixture::material(v); });
    } else if (r.Tipo == u"produto") {
      const auto v = preenche(r, camposProduto());
      c.Passos.push_back([v] { fixture::produto(v); });
    } else if (r.Tipo == u"unidade") {
      const auto v = preenche(r, camposUnidade());
      c.Passos.push_back([v] { fixture::unidade(v.Codigo, v.Descricao); });
    } else if (r.Tipo == u"conversao") {
      const auto v = preenche(r, camposConversao());
      c.Passos.push_back([v] { fixture::conversao(v.Material, v.Unidade, v.Fator); });
    } else if (r.Tipo == u"alteracao") {
      const auto v = preenche(r, camposAlteracao());
      c.Passos.push_back([v] { fixture::alteracao(v); });
    } else if (r.Tipo == u"observacao") {
      const auto v = preenche(r, camposObservacao());
      c.Passos.push_back([v] { fixture::observacaoLivro(v.Nota, v.Texto); });
    } else if (r.Tipo == u"natureza") {
      const auto v = preenche(r, camposNatureza());
      c.Passos.push_back([v] { fixture::natureza(v.Cfop, v.Descricao); });
    } else if (r.Tipo == u"produtor") {
      const auto v = preenche(r, camposProdutor());
      c.Passos.push_back([v] { fixture::produtor(v); });
    } else if (r.Tipo == u"ativo") {
      const auto v = preenche(r, camposAtivo());
      c.Passos.push_back([v] { fixture::ativo(v); });
    } else if (r.Tipo == u"configuracao") {
      const auto v = preenche(r, camposConfiguracao());
      c.Passos.push_back([v] {
        fixture::Executa(QStringLiteral("UPDATE korva.config_korva SET data_inicio_cest = %1").arg(fixture::Data(v.DataInicioCest)));
      });
    } else if (r.Tipo == u"nota") {
      auto v = preenche(r, camposNota());
      if (!r.Itens.isEmpty()) {
        v.Itens.clear();
        for (const Registro& i : r.Itens) {
          linha = i.Linha;
          v.Itens.append(preenche(i, camposItem()));
        }
      }
      c.Passos.push_back([v] { fixture::nota(v); });
    } else if (r.Tipo == u"executa") {
      Execucao e = preenche(r, camposExecucao());
      e.Linha = r.Linha;
      if (e.Leiaute.isEmpty()) falha(QStringLiteral("executa without Leiaute"));
      for (const Execucao& outra : c.Execucoes)
        if (outra.Leiaute == e.Leiaute)
          falha(QStringLiteral("a second executa of layout %1 (the first on line %2)").arg(e.Leiaute).arg(outra.Linha));
      if (!periodos.contains(e.Periodo))
        falha(QStringLiteral("executa: no periodo record above with Id=%1").arg(e.Periodo));
      const Datas& d = periodos[e.Periodo];
      e.Empresa = d.Empresa;
      e.Inicio = d.Inicio;
      e.Fim = d.Fim;
      c.Execucoes.append(e);
    } else {
      falha(QStringLiteral("unknown record %1 (records: cidade cep empresa exercicio periodo substituto entidade "
                           "material produto unidade conversao alteracao nota item observacao natureza produtor ativo "
                           "configuracao executa)")
                .arg(r.Tipo));
    }
  }
}

} // namespace

Cenario LeCenario(const QString& pasta) {
  Cenario c;
  c.Pasta = pasta;
  c.Nome = QFileInfo(pasta).fileName();
  const QString caminho = arquivoCenario(pasta);
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("%1: cannot be read").arg(caminho).toStdString());
  int linha = 0;
  try {
    monta(leRegistros(QString::fromUtf8(f.readAll()).split(u'\n'), linha), c, linha);
  } catch (const Erro& e) {
    throw std::runtime_error(
        QStringLiteral("%1:%2: %3").arg(caminho).arg(e.Linha > 0 ? e.Linha : linha).arg(e.Texto).toStdString());
  }
  if (c.Execucoes.isEmpty())
    throw std::runtime_error(QStringLiteral("%1: no executa record").arg(caminho).toStdString());
  return c;
}

void Cenario::Carrega() const {
  for (const auto& p : Passos) p();
}

Execucao Cenario::Para(const QString& leiaute) const {
  for (const Execucao& e : Execucoes)
    if (e.Leiaute == leiaute) return e;
  throw std::runtime_error(
      QStringLiteral("%1: no executa record for layout %2").arg(arquivoCenario(Pasta), leiaute).toStdString());
}

QStringList Cenario::Esperados() const {
  QStringList out;
  const QDir pasta(Pasta + QStringLiteral("/expected"));
  for (const QString& f : pasta.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) out << f.chopped(4);
  return out;
}

QString Cenario::Esperado(const QString& leiaute) const {
  return Pasta + QStringLiteral("/expected/") + leiaute + QStringLiteral(".txt");
}

} // namespace efdteste
