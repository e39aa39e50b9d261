#pragma once
// One run of the DIME: the state returns' run with the window's typed tables, by record ("33", "46",
// "47", "80" ... "84").
#include <QDate>
#include <functional>

#include "fiscal/state_returns/common/ExecucaoRetorno.h"

class TDataSet;

namespace korva::retornos::dime {

class ExecucaoDime;

// What the DIME's named hooks see besides a return's context: the window's typed tables and its
// progress.
class ContextoDime : public ContextoRetorno {
public:
  explicit ContextoDime(ExecucaoDime& run);
  // The window's table of a typed quadro; null when the window has none.
  TDataSet* Tabela(const QString& registro) const;
  // The window's progress over the rows of the register in hand.
  void Progresso();

private:
  ExecucaoDime& dime_;
};

using GanchosDime = korva::sped::SpedHooks<ContextoDime>;

class ExecucaoDime : public ExecucaoRetorno {
public:
  using Tabelas = std::function<TDataSet*(const QString& registro)>;
  ExecucaoDime(Tabelas tabelas, const QString& path);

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
