#include "accounting/ecd/BlocoI.h"

#include "accounting/ecd/EcdLayout.h"
#include "accounting/ecd/EcdRun.h"
#include "accounting/ecd/Sha1.h"
#include "frame/sped/SpedRun.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace korva::ecd {

using namespace korva::sped;

namespace {

const QString kBase = QStringLiteral("Data_Base");

int versao(const QString& layout) { return layout.left(1).toInt(); }

Binding empresa(const QString& param = QStringLiteral("CODIGO_EMPRESA")) {
  return BindRun(param, QStringLiteral("codigo_empresa"), As::Number);
}

Variant valorOu(SpedRun& run, const QString& nome, const Variant& padrao) {
  return run.HasValue(nome) ? run.Value(nome) : padrao;
}

// The accountant's name of the period's first fiscal-year configuration; empty without one.
QString contador(SpedRun& run) {
  TQuery& q = run.OpenQuery(QStringLiteral("Q_ConfiguracaoExercicio"));
  const QString nome = q.Eof() ? QString() : q.FieldByName(QStringLiteral("contador_nome"))->AsString();
  q.Close();
  return nome;
}

// "S" when the kind of the parent I012 row is `natureza`.
Binding daNatureza(int natureza) {
  return BindFunction(QStringLiteral("NATUREZA_LIVRO%1").arg(natureza), [natureza](SpedRun& run) {
    return Variant(VarToInt(run.Row(QStringLiteral("NATUREZA_LIVRO"))) == natureza ? QStringLiteral("S")
                                                                                   : QStringLiteral("N"));
  });
}

// The forms whose file has the journal (I200 > I250).
bool temDiario(const QString& forma) {
  return forma == QLatin1String("G") || forma == QLatin1String("R") || forma == QLatin1String("A");
}

void fechaBlocoI(SpedRun& run) {
  EcdRun& ecd = EcdRun::Of(run);
  run.WriteLine(QStringLiteral("|I990|") + QLatin1String(kQtdLinI990) + u'|', QStringLiteral("I990"));
  ecd.RememberPosition(QStringLiteral("I990"));
  ecd.SetBlockILines(run.BlockLines());
  run.StoreCount(QStringLiteral("I990"));
}

// The period's balances and journal (I150 > I155; I200 > I250 for forms "G", "R", "A"; I300 > I310
// for form "B"; I350 > I355) and, for form "Z", the auxiliary ledger (I500, I510, then per account of
// Q_Contas its I550 lines and its I555). SO_ATIVAS, EXTEMPORANEOS, ACEITA_ZERO, HIST_BRANCO,
// ENVIA_DOCUMENTO and EXIGE_HISTORICO are the older layouts' differences (AcrescentaBlocoI).
std::vector<SpedStep> saldosEDiario(const std::vector<Binding>& periodo, const Binding& apuracao) {
  auto com = [&periodo](std::vector<Binding> b) {
    b.insert(b.end(), periodo.begin(), periodo.end());
    return b;
  };
  const Binding soAtivas = BindConstant(QStringLiteral("SO_ATIVAS"), 0);
  auto forma = [](std::initializer_list<const char*> formas) {
    QList<Variant> v;
    for (const char* f : formas) v << Variant(QString::fromLatin1(f));
    return Gate::ValueIn(QStringLiteral("ind_esc"), v);
  };
  const std::vector<Binding> diario = com({empresa(), apuracao, soAtivas, BindConstant(QStringLiteral("EXTEMPORANEOS"), 1),
                                           BindConstant(QStringLiteral("ACEITA_ZERO"), 0)});
  std::vector<Binding> itens = diario;
  for (const auto& [nome, valor] : {std::pair{"HIST_BRANCO", 0}, {"ENVIA_DOCUMENTO", 1}, {"EXIGE_HISTORICO", 0}})
    itens.push_back(BindConstant(QLatin1String(nome), valor));
  const Binding conta = BindParent(QStringLiteral("CODIGO_CONTA_CONTABIL"), QStringLiteral("codigo_conta_contabil"), As::Number);
  // The balances count the bookkeeping's extemporaneous entries on the period's end, as the journal
  // lists them (the older layouts list none: AcrescentaBlocoI).
  auto comExtemporaneos = [](std::vector<Binding> b) {
    for (Binding& x : BindExtemporaneos(true)) b.push_back(std::move(x));
    return b;
  };

  return {
      Reg({.Code = "I150", .Bindings = com({})}),
      Reg({.Code = "I155",
           .Parent = "I150",
           .PerParent = true,
           .Bindings = comExtemporaneos(
               {empresa(), soAtivas, BindParent(QStringLiteral("DATA_INICIAL"), QStringLiteral("data_inicial"), As::Date),
                BindParent(QStringLiteral("DATA_FINAL"), QStringLiteral("data_final"), As::Date)})}),
      Reg({.Code = "I200", .When = forma({"G", "R", "A"}), .Bindings = diario}),
      // The items of all entries in one query, in the entries' order: read in step with I200.
      Reg({.Code = "I250", .Parent = "I200", .Key = "chave", .ParentKey = "chave", .Bindings = itens}),
      Reg({.Code = "I300", .When = forma({"B"}), .Bindings = com({empresa(), soAtivas})}),
      Reg({.Code = "I310",
           .Parent = "I300",
           .PerParent = true,
           .Bindings = com({empresa(), soAtivas, BindParent(QStringLiteral("DT_BCTE"), QStringLiteral("data"), As::Date)})}),
      Reg({.Code = "I350", .Bindings = com({empresa()})}),
      Reg({.Code = "I355",
           .Parent = "I350",
           .PerParent = true,
           .Bindings = comExtemporaneos(
               {empresa(), soAtivas, BindParent(QStringLiteral("DATA_ENCERRAMENTO"), QStringLiteral("data_base"), As::Date)})}),
      Reg({.Code = "I500", .When = forma({"Z"})}),
      Reg({.Code = "I510", .When = forma({"Z"})}),
      // The ledger's accounts: no line of their own.
      Reg({.Code = "Contas",
           .Query = "Q_Contas",
           .When = forma({"Z"}),
           .Bindings = com({empresa(), soAtivas}),
           .StoreCount = false,
           .StoreWhenEmpty = false,
           .Compose = [](SpedRun&) {}}),
      Reg({.Code = "I550", .Parent = "Contas", .PerParent = true, .Bindings = com({empresa(), soAtivas, conta})}),
      Reg({.Code = "I555",
           .Parent = "Contas",
           .PerParent = true,
           .Bindings = com({empresa(), soAtivas, conta, BindParent(QStringLiteral("CONTA"), QStringLiteral("conta"), As::Number)}),
           // The balance covers the books of the account's own lines: key 1 takes key 3's list.
           .BeforeOpen = [](SpedRun& run, TQuery&) {
             run.ApagaClausulaIn(1);
             TQuery q;
             q.DatabaseName = kBase;
             q.SQL.SetText(QStringLiteral("SELECT DISTINCT numero FROM korva.clausula_in WHERE chave = 3 ORDER BY numero"));
             q.Open();
             QList<Variant> lista;
             for (; !q.Eof(); q.Next()) lista << Variant(q.Fields(0)->AsFloat());
             q.Close();
             for (const Variant& v : lista) run.InsereValorClausulaIn(1, v);
           }}),
  };
}

SpedBlock bloco90() {
  SpedBlock b = SpedBlock::Of(QStringLiteral("I"));
  b.CloserKind = SpedBlock::Closer::None;  // I990 carries the placeholder (fechaBlocoI)

  std::vector<Binding> i012 = {
      empresa(QStringLiteral("codigo_empresa")),
      BindFunction(QStringLiteral("COD_HASH_AUX"), [](SpedRun& run) { return Variant(Sha1Hex(Sha1Texto(contador(run)))); }),
  };
  for (int n = 1; n <= 12; ++n) {
    const QString nome = QStringLiteral("NATUREZA_LIVRO%1").arg(n);
    i012.push_back(BindFunction(nome, [nome](SpedRun& run) { return valorOu(run, nome, QStringLiteral("N")); }));
  }

  const std::vector<Binding> periodo = {BindRun(QStringLiteral("DATA_INICIAL"), QStringLiteral("data_inicial"), As::Date),
                                        BindRun(QStringLiteral("DATA_FINAL"), QStringLiteral("data_final"), As::Date)};
  auto com = [&periodo](std::vector<Binding> b) {
    b.insert(b.end(), periodo.begin(), periodo.end());
    return b;
  };
  const Binding apuracao = BindRun(QStringLiteral("ID_APURACAO_CONTABIL"), QStringLiteral("id_apuracao_contabil"), As::Number);
  // The chart and its histories: all accounts and the extemporaneous entries (AcrescentaBlocoI).
  const Binding todas = BindConstant(QStringLiteral("SO_ATIVAS"), 0);
  const Binding extemporaneos = BindConstant(QStringLiteral("EXTEMPORANEOS"), 1);

  b.Steps = {
      Action(QStringLiteral("forma_I010"), [](SpedRun& run) { run.SetValue(QStringLiteral("ind_esc"), Variant()); }),
      Reg({.Code = "I010",
           .Bindings = {empresa(QStringLiteral("codigo_empresa")),
                        BindFunction(QStringLiteral("COD_VER_LC"), [](SpedRun& run) { return Variant(run.Layout().Code); })},
           .AfterRow = [](SpedRun& run) { run.SetValue(QStringLiteral("ind_esc"), VarToStr(run.Row(QStringLiteral("IND_DESC")))); }}),
      Reg({.Code = "I012",
           .When = Not(Gate::ValueIn(QStringLiteral("ind_esc"), {Variant(QStringLiteral("G"))})),
           .Bindings = i012}),
      Reg({.Code = "I015",
           .Parent = "I012",
           .PerParent = true,
           .Bindings = {empresa(), BindRun(QStringLiteral("IND_ESC"), QStringLiteral("ind_esc"), As::Text), daNatureza(3),
                        daNatureza(4), daNatureza(5)}}),
      Reg({.Code = "I030",
           .Bindings = com({empresa(), BindRun(QStringLiteral("IND_ESC"), QStringLiteral("ind_esc"), As::Text),
                            BindFunction(QStringLiteral("NUM_ORD"),
                                         [](SpedRun& run) { return valorOu(run, QStringLiteral("num_ord"), Variant()); },
                                         As::Number)}),
           .AfterRow = [](SpedRun& run) { EcdRun::Of(run).RememberPosition(QStringLiteral("I030")); }}),
      // The chart's parents (key 6): COD_CTA_SUP of every account of a first opening of the chart.
      Action(QStringLiteral("pais_I050"), [](SpedRun& run) { run.ApagaClausulaIn(6); }),
      PrePass({.Code = "I050:pais",
               .Bindings = com({empresa(), apuracao, todas, extemporaneos}),
               .Feeds = {FeedCaracter(6, QStringLiteral("COD_CTA_SUP"), Feed::When::NotBlank)}}),
      Reg({.Code = "I050", .Bindings = com({empresa(), apuracao, todas, extemporaneos})}),
      Reg({.Code = "I051",
           .Parent = "I050",
           .PerParent = true,
           .Bindings = com({BindFunction(QStringLiteral("ID_PLANO_CONTAS_REFERENCIAL"),
                                         [](SpedRun& run) {
                                           const Variant v = run.Row(QStringLiteral("ID_PLANO_CONTAS_REFERENCIAL"));
                                           return VarIsNull(v) ? Variant(0.0) : Variant(VarToFloat(v));
                                         })})}),
      Reg({.Code = "I052",
           .Parent = "I050",
           .Each = Lines::FirstRow,
           .PerParent = true,
           .Bindings = com({empresa(), todas, BindParent(QStringLiteral("CLASSIFICACAO"), QStringLiteral("COD_CTA"), As::Text)})}),
      Reg({.Code = "I075",
           .When = Not(Gate::ValueIn(QStringLiteral("ind_esc"), {Variant(QStringLiteral("B"))})),
           .Bindings = com({empresa(), apuracao, todas, extemporaneos})}),
      Reg({.Code = "I100", .Bindings = com({empresa(), apuracao, extemporaneos, BindConstant(QStringLiteral("DATA_DO_OBJETO"), 0)})}),
  };
  for (SpedStep& s : saldosEDiario(periodo, apuracao)) b.Steps.push_back(std::move(s));
  b.Steps.push_back(Action(QStringLiteral("I990"), fechaBlocoI));
  return b;
}

// Block I of layout 9.00 right after block 0, with its field counts.
void poeBloco(SpedLayout& l) {
  auto it = l.Blocks.begin();
  while (it != l.Blocks.end() && it->Name != QLatin1String("0")) ++it;
  if (it != l.Blocks.end()) ++it;
  l.Blocks.insert(it, bloco90());
  l.FieldCounts.insert(QStringLiteral("I001"), 2);
  l.FieldCounts.insert(QStringLiteral("I010"), 3);
  l.FieldCounts.insert(QStringLiteral("I012"), 5);
  l.FieldCounts.insert(QStringLiteral("I015"), 2);
  l.FieldCounts.insert(QStringLiteral("I030"), 12);
  l.FieldCounts.insert(QStringLiteral("I050"), 8);
  l.FieldCounts.insert(QStringLiteral("I051"), 3);
  l.FieldCounts.insert(QStringLiteral("I052"), 3);
  l.FieldCounts.insert(QStringLiteral("I075"), 3);
  l.FieldCounts.insert(QStringLiteral("I100"), 4);
  l.FieldCounts.insert(QStringLiteral("I990"), 2);
  for (const auto& [codigo, campos] : {std::pair{"I150", 3}, {"I155", 9}, {"I200", 6}, {"I250", 9}, {"I300", 2},
                                       {"I310", 5}, {"I350", 2}, {"I355", 5}, {"I500", 2}, {"I510", 7}, {"I550", 11},
                                       {"I555", 11}})
    l.FieldCounts.insert(QLatin1String(codigo), campos);
}

} // namespace

