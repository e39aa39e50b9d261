#pragma once
// The group "Resultado da Apuração" of the ledger window's "Fechamento" page and of the partial window:
// the ICMS and IPI book with its "Detalhes" labels and the ICMS payment lines, and the page control of
// the sub-ledgers with the ICMS-ST and DIFAL pages. Both windows name these controls alike; a sub-ledger
// page is built from the small description of its names.
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include "fiscal/icms_ipi/ApuracaoComum.h"

class TPageControl;

// A sub-ledger page: the names of its tab (and the tab's caption), of its content panel, control grid
// and payment boxes, the columns the boxes are bound to, its lines and the names of its "Detalhes"
// labels (none for the funds).
struct TSubApuracao {
  const char* Aba;
  const char* Titulo;
  const char* Painel;
  const char* Grade;
  const QList<TLinhaResumo>* Linhas;
  const char* Receita;
  const char* CampoReceita;  // null: bound to no column
  const char* Vencimento;
  const char* CampoVencimento;
  const char* Obrigacao;
  QStringList Detalhes;
};

// Where a window keeps the controls of a sub-ledger page; its "Detalhes" labels only where asked.
struct TDestinoSubApuracao {
  TTabSheet** Aba;
  TPanel** Conteudo;
  TDBCtrlGrid** Grade;
  TDBEdit** Receita;
  TDBDateEdit** Vencimento;
  TRxDBComboBox** Obrigacao;
  QList<TLabel*>* Detalhes = nullptr;
};

// The page `d` over `ds`, a new tab of `paginas`.
void CriaSubApuracao(TPageControl* paginas, const TSubApuracao& d, TDataSource* ds,
                     const TDestinoSubApuracao& destino);

// The names of the book's "Detalhes" labels: after the line's field ("lblDetalheLivro_" and the field,
// the ledger window's) or the classic ones (Label15, Label16 ..., the partial window's).
enum class TNomesDetalheLivro { PorCampo, Classicos };

// What the two windows' result groups differ in.
struct TResultadoJanela {
  QWidget* Pai;                        // the page or window that holds the group
  TDataSource* Pagamento;              // the row of the ICMS payment fields
  TNomesDetalheLivro NomesDetalhes;
  QSize TamanhoTitulos = QSize();      // of the titles "ICMS" and "IPI"; sized to their text when not valid
  const char* NomeGradeDifal;          // the DIFAL page's control grid
  TDBCtrlGrid** GradeDifal;
  QList<TLabel*>* DetalhesSt = nullptr;  // the "Detalhes" labels of the two pages, where the window keeps them
  QList<TLabel*>* DetalhesDifal = nullptr;
};

// Builds the group into the members of `janela` that bear the controls' names (gbResultadoApuracao,
// Panel12, the payment boxes, cxPageControl1 and the controls of the ICMS-ST and DIFAL pages), over the
// window's book, obligation list and summaries; answers the book's "Detalhes" labels by their names.
template <class TJanela>
QHash<QString, TLabel*> CriaResultadoApuracao(TJanela& janela, const TResultadoJanela& d);
