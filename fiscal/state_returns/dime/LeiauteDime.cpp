#include "fiscal/state_returns/dime/LeiauteDime.h"

#include <cmath>

#include "fiscal/state_returns/common/ExecucaoRetorno.h"
#include "fiscal/state_returns/dime/ExecucaoDime.h"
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

// The item lines of the current row: every column ITEM_nnn with an amount above zero.
void linhasDeItens(SpedRun& run, const QString& registro, const QString& quadro) {
  TQuery& q = run.Open(registro);
  for (const QString& coluna : q.FieldNames()) {
    if (!coluna.startsWith(kItem, Qt::CaseInsensitive)) continue;
    const Variant valor = q.FieldByName(coluna)->Value();
    if (Centavos(valor) <= 0) continue;
    const QString item = coluna.mid(kItem.size());
    run.WriteLine(LinhaFixa(run, QStringLiteral("IT"),
                            [&](SpedRun&, const QString& campo) -> Variant {
                              if (campo == u"TIPO_REGISTRO") return Variant(registro);
                              if (campo == u"QUADRO") return Variant(quadro);
                              if (campo == u"ITEM") return Variant(item.toInt());
                              return valor;
                            }),
                  registro);
  }
}

// After each row: the window's progress over the record's rows (held, so that their count is known).
void progresso(Register& r) {
  r.Mode = Rows::Hold;
  auto antes = r.AfterRow;
  const QString codigo = r.Code;
  r.AfterRow = [antes, codigo](SpedRun& run) {
    if (antes) antes(run);
    ExecucaoDime& d = ExecucaoDime::Of(run);
    if (!d.Progresso) return;
    TQuery& q = run.Open(codigo);
    d.Progresso(q.RecNo(), q.RecordCount());
  };
}

Register itens(const QString& registro, const QString& quadro, Gate quando = {}) {
  Register r{.Code = registro, .Fields = 0, .Query = QStringLiteral("Q_Tipo") + registro, .When = quando};
  r.Compose = [registro, quadro](SpedRun& run) { linhasDeItens(run, registro, quadro); };
  progresso(r);
  return r;
}

// A database record whose line is the fixed record `campos` (23 has the fields of 22).
Register registro(const QString& codigo, const QString& campos) {
  Register r{.Code = codigo, .Fields = 0, .Query = QStringLiteral("Q_Tipo") + codigo};
  r.Compose = [codigo, campos](SpedRun& run) { run.WriteLine(LinhaFixa(run, campos), codigo); };
  progresso(r);
  return r;
}

// Records 49 and 50 end with a "TT" line of the grand totals every row carries (columns TOTAL_ + the
// field's name), when a line was written.
Register porEstado(const QString& codigo, const QStringList& campos) {
  Register r = registro(codigo, codigo);
  auto progride = r.AfterRow;
  r.AfterRow = [codigo, campos, progride](SpedRun& run) {
    for (const QString& c : campos)
      run.SetValue(QStringLiteral("tt_") + codigo + c, run.Row(QStringLiteral("TOTAL_") + c));
    progride(run);
  };
  return r;
}

Register totalPorEstado(const QString& codigo, const QStringList& campos) {
  Register r{.Code = codigo + QStringLiteral(":TT"), .Fields = 0, .NoQuery = true, .Counter = codigo};
  r.Compose = [codigo, campos](SpedRun& run) {
    if (run.Counter(codigo) == 0) return;
    run.WriteLine(LinhaFixa(run, codigo,
                            [&](SpedRun& rr, const QString& campo) -> Variant {
                              if (campo == u"TIPO_REGISTRO" || campo == u"QUADRO") return Variant(codigo);
                              if (campo == u"SIGLA_ESTADO") return Variant(QStringLiteral("TT"));
                              return rr.Value(QStringLiteral("tt_") + codigo + campo);
                            }),
                  codigo);
  };
  return r;
}

// A typed cell as the file takes it: an empty cell is 0.
Variant celula(TDataSet* t, const QString& campo) {
  TField* f = t->FindField(campo);
  if (!f || f->IsNull()) return Variant(0);
  return f->Value();
}

