#include "fiscal/state_returns/gia/LeiauteNovaGia.h"

#include "frame/sped/SpedTable.h"
#include "platform/vcl/Services.h"

#include <QFile>
#include <QSet>

namespace korva::retornos::gia {

using namespace korva::sped;

QString msg::CidadeSemCodigo(const QString& cidade) {
  return QStringLiteral("Código GIA não cadastrado para a cidade (") + cidade + QStringLiteral(").");
}

namespace {

const QString k05 = QStringLiteral("registro 05");
const QString kRessarcimento = QStringLiteral("ressarcimento");
const QString kDipam = QStringLiteral("DIPAM-B");

// Record 05 ends with the counts of the 10, 20, 30 and 31 lines.
void contagem05(ContextoRetorno& c) {
  auto conta = [&](const QString& codigo, const QString& coluna) -> Variant {
    return c.HasRows(codigo) ? c.Field(codigo, coluna) : Variant(0);
  };
  c.WriteLine(c.Linha(QStringLiteral("05"),
                      [&](const QString& campo) -> Variant {
                        if (campo == u"Q10") return conta(QStringLiteral("10"), QStringLiteral("QUANTIDADE_LINHAS"));
                        if (campo == u"Q20") return conta(QStringLiteral("20"), QStringLiteral("QUANTIDADE_LINHAS"));
                        if (campo == u"Q30") return conta(QStringLiteral("30"), QStringLiteral("QUANTIDADE_LINHAS"));
                        if (campo == u"Q31") return conta(QStringLiteral("31"), QStringLiteral("QUANTIDADE_REGISTRO"));
                        return c.Row(campo);
                      }),
              QStringLiteral("05"));
}

// Records 25 to 28: the record code is the row's table.
void ressarcimento(ContextoRetorno& c) {
  c.WriteLine(c.Linha(VarToStr(c.Row(QStringLiteral("TIPO_TABELA")))), QStringLiteral("25"));
}

// Record 30: a city with a name and no GIA code stops the run.
void dipam(ContextoRetorno& c) {
  const QString cidade = VarToStr(c.Row(QStringLiteral("CIDADE")));
  if (!cidade.trimmed().isEmpty() && VarToStr(c.Row(QStringLiteral("MUNICIPIO"))).trimmed().isEmpty()) {
    const QString texto = msg::CidadeSemCodigo(cidade);
    MessageDlg(texto, mtInformation, mbOK);
    throw Exception(texto);
  }
  c.WriteLine(c.Linha(QStringLiteral("30")), QStringLiteral("30"));
}

// The family's named hooks: the company's record, the plain records, the counts of record 05, the
// ressarcimento records and the DIPAM record.
const GanchosRetorno& ganchos() {
  static const GanchosRetorno g = [] {
    GanchosRetorno h;
    AcrescentaCadastro(h, QStringLiteral("GIA"), {{DadoEmpresa::InscricaoEstadual, QStringLiteral("registro 05")},
                                                 {DadoEmpresa::Cnpj, QStringLiteral("registro 05")}});
    AcrescentaLinhaFixa(h);
    h.Step(k05, contagem05).Step(kRessarcimento, ressarcimento).Step(kDipam, dipam);
    return h;
  }();
  return g;
}

// A record composed by the family's hook `gancho`.
Register composto(Register r, const QString& gancho) {
  r.Line = ComposedLine();
  r.Hooks.Compose = {gancho};
  return r;
}

SpedLayout monta() {
  SpedLayout l;
  l.Code = QStringLiteral("GIA0210");
  l.SqlFolders = {QStringLiteral(":/state_returns/gia/sql")};
  SetRows(l, {
      Action(gancho::CadastroEmpresa),
      SpedBlock{.Name = QStringLiteral("GIA"), .CloserKind = SpedBlock::Closer::None},
      Reg(Fixo({.Code = QStringLiteral("01"), .Fields = 0, .Each = Lines::FirstRow, .Query = QStringLiteral("Q_RegistroMestre")})),
      Reg(composto({.Code = QStringLiteral("05"), .Fields = 0, .Each = Lines::FirstRow,
                    .Query = QStringLiteral("Q_CabecalhoDocumentoFiscal")},
                   k05)),
      Reg(Fixo({.Code = QStringLiteral("10"), .Fields = 0, .Query = QStringLiteral("Q_CFOP")})),
      Reg(Fixo({.Code = QStringLiteral("14"), .Parent = QStringLiteral("10"), .Fields = 0,
                .Query = QStringLiteral("Q_DetalhesInterestaduais"), .Key = QStringLiteral("CFOP"), .ParentKey = QStringLiteral("CFOP")})),
      Reg(Fixo({.Code = QStringLiteral("18"), .Parent = QStringLiteral("14"), .Fields = 0, .Query = QStringLiteral("Q_CR18"),
                .Key = QStringLiteral("CHAVE_14"), .ParentKey = QStringLiteral("CHAVE_14")})),
      Reg(Fixo({.Code = QStringLiteral("20"), .Fields = 0, .Query = QStringLiteral("Q_Ocorrencias")})),
      Reg(composto({.Code = QStringLiteral("25"), .Parent = QStringLiteral("20"), .Fields = 0,
                    .Query = QStringLiteral("Q_Ressarcimento"), .Key = QStringLiteral("CHAVE"), .ParentKey = QStringLiteral("CHAVE")},
                   kRessarcimento)),
      Reg(composto({.Code = QStringLiteral("30"), .Fields = 0, .Query = QStringLiteral("Q_DipamB")}, kDipam)),
      Reg(Fixo({.Code = QStringLiteral("31"), .Fields = 0, .Query = QStringLiteral("Q_CR31")})),
  });
  return l;
}

// The layouts before 0210: their own queries of records 25 and 31, and each 20 line of a
// ressarcimento code followed by the rows of its own entry.
const SpedDifferences& diferencasAnterior() {
  using namespace korva::sped::diff;
  static const SpedDifferences d = {
      SetFolders({PastaSqlGiaAnterior}, SqlInherit::All, {}, QStringLiteral("ressarcimentos e CR 31 dos leiautes anteriores")),
      SetPerParent(QStringLiteral("25"), {}, QStringLiteral("o ressarcimento lido por lançamento do 20, não pela chave")),
      SetBinding(QStringLiteral("25"),
                 BindParent(QStringLiteral("id_apuracao_icms_item"), QStringLiteral("ID_APURACAO_ICMS_ITEM"), As::Integer),
                 QStringLiteral("o lançamento da linha do 20")),
      SetGate(QStringLiteral("25"),
              Gate::FieldIn(QStringLiteral("CODIGO_SUBITEM"),
                            {QStringLiteral("00218"), QStringLiteral("00219"), QStringLiteral("00704"), QStringLiteral("00705"),
                             QStringLiteral("00706"), QStringLiteral("00707"), QStringLiteral("00729"), QStringLiteral("00730"),
                             QStringLiteral("00220"), QStringLiteral("00221"), QStringLiteral("00223"), QStringLiteral("00740"),
                             QStringLiteral("00741"), QStringLiteral("00744"), QStringLiteral("00745")}),
              QStringLiteral("só depois de um lançamento de código de ressarcimento")),
  };
  return d;
}

} // namespace

const SpedLayout& LeiauteNovaGia0210() {
  static const SpedLayout l = monta();
  return l;
}

const SpedLayout& LeiauteNovaGiaAnterior() {
  static const SpedLayout l = Derive(LeiauteNovaGia0210(), QStringLiteral("GIA"), diferencasAnterior());
  return l;
}

const GanchosRetorno& GanchosNovaGia() { return ganchos(); }

void RegistraLeiautesGia(korva::sped::SpedRegistry& registry) {
  const QString familia = QStringLiteral("GIA");
  registry.Add({.Family = familia, .Code = QStringLiteral("0210"), .Table = &LeiauteNovaGia0210, .Hooks = ganchos().Catalog(),
                .Queries = {QStringLiteral("Q_Empresa")}});
  registry.Add({.Family = familia, .Code = QStringLiteral("anterior"), .Table = &LeiauteNovaGiaAnterior,
                .Base = QStringLiteral("0210"), .Hooks = ganchos().Catalog(), .Queries = {QStringLiteral("Q_Empresa")}});
}

namespace {

QString leRecurso(const QString& recurso) {
  QFile f(recurso);
  if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Tabela de campos %1 não encontrada.").arg(recurso));
  return QString::fromUtf8(f.readAll());
}

// The record a line of a width table belongs to; empty for blanks and comments.
QString registroDaLinha(const QString& linha) {
  const QString t = linha.trimmed();
  if (t.isEmpty() || t.startsWith(u'#')) return QString();
  const QStringList p = t.split(u';');
  return p.value(0) == u"=" ? p.value(1).trimmed() : p.value(0).trimmed();
}

} // namespace

LeiauteFixo SobrepoeCampos(const QString& retorno, const QString& base, const QString& diferencas) {
  QStringList ordem;
  QHash<QString, QStringList> novos;
  for (const QString& l : leRecurso(diferencas).split(u'\n')) {
    const QString r = registroDaLinha(l);
    if (r.isEmpty()) continue;
    if (!novos.contains(r)) ordem << r;
    novos[r] << l;
  }
  QStringList saida;
  QSet<QString> postos;
  for (const QString& l : leRecurso(base).split(u'\n')) {
    const QString r = registroDaLinha(l);
    if (!novos.contains(r)) {
      saida << l;
    } else if (!postos.contains(r)) {
      saida << novos.value(r);
      postos.insert(r);
    }
  }
  for (const QString& r : ordem)
    if (!postos.contains(r)) saida << novos.value(r);
  return LeiauteFixo::DeTexto(retorno, saida.join(u'\n'), base + QStringLiteral(" + ") + diferencas);
}

const LeiauteFixo& CamposNovaGiaAnterior() {
  static const LeiauteFixo c = SobrepoeCampos(QStringLiteral("GIA"), QStringLiteral(":/state_returns/gia/registros_0210.campos"),
                                              QStringLiteral(":/state_returns/gia/anterior/registros.campos"));
  return c;
}

const LeiauteFixo& CamposNovaGia0210() {
  static const LeiauteFixo c =
      LeiauteFixo::Carrega(QStringLiteral("GIA"), QStringLiteral(":/state_returns/gia/registros_0210.campos"));
  return c;
}

} // namespace korva::retornos::gia
