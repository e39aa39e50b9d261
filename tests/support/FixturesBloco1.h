#pragma once
// Builders of what block 1 of the EFD ICMS/IPI file reads: export invoices with their containers,
// orders and indirect-export purchases; contingency parameters of own notes and number voids; card
// operators with coupon receipts; bank movements counted as card receipts; DIPAM parameters.
// Inserted through psql like the other builders (Fixtures.h).
#include <QDate>
#include <QString>

namespace fixture {

// An export invoice (korva_ven.invoice).
struct Invoice {
  int Id = 0;
  int Empresa = 1;
  int TipoDeclaracao = 0;  // 0 declaration, 1 simplified, 2 DU-E
  QString NumeroDeclaracao = QStringLiteral("2412345678");
  QDate DataDeclaracao{2024, 12, 3};
  QString NumeroRe = QStringLiteral("24/1234567-001");
  QString NumeroBl = QStringLiteral("BL-77");
  QDate DataBl{2024, 12, 5};
  QDate Averbacao{2024, 12, 9};
  int Pais = 2496;  // korva_fis.pais code
};
void invoice(const Invoice& i);

// A finished (or not) sale order.
void ordemVenda(int id, int empresa, const QString& situacao = QStringLiteral("F"));
// A container of an invoice shipping an order; an indirect export with its supplier's entity.
void container(int id, int invoice, int ordem, int indireta = 0, int fornecedor = 0);
// The output note `nota` invoices the order (korva_mat.nota_saida).
void notaDaOrdem(int nota, int empresa, int ordem);
// An input note bought for the indirect export of a product of a container.
void compraIndireta(int id, int container, const QString& produto, int nota, double quantidade,
                    const QString& unidade = QStringLiteral("UN"));

// A contingency of the company's own notes; the notes issued under it.
void contingencia(int id, int empresa, const QString& serie, const QString& autorizacao);
// Marks an output note as issued in contingency ('Contigencia' or 'FS-DA') under the parameter.
void emContingencia(int nota, int parametro, const QString& forma = QStringLiteral("Contigencia"));
// A void of NF-e numbers of a series created on `data`.
void inutilizacao(int id, int empresa, const QString& serie, int inicial, int final, const QDate& data);

// A card operator and a coupon of `valor` paid by its card; a category with an intermediary CNPJ.
void operadora(int id, int entidade);
void cupomCartao(int id, int empresa, int operadora, double valor, const QDate& data, int categoria = 0,
                 const QString& situacao = QStringLiteral("A"));

// A bank credit movement of an account at `agencia` with history `historico`, of origin 'B', 'R',
// 'O' or 'C', with the titles it received.
struct Movimento {
  int Id = 0;
  int Empresa = 1;
  int Agencia = 0;
  int Historico = 10;
  QString Origem = QStringLiteral("R");
  double Valor = 0;
  double Titulos = 0;
  QDate Data{2024, 12, 10};
};
void movimento(const Movimento& m);
// The company's 1601 switches and the history codes that count.
void opcoes1601(int empresa, int manuais, int receber, int contraPartida, int extrato, int historico = 10);

// A supply document an input note refers to: an output note, or another input note (0: none).
void documentoReferenciado(int id, int notaEntrada, int saida, int entrada);

// A DIPAM parameter of an entry category (codigo_ipm may be empty: the product code then).
void dipamEntrada(int id, int empresa, int categoria, const QString& codigoIpm);

} // namespace fixture
