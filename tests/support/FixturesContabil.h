#pragma once
// Builders of the accounting books the accounting tests read: companies and branches, accounts (the
// parent found by classification), entries with their items, periods and their child rows. Each
// writes through psql as the cluster's superuser on the test program's database.
#include <QDate>
#include <QList>
#include <QString>

namespace contabil {

// One value of the test database, as psql prints it (trimmed).
QString Valor(const QString& sql);

void CriaEmpresa(int codigo, const QString& razao = QStringLiteral("Empresa Contábil Teste"));
// A branch of `empresa` whose own company row is `empresaFilial`.
void CriaFilial(int empresa, int empresaFilial, int idFilial);
// An account; its parent is the company's account whose classification is this one without its last part.
void CriaConta(int empresa, int codigo, const QString& classificacao, int grupo, const QString& descricao = {});
// The statement CriaConta runs, for a batch of statements.
QString ContaSql(int empresa, int codigo, const QString& classificacao, int grupo, const QString& descricao = {});

struct Item {
  int Conta;
  char Tipo;  // 'D' or 'C'
  double Valor;
  int Id = 0;  // 0: from the sequence
};
// An entry of the company, in the head office's books (filial 0) or in a branch's (its id_filial).
void CriaLancamento(int id, int empresa, int filial, const QDate& data, const QList<Item>& itens, int origem = 1);

struct Periodo {
  int Id;
  int Empresa;
  QDate Inicio;
  QDate Fim;
  bool Fechado = false;
};
void CriaPeriodo(const Periodo& p);
// One row in each child table of the period: an extemporaneous entry (entry `lancamento`), the
// consolidation rows, a Parte B account, a LALUR and a LACS line with links, and an L210 value.
void CriaFilhosPeriodo(int periodo, int empresa, int lancamento, int conta);

// Rebuilds the company's daily account totals (korva_fis.saldo_conta) from its entries' items.
void MontaSaldoConta(int empresa);

}  // namespace contabil

namespace contabil {

// The entry's standard history (0: none), document, sequence within its day (0: none) and complement.
void DescreveLancamento(int lancamento, int historico, const QString& documento, int sequencialDia = 0,
                        const QString& complemento = {});

}  // namespace contabil
