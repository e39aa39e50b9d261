#pragma once
// What the ledger window and the partial window share: the IPI ledger row written beside an ICMS apuração,
// the payment data checked before closing, the totals of the per-state summaries written back and the
// controls of the payment lines and of the sub-ledger pages.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TDataSet;
class TDataSource;
class TDBCtrlGrid;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TField;
class TLabel;
class TPanel;
class TQuery;
class TRxDBComboBox;
class TTabSheet;

// Binds the number of `f` to `param`; null when the field is.
void LigaNumero(TQuery& q, const QString& param, TField* f);

// Runs one statement and commits what the connection holds pending (the module works on one connection).
void ExecutaEConfirma(TQuery& q);

// The totals of the ICMS-ST summary into korva_fis.apuracao_icms_st, row by row, each committed on its
// own; the summary is opened again first and left after its last row.
void GravaTotaisIcmsST(TDataSet* resumo);

// The same for the DIFAL summary into korva_fis.apuracao_difal; `liga` binds the `extras` columns of a row.
void GravaTotaisDifal(TDataSet* resumo, const QStringList& extras = {},
                      const std::function<void(TQuery&, TDataSet*)>& liga = {});

// Updates or inserts korva_fis.apuracao_ipi row `id` of the company of `row` (the apuração's ICMS row),
// the amounts read from `resumo` (the summary query); DATA_APURACAO null when `dataApuracao` is not valid.
void GravaApuracaoIpi(TDataSet* row, int id, TDataSet* resumo, const QDateTime& dataApuracao);

// The payment data of a row whose amount is due: obligation, revenue code, due date, in that order;
// Exception "Operação não permitida! Por favor informe ..." naming `imposto` and `sufixo`.
void VerificaPagamento(TDataSet* d, const QString& imposto, const QString& sufixo);

// Every row of a per-state summary with an amount due in `campoValor`, from the first row, its controls
// detached and attached again; the summary ends on its first row, and so does a failing walk when
// `primeiraAoFalhar`, otherwise the failing row stays current.
void VerificaResumo(TDataSet* d, const char* campoValor, const QString& imposto, bool primeiraAoFalhar);

// The three payment lines of the ICMS column of the book panel (lines 15 to 17): obligation, revenue
// code and due date of `ds`, the obligations listed from `obrigacoes`.
struct TPagamentoIcms {
  TDBLookupComboBox* Obrigacao;
  TDBEdit* Receita;
  TDBDateEdit* Vencimento;
};
TPagamentoIcms CriaPagamentoIcms(QWidget* painel, TDataSource* ds, TDataSource* obrigacoes);

// A sub-ledger page: its content panel, holding a control grid of the summary's rows (four states side
// by side) with the amounts of a state, the "Detalhes" labels and its three payment boxes.
struct TPaginaResumo {
  TPanel* Conteudo = nullptr;
  TDBCtrlGrid* Grade = nullptr;
  TDBEdit* Receita = nullptr;
  TDBDateEdit* Vencimento = nullptr;
  TRxDBComboBox* Obrigacao = nullptr;
  QList<TLabel*> Detalhes;
};

struct TLinhaResumo {
  const char* Titulo;
  const char* Campo;
  int Detalhe = -1;  // index of the line's "Detalhes" label
};

// The lines of the ICMS-ST and of the DIFAL (and FCP) pages.
extern const QList<TLinhaResumo> kLinhasIcmsSt;
extern const QList<TLinhaResumo> kLinhasDifal;

// `detalhes`: the names of the "Detalhes" labels of the lines of other debits, reversals of credit, other
// credits, reversals of debit and deductions, in that order (none for the funds).
TPaginaResumo CriaPaginaResumo(TTabSheet* pagina, const QString& painel, const QString& grade, TDataSource* ds,
                               const QList<TLinhaResumo>& linhas, const QString& receita, const QString& receitaCampo,
                               const QString& vencimento, const QString& vencimentoCampo, const QString& obrigacao,
                               const QStringList& detalhes = {});
