#include "accounting/ecd/EcdLayout.h"

#include "accounting/ecd/BlocoI.h"
#include "accounting/ecd/BlocoJ.h"
#include "accounting/ecd/EcdLinha.h"
#include "frame/sped/SpedRun.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"

#include <map>
#include <memory>

namespace korva::ecd {

using namespace korva::sped;

void UsaLinhaEcd(SpedLayout& layout) {
  auto poe = [](Register& r) {
    if (r.NoQuery || r.Compose) return;
    // The field count is read from the layout of the run, so that a derived layout's SetFields holds;
    // it is kept among the run's own values, never across runs.
    r.Compose = [code = r.Code, counter = r.CounterName(), chave = QStringLiteral("#campos:") + r.Code](SpedRun& run) {
      if (!run.HasValue(chave)) run.SetValue(chave, run.Layout().FieldsOf(run.Layout().At(code)));
      run.WriteLine(LinhaEcd(run.Open(code), VarToInt(run.Value(chave))), counter);
    };
  };
  for (SpedStep& s : layout.Start)
    if (s.Type == SpedStep::Kind::Register) poe(s.Reg);
  for (SpedBlock& b : layout.Blocks)
    for (SpedStep& s : b.Steps)
      if (s.Type == SpedStep::Kind::Register) poe(s.Reg);
}

namespace {

SpedLayout monta90() {
  SpedLayout l;
  l.Code = QStringLiteral("9.00");
  l.SqlFolders = {QStringLiteral(":/ecd/90")};
  // The openers' indicator: 0 the block has data.
  l.Moves = MovementParam{QStringLiteral("IND_DAD"), 0, 1};
  l.FieldCounts = {{"0000", 23}, {"0001", 2}, {"0007", 3}, {"9001", 2}};

  SpedBlock zero = SpedBlock::Of(QStringLiteral("0"));
  zero.Opener.clear();  // 0001 follows 0000, from its own query
  zero.Steps = {
      Reg({.Code = "0000", .Query = "Q_0000", .Bindings = {BindConstant("SITUACAO_NULA_ZERO", 1)}}),
      Reg({.Code = "0001", .Query = "Q_0001", .Bindings = {BindConstant("IND_DAD", 0)}}),
      Reg({.Code = "0007", .Query = "Q_0007", .Bindings = {BindRun("CODIGO_EMPRESA", "codigo_empresa", As::Integer)}}),
  };
  l.Blocks.push_back(std::move(zero));
  l.Blocks.push_back(SpedBlock::Block9());
  UsaLinhaEcd(l);
  return l;
}

// The fallback 0007 of layouts 1.00 to 4.00: the chosen institution's code, no line without one.
bool instituicao(SpedRun& run, TQuery&) {
  const int item = VarToInt(run.Value(QStringLiteral("instituicao")));
  if (item >= 0) run.WriteLine(QStringLiteral("|0007|%1||").arg(item + 1, 2, 10, QLatin1Char('0')), QStringLiteral("0007"));
  return false;
}

SpedLayout monta(const QString& code) {
  if (code == QLatin1String("9.00")) return monta90();
  if (code == QLatin1String("8.00")) return Derive(Layout(QStringLiteral("9.00")), code, QStringLiteral(":/ecd/80"));
  if (code == QLatin1String("7.00")) {
    SpedLayout l = Derive(Layout(QStringLiteral("8.00")), code, QStringLiteral(":/ecd/70"));
    l.SetFields(QStringLiteral("0000"), 20);
    return l;
  }
  if (code == QLatin1String("6.00")) {
    SpedLayout l = Derive(Layout(QStringLiteral("7.00")), code, QStringLiteral(":/ecd/60"));
    l.SetBinding(QStringLiteral("0000"), BindConstant(QStringLiteral("SITUACAO_NULA_ZERO"), 0));
    return l;
  }
  if (code == QLatin1String("5.00")) return Derive(Layout(QStringLiteral("6.00")), code, QStringLiteral(":/ecd/50"));
  if (code == QLatin1String("4.00")) {
    SpedLayout l = Derive(Layout(QStringLiteral("5.00")), code, QStringLiteral(":/ecd/40"));
    l.SetWhenEmpty(QStringLiteral("0007"), instituicao);
    return l;
  }
  if (code == QLatin1String("3.00")) {
    SpedLayout l = Derive(Layout(QStringLiteral("4.00")), code, QStringLiteral(":/ecd/30"));
    l.SetFields(QStringLiteral("0000"), 19);
    return l;
  }
  if (code == QLatin1String("1.00")) {
    SpedLayout l = Derive(Layout(QStringLiteral("3.00")), code, QStringLiteral(":/ecd/10"));
    l.SetFields(QStringLiteral("0000"), 11);
    return l;
  }
  throw Exception(QStringLiteral("Leiaute da ECD desconhecido: %1").arg(code));
}

} // namespace

QStringList Layouts() {
  return {QStringLiteral("1.00"), QStringLiteral("3.00"), QStringLiteral("4.00"), QStringLiteral("5.00"),
          QStringLiteral("6.00"), QStringLiteral("7.00"), QStringLiteral("8.00"), QStringLiteral("9.00")};
}

const SpedLayout& Layout(const QString& code) {
  static std::map<QString, std::unique_ptr<SpedLayout>> feitos;
  auto it = feitos.find(code);
  if (it == feitos.end()) {
    SpedLayout l = monta(code);
    AcrescentaBlocoI(l, code);
    AcrescentaBlocosJK(l, code);
    it = feitos.emplace(code, std::make_unique<SpedLayout>(std::move(l))).first;
  }
  return *it->second;
}

const SpedLayout& Layout90() { return Layout(QStringLiteral("9.00")); }

} // namespace korva::ecd

namespace korva::ecd {

void RegistraLeiautes(korva::sped::SpedRegistry&) {}

} // namespace korva::ecd
