#pragma once
// The fixture of the adjustment-entry tests: one company, an open December period (1) with its partial of
// 1 to 15 December (10), a closed November period (2), history codes of every category and the helpers
// that write entries and read the list.
#include <QStringList>

#include "../Apuracao.h"
#include "fiscal/icms_ipi/U_ApuracaoICMSCadHistorico.h"
#include "fiscal/icms_ipi/U_ApuracaoICMSInserirCadHistorico.h"
#include "platform/vcl/Dispatch.h"

namespace historico {

constexpr int kPeriodo = 1;
constexpr int kFechado = 2;
constexpr int kParcial = 10;

// An ICMS history code; `extra` and `subitem` as SQL literals ("NULL" for none).
void CodigoIcms(int id, const char* tipo, int estorno, const char* extra = "0", const char* subitem = "NULL");
// An ICMS entry of an apuração; returns its key.
int Lancamento(int apuracao, int historico, double valor, const QString& colunas = {}, const QString& valores = {});
// Clicks a control as the user does: a refusal (abort) ends only the click.
void Clica(TControl* c);
// One value of the database.
QString Valor(const QString& sql);

}  // namespace historico

class HistoricoTeste : public ApuracaoTeste {
protected:
  void SetUp() override;

  // A list created and shown (not modally), as the labels make it.
  TF_ApuracaoICMSCadHistorico* Lista(const QString& tipo, const QString& detalhe, int id, int parcial = 0);
  // The "Código" of every row of the list, in order.
  static QStringList Codigos(TF_ApuracaoICMSCadHistorico* l);
};
