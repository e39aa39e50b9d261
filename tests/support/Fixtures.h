#pragma once
// Builders of the suite stand-in's records for the DB tests: each record in one call, every field
// with a default, inserted through psql on the test program's own database. A builder returns the
// key of what it made; a key left 0 is the next free one.
//
//   fixture::empresa({});
//   const int cliente = fixture::entidade({.Nome = "Cliente Ltda", .Cliente = true});
//   fixture::produto({.Codigo = "P1", .Unidade = "CX"});
//   fixture::nota({.Entidade = cliente, .Emissao = {2024, 12, 2}, .Itens = {{.Produto = "P1"}}});
//
// Rows of the session-owned scratch and work tables (korva.clausula_in ...) cannot be made here: psql
// is a session of its own, and its rows are invisible to the test's connection.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace fixture {

// SQL literals for statements of a test's own: a quoted text (a null string is NULL), a date (an invalid one is NULL), a number with
// a decimal point, a key (0 or less is NULL).
QString Texto(const QString& s);
QString Data(const QDate& d);
QString Numero(double v);
QString Chave(int id);

// Runs statements on the test database; returns what psql prints (the last SELECT's value).
QString Executa(const QString& sql);

// ---- Places ----------------------------------------------------------------------------------------

struct Cidade {
  int Codigo = 3550308;
  QString Nome = QStringLiteral("São Paulo");
  QString Uf = QStringLiteral("SP");
  int Ibge = 0;  // the code when 0
};
// Kept when it exists.
void cidade(const Cidade& c);
// A postal code (digits) in a city; kept when it exists.
void cep(const QString& cep, int cidade = 3550308);

// ---- Companies and periods -------------------------------------------------------------------------

struct Empresa {
  int Codigo = 1;
  QString Razao = QStringLiteral("Korva Demonstração Comércio Ltda");
  QString Fantasia = QStringLiteral("Korva Demo");
  QString TipoPessoa = QStringLiteral("J");
  QString Cgc = QStringLiteral("47318295000102");
  QString Inscricao = QStringLiteral("536182070017");
  QString Uf = QStringLiteral("SP");
  QString Perfil = QStringLiteral("A");
  QString InscricaoMunicipal = QStringLiteral("1234567");
  QString Cep = QStringLiteral("01310100");
  // The city of the postal code, made with it when missing; 0 leaves the postal code unregistered.
  int CidadeCep = 3550308;
  QString Endereco = QStringLiteral("Avenida Paulista");
  QString Numero = QStringLiteral("1000");
  QString Complemento{};
  QString Bairro = QStringLiteral("Bela Vista");
  QString Telefone = QStringLiteral("1131702000");
  QString Fax{};
  QString Email = QStringLiteral("fiscal@korva.example");
  QDate VigenciaBlocoK{};
  int GeraBloco1400 = 0;
  int C197Cat66 = 0;
  int GerarC197 = 0;
  int GerarD197 = 0;
  int Gerar1601 = 0;
};
int empresa(const Empresa& e);

struct Periodo {
  int Id = 0;
  int Empresa = 1;
  QDate Inicio{2024, 12, 1};
  QDate Fim{};  // the last day of the start's month when not set
  bool Fechado = false;  // closed by 'CONTADOR' five days after the end
  QString Contador = QStringLiteral("Maria Contadora da Silva");
  QString CpfContador = QStringLiteral("12345678909");
  QString CrcContador = QStringLiteral("SP-123456/O-7");
  int Escritorio = 0;  // the accounting office's entity; 0 none
  int Atividade = 0;
  QString Classificacao{};
  int Historico = 0;  // 0 none
  int DevolucaoDebito = 0;
  int DevolucaoCredito = 0;
  int GeraBlocoK = 0;
  int BlocoKCompleto = 0;
  int TipoDocBlocoK = 0;
  int GeraBloco1400 = 0;
  int GeraC197 = 0;
};
int periodo(const Periodo& p);
// The period closed with its book as the ledger window leaves it: the totals of
// pkg_apuracao_icms.resumo_apuracao_icms in the row (closed by 'CONTADOR' five days after its end
// unless it is closed already), the IPI ledger row of its figures, and each ICMS-ST row's balance due
// (withheld less claimed back and returned).
void fechaComOLivro(int periodo);
// The period computed as the ledger window's "Apurar" does (the funds, ICMS-ST, DIFAL and FCP, the
// ICMS entries, for its company group), then closed with its book (fechaComOLivro). A closed period is
// opened for the computation and closed again as it was.
void apuraPeriodo(int periodo);
// A partial apuração of `principal`.
int parcial(int principal, const Periodo& p);
// The exercise configuration of a company.
int exercicio(int empresa, const QDate& inicio, const QDate& fim,
              const QString& contador = QStringLiteral("Maria Contadora da Silva"));

