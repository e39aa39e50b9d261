// The ECD's cross-references, for every layout (I010's COD_VER_LC tells the field positions of J100
// and J150; without I010, 0000's field count): the journal against itself and the chart, the monthly
// balances against the journal and against each other, the line counts of the terms, and the balance
// sheet and income statement against their own totals.
#include "support/SpedCrossCheck.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <optional>

namespace korva::test {

namespace {

// An amount of the file ("7365,6"), exactly: hundred-millionths in a 128-bit integer.
__extension__ typedef __int128 Valor;
constexpr int kCasas = 8;

std::optional<Valor> montante(const QString& s) {
  const QString t = s.trimmed();
  if (t.isEmpty()) return std::nullopt;
  qsizetype i = 0;
  const bool negativo = t.startsWith(u'-');
  if (negativo) ++i;
  Valor v = 0;
  int casas = -1;
  bool digito = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c == u',' || c == u'.') {
      if (casas >= 0) return std::nullopt;
      casas = 0;
    } else if (c.isDigit()) {
      if (casas >= kCasas) continue;  // beyond the precision kept
      v = v * 10 + c.digitValue();
      if (casas >= 0) ++casas;
      digito = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digito) return std::nullopt;
  for (int k = std::max(casas, 0); k < kCasas; ++k) v *= 10;
  return negativo ? -v : v;
}

// "7365,6", "0".
QString texto(Valor v) {
  const bool negativo = v < 0;
  if (negativo) v = -v;
  Valor um = 1;
  for (int k = 0; k < kCasas; ++k) um *= 10;
  Valor inteiro = v / um, fracao = v % um;
  QString s;
  do {
    s.prepend(QChar(u'0' + int(inteiro % 10)));
    inteiro /= 10;
  } while (inteiro > 0);
  if (fracao != 0) {
    QString f;
    for (int k = 0; k < kCasas; ++k) {
      f.prepend(QChar(u'0' + int(fracao % 10)));
      fracao /= 10;
    }
    while (f.endsWith(u'0')) f.chop(1);
    s += u',' + f;
  }
  return negativo ? u'-' + s : s;
}

// A signed balance as the file writes it: "120 D", "250,75 C".
QString saldo(Valor v) { return texto(v < 0 ? -v : v) + (v < 0 ? QStringLiteral(" C") : QStringLiteral(" D")); }

QDate data(const QString& s) { return QDate::fromString(s, QStringLiteral("ddMMyyyy")); }

QString conta(const QString& codigo, const QString& ccus) {
  return ccus.isEmpty() ? codigo : QStringLiteral("%1 (cost centre %2)").arg(codigo, ccus);
}

// Field positions of a statement line (from 0, REG; -1 the layout has no such field).
struct Forma {
  int Cod, Ind, Nivel, Sup, Grp, VlIni, DcIni, Vl, Dc;
};

// J100: 7.00 to 9.00 with IND_COD_AGL and COD_AGL_SUP and both dates; 3.00 to 6.00 the closing first,
// the group as "1" or "2"; 1.00 the closing only.
Forma formaJ100(int versao) {
  if (versao >= 7) return {1, 2, 3, 4, 5, 7, 8, 9, 10};
  if (versao >= 3) return {1, -1, 2, -1, 3, 7, 8, 5, 6};
  return {1, -1, 2, -1, 3, -1, -1, 5, 6};
}

// J150: 8.00 and 9.00 with NU_ORDEM and both values; 7.00 one value; before, one value whose
// indicator (IND_VL) also tells a totalling line ("N", "P").
Forma formaJ150(int versao) {
  if (versao >= 8) return {2, 3, 4, 5, -1, 7, 8, 9, 10};
  if (versao == 7) return {1, 2, 3, 4, -1, -1, -1, 6, 7};
  return {1, -1, 2, -1, -1, -1, -1, 4, 5};
}

class Checagem {
public:
  explicit Checagem(const QList<SpedRecord>& records) : r_(records) {}

  QStringList Run() {
    versao_ = versao();
    plano();
    diario();
    saldos();
    termos();
    demonstracoes();
    return f_;
  }

private:
  const QList<SpedRecord>& r_;
  QStringList f_;
  int versao_ = 9;
  QHash<QString, const SpedRecord*> contas_;  // I050 by COD_CTA
  QSet<QString> historicos_, centros_;

