#pragma once
// One run of the DIME: the state returns' run with the window's typed tables, by record ("33", "46",
// "47", "80" ... "84").
#include <QDate>
#include <functional>

#include "fiscal/state_returns/common/ExecucaoRetorno.h"

class TDataSet;

namespace korva::retornos::dime {

class ExecucaoDime : public ExecucaoRetorno {
public:
  using Tabelas = std::function<TDataSet*(const QString& registro)>;
  ExecucaoDime(Tabelas tabelas, const QString& path);

  static ExecucaoDime& Of(korva::sped::SpedRun& run);
  TDataSet* Tabela(const QString& registro) const { return tabelas_ ? tabelas_(registro) : nullptr; }

  // The due date of the current row of quadro 12 ("Vencimento", typed DD/MM/YYYY); invalid when it is
  // not a date of the calendar.
  static QDate Vencimento(TDataSet* quadro12);

  // After each row of a database record: its position and the record's row count.
  std::function<void(int linha, int linhas)> Progresso;

private:
  Tabelas tabelas_;
};

}  // namespace korva::retornos::dime