// History codes of the ICMS and IPI ledgers: tipo 'D', 'C' or 'E'.
void historicoIcms(int id, const QString& descricao, const QString& tipo, int estorno = 0,
                   const QString& codigoAjuste = QString());
void historicoIpi(int id, const QString& descricao, const QString& tipo, int estorno = 0);
// The IPI ledger row of a period (same id) with, when `valor` is not 0, one entry.
void livroIpi(int periodo, double valor = 0);
// An ICMS-ST ledger row of a period for a state, with, when `lancamento` is not 0, one entry; returns
// its id.
int livroSt(int periodo, const QString& uf, double saida, double lancamento = 0);

// A state where the company is the ICMS-ST substitute, with its registration there.
void substituto(int empresa, const QString& uf, const QString& inscricao);

// ---- Participants ----------------------------------------------------------------------------------

struct Entidade {
  int Id = 0;
  int Codigo = 0;  // the id when 0
  QString Nome{};  // "Entidade <id>" when empty
  QString Fantasia{};  // the name when null
  QString TipoPessoa = QStringLiteral("J");  // 'J', 'F' or 'E' (foreign)
  QString Cgc{};
  QString Inscricao{};
  QString Uf = QStringLiteral("SP");
  QString Municipio = QStringLiteral("3550308");  // IBGE code
  int Pais = 0;  // korva_fis.pais code; 0 Brazil
  QString Email{};
  QString Telefone{};
  QString Fax{};
  QString Cep{};
  QString Endereco{};
  QString Numero{};
  QString Complemento{};
  QString Bairro{};
  QString Fornecedor{};  // 'A' or 'I' also makes it a supplier of that situation
  bool Cliente = false;  // also a customer (code = id)
};
int entidade(const Entidade& e);

struct Produtor {
  int Entidade = 0;  // 0: a natural-person entity is made with the fields below
  QString Nome = QStringLiteral("José Antônio Ferreira");
  QString Cpf = QStringLiteral("12345678909");
  QString Uf = QStringLiteral("SP");
  QString TipoPessoa = QStringLiteral("F");  // as the producer is registered
  QString Propriedade = QStringLiteral("Sítio Boa Esperança");
  QString DocumentoPropriedade{};  // the producer's document when null
  QString InscricaoProdutor = QStringLiteral("P0123456789012");
  QString Municipio = QStringLiteral("3550308");
};
struct ProdutorRural {
  int Entidade = 0;
  int Pecuarista = 0;
  int Propriedade = 0;
};
ProdutorRural produtor(const Produtor& p);

struct Agencia {
  int Id = 0;
  QString Banco = QStringLiteral("001");
  QString Codigo = QStringLiteral("1234-5");
  QString Nome = QStringLiteral("Agência Centro");
  QString Cnpj = QStringLiteral("00000000123439");
  int Pais = 1058;
  QString Uf = QStringLiteral("SP");
  QString Municipio = QStringLiteral("3550308");
  QString Endereco = QStringLiteral("Rua XV de Novembro");
  QString Bairro = QStringLiteral("Centro");
};
int agencia(const Agencia& a);

// ---- Items -----------------------------------------------------------------------------------------

