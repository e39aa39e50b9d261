// The cross-reference checks of an EFD ICMS/IPI file, as the government's validator makes them:
//
// Codes. Every code a record names is declared once in block 0: participants (COD_PART and the
// COD_PART_... fields) in 0150, items (COD_ITEM and the COD_ITEM_... fields but 1400's COD_ITEM_IPM,
// which may be a state's own table code) in 0200, units (UNID, UNID_INV, UNID_CONV) in 0190,
// operation natures (COD_NAT) in 0400, complementary texts (COD_INF) in 0450, book observations
// (COD_OBS) in 0460, accounts (COD_CTA) in 0500, cost centres (COD_CCUS) in 0600, assets
// (COD_IND_BEM, COD_PRNC) in 0300. A blank field names nothing. A record that names an item and a
// unit other than the item's UNID_INV needs a 0220 of that unit under the item's 0200 (H010 aside:
// the inventory is in its own unit).
//
// Documents. The analytic lines of a document sum to its values: C190 to C100 (VL_OPR to VL_DOC,
// VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI), C590 to C500 (VL_OPR to VL_DOC, the ICMS
// and ICMS-ST bases and amounts), D190 to D100 and D590 to D500 (VL_OPR to VL_DOC, VL_BC_ICMS,
// VL_ICMS); a cancelled, denied or voided document (COD_SIT 02 to 05) is left out.
//
// Apuração, by the adjustment codes' third character (0 own ICMS, 1 ICMS-ST, 2 DIFAL, 3 FCP) and
// fourth (0 other debits, 1 credit reversals, 2 other credits, 3 debit reversals, 4 deductions,
// 5 special debits):
// - E110: VL_TOT_DEBITOS the ICMS of the analytic lines (C190, C320, C390, C490, C590, C690, C790,
//   C850, C890, D190, D300, D390, D410, D590, D690, D696) whose CFOP starts with 5, 6 or 7 or is 1605,
//   but 5605; VL_TOT_CREDITOS that of C190, C590, D190 and D590 whose CFOP starts with 1, 2 or 3 or is
//   5605, but 1605; both without the extemporaneous documents (COD_SIT 01 and 07). VL_TOT_AJ_DEBITOS,
//   VL_ESTORNOS_CRED, VL_TOT_AJ_CREDITOS, VL_ESTORNOS_DEB and VL_TOT_DED the sums of its E111 lines
//   of own ICMS with fourth character 0, 1, 2, 3 and 4; VL_SLD_APURADO and VL_SLD_CREDOR_TRANSPORTAR
//   the balance of (02+03+04+05) and (06+07+08+09+10); VL_ICMS_RECOLHER = 11 - 12, never below
//   zero; its E116 lines pay VL_ICMS_RECOLHER + DEB_ESP. The documents' own adjustments (C197, D197 ...
//   in VL_AJ_DEBITOS, VL_AJ_CREDITOS and DEB_ESP) are not derived.
// - E210, per E200 state: VL_RETENCAO_ST the ICMS-ST of C190 and C590 lines whose CFOP starts with
//   5 or 6, VL_DEVOL_ST that of the returns (CFOP 1410, 1411, 1414, 1415, 1660 to 1662 and the same
//   of 2xxx), of the documents whose participant is of that state (a document without one is of the
//   file's state, 0000's UF; a participant's state from its 0150 COD_MUN, "EX" abroad); a state whose
//   documents withhold ICMS-ST needs its E200. VL_OUT_DEB_ST, VL_OUT_CRED_ST, VL_DEDUCOES_ST and
//   DEB_ESP_ST the sums of its E220 lines with fourth character 0 or 1, 2 or 3, 4 and 5;
//   VL_SLD_DEV_ANT_ST the balance of (08+09+10) over (03+04+05+06+07), VL_ICMS_RECOL_ST = 11 - 12,
//   VL_SLD_CRED_ST_TRANSPORTAR [(03+04+05+06+07+12) - (08+09+10)] when positive; its E250 lines pay
//   VL_ICMS_RECOL_ST + DEB_ESP_ST.
// - E310, per E300 state: VL_TOT_DEBITOS_DIFAL the destination's DIFAL of the C101 and D101 lines of
//   outgoing documents to that state (and the origin's share for the file's state), VL_TOT_DEB_FCP
//   their FCP; the DIFAL and FCP halves each with its E311 lines (third character 2 and 3) and its
//   balance as in E210 (without the deductions in the credit carried; the E310 of 2016 has one
//   balance, its FCP debits and credits in it); its E316 lines pay VL_RECOL + DEB_ESP_DIFAL +
//   VL_RECOL_FCP + DEB_ESP_FCP. Its credits are not derived.
// - E520: VL_DEB_IPI and VL_CRED_IPI the IPI of its E510 lines of outgoing (5, 6, 7) and incoming
//   CFOPs; VL_SD_IPI and VL_SC_IPI the balance of (03+05) over (02+04+06).
//
// Field positions. A field is found by its name in the published layout tables (tests/data/sped-layouts,
// COD_VER 019 and 014), in the table whose list has the record's field count: where the two differ
// the record's count picks its layout (1105 with COD_ITEM and 1110 with its document in 014's lists,
// 0220 with COD_BARRA in 019's, E210 with DEB_ESP_ST in 014's). A record of a count neither table has
// (an older or newer layout) reads the fields of the next longer list that it holds, the fields of a
// layout having been added at the end; a register no table lists is not read. Both tables give E310 of
// 22 fields with the 2016 list in its first fields: its 22 fields are read in the order of the layouts
// since 2017 (IND_MOV_FCP_DIFAL ... DEB_ESP_FCP), and a 14-field E310 in the 2016 order of the tables.
#include "support/SpedCrossCheck.h"
#include "support/SpedFileCheck.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace korva::test {

