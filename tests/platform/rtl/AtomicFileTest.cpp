// The output file moved into place on success: what a reader of the target sees before and after,
// the digest handed over, long names, protected and linked targets, the modes kept, and the
// leftovers of a killed writer.
#include "platform/core/Exceptions.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/CommittedPieces.h"
#include "platform/rtl/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using korva::rtl::AtomicFile;
using korva::rtl::ReadCommitted;
using korva::rtl::ReadCommittedPieces;
using korva::rtl::WrittenFile;

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
  return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

mode_t modeOf(const QString& path) {
  struct stat st;
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Writes `text` through a TTextFile onto `f`.
void writeText(AtomicFile& f, const QString& text) {
  TTextFile t;
  t.Rewrite(f);
  t.Write(text);
  t.Close();
}

QStringList sorted(QStringList l) {
  l.sort();
  return l;
}

QString messageOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const EInOutError& e) {
    return e.Message();
  }
  return QStringLiteral("<no failure>");
}

class AtomicFileTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  QString path(const QString& name) const { return dir.filePath(name); }
  QStringList entries(const QString& sub = QString()) const {
    return QDir(sub.isEmpty() ? dir.path() : dir.filePath(sub))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  }
  QStringList temporaries() const {
    QStringList out;
    for (const QString& e : entries())
      if (e.startsWith(QStringLiteral(".k"))) out << e;
    return out;
  }
};

// A writer killed half-way (no destructor runs): its temporary file stays beside the target.
void killedWriter(const QString& target) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    AtomicFile f(target);
    (void)!::write(f.Handle(), "parcial", 7);
    ::raise(SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));
}

} // namespace

TEST_F(AtomicFileTest, TheTargetChangesOnlyAtCommitAndTheDigestIsOfWhatMovedIn) {
  const QString target = path(QStringLiteral("EFD-12.txt"));
  writeAll(target, "anterior\r\n");
  {
    AtomicFile f(target);
    writeText(f, QStringLiteral("novo conteúdo"));
    // Beside the target under a short hidden name; the target still holds the old bytes.
    const QFileInfo temp(f.TempPath());
    EXPECT_EQ(temp.absolutePath(), QFileInfo(target).absolutePath());
    EXPECT_TRUE(temp.fileName().startsWith(u'.'));
    EXPECT_LE(temp.fileName().size(), 20);
    EXPECT_EQ(readAll(target), QByteArray("anterior\r\n"));
    EXPECT_FALSE(f.Committed());

    f.Commit();
    const QByteArray novo("novo conte\xFA" "do");
    EXPECT_EQ(readAll(target), novo);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("EFD-12.txt")});
    const WrittenFile& w = f.Written();
    EXPECT_EQ(w.Path, target);
    EXPECT_EQ(w.Target, target);
    EXPECT_EQ(w.Size, novo.size());
    EXPECT_EQ(w.Sha256, QCryptographicHash::hash(novo, QCryptographicHash::Sha256));
    EXPECT_EQ(ReadCommitted(w), std::optional<QByteArray>(novo));
    EXPECT_EQ(f.Handle(), -1);
    // Nothing more goes into a committed file.
    EXPECT_EQ(messageOf([&] { writeText(f, QStringLiteral("x")); }), QStringLiteral("I/O error 103"));

    // The same length, other bytes; then no file at all.
    writeAll(target, "novo-contexdo");
    EXPECT_FALSE(ReadCommitted(w));
    ASSERT_TRUE(QFile::remove(target));
    EXPECT_FALSE(ReadCommitted(w));
    EXPECT_FALSE(ReadCommitted(WrittenFile()));
  }

  // Dropped without Commit (Discard, or the destructor): the target as it was, nothing beside it.
  writeAll(target, "anterior\r\n");
  for (bool discard : {true, false}) {
    AtomicFile f(target);
    writeText(f, QStringLiteral("perdido"));
    if (discard) {
      f.Discard();
      EXPECT_FALSE(QFile::exists(f.TempPath()));
      EXPECT_THROW(f.Commit(), EInOutError);
    }
  }
  EXPECT_EQ(readAll(target), QByteArray("anterior\r\n"));
  EXPECT_EQ(entries(), QStringList{QStringLiteral("EFD-12.txt")});

  // An empty file is a file.
  AtomicFile vazio(target);
  vazio.Commit();
  EXPECT_EQ(ReadCommitted(vazio.Written()), std::optional<QByteArray>(QByteArray("")));
}

