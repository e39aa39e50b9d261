#include "accounting/ecd/BlocoJ.h"

#include "accounting/ecd/BlocoI.h"
#include "accounting/ecd/BlocoKEcd.h"
#include "accounting/ecd/EcdLayout.h"
#include "accounting/ecd/EcdLinha.h"
#include "accounting/ecd/EcdRun.h"
#include "frame/sped/SpedRun.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <functional>
#include <map>

namespace korva::ecd {

using namespace korva::sped;

namespace {

int versao(const QString& layout) { return layout.left(1).toInt(); }
int versao(const SpedRun& run) { return versao(run.Layout().Code); }

Binding empresa() { return BindRun(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("codigo_empresa"), As::Number); }
Binding apuracao() {
  return BindRun(QStringLiteral("ID_APURACAO_CONTABIL"), QStringLiteral("id_apuracao_contabil"), As::Number);
}
Binding inicio() { return BindRun(QStringLiteral("DATA_INICIAL"), QStringLiteral("data_inicial"), As::Date); }
Binding fim() { return BindRun(QStringLiteral("DATA_FINAL"), QStringLiteral("data_final"), As::Date); }

QDate data(const TQuery& q, const char* campo) { return q.FieldByName(QLatin1String(campo))->AsDateTime().date(); }

// PERIODO_ANTERIOR of a Q_J005 row; 0 where the query has no such column.
int anterior(const TQuery& q) {
  const TField* f = q.FindField(QStringLiteral("PERIODO_ANTERIOR"));
  return f ? f->AsInteger() : 0;
}

// A field of an ECD line, as LinhaEcd writes it.
void campo(QString& linha, const QString& texto) {
  const qsizetype inicio = linha.size();
  linha += texto;
  for (qsizetype i = inicio; i < linha.size(); ++i) {
    const QChar c = linha[i];
    if (c == u'\r' || c == u'\n' || c == u'|') linha[i] = u' ';
  }
  linha += u'|';
}

int campos(SpedRun& run, const QString& codigo) { return run.Layout().FieldCounts.value(codigo, -1); }

std::vector<Binding> doFechamento(const TQuery& j005) {
  return {empresa(), BindConstant(QStringLiteral("DATA_ENCERRAMENTO"), Variant(data(j005, "DATA_ENCERRAMENTO"))),
          BindConstant(QStringLiteral("DATA_FINAL"), Variant(data(j005, "DATA_FINAL")))};
}

// The statements' pre-pass: keys 20 (and 21) cleared; per closing the database's income-statement
// balances, with the change the bookkeeping's extemporaneous entries make to them when they count on
// the period's end as the journal lists them (committed), and the closing's J150 codes in key 5.
void preparaDemonstracoes(SpedRun& run) {
  run.ApagaClausulaIn(20);
  if (versao(run) >= 8) run.ApagaClausulaIn(21);
  TQuery& j005 = run.OpenQuery(QStringLiteral("Q_RegistroJ005"), {empresa(), inicio(), fim()});
  for (; !j005.Eof(); j005.Next()) {
    const std::vector<Binding> exercicio = {
        BindConstant(QStringLiteral("p_data_inicial"), Variant(data(j005, "DATA_INICIAL"))),
        BindConstant(QStringLiteral("p_data_final"), Variant(data(j005, "DATA_FINAL"))),
        BindRun(QStringLiteral("p_codigo_empresa"), QStringLiteral("codigo_empresa"), As::Number)};
    run.Exec(QStringLiteral("Q_J005SaldoContaDre"), exercicio);
    std::vector<Binding> extemporaneos = BindExtemporaneos(true);
    extemporaneos.insert(extemporaneos.end(), exercicio.begin(), exercicio.end());
    extemporaneos.push_back(BindConstant(QStringLiteral("ANO_ANTERIOR"), versao(run) >= 8 ? 1 : 0));
    run.Exec(QStringLiteral("Q_J005Extemporaneos"), extemporaneos);
    if (TDatabase* db = Session_FindDatabase(QStringLiteral("Data_Base")); db && db->InTransaction()) db->Commit();
    TQuery& j150 = run.OpenQuery(QStringLiteral("Q_RegistroJ150"), doFechamento(j005));
    QStringList codigos;
    for (; !j150.Eof(); j150.Next()) codigos << j150.FieldByName(QStringLiteral("COD_AGL"))->AsString();
    j150.Close();
    for (const QString& c : codigos) run.InsereValorClausulaIn(5, Variant(c));
  }
  j005.Close();
}

// The statement loop: per closing of the period its J005, J100 and J150 lines; in 8.00 and 9.00
// every closing (the previous-year one too) feeds the balance memory that J150's initial value reads.
void demonstracoes(SpedRun& run) {
  const int v = versao(run);
  const bool memoria = v >= 8;
  const int c005 = campos(run, QStringLiteral("J005"));
  const int c100 = campos(run, QStringLiteral("J100"));
  const int c150 = campos(run, QStringLiteral("J150"));
  // From 7.00 the balances count the extemporaneous entries on the period's end, as the journal does.
  std::vector<Binding> j100 = BindExtemporaneos(v >= 7);
  for (Binding b : {empresa(), BindConstant(QStringLiteral("SO_ATIVAS"), v <= 8 ? 1 : 0),
                    BindConstant(QStringLiteral("TODOS_GRUPOS"), v <= 7 ? 1 : 0)})
    j100.push_back(std::move(b));
  // (classification, statement) -> (amount text, indicator)
  std::map<std::pair<QString, int>, std::pair<QString, QString>> saldos;

  TQuery& j005 = run.OpenQuery(QStringLiteral("Q_RegistroJ005"), {empresa(), inicio(), fim()});
  int i = 1;
  for (; !j005.Eof(); j005.Next(), ++i) {
    const bool escreve = anterior(j005) == 0;
    if (escreve) {
      run.WriteLine(LinhaEcd(j005, c005), QStringLiteral("J005"));
      std::vector<Binding> b = j100;
      b.push_back(BindConstant(QStringLiteral("DATA_INICIAL"), Variant(data(j005, "DATA_INICIAL"))));
      b.push_back(BindConstant(QStringLiteral("DATA_FINAL"), Variant(data(j005, "DATA_FINAL"))));
      TQuery& q = run.OpenQuery(QStringLiteral("Q_RegistroJ100"), b);
      for (; !q.Eof(); q.Next()) run.WriteLine(LinhaEcd(q, std::min(c100, q.FieldCount())), QStringLiteral("J100"));
      q.Close();
    }
    TQuery& q = run.OpenQuery(QStringLiteral("Q_RegistroJ150"), doFechamento(j005));
    for (; !q.Eof(); q.Next()) {
      if (!memoria) {
        if (escreve) run.WriteLine(LinhaEcd(q, std::min(c150, q.FieldCount())), QStringLiteral("J150"));
        continue;
      }
      const QString codigo = q.FieldByName(QStringLiteral("COD_AGL"))->AsString();
      const QString final = q.FieldByName(QStringLiteral("VL_CTA_FIN"))->AsString();
      const QString indFinal = q.FieldByName(QStringLiteral("IND_DC_CTA_FIN"))->AsString();
      saldos[{codigo, i}] = {final, indFinal};
      std::pair<QString, QString> inicial{q.FieldByName(QStringLiteral("VL_CTA_INI"))->AsString(),
                                          q.FieldByName(QStringLiteral("IND_DC_CTA_INI"))->AsString()};
      if (i == 1 && j005.FieldByName(QStringLiteral("QTDE_LINHA"))->AsInteger() <= 2) inicial = {final, indFinal};
      if (i > 1) {
        const auto it = saldos.find({codigo, i - 1});
        inicial = it != saldos.end() ? it->second : std::pair{final, indFinal};
      }
      if (!escreve) continue;
      QString linha(1, u'|');
      for (int c = 0; c < std::min(c150, q.FieldCount()); ++c)
        campo(linha, c == 7 ? inicial.first : c == 8 ? inicial.second : q.Fields(c)->AsString());
      run.WriteLine(linha, QStringLiteral("J150"));
    }
    q.Close();
  }
  j005.Close();
  for (const char* codigo : {"J005", "J100", "J150"}) run.StoreCount(QLatin1String(codigo));
}

// J801: the record of the stored document, counted once; its further physical lines kept for the
// positions.
void termoVerificacao(SpedRun& run) {
  TQuery& q = run.OpenQuery(QStringLiteral("Q_RegistroJ801"), {apuracao()});
  if (!q.Eof()) {
    const QString texto = TextoDocumento(q.FieldByName(QStringLiteral("ARQUIVO"))->AsBlob());
    QString linha = QStringLiteral("|J801|") + q.FieldByName(QStringLiteral("TIPO_DOC"))->AsString() + u'|' +
                    q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString() + u'|';
    if (versao(run) >= 7) linha += q.FieldByName(QStringLiteral("COD_MOT_SUBST"))->AsString() + u'|';
    linha += u'|' + texto + QStringLiteral("|J801FIM|");
    run.WriteLine(linha, QStringLiteral("J801"));
    EcdRun::Of(run).AddPhysicalLines(texto.count(QStringLiteral("\r\n")));
  }
  q.Close();
  run.StoreCount(QStringLiteral("J801"));
}

Binding numOrd() {
  return BindFunction(QStringLiteral("NUM_ORD"),
                      [](SpedRun& run) {
                        return run.HasValue(QStringLiteral("num_ord")) ? run.Value(QStringLiteral("num_ord")) : Variant();
                      },
                      As::Number);
}

// The register's line from its query, its layout's field count capped at the query's columns.
std::function<void(SpedRun&)> linha(const QString& codigo) {
  return [codigo](SpedRun& run) {
    TQuery& q = run.Open(codigo);
    run.WriteLine(LinhaEcd(q, std::min(campos(run, codigo), q.FieldCount())), codigo);
  };
}

SpedBlock blocoJ() {
  SpedBlock b = SpedBlock::Of(QStringLiteral("J"));
  b.Steps = {
      Action(QStringLiteral("J005"), demonstracoes),
      Action(QStringLiteral("J801"), termoVerificacao),
      Reg({.Code = "J900",
           .Bindings = {empresa(), inicio(), fim(), numOrd(),
                        BindRun(QStringLiteral("IND_ESC"), QStringLiteral("ind_esc"), As::Text)},
           .Compose = linha(QStringLiteral("J900")),
           .AfterRow = [](SpedRun& run) { EcdRun::Of(run).RememberPosition(QStringLiteral("J900")); }}),
      Reg({.Code = "J930",
           .Bindings = {empresa(), apuracao(), inicio(), fim(), BindConstant(QStringLiteral("CONTADOR_POR_CODIGO"), 0),
                        BindConstant(QStringLiteral("OUTROS_POR_CODIGO"), 0)},
           .Compose = linha(QStringLiteral("J930"))}),
      Reg({.Code = "J932", .Bindings = {apuracao()}, .Compose = linha(QStringLiteral("J932"))}),
  };
  return b;
}

void poeBlocos(SpedLayout& l) {
  auto depoisDe = [&l](const QString& nome) {
    auto it = std::find_if(l.Blocks.begin(), l.Blocks.end(), [&nome](const SpedBlock& b) { return b.Name == nome; });
    return it == l.Blocks.end() ? it : it + 1;
  };
  l.Blocks.insert(depoisDe(QStringLiteral("I")), blocoJ());
  l.Blocks.insert(depoisDe(QStringLiteral("J")), BlocoK());
  l.SetAfterRow(QStringLiteral("0000"), GuardaConsolidacao);

  QString antes = QStringLiteral("I030");
  std::vector<SpedStep> passos = PrePassChave5();
  passos.push_back(Action(QStringLiteral("J150:dre"), preparaDemonstracoes));
  for (SpedStep& s : passos) {
    const QString id = s.Id();
    l.InsertAfter(antes, std::move(s));
    antes = id;
  }

  for (const auto& [codigo, n] : {std::pair{"J001", 2}, {"J005", 5}, {"J100", 12}, {"J150", 13}, {"J801", 7},
                                  {"J900", 8}, {"J930", 12}, {"J932", 11}, {"J990", 2}, {"K001", 2}, {"K030", 3},
                                  {"K100", 10}, {"K200", 7}, {"K210", 3}, {"K300", 8}, {"K310", 4}, {"K315", 5},
                                  {"K990", 2}})
    l.FieldCounts.insert(QLatin1String(codigo), n);
}

void removeBloco(SpedLayout& l, const QString& nome) {
  l.Blocks.erase(std::remove_if(l.Blocks.begin(), l.Blocks.end(), [&nome](const SpedBlock& b) { return b.Name == nome; }),
                 l.Blocks.end());
}

void tira(SpedLayout& l, const QString& id) {
  if (l.Find(id)) l.Remove(id);
}

} // namespace

QString TextoDocumento(const QByteArray& bytes) {
  QString texto;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    texto = QString::fromUtf8(bytes.mid(3));
  } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    const bool le = bytes.at(0) == '\xFF';
    texto.reserve((bytes.size() - 2) / 2);
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
      const uchar a = uchar(bytes.at(i)), b = uchar(bytes.at(i + 1));
      texto += QChar(le ? char16_t(a | (b << 8)) : char16_t((a << 8) | b));
    }
  } else {
    // Windows-1252: Latin-1 but for 0x80 to 0x9F.
    static const char16_t alto[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    texto.reserve(bytes.size());
    for (const char ch : bytes) {
      const uchar c = uchar(ch);
      texto += (c >= 0x80 && c < 0xA0) ? QChar(alto[c - 0x80]) : QChar(c);
    }
  }
  QString saida;
  saida.reserve(texto.size() + texto.size() / 16);
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    if (c == u'\r') {
      if (i + 1 < texto.size() && texto[i + 1] == u'\n') ++i;
      saida += QStringLiteral("\r\n");
    } else if (c == u'\n') {
      saida += QStringLiteral("\r\n");
    } else {
      saida += c;
    }
  }
  return saida;
}

