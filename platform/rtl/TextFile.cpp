#include "platform/rtl/TextFile.h"

#include "platform/core/Exceptions.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Windows1252.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Error codes of the run-time's file routines.
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kDiskFull = 101;
constexpr int kFileNotOpen = 103;

QString runTimeText(int code) {
  switch (code) {
  case kFileNotFound: return QStringLiteral("File not found");
  case kPathNotFound: return QStringLiteral("Invalid filename");
  case kTooManyOpenFiles: return QStringLiteral("Too many open files");
  case kAccessDenied: return QStringLiteral("File access denied");
  case kDiskFull: return QStringLiteral("Disk full");
  default: return QStringLiteral("I/O error %1").arg(code);
  }
}

// Run-time code of an operating-system error; other errors keep their own number.
int codeOf(int err, bool opening, bool creating) {
  switch (err) {
  case ENOENT: return opening && !creating ? kFileNotFound : kPathNotFound;
  case ENOTDIR:
  case ENAMETOOLONG:
  case ELOOP:
  case EINVAL: return kPathNotFound;
  case EMFILE:
  case ENFILE: return kTooManyOpenFiles;
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR:
  case ETXTBSY: return kAccessDenied;
  case ENOSPC:
  case EDQUOT:
  case EFBIG: return kDiskFull;
  default: return err;
  }
}

[[noreturn]] void raiseCode(int code) { throw EInOutError(runTimeText(code)); }

inline bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }

} // namespace

TTextFile::TTextFile() = default;

TTextFile::TTextFile(const QString& fileName) : fileName_(fileName) {}

TTextFile::~TTextFile() {
  if (fd_ < 0) return;
  try {
    flushBuffer();
  } catch (const Exception&) {
  }
  if (ownsFd_) ::close(fd_);
  fd_ = -1;
}

void TTextFile::AssignFile(const QString& fileName) {
  if (IsOpen()) Close();
  fileName_ = fileName;
}

void TTextFile::open(int flags, bool creating) {
  if (IsOpen()) Close();
  if (fileName_.isEmpty()) raiseCode(kPathNotFound);
  const QByteArray path = fileName_.toLocal8Bit();
  int fd;
  do {
    fd = ::open(path.constData(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) raiseCode(codeOf(errno, true, creating));
  fd_ = fd;
  ownsFd_ = true;
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
  pos_ = 0;
  written_ = 0;
}

void TTextFile::Rewrite() { open(O_WRONLY | O_CREAT | O_TRUNC, true); }

void TTextFile::Rewrite(korva::rtl::AtomicFile& file) {
  if (IsOpen()) Close();
  if (file.Handle() < 0) raiseCode(kFileNotOpen);
  fileName_ = file.Path();
  fd_ = file.Handle();
  ownsFd_ = false;
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
  pos_ = 0;
  written_ = 0;
}

void TTextFile::Append() { open(O_WRONLY | O_APPEND, false); }

void TTextFile::ensureOpen() const {
  if (fd_ < 0) raiseCode(kFileNotOpen);
}

void TTextFile::flushBuffer() {
  const char* p = buffer_.get();
  qsizetype left = pos_;
  // What could not be written is dropped, so that a failed file does not fail again at Close.
  pos_ = 0;
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, size_t(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      raiseCode(codeOf(errno, false, false));
    }
    if (n == 0) raiseCode(kDiskFull);
    p += n;
    left -= n;
    written_ += n;
  }
}

void TTextFile::Flush() {
  ensureOpen();
  flushBuffer();
}

void TTextFile::Close() {
  ensureOpen();
  const int fd = fd_;
  const bool owns = ownsFd_;
  try {
    flushBuffer();
  } catch (const Exception&) {
    if (owns) ::close(fd);
    fd_ = -1;
    throw;
  }
  fd_ = -1;
  if (owns && ::close(fd) != 0 && errno != EINTR) raiseCode(codeOf(errno, false, false));
}

void TTextFile::Write(QStringView text) {
  ensureOpen();
  const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
  qsizetype n = text.size();
  char* const buf = buffer_.get();
  while (n > 0) {
    if (pos_ == kBufferSize) flushBuffer();
    qsizetype chunk = std::min(n, kBufferSize - pos_);
    // A surrogate pair is one character: never split it between two buffers.
    if (chunk < n && isHighSurrogate(in[chunk - 1])) {
      if (chunk == 1) {
        flushBuffer();
        continue;
      }
      --chunk;
    }
    pos_ += korva::rtl::EncodeWindows1252(in, chunk, buf + pos_);
    in += chunk;
    n -= chunk;
  }
}

void TTextFile::Write(QLatin1String text) {
  ensureOpen();
  const char* in = text.data();
  qsizetype n = text.size();
  char* const buf = buffer_.get();
  while (n > 0) {
    if (pos_ == kBufferSize) flushBuffer();
    const qsizetype chunk = std::min(n, kBufferSize - pos_);
    char* out = buf + pos_;
    for (qsizetype i = 0; i < chunk; ++i) {
      const auto b = static_cast<unsigned char>(in[i]);
      out[i] = (b >= 0x80 && b < 0xA0) ? '?' : char(b);
    }
    pos_ += chunk;
    in += chunk;
    n -= chunk;
  }
}

void TTextFile::Write(QChar c) {
  ensureOpen();
  if (pos_ == kBufferSize) flushBuffer();
  buffer_[pos_++] = korva::rtl::ToWindows1252(c.unicode());
}

void TTextFile::putLineEnd() {
  ensureOpen();
  if (kBufferSize - pos_ < 2) flushBuffer();
  buffer_[pos_++] = '\r';
  buffer_[pos_++] = '\n';
}