// Read back in pieces: none larger than the piece size, together the committed file; a file that grew
// since is refused before any byte past the committed size is handed over.
TEST_F(AtomicFileTest, TheCommittedFileIsReadBackInBoundedPieces) {
  constexpr qsizetype P = korva::rtl::kCommittedPieceSize;
  const QString target = path(QStringLiteral("EFD-12.txt"));
  QByteArray bytes(2 * P + 5, Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 131 + i / P);
  AtomicFile f(target);
  ASSERT_EQ(::write(f.Handle(), bytes.constData(), size_t(bytes.size())), bytes.size());
  f.Commit();
  QByteArray lidos;
  QList<qsizetype> tamanhos;
  const auto junta = [&](const char* data, qsizetype n) {
    lidos.append(data, n);
    tamanhos << n;
  };
  EXPECT_TRUE(ReadCommittedPieces(f.Written(), junta));
  EXPECT_EQ(tamanhos, (QList<qsizetype>{P, P, 5}));
  EXPECT_EQ(lidos, bytes);

  QFile a(target);
  ASSERT_TRUE(a.open(QIODevice::Append));
  a.write("x");
  a.close();
  lidos.clear();
  EXPECT_FALSE(ReadCommittedPieces(f.Written(), junta));
  EXPECT_TRUE(lidos.isEmpty());
}

// The temporary name does not grow with the target's: the longest names a folder takes work.
TEST_F(AtomicFileTest, TheLongestFileNamesWork) {
  for (int n : {254, 255}) {
    SCOPED_TRACE(n);
    const QString target = path(QString(n - 4, u'a') + QStringLiteral(".txt"));
    AtomicFile f(target);
    writeText(f, QStringLiteral("nome longo"));
    f.Commit();
    EXPECT_EQ(readAll(target), QByteArray("nome longo"));
    ASSERT_TRUE(QFile::remove(target));
  }
  const QString longo = path(QString(256, u'a'));
  EXPECT_EQ(messageOf([&] { AtomicFile f(longo); }),
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": File name too long.").arg(longo));
  EXPECT_TRUE(entries().isEmpty());
}

// The texts of a refused target, in both wordings; nothing is created and a protected file keeps its
// bytes and its mode.
TEST_F(AtomicFileTest, RefusedTargetsNameTheirReason) {
  const QString protegido = path(QStringLiteral("protegido.txt"));
  writeAll(protegido, "não mexer");
  ASSERT_EQ(::chmod(QFile::encodeName(protegido).constData(), 0444), 0);
  const QString semPasta = path(QStringLiteral("nao/existe/x.txt"));
  const QString pasta = path(QStringLiteral("pasta"));
  ASSERT_TRUE(QDir().mkpath(pasta));
  struct Case {
    QString target;
    QString reason;
  };
  const Case cases[] = {
      {protegido, QStringLiteral("o arquivo está protegido contra gravação.")},
      {semPasta, QStringLiteral("a pasta \"%1\" não existe.").arg(path(QStringLiteral("nao/existe")))},
      {pasta, QStringLiteral("o nome é de uma pasta.")},
      {QStringLiteral("/dev/null"), QStringLiteral("o nome não é de um arquivo comum.")},
  };
  for (auto [wording, verb] : {std::pair{AtomicFile::Wording::Write, "gravar"},
                               std::pair{AtomicFile::Wording::Create, "criar"}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.target.toStdString());
      EXPECT_EQ(messageOf([&] { AtomicFile f(c.target, wording); }),
                QStringLiteral("Não foi possível %1 o arquivo \"%2\": ").arg(QLatin1String(verb), c.target) +
                    c.reason);
    }
    for (const QString& vazio : {QString(), QStringLiteral("  ")})
      EXPECT_EQ(messageOf([&] { AtomicFile f(vazio, wording); }), QStringLiteral("Nome do arquivo não informado."));
  }
  EXPECT_EQ(readAll(protegido), QByteArray("não mexer"));
  EXPECT_EQ(modeOf(protegido), mode_t(0444));
  EXPECT_EQ(entries(), (QStringList{QStringLiteral("pasta"), QStringLiteral("protegido.txt")}));
  EXPECT_TRUE(entries(QStringLiteral("pasta")).isEmpty());
}

