#pragma once
// Builders of block C's fiscal-printer, utility and CF-e records for the DB tests, beside those of
// Fixtures.h: fiscal printers and SAT equipment (korva_fin.pdv), Z reductions with their totalisers,
// fiscal-printer coupons, utility bills and CF-e SAT. Each returns the key of what it made; a key left
// 0 is the next free one.
//
//   const int ecf = fixture::pdv({.Serie = "E01"});
//   fixture::reducaoZ({.Pdv = ecf, .Data = {2024, 12, 16}, .Coo = 120, .Totalizadores = {{.Codigo = "F1"}}});
//   fixture::cupom({.Serie = "E01", .Coo = 118, .Emissao = {2024, 12, 16}});
#include <QDate>
#include <QList>
#include <QString>

#include "support/Fixtures.h"

namespace fixture {

// A fiscal printer or a SAT equipment.
struct Pdv {
  int Id = 0;
  int Empresa = 1;
  QString Codigo{};  // "PDV<id>" when empty
  QString Serie{};   // the series of the coupons it prints
  QString ModeloEfd = QStringLiteral("2D");  // null: none
  QString ModeloEcf = QStringLiteral("KV-2100 FI");
  QString NumeroSerie{};  // "KV<id zero-padded to 19>" when empty
  QString Caixa = QStringLiteral("001");
  QString Sat{};  // the SAT equipment's serial number; null none
};
int pdv(const Pdv& p);

struct Totalizador {
  QString Codigo = QStringLiteral("F1");
  QString Descricao = QStringLiteral("Substituição tributária");
  int Carga = 0;  // 1 when it bears tax
  double Valor = 0;
};

struct ReducaoZ {
  int Id = 0;
  int Pdv = 0;
  int Empresa = 1;
  QDate Data{2024, 12, 16};
  int Cro = 1;
  int Crz = 0;  // the id when 0
  int Coo = 0;
  double GrandeTotal = 0;
  double VendaBruta = 0;
  QList<Totalizador> Totalizadores{};
};
int reducaoZ(const ReducaoZ& z);

// An output coupon of a fiscal printer (register C400, model 2D): its number is its COO.
struct Cupom {
  int Id = 0;
  int Empresa = 1;
  int Pdv = 0;  // the printer it is linked to; 0 none (its series tells)
  QString Serie = QStringLiteral("E01");
  int Coo = 1;
  QDate Emissao{2024, 12, 16};
  QString CodSit = QStringLiteral("00");
  QList<ItemNota> Itens{ItemNota{.Produto = QStringLiteral("PILHA-AA"), .Valor = 17, .Cfop = 5405, .Cst = 60,
                                 .Aliquota = 0, .Base = 0}};
  double AliquotaPis = 0.65;  // PIS and COFINS of each item: its total x the rate / 100, rounded to cents
  double AliquotaCofins = 3;
};
int cupom(const Cupom& c);

// An electricity, water or gas bill (register C500).
struct ContaConsumo {
  bool Entrada = true;
  int Id = 0;
  int Empresa = 1;
  QString Modelo = QStringLiteral("06");
  QString CodSit = QStringLiteral("00");
  QString Serie = QStringLiteral("1");
  QString Documento{};  // the id when empty
  QString ChaveNfe{};
  QDate Emissao{2024, 12, 5};
  QDate EntradaSaida{};  // the issue date when not set
  int Entidade = 0;
  int TipoLigacao = 3;
  int GrupoTensao = 14;
  QString Observacoes{};
  QList<ItemNota> Itens{ItemNota{.Valor = 1960, .Cfop = 1253, .Cst = 90, .Aliquota = 0}};
  double AliquotaPis = 0;
  double AliquotaCofins = 0;
};
int contaConsumo(const ContaConsumo& c);

// A CF-e SAT (register C800, model 59), issued on the SAT equipment `Pdv`.
struct Cfe {
  int Id = 0;
  int Empresa = 1;
  int Pdv = 0;
  QString Documento = QStringLiteral("000123");
  QString ChaveNfe{};  // a key of 44 digits made of the number when empty
  QDate Emissao{2024, 12, 14};
  QString CodSit = QStringLiteral("00");
  QString Situacao = QStringLiteral("A");
  QList<ItemNota> Itens{ItemNota{.Produto = QStringLiteral("PILHA-AA"), .Valor = 17, .Cfop = 5405, .Cst = 60,
                                 .Aliquota = 0, .Base = 0}};
  QStringList Observacoes{};  // its book observations
  double AliquotaPis = 0.65;
  double AliquotaCofins = 3;
};
int cfe(const Cfe& c);

// The EFD profile of a company ('A', 'B' or 'C').
void perfilEfd(int empresa, const QString& perfil);

} // namespace fixture