// Kept when it exists.
void unidade(const QString& codigo, const QString& descricao = QString());
// Kept when it exists.
void familia(int codigo, const QString& descricao = QString(), int imprimeInventario = 1);

struct Material {
  int Codigo = 0;
  QString Nome{};  // "Material <code>" when empty
  QString Tipo = QStringLiteral("M");  // 'M' material, 'P' material of a finished product
  QString Unidade = QStringLiteral("UN");  // made when missing
  QString Ncm{};
  QString TipoItem = QStringLiteral("00");
  QString Genero{};
  QString Servico{};
  QString ExIpi{};
  std::optional<double> AliquotaInterna{};
  QString PadraoCodigoBarras{};
  int Familia = 0;  // made when missing; 0 none
  QString Situacao = QStringLiteral("A");
  int AplicacaoDireta = 0;
  QString ClassificacaoItem{};
  QDate Cadastro{};
};
int material(const Material& m);

struct Produto {
  QString Codigo{};  // "P<material>" when empty
  int Material = 0;  // 0: a material of type 'P' is made with the product's name, unit and NCM
  QString Descricao{};  // "Produto <code>" when empty
  QString DescricaoFaturamento{};
  QString DescricaoExportacao{};
  QString CodigoBarras{};
  QString Ncm{};
  QString Unidade = QStringLiteral("UN");
  QString Cest{};
  int Principal = 1;
  QString MovimentacaoProducao{};
  QString TipoItem = QStringLiteral("00");  // of the material made
  int Familia = 0;  // of the material made
  QDate Cadastro{};
};
// Returns the product code.
QString produto(const Produto& p);

// One `unidade` of the material holds `fator` of its own unit.
void conversao(int material, const QString& unidade, double fator);

// A logged change of one column of one record (the product's description by default).
struct Alteracao {
  QString Tabela = QStringLiteral("KORVA_VEN.PRODUTO");
  QString Campo = QStringLiteral("DESCRICAO");
  QString Chave{};
  QString Anterior{};
  QString Novo{};
  QDateTime Quando{};
  QString Usuario = QStringLiteral("TESTE");
};
void alteracao(const Alteracao& a);

// The operation nature of a CFOP (replaced when it exists).
void natureza(int cfop, const QString& descricao);

// ---- Notes -----------------------------------------------------------------------------------------

struct ItemNota {
  QString Produto{};  // outputs: the item code; entries: the product of the item, when any
  int Material = 0;  // entries: the material; 0 the product's
  QString Descricao{};  // the product's description, else the material's name
  double Quantidade = 1;
  QString Unidade{};  // the product's unit, else the material's, else "UN"
  double Valor = 1000;  // the item's total
  double Unitario = -1;  // Valor / Quantidade when negative
  int Cfop = 5102;
  int Cst = 0;
  double Aliquota = 18;
  double Base = -1;  // Valor when negative
  double Icms = -1;  // Base x Aliquota / 100, rounded to cents, when negative
  double Isentas = 0;
  double Outras = 0;
  double AliquotaIpi = 0;
  double Ipi = 0;
  double BaseSt = 0;
  double AliquotaSt = 0;
  double IcmsSt = 0;
  double Contabil = -1;  // Valor + Ipi + IcmsSt when negative
  double DiferencialAliquota = 0;  // entries: the rate difference owed and its value
  double ValorDiferencial = 0;
  QString CodigoAjusteDifal{};
  double DifalDestino = 0;  // outputs: the destination state's share of the DIFAL, and the FCP
  double Fcp = 0;
  QString CstPis = QStringLiteral("01");
  QString CstCofins = QStringLiteral("01");
  QString Ncm{};  // the product's, else the material's
  QString Gtin{};  // the product's bar code when null
  QString Conta{};
  int GeraRegistroItem = 1;
  QString TipoItem = QStringLiteral("P");  // outputs: 'P' product, 'S' service
  QString CodigoBem{};  // entries: the asset bought
  int CategoriaBem = 0;
  QString SubOperacao{};
  // PIS and COFINS of the item (values with four decimals), and the ISSQN of a service item.
  double BasePis = 0;
  double AliquotaPis = 0;
  double Pis = 0;
  double BaseCofins = 0;
  double AliquotaCofins = 0;
  double Cofins = 0;
  double BaseIssqn = 0;
  double AliquotaIssqn = 0;
  double Issqn = 0;
  // Relieved ICMS, presumed credit and the FUNDERSUL contribution (outputs), with their codes.
  double BaseDesoneracao = 0;
  double AliquotaDesoneracao = 0;
  double Desoneracao = 0;
  QString CodigoDesoneracao{};
  double BaseCreditoPresumido = 0;
  double AliquotaCreditoPresumido = 0;
  double CreditoPresumido = 0;
  QString CodigoCreditoPresumido{};
  double Fundersul = 0;
  double InterestadualDestino = 0;  // the destination's internal rate of a sale to a consumer in another state
  double IcmsRemetente = 0;         // the origin state's share
  double Reducao = 0;               // the base reduction
  double Frete = 0;
  double Desconto = 0;
  // Entries: an imported item (0 declaration, 1 simplified) with its document.
  int Importacao = -1;
  QString DocumentoImportacao{};
};