namespace {

// A field's name as the checks spell it: capitals, no accents, "_" for "-".
QString nomeCampo(const QString& s) {
  QString out;
  for (const QChar c : s.normalized(QString::NormalizationForm_D)) {
    if (c.category() == QChar::Mark_NonSpacing) continue;
    out += c == u'-' ? QChar(u'_') : c.toUpper();
  }
  return out.trimmed();
}

// E310 as the layouts since 2017 order its 22 fields.
const char* const kE310[] = {
    "REG",
    "IND_MOV_FCP_DIFAL",
    "VL_SLD_CRED_ANT_DIFAL",
    "VL_TOT_DEBITOS_DIFAL",
    "VL_OUT_DEB_DIFAL",
    "VL_TOT_CREDITOS_DIFAL",
    "VL_OUT_CRED_DIFAL",
    "VL_SLD_DEV_ANT_DIFAL",
    "VL_DEDUCOES_DIFAL",
    "VL_RECOL",
    "VL_SLD_CRED_TRANSPORTAR",
    "DEB_ESP_DIFAL",
    "VL_SLD_CRED_ANT_FCP",
    "VL_TOT_DEB_FCP",
    "VL_OUT_DEB_FCP",
    "VL_TOT_CRED_FCP",
    "VL_OUT_CRED_FCP",
    "VL_SLD_DEV_ANT_FCP",
    "VL_DEDUCOES_FCP",
    "VL_RECOL_FCP",
    "VL_SLD_CRED_TRANSPORTAR_FCP",
    "DEB_ESP_FCP",
};

// The field lists of each register, one per field count (REG first), from the published tables.
using Listas = QHash<QString, QMap<int, QStringList>>;

Listas carregaListas() {
  Listas out;
  for (const char* tabela : {"efd_icms_ipi_019", "efd_icms_ipi_014"}) {
    QFile f(SpedLayoutsDir() + u'/' + QLatin1String(tabela) + QStringLiteral("/fields.csv"));
    if (!f.open(QIODevice::ReadOnly))
      throw std::runtime_error(("published layout table missing: " + f.fileName()).toStdString());
    QHash<QString, QMap<int, QString>> campos;
    for (const QByteArray& linha : f.readAll().split('\n')) {
      // "register","index","code","type",...: the first four columns never hold commas; a line of a
      // description that runs over lines starts otherwise.
      const QList<QByteArray> cols = linha.split(',');
      if (cols.size() < 4 || !linha.startsWith('"')) continue;
      auto col = [&cols](int i) { return QString::fromUtf8(cols[i]).remove(u'"').trimmed(); };
      const QString reg = col(0), codigo = col(2), tipo = col(3);
      bool ok = false;
      const int indice = col(1).toInt(&ok);
      if (!ok || reg.size() != 4 || indice < 2) continue;
      if (codigo.startsWith(QLatin1String("REGRA_")) && tipo.isEmpty()) continue;
      campos[reg].insert(indice, nomeCampo(codigo));
    }
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
      QStringList nomes{QStringLiteral("REG")};
      for (int i = 2; i <= it.value().lastKey(); ++i) nomes << it.value().value(i);
      QMap<int, QStringList>& porTamanho = out[it.key()];
      if (!porTamanho.contains(int(nomes.size()))) porTamanho.insert(int(nomes.size()), nomes);
    }
  }
  // The published E310 begins with the 2016 list (its 14 fields); its 22 fields as since 2017.
  QMap<int, QStringList>& e310 = out[QStringLiteral("E310")];
  const QStringList publicada = e310.value(22);
  if (publicada.size() >= 14) e310.insert(14, publicada.mid(0, 14));
  QStringList desde2017;
  for (const char* c : kE310) desde2017 << QLatin1String(c);
  e310.insert(int(desde2017.size()), desde2017);
  return out;
}

// The codes block 0 declares, by the register that declares them.
enum Tipo { Participante, Item, Unidade, Natureza, Informacao, Observacao, Conta, CentroCusto, Bem, Tipos };

struct Declaracao {
  const char* Registro;
  const char* Campo;
};

// By Tipo.
const Declaracao kDeclaracoes[Tipos] = {
    {"0150", "COD_PART"}, {"0200", "COD_ITEM"}, {"0190", "UNID"},     {"0400", "COD_NAT"},    {"0450", "COD_INF"},
    {"0460", "COD_OBS"},  {"0500", "COD_CTA"},  {"0600", "COD_CCUS"}, {"0300", "COD_IND_BEM"},
};

