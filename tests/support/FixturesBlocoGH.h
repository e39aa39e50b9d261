#pragma once
// Builders of the data blocks G and H of the EFD ICMS/IPI file read: a company with its December 2024
// period, a CIAP asset bought in March with its entry note and 48 installments, the outputs that give
// the CIAP ratio, a stock in several warehouses and a saved inventory. Inserted through psql like the
// other builders (Fixtures.h).
#include <QDate>
#include <QString>
#include <QStringList>

namespace fixture {

// Company e (its own CNPJ and registration), its exercise of 2024 and its period of December 2024
// (id e * 10).
void empresaCiap(int e);

struct AtivoCiap {
  int Empresa = 1;
  QDate Baixa{};  // the write-off date; none when not set
};
// What an asset's entry consists of.
struct EntradaBem {
  int Bem = 0;
  int Entidade = 0;   // the supplier, e * 100 + 60
  int Documento = 0;  // the entry note's id and number
  int Material = 0;   // the item's material, e * 100 + 61
};
// The asset BEM-<e>: bought on 11/03/2024 (entry note of 10/03/2024, one item of 40.000,00 at
// 12%), 4.800,00 of CIAP ICMS in 48 installments of 100,00 from March on (December the 10th).
EntradaBem ativoComEntrada(const AtivoCiap& a);

// December outputs of company e: a taxed note (1.000,00 at 18%), an export (500,00) and an untaxed
// note (500,00): the CIAP ratio is 1.500,00 / 2.000,00.
void saidasCiap(int e);

// Stock of company e at 31/12/2024: the product P<e> (material of type 'P') 10 units at 2,50 in each of
// two own warehouses and 5 in a warehouse holding the stock of entity e * 100 + 50; the material
// e * 100 + 1 (4 units, no average cost, market cost 1,25); the material e * 100 + 2 with -3 units.
void estoqueInventario(int e);

// Saved inventory of company e for December and the data base 31/12/2024: A-<e> (2 KG at 3,333333)
// and B-<e> (1 UN at 10,00); C-<e> of the data base 15/12/2024 and D-<e> with no quantity.
void inventarioSalvo(int e);

// The saved inventory rows of company e as "item|qtd|vl_item|data base|ind_prop", by item, data base
// and ownership.
QStringList inventarioSalvoDe(int e);

} // namespace fixture