  struct Lancamento {
    const SpedRecord* Linha;
    QDate Data;
    QList<const SpedRecord*> Itens;
  };
  QList<Lancamento> diario_;

  void falha(const SpedRecord& r, const QString& texto) { f_ << SpedAt(r) + QStringLiteral(": ") + texto; }

  // The amount of field `i`, signed by the indicator of field `dc` (-1: unsigned; "D" or "C", with
  // `natureza` the older income statement's "D", "R", "N" or "P"). A fault and no value when either
  // is not what the layout asks.
  std::optional<Valor> valor(const SpedRecord& r, int i, int dc = -1, bool natureza = false) {
    const std::optional<Valor> v = montante(r.Fields.value(i));
    if (!v) {
      falha(r, QStringLiteral("field %1 \"%2\" is no amount").arg(i + 1).arg(r.Fields.value(i)));
      return std::nullopt;
    }
    if (dc < 0) return v;
    const QString ind = r.Fields.value(dc);
    if (ind == (natureza ? u"R" : u"C") || (natureza && ind == u"P")) return -*v;
    if (ind == u"D" || (natureza && ind == u"N")) return v;
    falha(r, QStringLiteral("field %1 \"%2\" is neither %3").arg(dc + 1).arg(ind, natureza ? QStringLiteral("D, R, N nor P")
                                                                                        : QStringLiteral("D nor C")));
    return std::nullopt;
  }

  int versao() const {
    for (const SpedRecord& r : r_)
      if (r.Fields[0] == u"I010") {
        const int v = r.Fields.value(2).section(u'.', 0, 0).toInt();
        if (v >= 1) return v;
      }
    if (!r_.isEmpty() && r_.first().Fields[0] == u"0000") {
      switch (r_.first().Fields.size()) {
      case 11: return 1;
      case 19: return 3;
      case 20: return 7;
      default: break;
      }
    }
    return 9;
  }

  // The chart, the histories and the cost centres the later registers name.
  void plano() {
    for (const SpedRecord& r : r_) {
      const QString& reg = r.Fields[0];
      if (reg == u"I050") contas_.insert(r.Fields.value(5), &r);
      else if (reg == u"I075") historicos_.insert(r.Fields.value(1));
      else if (reg == u"I100") centros_.insert(r.Fields.value(2));
    }
    for (const SpedRecord& r : r_) {
      const QString& reg = r.Fields[0];
      int cta = -1, ccus = -1;
      if (reg == u"I155" || reg == u"I250" || reg == u"I355") cta = 1, ccus = 2;
      else if (reg == u"I051") ccus = versao_ >= 8 ? 1 : 2;
      else if (reg == u"I052") ccus = 1;
      if (cta >= 0) analitica(r, r.Fields.value(cta));
      if (ccus >= 0 && !r.Fields.value(ccus).isEmpty() && !centros_.contains(r.Fields.value(ccus)))
        falha(r, QStringLiteral("cost centre %1 is not in I100").arg(r.Fields.value(ccus)));
      if (reg == u"I250" && !r.Fields.value(6).isEmpty() && !historicos_.contains(r.Fields.value(6)))
        falha(r, QStringLiteral("history code %1 is not in I075").arg(r.Fields.value(6)));
    }
  }

  void analitica(const SpedRecord& r, const QString& codigo) {
    const SpedRecord* c = contas_.value(codigo);
    if (!c) falha(r, QStringLiteral("account %1 is not in I050").arg(codigo));
    else if (c->Fields.value(3) != u"A")
      falha(r, QStringLiteral("account %1 is not analytic in I050 (%2)").arg(codigo, SpedAt(*c)));
  }

