#include "fiscal/state_returns/sintegra/ExecucaoSintegra.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/TextFile.h"

namespace korva::retornos::sintegra {

using namespace korva::sped;

namespace {

// Records whose count record 90 declares, in its order (60 is never written).
const QStringList kContados = {QStringLiteral("50"), QStringLiteral("51"), QStringLiteral("53"), QStringLiteral("54"),
                               QStringLiteral("60"), QStringLiteral("61"), QStringLiteral("70"), QStringLiteral("71"),
                               QStringLiteral("74"), QStringLiteral("75"), QStringLiteral("76"), QStringLiteral("77"),
                               QStringLiteral("85"), QStringLiteral("86"), QStringLiteral("88")};

// The GRF switch as each record reads it: straight (only GRF entries), inverted (nothing in a GRF
// file), or not at all (the voided CT-e numbers of record 70 carry no such condition).
enum class Grf { Direto, Invertido };

struct Registro {
  QString Codigo;
  Grf Troca = Grf::Invertido;
  QString Quando;  // a run value that must be 1 for the record to be written; empty: always
};

const QList<Registro>& Registros() {
  static const QList<Registro> r = {
      {QStringLiteral("10"), Grf::Invertido, {}},
      {QStringLiteral("11"), Grf::Invertido, {}},
      {QStringLiteral("50"), Grf::Direto, {}},
      {QStringLiteral("51"), Grf::Direto, {}},
      {QStringLiteral("53"), Grf::Invertido, {}},
      {QStringLiteral("54"), Grf::Direto, QStringLiteral("tipo_54_75")},
      {QStringLiteral("61"), Grf::Invertido, {}},
      {QStringLiteral("70"), Grf::Invertido, {}},
      {QStringLiteral("71"), Grf::Invertido, {}},
      {QStringLiteral("74"), Grf::Invertido, QStringLiteral("tipo_74")},
      {QStringLiteral("75"), Grf::Direto, QStringLiteral("tipo_54_75")},
      {QStringLiteral("76"), Grf::Invertido, {}},
      {QStringLiteral("77"), Grf::Invertido, {}},
  };
  return r;
}

QString texto(const Variant& v) { return VarIsNull(v) ? QString() : VarToStr(v); }

// The side line of a record 54 line with CFOP "0000" (the fields as the line has them).
void lateral54(SpedRun& run, const QString& linha) {
  if (linha.mid(27, 4) != u"0000") return;
  ExecucaoSintegra::Of(run).Inconsistencias54
      << QStringLiteral("REGISTRO: %1 ORIGEM: %2 NOTA: %3 SERIE: %4 NATUREZA OPERAÇÃO: %5 SITUAÇÃO TRIBUTÁRIA: %6")
             .arg(linha.left(2), texto(run.Row(QStringLiteral("ORIGEM"))), linha.mid(21, 6), linha.mid(18, 3),
                  linha.mid(27, 4), linha.mid(31, 3));
}

void lateral71(SpedRun& run, const QString& linha) {
  if (!VarIsNull(run.Row(QStringLiteral("SEQUENCIAL_NOTA")))) return;
  ExecucaoSintegra::Of(run).Inconsistencias71
      << QStringLiteral("CTRC SEM NOTA FISCAL(%1) QUE ACOBERTA A CARGA TRANSPORTADA NÚMERO CTRC: %2")
             .arg(texto(run.Row(QStringLiteral("TIPO_MOV"))), linha.mid(45, 6));
}

Register registro(const Registro& d) {
  Register r{.Code = d.Codigo, .Fields = 0, .Query = QStringLiteral("Q_Registro") + d.Codigo};
  if (!d.Quando.isEmpty()) r.When = Gate::ValueIn(d.Quando, {Variant(1)});
  const bool direto = d.Troca == Grf::Direto;
  r.Bindings.push_back(BindFunction(QStringLiteral("registro_88_grf"), [direto](SpedRun& run) {
    const bool grf = VarToInt(run.Value(QStringLiteral("tipo_88_grf"))) == 1;
    return Variant(direto == grf ? 1 : 0);
  }));
  const QString codigo = d.Codigo;
  r.Compose = [codigo](SpedRun& run) {
    ExecucaoSintegra& s = ExecucaoSintegra::Of(run);
    // Record 70's voided CT-e numbers have their own fields.
    const bool cte = codigo == u"70" && VarToInt(run.Row(QStringLiteral("INUTILIZADA"))) == 1;
    const QString linha = s.Linha(run, cte ? QStringLiteral("70-CTE") : codigo);
    run.WriteLine(linha, codigo);
    if (codigo == u"54") lateral54(run, linha);
    if (codigo == u"71") lateral71(run, linha);
  };
  if (codigo == u"54")
    r.BeforeOpen = [](SpedRun& run, TQuery&) { ExecucaoSintegra::Of(run).Escreveu54 = true; };
  return r;
}

// Record 90: two lines from the head company's row and the counts of the lines written.
Register registro90() {
  Register r{.Code = QStringLiteral("90"), .Fields = 0, .Each = Lines::FirstRow, .Query = QStringLiteral("Q_Registro90")};
  r.Compose = [](SpedRun& run) {
    ExecucaoSintegra& s = ExecucaoSintegra::Of(run);
    auto conta = [&](const QString& c) -> qint64 {
      if (c == u"60") return 0;
      return run.Counter(c);
    };
    qint64 total = 2 + conta(QStringLiteral("10")) + conta(QStringLiteral("11"));
    for (const QString& c : kContados) total += conta(c);
    for (const QString& codigo : {QStringLiteral("90"), QStringLiteral("90-2")}) {
      const QString linha = s.Linha(run, codigo, [&](const QString& campo) -> Variant {
        if (campo == u"TIPO") return Variant(QStringLiteral("90"));
        if (campo == u"LINHAS_90")
          return Variant(codigo == u"90" ? QStringLiteral("     2") : QString(25, u' ') + u'2');
        if (campo.size() == 3 && campo.startsWith(u'R')) return Variant(campo.mid(1));
        if (campo.size() == 3 && campo.startsWith(u'N'))
          return campo == u"N99" ? Variant(total) : Variant(conta(campo.mid(1)));
        return run.Row(campo);
      });
      run.WriteLine(linha, QStringLiteral("90"));
    }
  };
  return r;
}

SpedLayout monta() {
  SpedLayout l;
  l.Code = QStringLiteral("SINTEGRA");
  l.SqlFolders = {QStringLiteral(":/state_returns/sintegra/sql")};
  SpedBlock b;
  b.Name = QStringLiteral("SINTEGRA");
  b.CloserKind = SpedBlock::Closer::None;
  for (const Registro& d : Registros()) {
    b.Steps.push_back(Reg(registro(d)));
    // Record 75 takes the inventory items when record 74 wrote a line.
    if (d.Codigo == u"74")
      b.Steps.push_back(Action(QStringLiteral("inventario"), [](SpedRun& run) {
        run.SetValue(QStringLiteral("registro_74"), Variant(run.Counter(QStringLiteral("74")) > 0 ? QStringLiteral("S") : QStringLiteral("N")));
      }));
  }
  b.Steps.push_back(Reg(registro90()));
  l.Blocks.push_back(b);
  return l;
}

void gravaLateral(korva::rtl::AtomicFile& f, const QStringList& linhas) {
  TTextFile t;
  t.Rewrite(f);
  for (const QString& l : linhas) t.WriteLn(l);
  t.Close();
}

}  // namespace

const SpedLayout& LeiauteSintegra() {
  static const SpedLayout l = monta();
  return l;
}

const CamposSintegra& TabelaSintegra() {
  static const CamposSintegra c = CamposSintegra::Carrega(QStringLiteral(":/state_returns/sintegra/registros.campos"));
  return c;
}

ExecucaoSintegra::ExecucaoSintegra(const QString& path) : ExecucaoRetorno(LeiauteSintegra(), TabelaSintegra().Base(), path) {
  // The last line of the file keeps no CR LF; the side files are made beside it before it moves.
  AfterFile = [](SpedRun& run, const QString& temporario) {
    QFile f(temporario);
    const qint64 n = f.size();
    if (n >= 2 && f.open(QIODevice::ReadOnly)) {
      f.seek(n - 2);
      const bool crlf = f.read(2) == "\r\n";
      f.close();
      if (crlf && !QFile::resize(temporario, n - 2))
        throw EInOutError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(run.Path()));
    }
    ExecucaoSintegra::Of(run).preparaLaterais();
  };
}

