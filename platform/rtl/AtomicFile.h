#pragma once
// The output file of every writer: written under a short temporary name in the target's folder and
// moved over the target in one step by Commit(); dropped without Commit() (Discard() or the
// destructor) it removes the temporary file and leaves the target as it was.
//
//   AtomicFile f(path);            // checks the target, opens ".k...." beside it
//   TTextFile t;
//   t.Rewrite(f);                  // or write to f.Handle() / f.TempPath()
//   ...
//   t.Close();
//   f.Commit();                    // synced, digested, renamed over the target
//   const WrittenFile& w = f.Written();
//
// A symbolic link at the path is followed: the bytes go to the file it leads to, the link stays. An
// existing target must be a plain file the user may write; the new file keeps its mode (a new one
// gets the mode a plain create would give). The temporary file is locked while it is written and its
// name carries the writer's process: the next writer of the same target removes the ones whose
// process is gone and whose lock is free (the leftovers of a killed run). Failures raise EInOutError
// with a Portuguese text naming the path.
#include <QByteArray>
#include <QString>
#include <optional>

namespace korva::rtl {

// What a committed file holds.
struct WrittenFile {
  QString Path;        // as the writer was given it
  QString Target;      // the file that received the bytes (links followed)
  qint64 Size = 0;
  QByteArray Sha256;   // empty until committed
  bool IsValid() const { return !Sha256.isEmpty(); }
};

// The bytes at `written.Path` when they are still those committed; nothing when the file is gone,
// cannot be read or holds other bytes. The whole file in memory: a store reads it in pieces
// (CommittedPieces.h).
std::optional<QByteArray> ReadCommitted(const WrittenFile& written);

// The bytes of the file at `path`, to be stored; nothing when the path is empty or names no file.
// Raises EInOutError when the file cannot be read.
std::optional<QByteArray> ReadFileToStore(const QString& path);

class AtomicFile {
public:
  // The verb of the texts of a target refused or a temporary file that cannot be made:
  // "Não foi possível gravar o arquivo ..." or "Não foi possível criar o arquivo ...".
  enum class Wording { Write, Create };

  explicit AtomicFile(const QString& path, Wording wording = Wording::Write);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  const QString& Path() const { return path_; }
  const QString& Target() const { return target_; }
  const QString& TempPath() const { return temp_; }
  // The temporary file, open for writing; -1 once committed or discarded.
  int Handle() const { return fd_; }

  // Syncs the temporary file, takes its digest and renames it over the target; raises EInOutError
  // (the temporary file is then removed).
  void Commit();
  // Closes and removes the temporary file; never raises.
  void Discard() noexcept;
  bool Committed() const { return written_.IsValid(); }
  const WrittenFile& Written() const { return written_; }

private:
  QString path_;
  QString target_;
  QString temp_;
  int fd_ = -1;
  WrittenFile written_;
};

} // namespace korva::rtl
