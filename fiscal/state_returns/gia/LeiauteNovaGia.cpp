#include "fiscal/state_returns/gia/LeiauteNovaGia.h"

#include "fiscal/state_returns/common/ExecucaoRetorno.h"
#include "platform/vcl/Services.h"

#include <QFile>
#include <QSet>

namespace korva::retornos::gia {

using namespace korva::sped;

QString msg::CidadeSemCodigo(const QString& cidade) {
  return QStringLiteral("Código GIA não cadastrado para a cidade (") + cidade + QStringLiteral(").");
}

namespace {

// Record 05 ends with the counts of the 10, 20, 30 and 31 lines.
Variant contagem05(SpedRun& run, const QString& campo) {
  auto conta = [&](const QString& codigo, const QString& coluna) -> Variant {
    return run.HasRows(codigo) ? run.Field(codigo, coluna) : Variant(0);
  };
  if (campo == u"Q10") return conta(QStringLiteral("10"), QStringLiteral("QUANTIDADE_LINHAS"));
  if (campo == u"Q20") return conta(QStringLiteral("20"), QStringLiteral("QUANTIDADE_LINHAS"));
  if (campo == u"Q30") return conta(QStringLiteral("30"), QStringLiteral("QUANTIDADE_LINHAS"));
  if (campo == u"Q31") return conta(QStringLiteral("31"), QStringLiteral("QUANTIDADE_REGISTRO"));
  return run.Row(campo);
}

// Records 25 to 28: the record code is the row's table.
void ressarcimento(SpedRun& run) {
  const QString codigo = VarToStr(run.Row(QStringLiteral("TIPO_TABELA")));
  run.WriteLine(LinhaFixa(run, codigo), QStringLiteral("25"));
}

// Record 30: a city with a name and no GIA code stops the run.
void dipam(SpedRun& run) {
  const QString cidade = VarToStr(run.Row(QStringLiteral("CIDADE")));
  if (!cidade.trimmed().isEmpty() && VarToStr(run.Row(QStringLiteral("MUNICIPIO"))).trimmed().isEmpty()) {
    const QString texto = msg::CidadeSemCodigo(cidade);
    MessageDlg(texto, mtInformation, mbOK);
    throw Exception(texto);
  }
  run.WriteLine(LinhaFixa(run, QStringLiteral("30")), QStringLiteral("30"));
}

SpedLayout monta() {
  SpedLayout l;
  l.Code = QStringLiteral("GIA0210");
  l.SqlFolders = {QStringLiteral(":/state_returns/gia/sql")};
  l.Start = {VerificaCadastro(QStringLiteral("GIA"), {{DadoEmpresa::InscricaoEstadual, QStringLiteral("registro 05")},
                                                      {DadoEmpresa::Cnpj, QStringLiteral("registro 05")}})};
  SpedBlock b;
  b.Name = QStringLiteral("GIA");
  b.CloserKind = SpedBlock::Closer::None;
  Register r25{.Code = QStringLiteral("25"), .Parent = QStringLiteral("20"), .Fields = 0,
               .Query = QStringLiteral("Q_Ressarcimento"), .Key = QStringLiteral("CHAVE"),
               .ParentKey = QStringLiteral("CHAVE")};
  r25.Compose = ressarcimento;
  Register r30{.Code = QStringLiteral("30"), .Fields = 0, .Query = QStringLiteral("Q_DipamB")};
  r30.Compose = dipam;
  b.Steps = {
      Reg(Fixo({.Code = QStringLiteral("01"), .Fields = 0, .Each = Lines::FirstRow,
                .Query = QStringLiteral("Q_RegistroMestre")})),
      Reg(Fixo({.Code = QStringLiteral("05"), .Fields = 0, .Each = Lines::FirstRow,
                .Query = QStringLiteral("Q_CabecalhoDocumentoFiscal")},
               contagem05)),
      Reg(Fixo({.Code = QStringLiteral("10"), .Fields = 0, .Query = QStringLiteral("Q_CFOP")})),
      Reg(Fixo({.Code = QStringLiteral("14"), .Parent = QStringLiteral("10"), .Fields = 0,
                .Query = QStringLiteral("Q_DetalhesInterestaduais"), .Key = QStringLiteral("CFOP"),
                .ParentKey = QStringLiteral("CFOP")})),
      Reg(Fixo({.Code = QStringLiteral("18"), .Parent = QStringLiteral("14"), .Fields = 0,
                .Query = QStringLiteral("Q_CR18"), .Key = QStringLiteral("CHAVE_14"),
                .ParentKey = QStringLiteral("CHAVE_14")})),
      Reg(Fixo({.Code = QStringLiteral("20"), .Fields = 0, .Query = QStringLiteral("Q_Ocorrencias")})),
      Reg(r25),
      Reg(r30),
      Reg(Fixo({.Code = QStringLiteral("31"), .Fields = 0, .Query = QStringLiteral("Q_CR31")})),
  };
  l.Blocks.push_back(b);
  return l;
}

} // namespace

const SpedLayout& LeiauteNovaGia0210() {
  static const SpedLayout l = monta();
  return l;
}

const SpedLayout& LeiauteNovaGiaAnterior() {
  static const SpedLayout l = [] {
    SpedLayout a = Derive(LeiauteNovaGia0210(), QStringLiteral("GIA"), QStringLiteral(":/state_returns/gia/anterior/sql"));
    Register& r = a.At(QStringLiteral("25"));
    r.Key.clear();
    r.ParentKey.clear();
    r.PerParent = true;
    r.When = Gate::FieldIn(QStringLiteral("CODIGO_SUBITEM"),
                           {QStringLiteral("00218"), QStringLiteral("00219"), QStringLiteral("00704"), QStringLiteral("00705"),
                            QStringLiteral("00706"), QStringLiteral("00707"), QStringLiteral("00729"), QStringLiteral("00730"),
                            QStringLiteral("00220"), QStringLiteral("00221"), QStringLiteral("00223"), QStringLiteral("00740"),
                            QStringLiteral("00741"), QStringLiteral("00744"), QStringLiteral("00745")});
    r.Bindings = {BindParent(QStringLiteral("id_apuracao_icms_item"), QStringLiteral("ID_APURACAO_ICMS_ITEM"), As::Integer)};
    return a;
  }();
  return l;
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