struct Nota {
  bool Entrada = false;  // an entry (korva_fis.v_nota_entrada_icms), else an output
  int Id = 0;  // the next free note id of both tables when 0 (korva_nfe.sq_nota_fiscal moves past it)
  int Empresa = 1;
  QString Registro = QStringLiteral("C100");
  QString Modelo = QStringLiteral("55");
  QString CodSit = QStringLiteral("00");
  QString Situacao = QStringLiteral("A");  // situacao_nfe; null for none
  int EmissaoPropria = -1;  // outputs 1, entries 0 when negative
  QString Especie = QStringLiteral("NFE");
  QString Serie = QStringLiteral("1");
  QString Documento{};  // the note's id when empty
  QString ChaveNfe{};
  QDate Emissao{2024, 12, 2};
  QDate EntradaSaida{};  // the issue date when not set
  QString Origem{};
  int Categoria = 0;  // the entry or order category; 0 none
  QString NomeCategoria{};
  int Pdv = 0;
  int Entidade = 0;  // the participant; its columns fill the ones below left null
  QString CnpjCpf{};
  QString Ie{};
  QString Razao{};
  QString Uf{};
  QString TipoPessoa{};
  QString Municipio{};
  int Cliente = -1;  // outputs: the entity's customer code when negative; 0 none
  int Propriedade = 0;  // entries: the rural property
  int ConsumidorFinal = 0;
  int SimplesNacional = 0;
  int ModalidadeFrete = 9;
  int TipoLigacao = 0;  // electricity notes; 0 none
  int GrupoTensao = 0;
  QString MunicipioOrigem{};  // entries: a transport document's route
  QString MunicipioDestino{};
  QString Observacoes{};
  double Total = -1;  // the sum of the items' accounting values when negative
  QList<ItemNota> Itens{ItemNota{}};
};
// Returns the note's id; the items are numbered from 1 in their order.
int nota(const Nota& n);

// A book observation of a note; returns its id.
int observacaoLivro(int nota, const QString& texto);

// A document adjustment of a note (korva_nfe.nota_fiscal_ajuste); tipo 'PC' those of the CAT 66 rule,
// tied to one of the note's book observations. Returns its id.
struct AjusteNota {
  int Nota = 0;
  QString TipoNota = QStringLiteral("E");
  QString Tipo = QStringLiteral("PC");
  QString Codigo = QStringLiteral("SP10090719");
  QString Descricao = QStringLiteral("Crédito presumido CAT 66");
  double Aliquota = 0;
  double Base = 0;
  double Icms = 0;
  double Outros = 0;
  int Observacao = 0;  // 0 none
};
int ajusteNota(const AjusteNota& a);