// The kind of code a field names, if any.
std::optional<Tipo> tipoReferencia(const QString& nome) {
  if (nome.startsWith(QLatin1String("COD_PART"))) return Participante;
  if (nome.startsWith(QLatin1String("COD_ITEM")) && nome != u"COD_ITEM_IPM") return Item;
  if (nome == u"UNID" || nome == u"UNID_INV" || nome == u"UNID_CONV") return Unidade;
  if (nome == u"COD_NAT") return Natureza;
  if (nome == u"COD_INF") return Informacao;
  if (nome == u"COD_OBS") return Observacao;
  if (nome == u"COD_CTA") return Conta;
  if (nome == u"COD_CCUS") return CentroCusto;
  if (nome == u"COD_IND_BEM" || nome == u"COD_PRNC") return Bem;
  return std::nullopt;
}

// How a record of one register and field count is read: the position of each field it holds, and
// the fields that name a declared code.
struct Referencia {
  int Indice;
  Tipo Codigo;
  QString Campo;
};

struct Forma {
  QHash<QString, int> Posicao;
  QList<Referencia> Referencias;
};

class Formas {
public:
  const Forma* Para(const SpedRecord& r) {
    const QString& reg = r.Fields[0];
    const int n = int(r.Fields.size());
    const QString chave = reg + u'/' + QString::number(n);
    auto it = cache_.find(chave);
    if (it != cache_.end()) return it->has_value() ? &**it : nullptr;
    std::optional<Forma> forma;
    const auto lista = listas().constFind(reg);
    if (lista != listas().cend() && !lista->isEmpty()) {
      // The list of the record's count, else the next longer one, else the longest.
      auto escolhida = lista->lowerBound(n);
      if (escolhida == lista->cend()) --escolhida;
      Forma f;
      const QStringList& nomes = escolhida.value();
      for (int i = 1; i < std::min(n, int(nomes.size())); ++i) {
        if (nomes[i].isEmpty() || f.Posicao.contains(nomes[i])) continue;
        f.Posicao.insert(nomes[i], i);
        const std::optional<Tipo> t = tipoReferencia(nomes[i]);
        const bool propria =
            t && QLatin1String(kDeclaracoes[*t].Registro) == reg && QLatin1String(kDeclaracoes[*t].Campo) == nomes[i];
        if (t && !propria) f.Referencias.append({i, *t, nomes[i]});
      }
      forma = f;
    }
    it = cache_.insert(chave, forma);
    return it->has_value() ? &**it : nullptr;
  }

private:
  static const Listas& listas() {
    static const Listas l = carregaListas();
    return l;
  }
  QHash<QString, std::optional<Forma>> cache_;
};

