#include "platform/rtl/CommittedPieces.h"

#include <QByteArray>
#include <QFile>

#include "platform/rtl/Sha256.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korva::rtl {

namespace {

// The descriptor, closed however the read ends.
class ReadOnly {
public:
  explicit ReadOnly(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    do {
      fd_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
  }
  ~ReadOnly() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadOnly(const ReadOnly&) = delete;
  ReadOnly& operator=(const ReadOnly&) = delete;
  int fd() const { return fd_; }

private:
  int fd_ = -1;
};

// Fills `buf` up to its size or the end of the file; -1 on a read error.
qsizetype readPiece(int fd, QByteArray& buf) {
  qsizetype got = 0;
  while (got < buf.size()) {
    const ssize_t n = ::read(fd, buf.data() + got, size_t(buf.size() - got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    got += n;
  }
  return got;
}

} // namespace

bool ReadCommittedPieces(const WrittenFile& written, const CommittedPieceSink& sink) {
  if (!written.IsValid()) return false;
  const ReadOnly file(written.Path);
  struct stat st;
  if (file.fd() < 0 || ::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != written.Size)
    return false;
  Sha256 hash;
  // One byte more than is left: a file that grew since is seen at its first piece past the size.
  QByteArray buf(qMin<qint64>(kCommittedPieceSize, written.Size + 1), Qt::Uninitialized);
  qint64 total = 0;
  for (;;) {
    const qsizetype n = readPiece(file.fd(), buf);
    if (n < 0) return false;
    if (n == 0) break;
    total += n;
    if (total > written.Size || !hash.Add(buf.constData(), size_t(n))) return false;
    sink(buf.constData(), n);
    if (n < buf.size()) break;
  }
  return total == written.Size && hash.Result() == written.Sha256;
}

} // namespace korva::rtl
