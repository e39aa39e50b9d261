#pragma once
// Builders of the apuração rows that block E of the EFD ICMS/IPI file reads: adjustment entries of the
// ICMS ledger with their additional information and documents, DIFAL/FCP ledger rows with their
// entries, the closing totals of a period, and the IPI ledger's figures. Inserted through psql like
// the other builders (Fixtures.h).
#include <QDate>
#include <QList>
#include <QString>

namespace fixture {

// A history code of the ICMS ledger with every flag block E reads.
struct HistoricoIcms {
  int Id = 0;
  QString Descricao{};  // "Histórico <id>" when empty
  QString Tipo = QStringLiteral("D");  // 'D', 'C', 'E' or 'T'
  int Estorno = 0;
  int ExtraApuracao = 0;
  int EfdGia = 1;
  QString CodigoAjuste{};
};
void historicoIcmsEfd(const HistoricoIcms& h);

// An adjustment entry of a period's ICMS ledger; returns its id.
struct AjusteIcms {
  int Periodo = 0;
  int Historico = 0;
  QString Codigo{};
  double Valor = 0;
  QString Origem = QStringLiteral("M");  // null string: none
  int Automatico = 0;
  QString TipoAjuste{};
  QString Observacao{};
  QDate Vencimento{};
};
int ajusteIcms(const AjusteIcms& a);

// An additional-information line of an entry (collection document or legal process).
struct InfoAdicional {
  int Ajuste = 0;
  QString Documento{};
  QString Processo{};
  int OrigemProcesso = 0;
  QString Descricao{};
  QString Complemento{};
};
void infoAdicional(const InfoAdicional& i);

// A fiscal document of an entry with its item lines (material, adjustment value); returns its id.
struct DocumentoAjuste {
  int Ajuste = 0;
  int Entidade = 0;
  long long Numero = 1;
  QString Modelo = QStringLiteral("55");  // the EFD model code
  QString Serie = QStringLiteral("1");
  QString Subserie{};
  QDate Emissao{2024, 12, 2};
  QString Chave{};
  QList<QPair<int, double>> Itens{};
};
int documentoAjuste(const DocumentoAjuste& d);

// The closing totals of a period row, as the closing copies them from the book.
struct TotaisPeriodo {
  double Saida = 0;
  double Entrada = 0;
  double EstornoCredito = 0;
  double EstornoDebito = 0;
  double SaldoAnterior = 0;
  double SaldoDevedor = 0;
  double Deducao = 0;
  double Recolher = 0;
  double SaldoTransportar = 0;
  int Obrigacao = 0;  // id of korva_fis.tabela_obrigacao_icms; 0 none
  QString Receita{};
  QDate Vencimento{};
};
void totaisPeriodo(int periodo, const TotaisPeriodo& t);

// A DIFAL ('D') or FCP ('F') ledger row of a period for a state; returns its id.
struct LivroDifal {
  int Periodo = 0;
  QString Uf{};
  QString Origem = QStringLiteral("D");
  double SaidaDifal = 0;
  double EntradaDifal = 0;
  double SaidaFcp = 0;
  double EntradaFcp = 0;
  double SaldoAnterior = 0;
  double SaldoDevedor = 0;
  double Deducao = 0;
  double Recolher = 0;
  double SaldoTransportar = 0;
  double EstornoCredito = 0;
  double EstornoDebito = 0;
  QString Receita{};
  QDate Vencimento{};
  int Obrigacao = 0;
};
int livroDifal(const LivroDifal& l);
// An entry of a DIFAL/FCP ledger row.
void ajusteDifal(int livro, int historico, const QString& codigo, double valor);
// An entry of an ICMS-ST ledger row.
void ajusteSt(int livro, int periodo, int historico, const QString& codigo, double valor);

// The IPI ledger row of a period (same id) with its figures, and an IPI entry.
struct LivroIpi {
  int Periodo = 0;
  double SaldoAnterior = 0;
  double Saida = 0;
  double Entrada = 0;
  double EstornoDebito = 0;
  double EstornoCredito = 0;
  double SaldoTransportar = 0;
  double Recolher = 0;
};
void livroIpiEfd(const LivroIpi& l);
void ajusteIpi(int periodo, int historico, const QString& codigo, double valor, const QString& observacao);

} // namespace fixture
