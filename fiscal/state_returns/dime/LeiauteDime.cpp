#include "fiscal/state_returns/dime/LeiauteDime.h"

#include <cmath>

#include "fiscal/state_returns/dime/ExecucaoDime.h"
#include "frame/sped/SpedTable.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace korva::retornos::dime {

using namespace korva::sped;

qint64 Centavos(const Variant& valor) {
  if (VarIsNull(valor)) return 0;
  return qint64(std::llround(VarToFloat(valor) * 100.0));
}

namespace {

const QString kItem = QStringLiteral("ITEM_");
const QString kEmpresa = QStringLiteral("empresa");
const QString kRegistro = QStringLiteral("registro");
const QString kItens = QStringLiteral("linhas de itens");
const QString kProgresso = QStringLiteral("progresso");
const QString kTotaisEstado = QStringLiteral("totais por estado");
const QString kTotalEstado = QStringLiteral("linha TT");
const QString kContagem = QStringLiteral("contagem");
const QString kQuadro = QStringLiteral("quadro ");

// The company of the run in scratch key 1, which the queries read.
void empresa(ContextoDime& c) {
  c.ClearScratch(1);
  c.ScratchValue(1, c.Value(QStringLiteral("codigo_empresa")));
}

// The quadro of each record of item lines.
QString quadroDosItens(const QString& registro) {
  static const QHash<QString, QString> t = {
      {QStringLiteral("24"), QStringLiteral("03")}, {QStringLiteral("25"), QStringLiteral("04")},
      {QStringLiteral("26"), QStringLiteral("05")}, {QStringLiteral("30"), QStringLiteral("09")},
      {QStringLiteral("32"), QStringLiteral("11")}, {QStringLiteral("51"), QStringLiteral("51")},
  };
  const auto it = t.constFind(registro);
  if (it == t.constEnd()) throw Exception(QStringLiteral("DIME: o registro %1 não tem linhas de itens.").arg(registro));
  return *it;
}

// The item lines of the current row: every column ITEM_nnn with an amount above zero.
void linhasDeItens(ContextoDime& c) {
  const QString registro = c.InHand().Code;
  const QString quadro = quadroDosItens(registro);
  TQuery& q = c.Consulta();
  for (const QString& coluna : q.FieldNames()) {
    if (!coluna.startsWith(kItem, Qt::CaseInsensitive)) continue;
    const Variant valor = q.FieldByName(coluna)->Value();
    if (Centavos(valor) <= 0) continue;
    const QString item = coluna.mid(kItem.size());
    c.WriteLine(c.Linha(QStringLiteral("IT"),
                        [&](const QString& campo) -> Variant {
                          if (campo == u"TIPO_REGISTRO") return Variant(registro);
                          if (campo == u"QUADRO") return Variant(quadro);
                          if (campo == u"ITEM") return Variant(item.toInt());
                          return valor;
                        }),
                registro);
  }
}

// A database record's line: the fixed record of its code (23 has the fields of 22).
void registro(ContextoDime& c) {
  const QString codigo = c.InHand().Code;
  c.WriteLine(c.Linha(codigo == u"23" ? QStringLiteral("22") : codigo), codigo);
}

// Records 49 and 50 end with a "TT" line of the grand totals every row carries (columns TOTAL_ + the
// field's name), when a line was written.
const QStringList& totaisPorEstado(const QString& codigo) {
  static const QStringList k49 = {QStringLiteral("VALOR_CONTABIL"), QStringLiteral("VALOR_BASE_CALCULO"),
                                  QStringLiteral("VALOR_OUTRAS"), QStringLiteral("VALOR_ST_PETR_ENERGIA"),
                                  QStringLiteral("VALOR_ST_OUTROS_PROD")};
  static const QStringList k50 = {QStringLiteral("VALOR_CONTABIL_NAO_CONTR"), QStringLiteral("VALOR_CONTABIL_CONTR"),
                                  QStringLiteral("BASE_CALCULO_NAO_CONTR"),   QStringLiteral("BASE_CALCULO_CONTR"),
                                  QStringLiteral("OUTRAS"),                   QStringLiteral("ICMSST")};
  if (codigo == u"49") return k49;
  if (codigo == u"50") return k50;
  throw Exception(QStringLiteral("DIME: o registro %1 não tem totais por estado.").arg(codigo));
}

void guardaTotais(ContextoDime& c) {
  const QString codigo = c.InHand().Code;
  for (const QString& campo : totaisPorEstado(codigo))
    c.SetValue(QStringLiteral("tt_") + codigo + campo, c.Row(QStringLiteral("TOTAL_") + campo));
}

void linhaTotal(ContextoDime& c) {
  const QString codigo = c.InHand().CounterName();
  totaisPorEstado(codigo);
  if (c.Counter(codigo) == 0) return;
  c.WriteLine(c.Linha(codigo,
                      [&](const QString& campo) -> Variant {
                        if (campo == u"TIPO_REGISTRO" || campo == u"QUADRO") return Variant(codigo);
                        if (campo == u"SIGLA_ESTADO") return Variant(QStringLiteral("TT"));
                        return c.Value(QStringLiteral("tt_") + codigo + campo);
                      }),
              codigo);
}

// A typed cell as the file takes it: an empty cell is 0.
Variant celula(TDataSet* t, const QString& campo) {
  TField* f = t->FindField(campo);
  if (!f || f->IsNull()) return Variant(0);
  return f->Value();
}

// One line per typed row of a quadro, and the total line of 46 and 47 when the total is above zero.
void digitados(ContextoDime& c, const QString& codigo) {
  TDataSet* t = c.Tabela(codigo);
  if (!t || !t->Active()) return;
  const bool anual = codigo.toInt() >= 80;
  qint64 total = 0;
  int sequencia = 0;
  for (t->First(); !t->Eof(); t->Next()) {
    ++sequencia;
    if (anual) {
      c.WriteLine(c.Linha(QStringLiteral("IT"),
                          [&](const QString& campo) -> Variant {
                            if (campo == u"TIPO_REGISTRO" || campo == u"QUADRO") return Variant(codigo);
                            if (campo == u"ITEM") return celula(t, QStringLiteral("ITEM"));
                            return celula(t, QStringLiteral("CONTEUDO"));
                          }),
                  codigo);
      continue;
    }
    const QString campoValor = codigo == u"47" ? QStringLiteral("VALOR_COMPRA") : QStringLiteral("VALOR");
    total += Centavos(celula(t, campoValor));
    c.WriteLine(c.Linha(codigo,
                        [&](const QString& campo) -> Variant {
                          if (campo == u"TIPO_REGISTRO") return Variant(codigo);
                          if (campo == u"QUADRO") return Variant(codigo == u"33" ? QStringLiteral("12") : codigo);
                          if (campo == u"SEQUENCIAL") return Variant(sequencia);
                          if (campo == u"DATA") return Variant(ExecucaoDime::Vencimento(t));
                          return celula(t, campo);
                        }),
                codigo);
  }
  if (codigo == u"33" || total <= 0) return;
  const Variant valorTotal(double(total) / 100.0);
  c.WriteLine(c.Linha(codigo,
                      [&](const QString& campo) -> Variant {
                        if (campo == u"TIPO_REGISTRO" || campo == u"QUADRO") return Variant(codigo);
                        if (campo == u"SEQUENCIAL") return Variant(990);
                        if (campo == u"COD_MUNICIPIO") return Variant(99999);
                        if (campo == u"VALOR" || campo == u"VALOR_COMPRA") return valorTotal;
                        return Variant(0);
                      }),
              codigo);
}

// The typed quadros, each a step of its own.
const QStringList kDigitados = {QStringLiteral("33"), QStringLiteral("46"), QStringLiteral("47"), QStringLiteral("80"),
                                QStringLiteral("81"), QStringLiteral("82"), QStringLiteral("83"), QStringLiteral("84")};

// Records 98 and 99: the lines written before 98, then the whole file's.
void contagem(ContextoDime& c) {
  const QString codigo = c.InHand().Code;
  const qint64 linhas = codigo == u"98" ? c.LinhasDoArquivo() : c.LinhasDoArquivo() + 1;
  c.WriteLine(c.Linha(codigo,
                      [&](const QString& campo) -> Variant {
                        if (campo == u"TIPO_REGISTRO") return Variant(codigo);
                        if (campo == u"BRANCOS") return Variant(QStringLiteral("  "));
                        if (campo == u"QUANTIDADE") return Variant(linhas);
                        return Variant(QStringLiteral("00001"));
                      }),
              codigo);
}

// The file's named hooks: the company's record and its scratch key, the database records (their
// lines, item lines and totals by state, with the window's progress after each row), the typed
// quadros and the two count records.
const GanchosDime& ganchos() {
  static const GanchosDime g = [] {
    GanchosDime h;
    AcrescentaCadastro(h, QStringLiteral("DIME"), {{DadoEmpresa::InscricaoEstadual, QStringLiteral("registro 21")}});
    h.Step(kEmpresa, empresa)
        .Step(kRegistro, registro)
        .Step(kItens, linhasDeItens)
        .Step(kProgresso, [](ContextoDime& c) { c.Progresso(); })
        .Step(kTotaisEstado, guardaTotais)
        .Step(kTotalEstado, linhaTotal);
    for (const QString& q : kDigitados) h.Step(kQuadro + q, [q](ContextoDime& c) { digitados(c, q); });
    h.Step(kContagem, contagem);
    return h;
  }();
  return g;
}

// A database record (its rows held, so that the window's progress knows their count) composed by
// the hook `compoe`.
Register doBanco(const QString& codigo, const QString& compoe, Gate quando = {}, QStringList depois = {}) {
  depois << kProgresso;
  return {.Code = codigo, .Fields = 0, .Line = ComposedLine(), .Query = QStringLiteral("Q_Tipo") + codigo, .When = std::move(quando),
          .Hooks = {.Compose = {compoe}, .AfterRow = depois}, .Mode = Rows::Hold};
}

SpedStep digitado(const QString& codigo) {
  SpedStep s = Action(kQuadro + codigo);
  if (codigo.toInt() >= 80) s.When = Gate::ValueIn(QStringLiteral("complementar"), {Variant(1)});
  return s;
}

Register semConsulta(const QString& codigo, const QString& compoe, const QString& contador = {}) {
  return {.Code = codigo, .Fields = 0, .Line = ComposedLine(), .NoQuery = true, .Counter = contador, .Hooks = {.Compose = {compoe}}};
}

SpedLayout monta() {
  SpedLayout l;
  l.Code = QStringLiteral("DIME");
  l.SqlFolders = {QStringLiteral(":/state_returns/dime/sql")};
  SetRows(l, {
      Action(gancho::CadastroEmpresa),
      Action(kEmpresa),
      SpedBlock{.Name = QStringLiteral("DIME"), .CloserKind = SpedBlock::Closer::None},
      Reg(doBanco(QStringLiteral("20"), kRegistro)),
      Reg(doBanco(QStringLiteral("21"), kRegistro)),
      Reg(doBanco(QStringLiteral("22"), kRegistro)),
      Reg(doBanco(QStringLiteral("23"), kRegistro)),
      Reg(doBanco(QStringLiteral("24"), kItens)),
      Reg(doBanco(QStringLiteral("25"), kItens)),
      Reg(doBanco(QStringLiteral("26"), kItens)),
      Reg(doBanco(QStringLiteral("30"), kItens)),
      Reg(doBanco(QStringLiteral("32"), kItens, Gate::ValueIn(QStringLiteral("substituto_tributario"), {Variant(1), Variant(3)}))),
      digitado(QStringLiteral("33")),
      digitado(QStringLiteral("46")),
      digitado(QStringLiteral("47")),
      Reg(doBanco(QStringLiteral("49"), kRegistro, {}, {kTotaisEstado})),
      Reg(semConsulta(QStringLiteral("49:TT"), kTotalEstado, QStringLiteral("49"))),
      Reg(doBanco(QStringLiteral("50"), kRegistro, {}, {kTotaisEstado})),
      Reg(semConsulta(QStringLiteral("50:TT"), kTotalEstado, QStringLiteral("50"))),
      Reg(doBanco(QStringLiteral("51"), kItens)),
      digitado(QStringLiteral("80")),
      digitado(QStringLiteral("81")),
      digitado(QStringLiteral("82")),
      digitado(QStringLiteral("83")),
      digitado(QStringLiteral("84")),
      Reg(semConsulta(QStringLiteral("98"), kContagem)),
      Reg(semConsulta(QStringLiteral("99"), kContagem)),
  });
  return l;
}

}  // namespace

const SpedLayout& LeiauteDime() {
  static const SpedLayout l = monta();
  return l;
}

const GanchosDime& GanchosDaDime() { return ganchos(); }

void RegistraLeiauteDime(korva::sped::SpedRegistry& registry) {
  registry.Add({.Family = QStringLiteral("DIME"), .Code = LeiauteDime().Code, .Table = &LeiauteDime, .Hooks = ganchos().Catalog()});
}

const LeiauteFixo& CamposDime() {
  static const LeiauteFixo c =
      LeiauteFixo::Carrega(QStringLiteral("DIME"), QStringLiteral(":/state_returns/dime/registros.campos"));
  return c;
}

}  // namespace korva::retornos::dime
