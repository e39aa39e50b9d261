#include "platform/rtl/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/core/Exceptions.h"
#include "platform/rtl/CommittedPieces.h"
#include "platform/rtl/Sha256.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korva::rtl {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel follows them

[[noreturn]] void fail(const QString& text) { throw EInOutError(text); }

QString osText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QString verb(AtomicFile::Wording w) {
  return w == AtomicFile::Wording::Create ? QStringLiteral("criar") : QStringLiteral("gravar");
}

QByteArray folderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// The file a path leads to: links followed, a relative one from its own folder. A path where nothing
// is (or whose folder is missing) is its own target; false after too many links.
bool follow(QByteArray path, QByteArray& target) {
  for (int i = 0; i <= kMaxLinks; ++i) {
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = path;
      return true;
    }
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(path.constData(), buf, sizeof buf);
    if (n <= 0) {
      target = path;
      return true;
    }
    QByteArray next(buf, n);
    path = next.startsWith('/') ? next : folderOf(path) + '/' + next;
  }
  return false;
}

// Temporary names: ".k" + 4 hex digits of the target's name + "-" + the writer's process id in
// base 36 + "-" + 4 random characters. Short, so that a target of the longest name still has one.
QByteArray prefixFor(const QByteArray& targetName) {
  quint32 h = 2166136261u;  // FNV-1a
  for (char c : targetName) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return ".k" + QByteArray::number((h ^ (h >> 16)) & 0xFFFF, 16).rightJustified(4, '0') + '-';
}

QByteArray tempName(const QByteArray& prefix) {
  const quint32 r = QRandomGenerator::global()->bounded(36u * 36u * 36u * 36u);
  return prefix + QByteArray::number(qint64(::getpid()), 36) + '-' +
         QByteArray::number(r, 36).rightJustified(4, '0');
}

// The process id of a temporary name of `prefix`; 0 when the name is not one.
pid_t pidOf(const char* name, const QByteArray& prefix) {
  if (std::strncmp(name, prefix.constData(), size_t(prefix.size())) != 0) return 0;
  const QByteArray rest(name + prefix.size());
  const qsizetype dash = rest.indexOf('-');
  if (dash <= 0 || rest.size() - dash - 1 != 4) return 0;
  for (char c : rest.mid(dash + 1))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return 0;
  bool ok = false;
  const qint64 pid = rest.left(dash).toLongLong(&ok, 36);
  return ok && pid > 0 && pid <= INT_MAX ? pid_t(pid) : 0;
}

bool processLives(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

int openFor(int dir, const char* name, int flags) {
  int fd;
  do {
    fd = ::openat(dir, name, flags | O_CLOEXEC | O_NOFOLLOW, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The user may write the existing file: the system says so, and it is not read-only for everyone
// (which the system waives for the administrator).
bool mayWrite(const QByteArray& path, const struct stat& st) {
  return (st.st_mode & 0222) != 0 && ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0;
}

QByteArray sha256Of(int fd, qint64& size) {
  Sha256 hash;
  static constexpr qsizetype kChunk = 1024 * 1024;
  QByteArray buf(kChunk, Qt::Uninitialized);
  size = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, buf.data(), size_t(kChunk), off_t(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      return QByteArray();
    }
    if (n == 0) break;
    if (!hash.Add(buf.constData(), size_t(n))) return QByteArray();
    size += n;
  }
  return hash.Result();
}

// Removes the temporary files of `prefix` in `folder` that are provably a dead writer's: a plain file
// of this user, its process gone and its lock free.
void removeStale(const QByteArray& folder, const QByteArray& prefix) {
  DIR* d = ::opendir(folder.constData());
  if (!d) return;
  const int dir = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    const pid_t pid = pidOf(e->d_name, prefix);
    if (pid == 0 || processLives(pid)) continue;
    struct stat st;
    if (::fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
      continue;
    int fd = openFor(dir, e->d_name, O_RDONLY | O_NONBLOCK);
    if (fd < 0) fd = openFor(dir, e->d_name, O_WRONLY | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat opened;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev &&
        opened.st_ino == st.st_ino)
      ::unlinkat(dir, e->d_name, 0);
    ::close(fd);
  }
  ::closedir(d);
}

} // namespace

std::optional<QByteArray> ReadCommitted(const WrittenFile& written) {
  QByteArray bytes("");  // an empty file is a file
  if (written.IsValid()) bytes.reserve(written.Size);
  if (!ReadCommittedPieces(written, [&](const char* data, qsizetype n) { bytes.append(data, n); }))
    return std::nullopt;
  return bytes;
}

std::optional<QByteArray> ReadFileToStore(const QString& path) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists() || !info.isFile()) return std::nullopt;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw EInOutError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, f.errorString()));
  return f.readAll();
}