// One line per typed row of a quadro, and the total line of 46 and 47 when the total is above zero.
void digitados(SpedRun& run, const QString& codigo) {
  TDataSet* t = ExecucaoDime::Of(run).Tabela(codigo);
  if (!t || !t->Active()) return;
  const bool anual = codigo.toInt() >= 80;
  qint64 total = 0;
  int sequencia = 0;
  for (t->First(); !t->Eof(); t->Next()) {
    ++sequencia;
    if (anual) {
      run.WriteLine(LinhaFixa(run, QStringLiteral("IT"),
                              [&](SpedRun&, const QString& campo) -> Variant {
                                if (campo == u"TIPO_REGISTRO" || campo == u"QUADRO") return Variant(codigo);
                                if (campo == u"ITEM") return celula(t, QStringLiteral("ITEM"));
                                return celula(t, QStringLiteral("CONTEUDO"));
                              }),
                    codigo);
      continue;
    }
    const QString campoValor = codigo == u"47" ? QStringLiteral("VALOR_COMPRA") : QStringLiteral("VALOR");
    total += Centavos(celula(t, campoValor));
    run.WriteLine(LinhaFixa(run, codigo,
                            [&](SpedRun&, const QString& campo) -> Variant {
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
  run.WriteLine(LinhaFixa(run, codigo,
                          [&](SpedRun&, const QString& campo) -> Variant {
                            if (campo == u"TIPO_REGISTRO" || campo == u"QUADRO") return Variant(codigo);
                            if (campo == u"SEQUENCIAL") return Variant(990);
                            if (campo == u"COD_MUNICIPIO") return Variant(99999);
                            if (campo == u"VALOR" || campo == u"VALOR_COMPRA") return valorTotal;
                            return Variant(0);
                          }),
                codigo);
}

SpedStep digitado(const QString& codigo) {
  SpedStep s = Action(QStringLiteral("quadro ") + codigo, [codigo](SpedRun& run) { digitados(run, codigo); });
  if (codigo.toInt() >= 80) s.When = Gate::ValueIn(QStringLiteral("complementar"), {Variant(1)});
  return s;
}

// Records 98 and 99: the lines written before 98, then the whole file's.
Register contagem(const QString& codigo) {
  Register r{.Code = codigo, .Fields = 0, .NoQuery = true};
  r.Compose = [codigo](SpedRun& run) {
    const qint64 linhas = codigo == u"98" ? run.FileLines() : run.FileLines() + 1;
    run.WriteLine(LinhaFixa(run, codigo,
                            [&](SpedRun&, const QString& campo) -> Variant {
                              if (campo == u"TIPO_REGISTRO") return Variant(codigo);
                              if (campo == u"BRANCOS") return Variant(QStringLiteral("  "));
                              if (campo == u"QUANTIDADE") return Variant(linhas);
                              return Variant(QStringLiteral("00001"));
                            }),
                  codigo);
  };
  return r;
}

const QStringList kTotais49 = {QStringLiteral("VALOR_CONTABIL"), QStringLiteral("VALOR_BASE_CALCULO"),
                               QStringLiteral("VALOR_OUTRAS"), QStringLiteral("VALOR_ST_PETR_ENERGIA"),
                               QStringLiteral("VALOR_ST_OUTROS_PROD")};
const QStringList kTotais50 = {QStringLiteral("VALOR_CONTABIL_NAO_CONTR"), QStringLiteral("VALOR_CONTABIL_CONTR"),
                               QStringLiteral("BASE_CALCULO_NAO_CONTR"),   QStringLiteral("BASE_CALCULO_CONTR"),
                               QStringLiteral("OUTRAS"),                   QStringLiteral("ICMSST")};

SpedLayout monta() {
  SpedLayout l;
  l.Code = QStringLiteral("DIME");
  l.SqlFolders = {QStringLiteral(":/state_returns/dime/sql")};
  l.Start = {VerificaCadastro(QStringLiteral("DIME"), {{DadoEmpresa::InscricaoEstadual, QStringLiteral("registro 21")}}),
             Action(QStringLiteral("empresa"), [](SpedRun& run) {
               run.ApagaClausulaIn(1);
               run.InsereValorClausulaIn(1, run.Value(QStringLiteral("codigo_empresa")));
             })};
  SpedBlock b;
  b.Name = QStringLiteral("DIME");
  b.CloserKind = SpedBlock::Closer::None;
  b.Steps = {
      Reg(registro(QStringLiteral("20"), QStringLiteral("20"))),
      Reg(registro(QStringLiteral("21"), QStringLiteral("21"))),
      Reg(registro(QStringLiteral("22"), QStringLiteral("22"))),
      Reg(registro(QStringLiteral("23"), QStringLiteral("22"))),
      Reg(itens(QStringLiteral("24"), QStringLiteral("03"))),
      Reg(itens(QStringLiteral("25"), QStringLiteral("04"))),
      Reg(itens(QStringLiteral("26"), QStringLiteral("05"))),
      Reg(itens(QStringLiteral("30"), QStringLiteral("09"))),
      Reg(itens(QStringLiteral("32"), QStringLiteral("11"),
                Gate::ValueIn(QStringLiteral("substituto_tributario"), {Variant(1), Variant(3)}))),
      digitado(QStringLiteral("33")),
      digitado(QStringLiteral("46")),
      digitado(QStringLiteral("47")),
      Reg(porEstado(QStringLiteral("49"), kTotais49)),
      Reg(totalPorEstado(QStringLiteral("49"), kTotais49)),
      Reg(porEstado(QStringLiteral("50"), kTotais50)),
      Reg(totalPorEstado(QStringLiteral("50"), kTotais50)),
      Reg(itens(QStringLiteral("51"), QStringLiteral("51"))),
      digitado(QStringLiteral("80")),
      digitado(QStringLiteral("81")),
      digitado(QStringLiteral("82")),
      digitado(QStringLiteral("83")),
      digitado(QStringLiteral("84")),
      Reg(contagem(QStringLiteral("98"))),
      Reg(contagem(QStringLiteral("99"))),
  };
  l.Blocks.push_back(b);
  return l;
}

}  // namespace

const SpedLayout& LeiauteDime() {
  static const SpedLayout l = monta();
  return l;
}

const LeiauteFixo& CamposDime() {
  static const LeiauteFixo c =
      LeiauteFixo::Carrega(QStringLiteral("DIME"), QStringLiteral(":/state_returns/dime/registros.campos"));
  return c;
}

}  // namespace korva::retornos::dime