ExecucaoSintegra::~ExecucaoSintegra() = default;

ExecucaoSintegra& ExecucaoSintegra::Of(SpedRun& run) {
  auto* r = dynamic_cast<ExecucaoSintegra*>(&run);
  if (!r) throw Exception(QStringLiteral("O leiaute %1 não é o do Sintegra.").arg(run.Layout().Code));
  return *r;
}

void ExecucaoSintegra::Define(const Parametros& p) {
  SetValue(QStringLiteral("codigo_empresa"), Variant(p.CodigoEmpresa));
  SetValue(QStringLiteral("data_inicial"), Variant(p.DataInicial));
  SetValue(QStringLiteral("data_final"), Variant(p.DataFinal));
  SetValue(QStringLiteral("uf"), Variant(p.Uf.trimmed().toUpper()));
  SetValue(QStringLiteral("tipo_54_75"), Variant(p.Tipo54e75 ? 1 : 0));
  SetValue(QStringLiteral("tipo_74"), Variant(p.Tipo74 ? 1 : 0));
  SetValue(QStringLiteral("data_base"), p.DataBase.isValid() ? Variant(p.DataBase) : Variant(p.DataFinal));
  SetValue(QStringLiteral("tipo_88_grf"), Variant(p.Grf ? 1 : 0));
  SetValue(QStringLiteral("ident_natureza"), Variant(p.Natureza));
  SetValue(QStringLiteral("finalidade"), Variant(p.Finalidade));
  SetValue(QStringLiteral("saida"), Variant(p.Saida));
  SetValue(QStringLiteral("entrada"), Variant(p.Entrada));
}