  // Every entry's items debit and credit its amount.
  void diario() {
    for (const SpedRecord& r : r_) {
      if (r.Fields[0] == u"I200") {
        diario_.append({&r, data(r.Fields.value(2)), {}});
        if (!diario_.last().Data.isValid()) falha(r, QStringLiteral("DT_LCTO \"%1\" is no date").arg(r.Fields.value(2)));
      } else if (r.Fields[0] == u"I250") {
        if (diario_.isEmpty()) falha(r, QStringLiteral("no I200 before it"));
        else diario_.last().Itens << &r;
      }
    }
    for (const Lancamento& l : diario_) {
      const std::optional<Valor> vl = valor(*l.Linha, 3);
      Valor deb = 0, cred = 0;
      bool ok = vl.has_value();
      for (const SpedRecord* i : l.Itens) {
        const std::optional<Valor> v = valor(*i, 3, 4);
        if (!v) ok = false;
        else if (*v >= 0) deb += *v;
        else cred -= *v;
      }
      if (ok && (deb != *vl || cred != *vl))
        falha(*l.Linha, QStringLiteral("entry %1 of %2: its I250 lines debit %3 and credit %4")
                            .arg(l.Linha->Fields.value(1), texto(*vl), texto(deb), texto(cred)));
    }
  }

  struct Saldo {
    const SpedRecord* Linha;
    Valor Inicial = 0, Final = 0, Debitos = 0, Creditos = 0;
    bool Lido = true;  // false: a field is no amount (found already), nothing compared with it
  };
  struct Mes {
    const SpedRecord* Linha;
    QDate Inicio, Fim;
    QMap<QString, Saldo> Contas;  // by account + "|" + cost centre
  };
  struct Movimento {
    Valor Debitos = 0, Creditos = 0;
  };

  static QString chave(const QString& codigo, const QString& ccus) { return codigo + u'|' + ccus; }

  // Each month's I155: its arithmetic, its opening at the previous month's closing, its movement by
  // the journal's lines dated in the month.
  void saldos() {
    QList<Mes> meses;
    for (const SpedRecord& r : r_) {
      if (r.Fields[0] == u"I150") {
        meses.append({&r, data(r.Fields.value(1)), data(r.Fields.value(2)), {}});
        if (!meses.last().Inicio.isValid() || !meses.last().Fim.isValid())
          falha(r, QStringLiteral("\"%1\" to \"%2\" is no period").arg(r.Fields.value(1), r.Fields.value(2)));
      } else if (r.Fields[0] == u"I155" && !meses.isEmpty()) {
        const std::optional<Valor> ini = valor(r, 3, 4), deb = valor(r, 5), cred = valor(r, 6), fin = valor(r, 7, 8);
        if (!ini || !deb || !cred || !fin) {
          meses.last().Contas.insert(chave(r.Fields.value(1), r.Fields.value(2)), {&r, 0, 0, 0, 0, false});
          continue;
        }
        const QString cta = conta(r.Fields.value(1), r.Fields.value(2));
        if (*ini + *deb - *cred != *fin)
          falha(r, QStringLiteral("%1 opens at %2, moves by debits %3 and credits %4 and closes at %5 instead of %6")
                       .arg(cta, saldo(*ini), texto(*deb), texto(*cred), saldo(*fin), saldo(*ini + *deb - *cred)));
        meses.last().Contas.insert(chave(r.Fields.value(1), r.Fields.value(2)), {&r, *ini, *fin, *deb, *cred});
      }
    }
    for (qsizetype m = 1; m < meses.size(); ++m) {
      const Mes& antes = meses[m - 1];
      const Mes& mes = meses[m];
      if (!antes.Fim.isValid() || antes.Fim.addDays(1) != mes.Inicio) continue;
      for (auto it = mes.Contas.cbegin(); it != mes.Contas.cend(); ++it) {
        const Saldo a = antes.Contas.value(it.key(), {nullptr});
        const Valor anterior = a.Linha ? a.Final : 0;
        if (it->Lido && a.Lido && anterior != it->Inicial)
          falha(*it->Linha, QStringLiteral("%1 opens at %2, the previous month closed it at %3")
                                .arg(conta(it->Linha->Fields.value(1), it->Linha->Fields.value(2)), saldo(it->Inicial),
                                     saldo(anterior)));
      }
      for (auto it = antes.Contas.cbegin(); it != antes.Contas.cend(); ++it)
        if (it->Lido && it->Final != 0 && !mes.Contas.contains(it.key()))
          falha(*mes.Linha, QStringLiteral("%1 closed the previous month at %2 and has no I155 in this one")
                                .arg(conta(it->Linha->Fields.value(1), it->Linha->Fields.value(2)), saldo(it->Final)));
    }
    if (diario_.isEmpty() || meses.isEmpty()) return;

    // The journal's lines by month, account and cost centre.
    QList<QMap<QString, Movimento>> porMes(meses.size());
    for (const Lancamento& l : diario_) {
      if (!l.Data.isValid()) continue;
      qsizetype m = 0;
      while (m < meses.size() && !(meses[m].Inicio <= l.Data && l.Data <= meses[m].Fim)) ++m;
      if (m == meses.size()) {
        falha(*l.Linha, QStringLiteral("dated %1, in no I150 period").arg(l.Linha->Fields.value(2)));
        continue;
      }
      for (const SpedRecord* i : l.Itens) {
        const std::optional<Valor> v = montante(i->Fields.value(3));
        if (!v) continue;  // found above
        Movimento& mv = porMes[m][chave(i->Fields.value(1), i->Fields.value(2))];
        (i->Fields.value(4) == u"D" ? mv.Debitos : mv.Creditos) += *v;
      }
    }
    for (qsizetype m = 0; m < meses.size(); ++m) {
      const Mes& mes = meses[m];
      // An account whose I155 lines carry cost centres is compared per cost centre, else as a whole.
      QSet<QString> porCentro;
      for (const Saldo& s : mes.Contas)
        if (!s.Linha->Fields.value(2).isEmpty()) porCentro.insert(s.Linha->Fields.value(1));
      QMap<QString, Movimento> diarioMes;
      for (auto it = porMes[m].cbegin(); it != porMes[m].cend(); ++it) {
        const QString cta = it.key().section(u'|', 0, 0);
        Movimento& mv = diarioMes[porCentro.contains(cta) ? it.key() : chave(cta, QString())];
        mv.Debitos += it->Debitos;
        mv.Creditos += it->Creditos;
      }
      for (auto it = mes.Contas.cbegin(); it != mes.Contas.cend(); ++it) {
        const Movimento mv = diarioMes.take(it.key());
        if (it->Lido && (mv.Debitos != it->Debitos || mv.Creditos != it->Creditos))
          falha(*it->Linha, QStringLiteral("%1 moves by debits %2 and credits %3, its I250 lines of the month by %4 and %5")
                                .arg(conta(it->Linha->Fields.value(1), it->Linha->Fields.value(2)), texto(it->Debitos),
                                     texto(it->Creditos), texto(mv.Debitos), texto(mv.Creditos)));
      }
      for (auto it = diarioMes.cbegin(); it != diarioMes.cend(); ++it)
        if (it->Debitos != 0 || it->Creditos != 0)
          falha(*mes.Linha, QStringLiteral("the month's I250 lines move %1 by debits %2 and credits %3, it has no I155")
                                .arg(conta(it.key().section(u'|', 0, 0), it.key().section(u'|', 1)),
                                     texto(it->Debitos), texto(it->Creditos)));
    }
  }