// A replaced file keeps its mode; a new one gets what a plain create gives under the user's mask.
TEST_F(AtomicFileTest, TheModeOfTheReplacedFileIsKept) {
  for (mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664), mode_t(0755)}) {
    SCOPED_TRACE(mode);
    const QString target = path(QStringLiteral("m%1.txt").arg(mode, 0, 8));
    writeAll(target, "x");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode), 0);
    AtomicFile f(target);
    f.Commit();
    EXPECT_EQ(modeOf(target), mode);
  }
  const mode_t before = ::umask(027);
  const QString novo = path(QStringLiteral("novo.txt"));
  {
    AtomicFile f(novo);
    f.Commit();
  }
  ::umask(before);
  EXPECT_EQ(modeOf(novo), mode_t(0640));
}

// A link at the path stays a link: the bytes go to the file it leads to (through a chain of links,
// relative ones from their own folder, or to a file not there yet), written beside that file.
TEST_F(AtomicFileTest, WritesThroughSymbolicLinks) {
  ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("real"))));
  const QString real = path(QStringLiteral("real/arquivo.txt"));
  writeAll(real, "antigo");
  ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
  const QString ligacao = path(QStringLiteral("ligacao.txt"));
  const QString cadeia = path(QStringLiteral("cadeia.txt"));
  ASSERT_EQ(::symlink("real/arquivo.txt", QFile::encodeName(ligacao).constData()), 0);
  ASSERT_EQ(::symlink("ligacao.txt", QFile::encodeName(cadeia).constData()), 0);

  for (const QString& via : {ligacao, cadeia}) {
    SCOPED_TRACE(via.toStdString());
    AtomicFile f(via);
    EXPECT_EQ(QFileInfo(f.TempPath()).absolutePath(), path(QStringLiteral("real")));
    writeText(f, QFileInfo(via).fileName());
    f.Commit();
    EXPECT_EQ(f.Written().Target, real);
    EXPECT_TRUE(QFileInfo(via).isSymLink());
    EXPECT_EQ(readAll(real), QFileInfo(via).fileName().toLatin1());
    EXPECT_EQ(ReadCommitted(f.Written()), std::optional<QByteArray>(readAll(real)));
    EXPECT_EQ(modeOf(real), mode_t(0640));
  }
  EXPECT_EQ(entries(QStringLiteral("real")), QStringList{QStringLiteral("arquivo.txt")});

  // A link to a file not there yet creates that file.
  const QString pendente = path(QStringLiteral("pendente.txt"));
  ASSERT_EQ(::symlink("real/novo.txt", QFile::encodeName(pendente).constData()), 0);
  {
    AtomicFile f(pendente);
    writeText(f, QStringLiteral("criado"));
    f.Commit();
  }
  EXPECT_TRUE(QFileInfo(pendente).isSymLink());
  EXPECT_EQ(readAll(path(QStringLiteral("real/novo.txt"))), QByteArray("criado"));

  // Links in a loop, or to a folder, are refused.
  const QString laco = path(QStringLiteral("laco.txt"));
  ASSERT_EQ(::symlink("laco.txt", QFile::encodeName(laco).constData()), 0);
  EXPECT_EQ(messageOf([&] { AtomicFile f(laco); }),
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": Too many levels of symbolic links.").arg(laco));
  const QString paraPasta = path(QStringLiteral("para-pasta.txt"));
  ASSERT_EQ(::symlink("real", QFile::encodeName(paraPasta).constData()), 0);
  EXPECT_EQ(messageOf([&] { AtomicFile f(paraPasta); }),
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": o nome é de uma pasta.").arg(paraPasta));
  EXPECT_EQ(entries(), (QStringList{QStringLiteral("cadeia.txt"), QStringLiteral("laco.txt"),
                                    QStringLiteral("ligacao.txt"), QStringLiteral("para-pasta.txt"),
                                    QStringLiteral("pendente.txt"), QStringLiteral("real")}));
  EXPECT_EQ(entries(QStringLiteral("real")), (QStringList{QStringLiteral("arquivo.txt"), QStringLiteral("novo.txt")}));
}