void AcrescentaBlocoI(SpedLayout& l, const QString& layout) {
  if (!l.BlockOf(QStringLiteral("I"))) poeBloco(l);
  const int v = versao(layout);
  // Layouts 1.00 to 7.00: COD_ENT_REF before COD_CCUS (their SQL folder), in 1.00 to 4.00 the
  // institution's whole code.
  if (v <= 7) {
    l.FieldCounts.insert(QStringLiteral("I051"), 4);
    l.SetBinding(QStringLiteral("I051"), BindConstant(QStringLiteral("ENT_REF_INTEIRA"), v <= 4 ? 1 : 0));
  }
  // Layouts 1.00 to 5.00: no parent pre-pass, key 6 neither cleared nor read; in 1.00 I051 looks up
  // the account's own referential entry.
  if (v <= 5) {
    l.SetBinding(QStringLiteral("I050"), BindConstant(QStringLiteral("REFERENCIAL_PROPRIO"), v == 1 ? 1 : 0));
    if (l.Find(QStringLiteral("pais_I050"))) l.Remove(QStringLiteral("pais_I050"));
    if (l.Find(QStringLiteral("I050:pais"))) l.Remove(QStringLiteral("I050:pais"));
  }
  // Layouts 1.00 to 8.00: the chart, its histories, balances, journal and auxiliary ledger over active
  // accounts only; the journal's HIST without the entry's document.
  if (v <= 8) {
    for (const char* codigo :
         {"I050", "I052", "I075", "I155", "I200", "I250", "I300", "I310", "I355", "Contas", "I550", "I555"})
      l.SetBinding(QLatin1String(codigo), BindConstant(QStringLiteral("SO_ATIVAS"), 1));
    if (l.Find(QStringLiteral("I050:pais"))) l.SetBinding(QStringLiteral("I050:pais"), BindConstant(QStringLiteral("SO_ATIVAS"), 1));
    l.SetBinding(QStringLiteral("I250"), BindConstant(QStringLiteral("ENVIA_DOCUMENTO"), 0));
  }
  // Layouts 1.00 to 6.00: I150 by whole months (their SQL folder); the chart, its histories and cost
  // objects and the balances without the extemporaneous entries; I200 in five fields, of the period's entries only, also those
  // of no debit; I250 only under a standard history, HIST a blank.
  if (v <= 6) {
    l.FieldCounts.insert(QStringLiteral("I200"), 5);
    for (const char* codigo : {"I050", "I075", "I100", "I155", "I355"})
      l.SetBinding(QLatin1String(codigo), BindConstant(QStringLiteral("EXTEMPORANEOS"), 0));
    if (l.Find(QStringLiteral("I050:pais")))
      l.SetBinding(QStringLiteral("I050:pais"), BindConstant(QStringLiteral("EXTEMPORANEOS"), 0));
    for (const char* codigo : {"I200", "I250"}) {
      l.SetBinding(QLatin1String(codigo), BindConstant(QStringLiteral("EXTEMPORANEOS"), 0));
      l.SetBinding(QLatin1String(codigo), BindConstant(QStringLiteral("ACEITA_ZERO"), 1));
    }
    l.SetBinding(QStringLiteral("I250"), BindConstant(QStringLiteral("EXIGE_HISTORICO"), 1));
    l.SetBinding(QStringLiteral("I250"), BindConstant(QStringLiteral("HIST_BRANCO"), 1));
  }
  // Layout 1.00: the opening term ends with DESC_MUN; the cost objects dated by their creation.
  if (v == 1) {
    l.FieldCounts.insert(QStringLiteral("I030"), 11);
    l.SetBinding(QStringLiteral("I100"), BindConstant(QStringLiteral("DATA_DO_OBJETO"), 1));
  }
  UsaLinhaEcd(l);
}

