#pragma once
// Builders of the production, slaughter and stock records that block K of the EFD ICMS/IPI file
// reads: a production order (a production table on a line of its own, its batches, its requisitions,
// its deboning weighings and the inputs returned from processing) in one call, product groups with
// their raw materials, slaughter batches with their carcasses and product transformations. Inserted
// through psql like the other builders (Fixtures.h).
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace fixture {

// A produced batch of an order.
struct Lote {
  QString Produto{};
  double Quantidade = 0;
  double Peso = 0;
  QDate Data{};  // the order's start when not set
  QString Movimento = QStringLiteral("PRD");  // 'PRD' production, 'REP' reprocessing
  int Parametro = 0;  // korva_pcp.parametro_lote; 0 none
  int Especie = 0;    // a hanging quarter of that species (korva_pec.especie_gado); 0 none
};

// A material served to the order.
struct Insumo {
  int Material = 0;
  double Quantidade = 0;
  QDate Data{};  // the order's start when not set
};

// A deboning weighing on the order: the weighed product; Lote the index of the batch it went into
// (-1 none).
struct Desossa {
  QString Produto{};
  double Peso = 0;
  QDate Data{};  // the order's start when not set
  int Lote = -1;
};

// An input returned from processing by another firm: an item of an incoming note tied to the order
// (one note per situation and return kind), entered on the order's end (its start when open).
struct Retorno {
  int Material = 0;
  double Quantidade = 0;
  QString Substituido{};  // a component of the technical sheet of the order's first product that
                          // the material stands in for
  QString CodSit = QStringLiteral("00");
  QString Tipo = QStringLiteral("A");
};

struct OrdemProducao {
  int Id = 0;  // the production table's id; the next free one when 0
  int Empresa = 1;
  QDate Inicio{2024, 12, 2};
  QDateTime Fim{};  // the production's end; null: still open
  QString Operacao = QStringLiteral("P");  // 'P' production, 'R' reprocessing, 'C' reclassification
  int Conjunta = 0;
  QString Processo = QStringLiteral("P");  // the line's tipo_processo ('B' processing by other firms)
  int OrdemCusto = 1;                      // of the table's family; 0: no family
  QString Origem = QStringLiteral("P");
  QString ProdutoOrdem{};                  // the order's product (reclassification)
  QList<Lote> Lotes{};
  QList<Insumo> Insumos{};
  QList<Desossa> Desossas{};
  QList<Retorno> Retornos{};
  int Almoxarifado = 0;  // of the batches and requisitions; a warehouse of the company is made when 0
};
// Returns the production table's id.
int ordemProducao(const OrdemProducao& o);

// A product account entry tied to the item of `produto` on production table `tabela`.
void contaCorrenteProduto(int tabela, const QString& produto, const QDateTime& data, double quantidade1,
                          double quantidade2);

// A product group: its family's cost order (0 none), yield basis and raw materials; the products
// listed join it.
void grupoProducao(int id, int ordemCusto, const QString& baseRendimento, const QList<QString>& materiasPrimas,
                   const QList<QString>& produtos);
// A batch parameter; returns its id.
int parametroLote(const QString& origem, int rendimento, int sobra);
// A cattle species: its carcass product and the product of the received animal.
int especieGado(const QString& produto, const QString& recebido = QString());
// A closed slaughter batch on a new line of the company with one carcass per pair of half weights.
void abate(int empresa, int especie, const QDateTime& data, const QList<QPair<double, double>>& carcacas);
// A closed product transformation.
void transformacao(int empresa, const QString& origem, const QString& destino, double peso, const QDateTime& quando);

// A product weighed on a new line of the company under batch parameter `parametro`.
void pesagemProduto(int empresa, const QString& produto, int parametro, double peso, const QDateTime& quando);
// A manual stock movement (operacao 'E' or 'S') of `quantidade` of the product's material, posted on
// a product account entry of the product's item on production table `tabela` (the item is made when
// missing), in a warehouse of the company.
void movimentoManual(int empresa, int tabela, const QString& produto, double quantidade, const QDateTime& quando,
                     const QString& operacao = QStringLiteral("E"));
// An incoming note of the company entered on `quando` with one item of material `material`, made of
// one component of material `componente` taken into stock by a movement of `quantidade`.
void itemComposto(int empresa, int material, int componente, double quantidade, const QDate& quando);
// A stock settlement of a slaughter-batch price: `saida` leaves and `entrada` enters with `quantidade`,
// in a warehouse of the company; `preco` the price's id.
void acertoAbate(int empresa, int preco, int saida, int entrada, double quantidade, const QDateTime& quando);
// An order item of the company dispatching `produto` (its product account entry on `quando`) by one
// batch of `produtoLote` weighing `peso`.
void expedicao(int empresa, const QString& produto, const QString& produtoLote, double peso, const QDateTime& quando);

} // namespace fixture
