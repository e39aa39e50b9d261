#pragma once
// What the state returns' DB tests share: a run through the launcher's entry, the server clock of the
// test's connection, reading a produced file.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include "platform/rtl/AtomicFile.h"

namespace retornoteste {

struct Pedido {
  QString Retorno = QStringLiteral("GIA");
  int Empresa = 1;
  int Periodo = 0;
  QDate Inicio{2024, 12, 1};
  QDate Fim{2024, 12, 31};
  QString Caminho;
  QString Uf = QStringLiteral("SP");
  QString VersaoPref = QStringLiteral("0210");
};

// The writer of the return, as the ledger window's launcher calls it.
korva::rtl::WrittenFile Executa(const Pedido& p);
// The server's clock of the connection "Data_Base" (korva.sysdate) from now on.
void AcertaRelogio(const QString& quando);
QByteArray Le(const QString& caminho);
// Fills the controls of a shown window by name: a list chooses the item that starts with the value,
// a spin box takes the value as typed, an amount box the number (empty: no value), a radio button is
// checked by "sim".
void Preenche(QObject* janela, const QList<QPair<QString, QString>>& valores);

} // namespace retornoteste