void AcrescentaBlocosJK(SpedLayout& l, const QString& layout) {
  if (!l.BlockOf(QStringLiteral("J"))) poeBlocos(l);
  const int v = versao(layout);
  // 6.00 to 8.00: block K of active accounts only.
  if (v <= 8)
    for (const QString& codigo : RegistrosKAtivos())
      if (l.Find(codigo)) l.SetBinding(codigo, BindConstant(QStringLiteral("SO_ATIVAS"), 1));
  // 1.00 to 7.00: J150 of key 20 alone, in 10 fields.
  if (v <= 7) l.FieldCounts.insert(QStringLiteral("J150"), 10);
  // 1.00 to 6.00: no statement pre-pass; the balance-sheet J100 and the earlier J150; J801 without
  // reason code; no J932.
  if (v <= 6) {
    tira(l, QStringLiteral("J150:dre"));
    tira(l, QStringLiteral("J932"));
    l.FieldCounts.insert(QStringLiteral("J100"), 10);
    l.FieldCounts.insert(QStringLiteral("J150"), 9);
    l.FieldCounts.insert(QStringLiteral("J801"), 6);
    if (l.Find(QStringLiteral("J930"))) l.SetBinding(QStringLiteral("J930"), BindConstant(QStringLiteral("OUTROS_POR_CODIGO"), 1));
  }
  // 1.00 to 5.00: no block K nor its pre-pass; J100 and J150 without NOTA_EXP_REF; the accountant too
  // matched by code.
  if (v <= 5) {
    removeBloco(l, QStringLiteral("K"));
    l.SetAfterRow(QStringLiteral("0000"), {});
    for (const char* id : {"K200:limpa", "K200:pais", "K200:avos"}) tira(l, QLatin1String(id));
    l.FieldCounts.insert(QStringLiteral("J100"), 9);
    l.FieldCounts.insert(QStringLiteral("J150"), 8);
    if (l.Find(QStringLiteral("J930"))) l.SetBinding(QStringLiteral("J930"), BindConstant(QStringLiteral("CONTADOR_POR_CODIGO"), 1));
  }
  // 1.00 to 4.00: no J801; J930 from the fiscal years.
  if (v <= 4) {
    tira(l, QStringLiteral("J801"));
    l.FieldCounts.insert(QStringLiteral("J930"), 11);
  }
  if (v <= 3) l.FieldCounts.insert(QStringLiteral("J150"), 6);
  if (v == 1) {
    l.FieldCounts.insert(QStringLiteral("J100"), 7);
    l.FieldCounts.insert(QStringLiteral("J930"), 6);
  }
  UsaLinhaEcd(l);
}

} // namespace korva::ecd