  // The opening and closing terms count the file's lines.
  void termos() {
    const qsizetype linhas = r_.size();
    for (const SpedRecord& r : r_) {
      const int campo = r.Fields[0] == u"I030" ? 4 : r.Fields[0] == u"J900" ? 5 : -1;
      if (campo < 0) continue;
      bool ok = false;
      const qint64 n = r.Fields.value(campo).toLongLong(&ok);
      if (!ok || n != linhas)
        falha(r, QStringLiteral("QTD_LIN %1, the file has %2 lines").arg(r.Fields.value(campo)).arg(linhas));
    }
  }

  struct Linha {
    const SpedRecord* R;
    QString Cod, Pai;
    bool Totaliza = false;
    std::optional<Valor> Inicial, Final;
  };

  // The lines of one register of one statement, each with its parent among them.
  QList<Linha> linhas(const QList<const SpedRecord*>& rs, const Forma& f, bool j150Antigo) {
    QList<Linha> out;
    QSet<QString> codigos;
    for (const SpedRecord* r : rs) codigos.insert(r->Fields.value(f.Cod));
    for (const SpedRecord* r : rs) {
      Linha l{r, r->Fields.value(f.Cod), {}, false, {}, {}};
      if (f.Sup >= 0) {
        l.Pai = r->Fields.value(f.Sup);
      } else {  // the nearest classification above it that the statement lists
        QString p = l.Cod;
        while (p.contains(u'.')) {
          p = p.section(u'.', 0, -2);
          if (codigos.contains(p)) {
            l.Pai = p;
            break;
          }
        }
      }
      if (!codigos.contains(l.Pai)) l.Pai.clear();
      if (f.Ind >= 0) l.Totaliza = r->Fields.value(f.Ind) == u"T";
      else if (j150Antigo) l.Totaliza = r->Fields.value(f.Dc) == u"N" || r->Fields.value(f.Dc) == u"P";
      if (f.VlIni >= 0) l.Inicial = valor(*r, f.VlIni, f.DcIni);
      l.Final = valor(*r, f.Vl, f.Dc, j150Antigo);
      out << l;
    }
    if (f.Ind < 0)  // a line with lines under it totals them
      for (Linha& l : out)
        for (const Linha& o : out)
          if (o.Pai == l.Cod) l.Totaliza = true;
    return out;
  }