std::vector<Binding> BindExtemporaneos(bool contam) {
  return {BindRun(QStringLiteral("ID_APURACAO_CONTABIL"), QStringLiteral("id_apuracao_contabil"), As::Number),
          BindRun(QStringLiteral("INICIO_PERIODO"), QStringLiteral("data_inicial"), As::Date),
          BindRun(QStringLiteral("FIM_PERIODO"), QStringLiteral("data_final"), As::Date),
          BindFunction(QStringLiteral("EXTEMPORANEOS"), [contam](SpedRun& run) {
            const QString forma = VarToStr(valorOu(run, QStringLiteral("ind_esc"), QString()));
            return Variant(contam && temDiario(forma) ? 1 : 0);
          })};
}

void PreparaBlocoI(SpedRun& run, const EcdEntrada& e) {
  for (int n = 1; n <= 12; ++n)
    run.SetValue(QStringLiteral("natureza_livro%1").arg(n), e.Naturezas[n - 1] ? QStringLiteral("S") : QStringLiteral("N"));
  bool ok = false;
  const double ordem = e.Ordem.trimmed().toDouble(&ok);
  run.SetValue(QStringLiteral("num_ord"), ok ? Variant(ordem) : Variant());
}

std::optional<EcdRecusa> ChecaNaturezas(const EcdEntrada& e) {
  TQuery q;
  q.DatabaseName = kBase;
  q.SQL.SetText(QStringLiteral("SELECT forma_escrituracao_sped FROM korva_fis.empresa"
                               " WHERE codigo_empresa = CAST(:codigo_empresa AS integer)"));
  q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(e.CodigoEmpresa);
  q.Open();
  const QString forma = q.Eof() ? QString() : q.Fields(0)->AsString();
  auto algum = [&e](int de, int ate) {
    for (int i = de; i <= ate; ++i)
      if (e.Naturezas[i - 1]) return true;
    return false;
  };
  const bool recusa = ((forma == QLatin1String("R") || forma == QLatin1String("B")) && !algum(1, 10)) ||
                      ((forma == QLatin1String("A") || forma == QLatin1String("Z")) && !algum(11, 12));
  if (recusa) return EcdRecusa{msg::NaturezaLivro, mtError, QString()};
  return std::nullopt;
}

} // namespace korva::ecd
