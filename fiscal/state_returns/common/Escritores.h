#pragma once
// The writers of the state returns as the ledger window's launchers see them: one entry per return,
// empty while the return has no writer.
#include <QDate>
#include <QString>

#include "platform/rtl/AtomicFile.h"

class QObject;
class TDataSet;

namespace korva::retornos {

// What a launcher hands to a return's writer.
struct TPedidoRetorno {
  QObject* Dono = nullptr;       // the ledger window
  TDataSet* Periodo = nullptr;   // its period row
  int IdApuracao = 0;
  int CodigoEmpresa = 0;
  QDate DataInicial;
  QDate DataFinal;
  QString CaminhoArquivo;        // as typed
  QString Uf;                    // the company's state
  QString VersaoPref;            // the company's GIA layout preference
  QString VersaoPgvat;           // the period's PGVAT layout code
  // The writer window the launcher chose ("TF_ExportacaoNovaGIA0210" or "TF_ExportacaoNovaGIA" for the
  // GIA, by the company's preference) and whether it is shown modally or run at once without showing
  // (the GIA outside MS and MT, the DMA).
  QString Janela;
  bool MostraJanela = true;
};

// Creates the return's writer window, runs it as its launcher asks and releases it; the file its run
// moved into place, not valid when the run did not complete.
using TExecutaRetorno = korva::rtl::WrittenFile (*)(const TPedidoRetorno&);

// The writer of "SINTEGRA", "GIA", "DMA", "DIME", "PGVAT" or "DIEF"; nullptr while it has none.
TExecutaRetorno EscritorRetorno(const QString& tipo);
// Puts `executa` in place of a return's writer (nullptr removes it); the previous entry.
TExecutaRetorno TrocaEscritorRetorno(const QString& tipo, TExecutaRetorno executa);

}  // namespace korva::retornos