  // Every totalling line equals the lines under it, at each date the layout writes.
  void totais(const QList<Linha>& ls) {
    for (const Linha& t : ls) {
      if (!t.Totaliza) continue;
      Valor ini = 0, fin = 0;
      bool ok = t.Final.has_value();
      for (const Linha& l : ls) {
        if (l.Pai != t.Cod) continue;
        if (!l.Final || (t.Inicial && !l.Inicial)) ok = false;
        else {
          fin += *l.Final;
          if (l.Inicial) ini += *l.Inicial;
        }
      }
      if (!ok) continue;
      if (t.Inicial && *t.Inicial != ini)
        falha(*t.R, QStringLiteral("%1 opens at %2, the lines under it at %3").arg(t.Cod, saldo(*t.Inicial), saldo(ini)));
      if (*t.Final != fin)
        falha(*t.R, QStringLiteral("%1 is %2, the lines under it %3").arg(t.Cod, saldo(*t.Final), saldo(fin)));
    }
  }

  // Per statement (J005): the balance sheet's assets equal its liabilities with equity at both dates,
  // and the totals of both statements hold.
  void demonstracoes() {
    struct Demonstracao {
      const SpedRecord* J005 = nullptr;
      QList<const SpedRecord*> J100, J150;
    };
    QList<Demonstracao> ds(1);
    for (const SpedRecord& r : r_) {
      if (r.Fields[0] == u"J005") ds.append({&r, {}, {}});
      else if (r.Fields[0] == u"J100") ds.last().J100 << &r;
      else if (r.Fields[0] == u"J150") ds.last().J150 << &r;
    }
    const Forma f100 = formaJ100(versao_), f150 = formaJ150(versao_);
    for (const Demonstracao& d : ds) {
      const QList<Linha> balanco = linhas(d.J100, f100, false);
      totais(balanco);
      totais(linhas(d.J150, f150, versao_ <= 6));
      if (balanco.isEmpty()) continue;
      Valor ativo[2] = {0, 0}, passivo[2] = {0, 0};
      bool ok = true;
      for (const Linha& l : balanco) {
        if (!l.Pai.isEmpty()) continue;
        if (!l.Final || (f100.VlIni >= 0 && !l.Inicial)) {
          ok = false;
          continue;
        }
        const QString grupo = l.R->Fields.value(f100.Grp);
        Valor* lado = grupo == u"A" || grupo == u"1" ? ativo : passivo;
        lado[0] += l.Inicial.value_or(0);
        lado[1] += *l.Final;
      }
      if (!ok) continue;
      const SpedRecord& onde = d.J005 ? *d.J005 : *d.J100.first();
      const QString inicio = d.J005 ? d.J005->Fields.value(1) : QString(), fim = d.J005 ? d.J005->Fields.value(2) : QString();
      for (int k = f100.VlIni >= 0 ? 0 : 1; k < 2; ++k)
        if (ativo[k] != -passivo[k])
          falha(onde, QStringLiteral("assets %1 and liabilities with equity %2 differ at the %3%4")
                          .arg(saldo(ativo[k]), saldo(passivo[k]), k == 0 ? QStringLiteral("start") : QStringLiteral("end"),
                               (k == 0 ? inicio : fim).isEmpty() ? QString() : u' ' + (k == 0 ? inicio : fim)));
    }
  }
};

} // namespace

QStringList CrossCheckEcd(const QList<SpedRecord>& records) { return Checagem(records).Run(); }

} // namespace korva::test