// The next writer of a target removes the temporary files of killed writers of that target; not
// those of a live writer, nor one whose lock is held (a writer elsewhere), nor another target's, nor
// files of other names.
TEST_F(AtomicFileTest, TheNextWriterRemovesWhatKilledWritersLeft) {
  const QString target = path(QStringLiteral("EFD-12.txt"));
  const QString outro = path(QStringLiteral("EFD-11.txt"));
  writeAll(target, "anterior");
  writeAll(path(QStringLiteral("EFD-12.txt.tmp")), "alheio");
  killedWriter(target);
  ASSERT_EQ(temporaries().size(), 1);
  // Its lock held as a writer elsewhere holds it: the next killed writer leaves it there.
  const QString travado = temporaries().first();
  const int fd = ::open(QFile::encodeName(dir.filePath(travado)).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  killedWriter(target);
  killedWriter(outro);
  ASSERT_EQ(temporaries().size(), 3);

  // A writer of the other target removes its own leftover only.
  {
    AtomicFile f(outro);
    f.Discard();
  }
  const QStringList doAlvo = temporaries();
  ASSERT_EQ(doAlvo.size(), 2);
  ASSERT_TRUE(doAlvo.contains(travado));
  {
    AtomicFile vivo(target);  // removes the unlocked leftover
    EXPECT_EQ(temporaries(), sorted({travado, QFileInfo(vivo.TempPath()).fileName()}));
    {
      // This process lives while `vivo` writes: its file stays.
      AtomicFile proximo(target);
      EXPECT_EQ(temporaries(), sorted({travado, QFileInfo(vivo.TempPath()).fileName(),
                                       QFileInfo(proximo.TempPath()).fileName()}));
      writeText(proximo, QStringLiteral("novo"));
      proximo.Commit();
    }
    EXPECT_EQ(temporaries(), sorted({travado, QFileInfo(vivo.TempPath()).fileName()}));
  }
  ::close(fd);
  {
    AtomicFile depois(target);
    depois.Commit();
  }
  // Its lock free, the last one goes too; the file of another name stays.
  EXPECT_EQ(entries(), (QStringList{QStringLiteral("EFD-12.txt"), QStringLiteral("EFD-12.txt.tmp")}));
}

// A target that cannot take the file at Commit: the failure names it, the temporary file goes.
TEST_F(AtomicFileTest, AFailedMoveLeavesNothingBehind) {
  const QString target = path(QStringLiteral("alvo.txt"));
  AtomicFile f(target);
  writeText(f, QStringLiteral("x"));
  ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("alvo.txt/dentro"))));
  EXPECT_EQ(messageOf([&] { f.Commit(); }),
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": Is a directory.").arg(target));
  EXPECT_FALSE(f.Committed());
  EXPECT_EQ(entries(), QStringList{QStringLiteral("alvo.txt")});
}
