#pragma once
// One run of a state return on the frame's SPED engine: the return's records are registers of a
// layout table whose lines are fixed-width records composed from the return's width table
// (LeiauteFixo), each field formed from the typed value of the query's column of the same name.
//
//   SpedLayout l = ...;                   // blocks without opener or closer
//   l.Blocks[0].Steps = {Reg(Fixo({.Code = "01", .Each = Lines::FirstRow, .Query = "Q_RegistroMestre"}))};
//   ExecucaoRetorno run(l, LeiauteFixo::Carrega("GIA", ":/state_returns/gia/registros_0210.txt"), path);
//   run.Executa();  // "Processamento Concluído!" after a complete run
//
// A failed run writes nothing (the previous file stays) and goes on as the failure "Erro na geração do
// arquivo!!!", two carriage returns and the failure's own text; a silent abort stays silent.
#include <QString>
#include <functional>

#include "fiscal/state_returns/common/FormatoFixo.h"
#include "frame/CadastroEmpresa.h"
#include "frame/sped/SpedRun.h"

namespace korva::retornos {

namespace msg {
inline const QString Concluido = QStringLiteral("Processamento Concluído!");
inline const QString ErroGeracao = QStringLiteral("Erro na geração do arquivo!!!");
} // namespace msg

// The value of a field of a composed line: by default the column of the same name in the row.
using ValorCampo = std::function<Variant(korva::sped::SpedRun&, const QString& campo)>;

class ExecucaoRetorno : public korva::sped::SpedRun {
public:
  ExecucaoRetorno(const korva::sped::SpedLayout& layout, LeiauteFixo campos, const QString& path);

  static ExecucaoRetorno& Of(korva::sped::SpedRun& run);
  const LeiauteFixo& Campos() const { return campos_; }

  // Execute, with the failure turned into the return's failure text.
  void Executa();
  // Shown after a complete run (information); empty: nothing.
  QString TextoConcluido = msg::Concluido;

protected:
  void Completed() override;

private:
  LeiauteFixo campos_;
};

// A register whose line is the fixed-width record of its code (the part before ':' of Code), its
// fields from the row (or from `valor`, for fields the window forms itself).
korva::sped::Register Fixo(korva::sped::Register r, ValorCampo valor = {});

// The line of record `codigo` for the current row of the register in hand.
QString LinhaFixa(korva::sped::SpedRun& run, const QString& codigo, const ValorCampo& valor = {});

// A start step that stops the run before the file's first line when a company of the return's query
// "Q_CadastroEmpresa" (the companies its header records are written from) lacks a datum of
// `exigidos`: the failure names the company, the datum and the record (FaltaNoCadastro).
korva::sped::SpedStep VerificaCadastro(const QString& arquivo, const QList<korva::ExigenciaCadastro>& exigidos);

} // namespace korva::retornos
