#include "support/LeiautesRegistrados.h"

#include "frame/sped/SpedDifference.h"
#include "frame/sped/SpedDump.h"
#include "frame/sped/SpedLint.h"
#include "support/SpedFileCheck.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

using namespace korva::sped;

namespace korva::test {

namespace {

QString goldenName(const SpedRegisteredLayout& l) {
  QString nome = (l.Family + u'_' + l.Code).toLower();
  for (QChar& c : nome)
    if (!c.isLetterOrNumber()) c = u'_';
  return nome + QStringLiteral(".txt");
}

QString readAll(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The item of a dump line the layouts are compared by: a step's code or name, a block's name; the
// lines of the layout's own code, folders and differences by their kind.
QString lineItem(const QString& linha) {
  const QString primeiro = linha.section(QStringLiteral(" | "), 0, 0).trimmed();
  for (const char* cabeca : {"leiaute ", "pasta ", "diferença ", "chaves iniciais ", "adiante no início "})
    if (linha.startsWith(QString::fromUtf8(cabeca))) return QString::fromUtf8(cabeca).trimmed();
  if (primeiro.startsWith(u"pré ")) return primeiro.mid(4);
  if (primeiro.startsWith(u"passo ")) return primeiro.mid(6).section(u':', 0, 0);
  if (primeiro.startsWith(u"executa ")) return primeiro.mid(8).section(u' ', 0, 0);
  return primeiro;
}

// The dump items a row touches in the layout it is applied to: its own (SpedDifference::Touches),
// the registers below a removed one, a block's own line for a row on a block and every step of a
// removed block.
QStringList itensTocados(const SpedLayout& antes, const SpedDifference& d) {
  using Op = SpedDifference::Op;
  QStringList out = d.Touches();
  auto bloco = [](const QString& nome) { return QStringLiteral("bloco ") + nome; };
  switch (d.Operation) {
  case Op::Remove: {
    QSet<QString> abaixo{d.Target.toUpper()};
    for (const Register* r : antes.Registers())
      if (abaixo.contains(r->Parent.toUpper())) {
        abaixo.insert(r->Code.toUpper());
        out << r->Code;
      }
    break;
  }
  case Op::RemoveBlock:
    if (const SpedBlock* b = antes.BlockOf(d.Target))
      for (const SpedStep& s : b->Steps) out << s.Id();
    out << bloco(d.Target);
    break;
  case Op::Movement:
  case Op::Framing:
    out << bloco(d.Target);
    break;
  case Op::InsertBlock:
    for (const SpedBlock& b : d.Blocks) out << bloco(b.Name);
    break;
  default:
    break;
  }
  return out;
}

} // namespace

std::vector<QHash<QString, int>> PublishedTables(const QString& family, const QString& code) {
  QStringList tabelas;
  if (family == QLatin1String("EFD ICMS/IPI")) tabelas = {QStringLiteral("efd_icms_ipi_019"), QStringLiteral("efd_icms_ipi_014")};
  else if (family == QLatin1String("ECD") && code == QLatin1String("9.00")) tabelas = {QStringLiteral("ecd_9")};
  else if (family == QLatin1String("ECF") && code == QLatin1String("0009")) tabelas = {QStringLiteral("ecf_9")};
  std::vector<QHash<QString, int>> out;
  // The EFD layouts before 014: the register table of the code (tests/data/efd_icms_ipi_registros), one
  // table per count a register may have.
  if (family == QLatin1String("EFD ICMS/IPI") && code < QLatin1String("014") && EfdHasRegisters(code)) {
    const EfdRegisters& r = EfdRegistersOf(code);
    for (auto it = r.Fields.cbegin(); it != r.Fields.cend(); ++it) {
      qsizetype i = 0;
      for (int n : it.value()) {
        if (qsizetype(out.size()) <= i) out.emplace_back();
        out[i++].insert(it.key(), n);
      }
    }
    return out;
  }
  for (const QString& t : tabelas) out.push_back(PublishedFieldCounts(SpedLayoutsDir() + u'/' + t));
  // The ECD's own counts where they differ from the published table, and I550 and I555, which the
  // table lacks, with one field per I510 line (the ten the layout writes).
  if (family == QLatin1String("ECD") && code == QLatin1String("9.00")) {
    QHash<QString, int> proprios = SystemEcdCounts();
    proprios.insert(QStringLiteral("I550"), 11);
    proprios.insert(QStringLiteral("I555"), 11);
    out.push_back(proprios);
  }
  return out;
}

QStringList LintFaults(const SpedRegistry& registry, const SpedRegisteredLayout& entry, const SpedLayout* table) {
  SpedRegisteredLayout e = entry;
  if (table) e.Table = [table]() -> const SpedLayout& { return *table; };
  return Lint(registry, e, PublishedTables(e.Family, e.Code));
}

void ExpectLintsPass(const SpedRegistry& registry, const QStringList& expected) {
  QStringList nomes;
  for (const SpedRegisteredLayout& l : registry.Layouts()) {
    nomes << l.Family + u' ' + l.Code;
    const QStringList faltas = LintFaults(registry, l);
    EXPECT_TRUE(faltas.isEmpty()) << (l.Family + u' ' + l.Code).toStdString() << ":\n"
                                  << faltas.join(u'\n').toStdString();
  }
  EXPECT_EQ(nomes, expected);
}

void ExpectGoldenDumps(const SpedRegistry& registry, const QString& folder) {
  for (const SpedRegisteredLayout& l : registry.Layouts()) {
    SCOPED_TRACE((l.Family + u' ' + l.Code).toStdString());
    const QString produzido = DumpLayout(l.Table());
    const QString caminho = folder + u'/' + goldenName(l);
    if (qEnvironmentVariableIsSet("KORVA_REWRITE_EXPECTED")) {
      QDir().mkpath(QFileInfo(caminho).path());
      QFile f(caminho);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(produzido.toUtf8());
    }
    const QString esperado = readAll(caminho);
    ASSERT_FALSE(esperado.isEmpty()) << caminho.toStdString();
    EXPECT_EQ(produzido.toStdString(), esperado.toStdString());
  }
}

void ExpectBasePlusRows(const SpedLayout& base, const SpedLayout& derived) {
  SCOPED_TRACE((derived.Code + QStringLiteral(" over ") + base.Code).toStdString());
  EXPECT_EQ(DumpLayout(Derive(base, derived.Code, derived.Differences)), DumpLayout(derived));

  QSet<QString> tocados, removidos, inseridos;
  QSet<QString> doLeiaute{QStringLiteral("leiaute"), QStringLiteral("pasta"), QStringLiteral("diferença")};
  SpedLayout passo = base;
  for (const SpedDifference& d : derived.Differences) {
    for (const QString& t : itensTocados(passo, d)) tocados.insert(t);
    Apply(passo, d);
    if (d.Operation == SpedDifference::Op::Remove) removidos.insert(d.Target);
    for (const SpedStep& s : d.Steps) inseridos.insert(s.Id());
    // The start keys' line is the row's; a removed register leaves the run-ahead lists.
    if (d.Operation == SpedDifference::Op::StartKeys) doLeiaute.insert(QStringLiteral("chaves iniciais"));
    if (d.Operation == SpedDifference::Op::Remove) doLeiaute.insert(QStringLiteral("adiante no início"));
  }
  QHash<QString, QStringList> daBase, doDerivado;
  QStringList ordemBase, ordemDerivado;
  for (const QString& l : DumpLayout(base).split(u'\n')) daBase[lineItem(l)] << l, ordemBase << lineItem(l);
  for (const QString& l : DumpLayout(derived).split(u'\n')) doDerivado[lineItem(l)] << l, ordemDerivado << lineItem(l);
  // A step removed and inserted again is moved: its line follows another one.
  auto anterior = [](const QStringList& ordem, const QString& item) {
    const qsizetype i = ordem.indexOf(item);
    return i > 0 ? ordem[i - 1] : QString();
  };
  QSet<QString> itens(daBase.keyBegin(), daBase.keyEnd());
  for (auto it = doDerivado.keyBegin(); it != doDerivado.keyEnd(); ++it) itens.insert(*it);
  // A line whose query comes from one of the derived layout's own folders differs by its folder alone:
  // the folders' row says so.
  QStringList proprias;
  for (const QString& p : derived.SqlFolders)
    if (!base.SqlFolders.contains(p)) proprias << p;
  // (The base's line may read its query from any folder of the base's chain.)
  auto pelaPasta = [&](const QStringList& a, const QStringList& b) {
    if (a.size() != b.size() || base.SqlFolders.isEmpty()) return false;
    const QString qualquer = QStringLiteral(" @ (pasta)");
    for (qsizetype i = 0; i < a.size(); ++i) {
      QString x = b[i], y = a[i];
      for (const QString& p : proprias) x.replace(QStringLiteral(" @ ") + p, qualquer);
      for (const QString& p : base.SqlFolders) {
        x.replace(QStringLiteral(" @ ") + p, qualquer);
        y.replace(QStringLiteral(" @ ") + p, qualquer);
      }
      if (x != y) return false;
    }
    return true;
  };
  QStringList alem, semEfeito;
  for (const QString& item : itens) {
    const QStringList a = daBase.value(item), b = doDerivado.value(item);
    const bool movido = removidos.contains(item) && inseridos.contains(item) &&
                        anterior(ordemBase, item) != anterior(ordemDerivado, item);
    const bool difere = a != b || movido;
    if (difere && !tocados.contains(item) && !doLeiaute.contains(item) && !pelaPasta(a, b)) alem << item;
    if (!difere && tocados.contains(item)) semEfeito << item;
  }
  EXPECT_TRUE(alem.isEmpty()) << "differs without a row: " << alem.join(u' ').toStdString();
  EXPECT_TRUE(semEfeito.isEmpty()) << "a row changes nothing: " << semEfeito.join(u' ').toStdString();
}

} // namespace korva::test
