#pragma once
// One run of a state return on the frame's SPED engine: the return's records are registers of a
// layout table whose lines are fixed-width records composed from the return's width table
// (LeiauteFixo), each field formed from the typed value of the query's column of the same name.
//
//   SpedLayout l = ...;                   // blocks without opener or closer
//   l.Blocks[0].Steps = {Reg(Fixo({.Code = "01", .Each = Lines::FirstRow, .Query = "Q_RegistroMestre"}))};
//   ExecucaoRetorno run(l, LeiauteFixo::Carrega("GIA", ":/state_returns/gia/registros_0210.txt"), path,
//                       GanchosFixos());
//   run.Executa();  // "Processamento Concluído!" after a complete run
//
// What a table cannot say as data is a named hook of the return's family (SpedHooks.h), called
// through a context that shows the hook the row in hand, the run's values and named queries, and the
// return's width table (ContextoRetorno); a family whose hooks need more of its run has a context of
// its own, derived from that one.
//
// A failed run writes nothing (the previous file stays) and goes on as the failure "Erro na geração do
// arquivo!!!", two carriage returns and the failure's own text; a silent abort stays silent.
#include <QString>
#include <functional>
#include <memory>

#include "fiscal/state_returns/common/FormatoFixo.h"
#include "frame/CadastroEmpresa.h"
#include "frame/sped/SpedHooks.h"
#include "frame/sped/SpedRun.h"

namespace korva::retornos {

namespace msg {
inline const QString Concluido = QStringLiteral("Processamento Concluído!");
inline const QString ErroGeracao = QStringLiteral("Erro na geração do arquivo!!!");
} // namespace msg

// The value of a field of a composed line, by the field's name.
using ValorCampo = std::function<Variant(const QString& campo)>;

class ExecucaoRetorno;

// What the named hooks of a state return see: the engine's context and the return's width table.
class ContextoRetorno : public korva::sped::SpedContext {
public:
  explicit ContextoRetorno(ExecucaoRetorno& run);

  // The line of record `codigo` for the current row (its fields from the row's columns of the same
  // names, or from `valor`).
  QString Linha(const QString& codigo, const ValorCampo& valor = {}) const;
  // The line of the register in hand: its record (its code before ':') from the current row, counted
  // under its counter.
  void EscreveLinhaFixa();
  // The query of the register in hand, on its current row.
  TQuery& Consulta();
  // The lines written to the file so far.
  qint64 LinhasDoArquivo() const;

private:
  ExecucaoRetorno& retorno_;
};

using GanchosRetorno = korva::sped::SpedHooks<ContextoRetorno>;

class ExecucaoRetorno : public korva::sped::SpedRun {
public:
  // `ganchos`: the named hooks of the return's family, which outlive the run.
  ExecucaoRetorno(const korva::sped::SpedLayout& layout, LeiauteFixo campos, const QString& path,
                  const GanchosRetorno& ganchos);

  const LeiauteFixo& Campos() const { return campos_; }

  // Execute, with the failure turned into the return's failure text.
  void Executa();
  // Shown after a complete run (information); empty: nothing.
  QString TextoConcluido = msg::Concluido;

protected:
  // For a family whose hooks see a context of its own: the derived run hands them over (UsaGanchos).
  ExecucaoRetorno(const korva::sped::SpedLayout& layout, LeiauteFixo campos, const QString& path);
  template <class Ctx>
  void UsaGanchos(const korva::sped::SpedHooks<Ctx>& ganchos, std::unique_ptr<Ctx> contexto) {
    Ctx& c = *contexto;
    contexto_ = std::move(contexto);
    SetHooks(ganchos.Caller(c));
  }

  void Completed() override;

private:
  LeiauteFixo campos_;
  std::unique_ptr<korva::sped::SpedContext> contexto_;
};

namespace gancho {
// The fixed-width line of the register in hand (Fixo).
inline const QString LinhaFixa = QStringLiteral("linha fixa");
// The company's record checked before the file's first line (AcrescentaCadastro).
inline const QString CadastroEmpresa = QStringLiteral("cadastro da empresa");
} // namespace gancho

// A register whose line is the fixed-width record of its code (the part before ':' of Code): the
// family's hook gancho::LinhaFixa composes it (AcrescentaLinhaFixa).
korva::sped::Register Fixo(korva::sped::Register r);

// Stops the run when a company of the return's query "Q_CadastroEmpresa" (the companies its header
// records are written from) lacks a datum of `exigidos`: the failure names the company, the datum
// and the record (FaltaNoCadastro).
void VerificaCadastro(korva::sped::SpedContext& c, const QString& arquivo, const QList<korva::ExigenciaCadastro>& exigidos);

// The hooks most families share, added to a family's registry: the fixed-width line of the register
// in hand, and the check of the company's record for the file `arquivo` (its start step
// Action(gancho::CadastroEmpresa)).
template <class Ctx>
void AcrescentaLinhaFixa(korva::sped::SpedHooks<Ctx>& g) {
  g.Step(gancho::LinhaFixa, [](Ctx& c) { c.EscreveLinhaFixa(); });
}
template <class Ctx>
void AcrescentaCadastro(korva::sped::SpedHooks<Ctx>& g, const QString& arquivo, const QList<korva::ExigenciaCadastro>& exigidos) {
  g.Step(gancho::CadastroEmpresa, [arquivo, exigidos](Ctx& c) { VerificaCadastro(c, arquivo, exigidos); },
         {QStringLiteral("Q_CadastroEmpresa")});
}

// The hooks of a return whose records are all plain fixed-width lines.
const GanchosRetorno& GanchosFixos();

} // namespace korva::retornos