// One installment of a note's bill: a receivable of an output note, a payable of an entry.
struct Titulo {
  int Nota = 0;
  bool Entrada = false;
  int Empresa = 1;
  QString Especie = QStringLiteral("DUP");
  QString Documento{};  // the note's id when empty
  int Parcela = 1;
  QDate Vencimento{2025, 1, 10};
  double Valor = 100;
};
void titulo(const Titulo& t);

// The carrier of an output note.
void transporte(int nota, int transportador, const QString& placa = QStringLiteral("ABC1D23"),
                const QString& uf = QStringLiteral("SP"), int volumes = 1, double pesoBruto = 10, double pesoLiquido = 9);

// An output note returning `devolvida`.
void devolucao(int nota, int devolvida);

// A document a note refers to: a fiscal coupon ('2D'), a CF-e SAT ('59') or a consumer note ('65'),
// of the printer or SAT equipment `pdv`.
void referencia(int nota, const QString& modelo, const QString& numero, const QDate& data, int pdv = 0,
                const QString& chave = QString());

// Another tax of a note: 11 ISSQN, 5 IRRF, 6 social security.
void impostoNota(int nota, int tipo, double base, double valor, double servico = 0);

// ---- Ledger accounts, assets and cost objects -------------------------------------------------------

struct Conta {
  int Empresa = 1;
  QString Classificacao = QStringLiteral("1.2.3.01");
  QString Numero{};  // the classification's digits when empty
  QString Descricao{};  // "Conta <classification>" when empty
  QString Grupo = QStringLiteral("01");
  QDate Cadastro{2020, 1, 2};
};
// Kept when it exists; returns its codigo_conta_contabil.
int conta(const Conta& c);

// A cost object; kept when one of that code exists; returns its id.
int objetoCusto(const QString& codigo, const QString& descricao = QString(), int ativo = 1, int empresa = 1);

// An asset category with its acquisition account (a codigo_conta_contabil); returns its id.
int categoriaBem(const QString& descricao, int contaAquisicao);

struct Ativo {
  int Id = 0;
  int Empresa = 1;
  QString Codigo{};  // "BEM-<id>" when empty
  QString Descricao{};  // "Bem <id>" when empty
  int Categoria = 0;  // 0: the category "Máquinas e equipamentos" of the account below (made when missing)
  QString Conta = QStringLiteral("1.2.3.01");
  QString ObjetoCusto{};  // a cost object's code (made when missing); empty none
  int Principal = 0;  // the asset it is a component of; 0 none
  QDate Aquisicao{2024, 3, 11};
  QDate Baixa{};
  double Icms = 4800;  // the ICMS the CIAP ledger credits
  double Base = 0;
  int ItemEntrada = 0;  // the id_item_nota of its entry item; 0 none
  QString Localizacao{};
  int VidaUtil = 10;
  // Monthly CIAP installments from this month on; none when not set.
  QDate PrimeiraParcela{};
  int Parcelas = 0;
  double ValorParcela = -1;  // Icms / 48, rounded to cents, when negative
};
int ativo(const Ativo& a);

// ---- Stock and the saved inventory ------------------------------------------------------------------

// A warehouse; terceiros as korva_mat.almoxarifado reads it; returns its id.
int almoxarifado(int empresa = 1, int terceiros = 0, int entidade = 0, const QString& descricao = QString());
// The balance of a material in a warehouse after a day.
void estoque(int material, int almoxarifado, const QDate& data, double quantidade, double custoMedio = 0);

struct ItemInventario {
  int Empresa = 1;
  QDate Inicio{2024, 12, 1};
  QDate Fim{2024, 12, 31};
  QDate Base{};  // the period's end when not set
  QString Item{};
  QString Descricao{};
  QString Unidade = QStringLiteral("UN");
  double Quantidade = 1;
  double Unitario = 10;
  double Valor = -1;  // Quantidade x Unitario, rounded to cents, when negative
  int Propriedade = 0;
  QString Participante{};
  QString Almoxarifado{};
};
int itemInventario(const ItemInventario& i);

} // namespace fixture