// Amounts in hundredths, as the file writes them (a decimal comma, no grouping).
QString valor(qint64 centavos) {
  const QString sinal = centavos < 0 ? QStringLiteral("-") : QString();
  const qint64 a = std::abs(centavos);
  return sinal + QString::number(a / 100) + u',' + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// The state of an IBGE municipality code, by its first two digits.
QString ufDoMunicipio(const QString& municipio) {
  static const QHash<QString, QString> ufs{
      {"11", "RO"}, {"12", "AC"}, {"13", "AM"}, {"14", "RR"}, {"15", "PA"}, {"16", "AP"}, {"17", "TO"},
      {"21", "MA"}, {"22", "PI"}, {"23", "CE"}, {"24", "RN"}, {"25", "PB"}, {"26", "PE"}, {"27", "AL"},
      {"28", "SE"}, {"29", "BA"}, {"31", "MG"}, {"32", "ES"}, {"33", "RJ"}, {"35", "SP"}, {"41", "PR"},
      {"42", "SC"}, {"43", "RS"}, {"50", "MS"}, {"51", "MT"}, {"52", "GO"}, {"53", "DF"},
  };
  return ufs.value(municipio.left(2));
}

bool cancelado(const QString& codSit) {
  return codSit == u"02" || codSit == u"03" || codSit == u"04" || codSit == u"05";
}

bool extemporaneo(const QString& codSit) { return codSit == u"01" || codSit == u"07"; }

// Registers whose lines carry a document's COD_SIT to its analytic lines, and those that start a
// group of analytic lines without one.
const QSet<QString> kSemSituacao{"C300", "C350", "C400", "C405", "C600", "C700", "C860",
                                 "D300", "D350", "D355", "D400", "D600", "D695"};
const QSet<QString> kDebitos{"C190", "C320", "C390", "C490", "C590", "C690", "C790", "C850",
                             "C890", "D190", "D300", "D390", "D410", "D590", "D690", "D696"};
const QSet<QString> kCreditos{"C190", "C590", "D190", "D590"};
const QSet<QString> kDevolucoesSt{"1410", "1411", "1414", "1415", "1660", "1661", "1662",
                                  "2410", "2411", "2414", "2415", "2660", "2661", "2662"};

// A document and the fields its analytic lines sum to.
struct Analitico {
  const char* Documento;
  const char* Linha;
  std::vector<std::pair<const char*, const char*>> Campos;  // the document's, the line's
};

const std::vector<Analitico>& analiticos() {
  static const std::vector<Analitico> a{
      {"C100", "C190", {{"VL_DOC", "VL_OPR"}, {"VL_BC_ICMS", "VL_BC_ICMS"}, {"VL_ICMS", "VL_ICMS"},
                        {"VL_BC_ICMS_ST", "VL_BC_ICMS_ST"}, {"VL_ICMS_ST", "VL_ICMS_ST"}, {"VL_IPI", "VL_IPI"}}},
      {"C500", "C590", {{"VL_DOC", "VL_OPR"}, {"VL_BC_ICMS", "VL_BC_ICMS"}, {"VL_ICMS", "VL_ICMS"},
                        {"VL_BC_ICMS_ST", "VL_BC_ICMS_ST"}, {"VL_ICMS_ST", "VL_ICMS_ST"}}},
      {"D100", "D190", {{"VL_DOC", "VL_OPR"}, {"VL_BC_ICMS", "VL_BC_ICMS"}, {"VL_ICMS", "VL_ICMS"}}},
      {"D500", "D590", {{"VL_DOC", "VL_OPR"}, {"VL_BC_ICMS", "VL_BC_ICMS"}, {"VL_ICMS", "VL_ICMS"}}},
  };
  return a;
}

class ChecaEfd {
public:
  explicit ChecaEfd(const QList<SpedRecord>& records) : records_(records) {}

  QStringList Checa() {
    for (const SpedRecord& r : records_)
      if (r.Fields[0] == u"0000") ufArquivo_ = texto(r, "UF");
    declaracoesDoBloco0();
    referencias();
    documentos();
    apuracao();
    return faltas_;
  }

private:
  // ---- Reading fields ------------------------------------------------------------------------------

  bool tem(const SpedRecord& r, const char* campo) {
    const Forma* f = formas_.Para(r);
    return f && f->Posicao.contains(QLatin1String(campo));
  }

  QString texto(const SpedRecord& r, const char* campo) {
    const Forma* f = formas_.Para(r);
    if (!f) return {};
    const int i = f->Posicao.value(QLatin1String(campo), -1);
    return i < 0 ? QString() : r.Fields.value(i).trimmed();
  }

  // The amount of `campo` in hundredths (0 when blank or absent); a text that is no number is a finding.
  qint64 centavos(const SpedRecord& r, const char* campo) {
    const QString t = texto(r, campo);
    if (t.isEmpty()) return 0;
    QString s = t;
    const bool negativo = s.startsWith(u'-');
    if (negativo) s.remove(0, 1);
    const qsizetype virgula = s.indexOf(u',');
    const QString inteira = virgula < 0 ? s : s.left(virgula);
    QString fracao = virgula < 0 ? QString() : s.mid(virgula + 1);
    bool ok = !inteira.isEmpty() || !fracao.isEmpty();
    for (const QChar c : inteira + fracao) ok = ok && c.isDigit() && c.unicode() < 128;
    if (!ok) {
      faltas_ << QStringLiteral("%1: %2 \"%3\" is not a number").arg(SpedAt(r), QLatin1String(campo), t);
      return 0;
    }
    // Hundredths, half a hundredth and above rounded away from zero.
    const bool sobe = fracao.size() > 2 && fracao[2] >= u'5';
    fracao = (fracao + QStringLiteral("00")).left(2);
    qint64 v = (inteira.isEmpty() ? 0 : inteira.toLongLong()) * 100 + fracao.toLongLong() + (sobe ? 1 : 0);
    return negativo ? -v : v;
  }

  void confere(const SpedRecord& r, const char* campo, qint64 esperado, const QString& origem) {
    const qint64 v = centavos(r, campo);
    if (v != esperado)
      faltas_ << QStringLiteral("%1: %2 %3, %4 %5").arg(SpedAt(r), QLatin1String(campo), valor(v), origem, valor(esperado));
  }

  // ---- Codes ---------------------------------------------------------------------------------------

  void declaracoesDoBloco0() {
    QString item;
    for (const SpedRecord& r : records_) {
      const QString& reg = r.Fields[0];
      if (!reg.startsWith(u'0')) continue;
      for (int t = 0; t < Tipos; ++t) {
        if (reg != QLatin1String(kDeclaracoes[t].Registro)) continue;
        const QString codigo = texto(r, kDeclaracoes[t].Campo);
        QHash<QString, int>& vistos = declarados_[t];
        if (vistos.contains(codigo))
          faltas_ << QStringLiteral("%1: %2 %3 declared twice (also on line %4)")
                         .arg(SpedAt(r), QLatin1String(kDeclaracoes[t].Campo), codigo)
                         .arg(vistos[codigo]);
        else
          vistos.insert(codigo, r.Number);
      }
      if (reg == u"0150") {
        const QString pais = texto(r, "COD_PAIS");
        ufParticipante_.insert(texto(r, "COD_PART"), !pais.isEmpty() && pais.right(4) != u"1058"
                                                         ? QStringLiteral("EX")
                                                         : ufDoMunicipio(texto(r, "COD_MUN")));
      } else if (reg == u"0200") {
        item = texto(r, "COD_ITEM");
        unidadeItem_.insert(item, texto(r, "UNID_INV"));
      } else if (reg == u"0220") {
        conversoes_[item].insert(texto(r, "UNID_CONV"));
      }
    }
  }

  void referencias() {
    for (const SpedRecord& r : records_) {
      const Forma* f = formas_.Para(r);
      if (!f) continue;
      for (const Referencia& ref : f->Referencias) {
        const QString codigo = r.Fields.value(ref.Indice).trimmed();
        if (codigo.isEmpty() || declarados_[ref.Codigo].contains(codigo)) continue;
        faltas_ << QStringLiteral("%1: %2 %3 is declared in no %4")
                       .arg(SpedAt(r), ref.Campo, codigo, QLatin1String(kDeclaracoes[ref.Codigo].Registro));
      }
      // A unit other than the item's own needs its conversion.
      if (r.Fields[0] == u"H010" || r.Fields[0] == u"0200" || !tem(r, "COD_ITEM") || !tem(r, "UNID")) continue;
      const QString item = texto(r, "COD_ITEM"), unidade = texto(r, "UNID");
      if (item.isEmpty() || unidade.isEmpty() || !unidadeItem_.contains(item)) continue;
      if (unidade != unidadeItem_[item] && !conversoes_.value(item).contains(unidade))
        faltas_ << QStringLiteral("%1: UNID %2 of item %3 differs from its UNID_INV %4 and no 0220 converts it")
                       .arg(SpedAt(r), unidade, item, unidadeItem_[item]);
    }
  }

  // ---- Documents -----------------------------------------------------------------------------------

  // The state of a document's participant; the file's own state without one.
  QString ufDoDocumento(const SpedRecord& documento) {
    const QString part = texto(documento, "COD_PART");
    return part.isEmpty() ? ufArquivo_ : ufParticipante_.value(part);
  }

  void documentos() {
    const SpedRecord* documento = nullptr;  // the last line with a COD_SIT, else the group's start
    const Analitico* aberto = nullptr;      // the document whose lines are being summed
    std::vector<qint64> somas;
    const SpedRecord* doDocumento = nullptr;
    auto fecha = [&] {
      if (aberto && doDocumento) {
        for (size_t k = 0; k < aberto->Campos.size(); ++k)
          confere(*doDocumento, aberto->Campos[k].first, somas[k],
                  QStringLiteral("its %1 lines sum").arg(QLatin1String(aberto->Linha)));
      }
      aberto = nullptr;
      doDocumento = nullptr;
    };
    for (const SpedRecord& r : records_) {
      const QString& reg = r.Fields[0];
      if (kSemSituacao.contains(reg) || tem(r, "COD_SIT")) {
        documento = &r;
        fecha();
        for (const Analitico& a : analiticos())
          if (reg == QLatin1String(a.Documento) && !cancelado(texto(r, "COD_SIT"))) {
            aberto = &a;
            doDocumento = &r;
            somas.assign(a.Campos.size(), 0);
          }
      } else if (reg.endsWith(QLatin1String("990"))) {
        fecha();
        documento = nullptr;
      }
      if (aberto && reg == QLatin1String(aberto->Linha))
        for (size_t k = 0; k < aberto->Campos.size(); ++k) somas[k] += centavos(r, aberto->Campos[k].second);

      const QString situacao = documento ? texto(*documento, "COD_SIT") : QString();
      const QString cfop = texto(r, "CFOP");
      if (!cfop.isEmpty() && !extemporaneo(situacao)) {
        const QChar c = cfop.at(0);
        if (kDebitos.contains(reg) && cfop != u"5605" && (c == u'5' || c == u'6' || c == u'7' || cfop == u"1605"))
          debitos_ += centavos(r, "VL_ICMS");
        if (kCreditos.contains(reg) && cfop != u"1605" && (c == u'1' || c == u'2' || c == u'3' || cfop == u"5605"))
          creditos_ += centavos(r, "VL_ICMS");
        // ICMS-ST withheld and returned, by the state of the document's participant.
        if ((reg == u"C190" || reg == u"C590") && documento) {
          const QString uf = ufDoDocumento(*documento);
          if (c == u'5' || c == u'6') {
            St& st = st_[uf];
            st.Retencao += centavos(r, "VL_ICMS_ST");
            if (!st.Primeira && centavos(r, "VL_ICMS_ST") != 0) st.Primeira = &r;
          } else if (kDevolucoesSt.contains(cfop)) {
            st_[uf].Devolucao += centavos(r, "VL_ICMS_ST");
          }
        }
      }
      // DIFAL and FCP of outgoing documents, by the destination's state.
      if ((reg == u"C101" || reg == u"D101") && documento && texto(*documento, "IND_OPER") == u"1") {
        Difal& d = difal_[ufDoDocumento(*documento)];
        d.Debitos += centavos(r, "VL_ICMS_UF_DEST");
        d.Fcp += centavos(r, "VL_FCP_UF_DEST");
        if (!d.Primeira) d.Primeira = &r;
        const qint64 origem = centavos(r, "VL_ICMS_UF_REM");
        Difal& o = difal_[ufArquivo_];
        o.Debitos += origem;
        if (!o.Primeira && origem != 0) o.Primeira = &r;
      }
    }
    fecha();
  }

  // ---- Apuração ------------------------------------------------------------------------------------

  // The sum of the adjustment lines `ajustes` (code field, value field) whose code's third character
  // is `uso` and fourth is one of `tipos`.
  qint64 ajustes(const QList<const SpedRecord*>& linhas, const char* codigo, const char* campo, QChar uso,
                 const QString& tipos) {
    qint64 soma = 0;
    for (const SpedRecord* l : linhas) {
      const QString c = texto(*l, codigo);
      if (c.size() >= 4 && c[2] == uso && tipos.contains(c[3])) soma += centavos(*l, campo);
    }
    return soma;
  }

  qint64 soma(const QList<const SpedRecord*>& linhas, const char* campo) {
    qint64 s = 0;
    for (const SpedRecord* l : linhas) s += centavos(*l, campo);
    return s;
  }

  // The balance of a ledger: `devedor` and `credor` of debits over credits; the credit carried is
  // increased by the deductions when `deducoesNoCredor` (as E210 states it).
  void saldos(const SpedRecord& r, qint64 debitos, qint64 creditos, const char* devedor, const char* deducoes,
              const char* recolher, const char* credor, bool deducoesNoCredor) {
    const qint64 s = debitos - creditos;
    confere(r, devedor, std::max<qint64>(s, 0), QStringLiteral("its debits less its credits give"));
    const qint64 d = centavos(r, deducoes);
    confere(r, recolher, centavos(r, devedor) - d, QStringLiteral("its balance less its deductions give"));
    if (centavos(r, recolher) < 0)
      faltas_ << QStringLiteral("%1: %2 below zero").arg(SpedAt(r), QLatin1String(recolher));
    confere(r, credor, std::max<qint64>(-s + (deducoesNoCredor ? d : 0), 0),
            QStringLiteral("its credits less its debits give"));
  }

  // The lines from `i` + 1 that belong to the line at `i`: up to the next line of `fim` or of the
  // block's end.
  QList<const SpedRecord*> filhos(qsizetype i, const QStringList& codigos, const QStringList& fim) {
    QList<const SpedRecord*> out;
    for (qsizetype j = i + 1; j < records_.size(); ++j) {
      const QString& reg = records_[j].Fields[0];
      if (fim.contains(reg) || !reg.startsWith(u'E')) break;
      if (codigos.contains(reg)) out << &records_[j];
    }
    return out;
  }

  void apuracao() {
    QSet<QString> estadosSt, estadosDifal;
    for (qsizetype i = 0; i < records_.size(); ++i) {
      const SpedRecord& r = records_[i];
      const QString& reg = r.Fields[0];
      if (reg == u"E110") {
        const auto e111 = filhos(i, {QStringLiteral("E111")}, {QStringLiteral("E100"), QStringLiteral("E200")});
        const auto e116 = filhos(i, {QStringLiteral("E116")}, {QStringLiteral("E100"), QStringLiteral("E200")});
        const QString deE111 = QStringLiteral("its E111 lines sum");
        confere(r, "VL_TOT_DEBITOS", debitos_, QStringLiteral("the documents' debits sum"));
        confere(r, "VL_TOT_CREDITOS", creditos_, QStringLiteral("the documents' credits sum"));
        confere(r, "VL_TOT_AJ_DEBITOS", ajustes(e111, "COD_AJ_APUR", "VL_AJ_APUR", u'0', QStringLiteral("0")), deE111);
        confere(r, "VL_ESTORNOS_CRED", ajustes(e111, "COD_AJ_APUR", "VL_AJ_APUR", u'0', QStringLiteral("1")), deE111);
        confere(r, "VL_TOT_AJ_CREDITOS", ajustes(e111, "COD_AJ_APUR", "VL_AJ_APUR", u'0', QStringLiteral("2")), deE111);
        confere(r, "VL_ESTORNOS_DEB", ajustes(e111, "COD_AJ_APUR", "VL_AJ_APUR", u'0', QStringLiteral("3")), deE111);
        confere(r, "VL_TOT_DED", ajustes(e111, "COD_AJ_APUR", "VL_AJ_APUR", u'0', QStringLiteral("4")), deE111);
        const qint64 debitos = centavos(r, "VL_TOT_DEBITOS") + centavos(r, "VL_AJ_DEBITOS") +
                               centavos(r, "VL_TOT_AJ_DEBITOS") + centavos(r, "VL_ESTORNOS_CRED");
        const qint64 creditos = centavos(r, "VL_TOT_CREDITOS") + centavos(r, "VL_AJ_CREDITOS") +
                                centavos(r, "VL_TOT_AJ_CREDITOS") + centavos(r, "VL_ESTORNOS_DEB") +
                                centavos(r, "VL_SLD_CREDOR_ANT");
        saldos(r, debitos, creditos, "VL_SLD_APURADO", "VL_TOT_DED", "VL_ICMS_RECOLHER", "VL_SLD_CREDOR_TRANSPORTAR", false);
        confere(r, "VL_ICMS_RECOLHER", soma(e116, "VL_OR") - centavos(r, "DEB_ESP"),
                QStringLiteral("its E116 lines pay, less DEB_ESP,"));
      } else if (reg == u"E200") {
        const QString uf = texto(r, "UF");
        estadosSt.insert(uf);
        const QStringList fim{QStringLiteral("E200"), QStringLiteral("E300"), QStringLiteral("E500")};
        const auto e210 = filhos(i, {QStringLiteral("E210")}, fim);
        const auto e220 = filhos(i, {QStringLiteral("E220")}, fim);
        const auto e250 = filhos(i, {QStringLiteral("E250")}, fim);
        for (const SpedRecord* l : e210) {
          const SpedRecord& e = *l;
          const St st = st_.value(uf);
          const QString docs = QStringLiteral("the documents of %1 sum").arg(uf);
          confere(e, "VL_RETENCAO_ST", st.Retencao, docs);
          confere(e, "VL_DEVOL_ST", st.Devolucao, docs);
          const QString deE220 = QStringLiteral("its E220 lines sum");
          confere(e, "VL_OUT_DEB_ST", ajustes(e220, "COD_AJ_APUR", "VL_AJ_APUR", u'1', QStringLiteral("01")), deE220);
          confere(e, "VL_OUT_CRED_ST", ajustes(e220, "COD_AJ_APUR", "VL_AJ_APUR", u'1', QStringLiteral("23")), deE220);
          confere(e, "VL_DEDUCOES_ST", ajustes(e220, "COD_AJ_APUR", "VL_AJ_APUR", u'1', QStringLiteral("4")), deE220);
          if (tem(e, "DEB_ESP_ST"))
            confere(e, "DEB_ESP_ST", ajustes(e220, "COD_AJ_APUR", "VL_AJ_APUR", u'1', QStringLiteral("5")), deE220);
          const qint64 debitos =
              centavos(e, "VL_RETENCAO_ST") + centavos(e, "VL_OUT_DEB_ST") + centavos(e, "VL_AJ_DEBITOS_ST");
          const qint64 creditos = centavos(e, "VL_SLD_CRED_ANT_ST") + centavos(e, "VL_DEVOL_ST") +
                                  centavos(e, "VL_RESSARC_ST") + centavos(e, "VL_OUT_CRED_ST") +
                                  centavos(e, "VL_AJ_CREDITOS_ST");
          saldos(e, debitos, creditos, "VL_SLD_DEV_ANT_ST", "VL_DEDUCOES_ST", "VL_ICMS_RECOL_ST",
                 "VL_SLD_CRED_ST_TRANSPORTAR", true);
          confere(e, "VL_ICMS_RECOL_ST", soma(e250, "VL_OR") - centavos(e, "DEB_ESP_ST"),
                  QStringLiteral("its E250 lines pay, less DEB_ESP_ST,"));
        }
      } else if (reg == u"E300") {
        const QString uf = texto(r, "UF");
        estadosDifal.insert(uf);
        const QStringList fim{QStringLiteral("E300"), QStringLiteral("E500")};
        const auto e311 = filhos(i, {QStringLiteral("E311")}, fim);
        const auto e316 = filhos(i, {QStringLiteral("E316")}, fim);
        for (const SpedRecord* l : filhos(i, {QStringLiteral("E310")}, fim)) {
          const SpedRecord& e = *l;
          const Difal d = difal_.value(uf);
          const QString docs = QStringLiteral("the documents to %1 sum").arg(uf);
          confere(e, "VL_TOT_DEBITOS_DIFAL", d.Debitos, docs);
          if (tem(e, "VL_TOT_DEB_FCP")) confere(e, "VL_TOT_DEB_FCP", d.Fcp, docs);
          const QString deE311 = QStringLiteral("its E311 lines sum");
          confere(e, "VL_OUT_DEB_DIFAL", ajustes(e311, "COD_AJ_APUR", "VL_AJ_APUR", u'2', QStringLiteral("01")), deE311);
          confere(e, "VL_OUT_CRED_DIFAL", ajustes(e311, "COD_AJ_APUR", "VL_AJ_APUR", u'2', QStringLiteral("23")), deE311);
          confere(e, "VL_DEDUCOES_DIFAL", ajustes(e311, "COD_AJ_APUR", "VL_AJ_APUR", u'2', QStringLiteral("4")), deE311);
          confere(e, "DEB_ESP_DIFAL", ajustes(e311, "COD_AJ_APUR", "VL_AJ_APUR", u'2', QStringLiteral("5")), deE311);
          // The fund has a ledger of its own since 2017; in 2016 its debits and credits were the DIFAL's.
          const bool fcpProprio = tem(e, "VL_RECOL_FCP");
          const qint64 fcpDebitos = fcpProprio ? 0 : centavos(e, "VL_TOT_DEB_FCP");
          const qint64 fcpCreditos = fcpProprio ? 0 : centavos(e, "VL_TOT_CRED_FCP");
          saldos(e,
                 centavos(e, "VL_TOT_DEBITOS_DIFAL") + centavos(e, "VL_OUT_DEB_DIFAL") + fcpDebitos,
                 centavos(e, "VL_SLD_CRED_ANT_DIFAL") + centavos(e, "VL_TOT_CREDITOS_DIFAL") +
                     centavos(e, "VL_OUT_CRED_DIFAL") + fcpCreditos,
                 "VL_SLD_DEV_ANT_DIFAL", "VL_DEDUCOES_DIFAL", "VL_RECOL", "VL_SLD_CRED_TRANSPORTAR", false);
          qint64 paga = centavos(e, "VL_RECOL") + centavos(e, "DEB_ESP_DIFAL");
          if (fcpProprio) {
            confere(e, "VL_OUT_DEB_FCP", ajustes(e311, "COD_AJ_APUR", "VL_AJ_APUR", u'3', QStringLiteral("01")), deE311);
            confere(e, "VL_OUT_CRED_FCP", ajustes(e311, "COD_AJ_APUR", "VL_AJ_APUR", u'3', QStringLiteral("23")), deE311);
            confere(e, "VL_DEDUCOES_FCP", ajustes(e311, "COD_AJ_APUR", "VL_AJ_APUR", u'3', QStringLiteral("4")), deE311);
            confere(e, "DEB_ESP_FCP", ajustes(e311, "COD_AJ_APUR", "VL_AJ_APUR", u'3', QStringLiteral("5")), deE311);
            saldos(e, centavos(e, "VL_TOT_DEB_FCP") + centavos(e, "VL_OUT_DEB_FCP"),
                   centavos(e, "VL_SLD_CRED_ANT_FCP") + centavos(e, "VL_TOT_CRED_FCP") + centavos(e, "VL_OUT_CRED_FCP"),
                   "VL_SLD_DEV_ANT_FCP", "VL_DEDUCOES_FCP", "VL_RECOL_FCP", "VL_SLD_CRED_TRANSPORTAR_FCP", false);
            paga += centavos(e, "VL_RECOL_FCP") + centavos(e, "DEB_ESP_FCP");
          }
          const qint64 e316Soma = soma(e316, "VL_OR");
          if (e316Soma != paga)
            faltas_ << QStringLiteral("%1: owes %2 of DIFAL and FCP, its E316 lines pay %3")
                           .arg(SpedAt(e), valor(paga), valor(e316Soma));
        }
      } else if (reg == u"E520") {
        qint64 debitos = 0, creditos = 0;
        for (qsizetype j = i - 1; j >= 0 && records_[j].Fields[0] == u"E510"; --j) {
          const QString cfop = texto(records_[j], "CFOP");
          const QChar c = cfop.isEmpty() ? QChar() : cfop.at(0);
          (c == u'5' || c == u'6' || c == u'7' ? debitos : creditos) += centavos(records_[j], "VL_IPI");
        }
        const QString deE510 = QStringLiteral("its E510 lines sum");
        confere(r, "VL_DEB_IPI", debitos, deE510);
        confere(r, "VL_CRED_IPI", creditos, deE510);
        const qint64 s = centavos(r, "VL_DEB_IPI") + centavos(r, "VL_OD_IPI") -
                         (centavos(r, "VL_SD_ANT_IPI") + centavos(r, "VL_CRED_IPI") + centavos(r, "VL_OC_IPI"));
        confere(r, "VL_SD_IPI", std::max<qint64>(s, 0), QStringLiteral("its debits less its credits give"));
        confere(r, "VL_SC_IPI", std::max<qint64>(-s, 0), QStringLiteral("its credits less its debits give"));
      }
    }
    // Every state whose documents withhold ICMS-ST or owe DIFAL has its ledger, when block E is written.
    const bool blocoE = std::any_of(records_.cbegin(), records_.cend(), [](const SpedRecord& r) { return r.Fields[0] == u"E100"; });
    if (!blocoE) return;
    for (auto it = st_.cbegin(); it != st_.cend(); ++it)
      if (it->Retencao != 0 && !estadosSt.contains(it.key()))
        faltas_ << QStringLiteral("%1: ICMS-ST of %2 withheld (%3 in all) and no E200 of %2")
                       .arg(SpedAt(*it->Primeira), it.key(), valor(it->Retencao));
    for (auto it = difal_.cbegin(); it != difal_.cend(); ++it)
      if ((it->Debitos != 0 || it->Fcp != 0) && it->Primeira && !estadosDifal.contains(it.key()))
        faltas_ << QStringLiteral("%1: DIFAL or FCP owed to %2 and no E300 of %2").arg(SpedAt(*it->Primeira), it.key());
  }

  struct St {
    qint64 Retencao = 0;
    qint64 Devolucao = 0;
    const SpedRecord* Primeira = nullptr;
  };
  struct Difal {
    qint64 Debitos = 0;
    qint64 Fcp = 0;
    const SpedRecord* Primeira = nullptr;
  };

  const QList<SpedRecord>& records_;
  Formas formas_;
  QStringList faltas_;
  QString ufArquivo_;
  QHash<QString, int> declarados_[Tipos];  // code -> line, by Tipo
  QHash<QString, QString> ufParticipante_;
  QHash<QString, QString> unidadeItem_;
  QHash<QString, QSet<QString>> conversoes_;
  qint64 debitos_ = 0, creditos_ = 0;
  QMap<QString, St> st_;
  QMap<QString, Difal> difal_;
};

} // namespace

QStringList CrossCheckEfdIcmsIpi(const QList<SpedRecord>& records) { return ChecaEfd(records).Checa(); }

} // namespace korva::test