AtomicFile::AtomicFile(const QString& path, Wording wording) : path_(path) {
  const QString v = verb(wording);
  if (path.trimmed().isEmpty()) fail(QStringLiteral("Nome do arquivo não informado."));

  QByteArray target;
  if (!follow(QFile::encodeName(QFileInfo(path).absoluteFilePath()), target))
    fail(QStringLiteral("Não foi possível %1 o arquivo \"%2\": %3.").arg(v, path, osText(ELOOP)));
  target_ = QFile::decodeName(target);
  const QByteArray folder = folderOf(target);
  struct stat st;
  if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
    fail(QStringLiteral("Não foi possível %1 o arquivo \"%2\": a pasta \"%3\" não existe.")
             .arg(v, path, QDir::toNativeSeparators(QFile::decodeName(folder))));
  const bool exists = ::stat(target.constData(), &st) == 0;
  if (!exists && errno != ENOENT)
    fail(QStringLiteral("Não foi possível %1 o arquivo \"%2\": %3.").arg(v, path, osText(errno)));
  if (exists && S_ISDIR(st.st_mode))
    fail(QStringLiteral("Não foi possível %1 o arquivo \"%2\": o nome é de uma pasta.").arg(v, path));
  if (exists && !S_ISREG(st.st_mode))
    fail(QStringLiteral("Não foi possível %1 o arquivo \"%2\": o nome não é de um arquivo comum.").arg(v, path));
  if (exists && !mayWrite(target, st))
    fail(QStringLiteral("Não foi possível %1 o arquivo \"%2\": o arquivo está protegido contra gravação.")
             .arg(v, path));

  const QByteArray prefix = prefixFor(nameOf(target));
  removeStale(folder, prefix);

  QByteArray temp;
  int err = EEXIST;
  for (int i = 0; i < 64 && fd_ < 0 && err == EEXIST; ++i) {
    temp = folder + '/' + tempName(prefix);
    fd_ = openFor(AT_FDCWD, temp.constData(), O_RDWR | O_CREAT | O_EXCL);  // read back for the digest
    err = fd_ < 0 ? errno : 0;
  }
  if (fd_ < 0) {
    if (wording == Wording::Create)
      fail(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2.").arg(path, osText(err)));
    fail(QStringLiteral("Não foi possível gravar o arquivo \"%1\": a pasta \"%2\" não aceita novos arquivos (%3).")
             .arg(path, QDir::toNativeSeparators(QFile::decodeName(folder)), osText(err)));
  }
  temp_ = QFile::decodeName(temp);
  // Held until the file is committed or dropped: a file whose lock is free is no live writer's.
  ::flock(fd_, LOCK_EX | LOCK_NB);
  if (exists) {
    // The owner and the mode of the file it replaces, as far as the user may give them.
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid())
      if (::fchown(fd_, st.st_uid, st.st_gid) != 0) (void)::fchown(fd_, uid_t(-1), st.st_gid);
    (void)::fchmod(fd_, st.st_mode & 0777);
  }
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Commit() {
  if (fd_ < 0) fail(QStringLiteral("I/O error 103"));
  const QByteArray temp = QFile::encodeName(temp_);
  const QByteArray target = QFile::encodeName(target_);
  auto failMove = [this](int err) {
    Discard();
    fail(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(path_, osText(err)));
  };
  // On disk before it takes the target's name: a crash leaves the old file or the new one.
  if (::fdatasync(fd_) != 0 && errno != EINVAL && errno != EROFS) failMove(errno);
  qint64 size = 0;
  const QByteArray digest = sha256Of(fd_, size);
  if (digest.isEmpty()) failMove(errno);
  // rename() replaces the target in one step: a reader sees the old file or the new one.
  if (::rename(temp.constData(), target.constData()) != 0) failMove(errno);
  const int dir = ::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  ::close(fd_);
  fd_ = -1;
  written_ = WrittenFile{path_, target_, size, digest};
}

void AtomicFile::Discard() noexcept {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(QFile::encodeName(temp_).constData());
}

} // namespace korva::rtl