QString ExecucaoSintegra::Linha(SpedRun& run, const QString& codigo, const std::function<Variant(const QString&)>& valor) const {
  if (valor) return TabelaSintegra().Linha(codigo, valor);
  return TabelaSintegra().Linha(codigo, [&](const QString& c) { return run.Row(c); });
}

void ExecucaoSintegra::Begin() {
  ExecucaoRetorno::Begin();
  Inconsistencias54.clear();
  Inconsistencias71.clear();
  Escreveu54 = false;
  lateral54_.reset();
  lateral71_.reset();
  SetValue(QStringLiteral("registro_74"), Variant(QStringLiteral("N")));
}

void ExecucaoSintegra::preparaLaterais() {
  const QDir pasta = QFileInfo(Path()).absoluteDir();
  if (!Inconsistencias54.isEmpty()) {
    lateral54_ = std::make_unique<korva::rtl::AtomicFile>(pasta.filePath(arquivo::Inconsistencia54));
    gravaLateral(*lateral54_, Inconsistencias54);
  }
  if (!Inconsistencias71.isEmpty()) {
    lateral71_ = std::make_unique<korva::rtl::AtomicFile>(pasta.filePath(arquivo::Inconsistencia71));
    gravaLateral(*lateral71_, Inconsistencias71);
  }
}

void ExecucaoSintegra::Completed() {
  const QDir pasta = QFileInfo(Path()).absoluteDir();
  // A run that wrote record 54 (71 is always written) replaces that record's side file, or removes
  // the one of an earlier run when it found nothing.
  if (lateral54_) lateral54_->Commit();
  else if (Escreveu54) QFile::remove(pasta.filePath(arquivo::Inconsistencia54));
  if (lateral71_) lateral71_->Commit();
  else QFile::remove(pasta.filePath(arquivo::Inconsistencia71));
  lateral54_.reset();
  lateral71_.reset();
  ExecucaoRetorno::Completed();
}

void ExecucaoSintegra::Failed() {
  lateral54_.reset();
  lateral71_.reset();
  ExecucaoRetorno::Failed();
}

}  // namespace korva::retornos::sintegra
