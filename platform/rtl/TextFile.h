#pragma once
// Text file of the run-time, for output: Windows-1252 (a character outside it becomes '?'), CR LF
// line ends, written through a buffer. Every output is checked: a failure raises EInOutError with the
// run-time's text ("Disk full", "File access denied", "I/O error 103" ...).
//
//   TTextFile f;
//   f.AssignFile(path);
//   f.Rewrite();            // or f.Append() to add to an existing file
//   f.Write(u"|0000|");
//   f.WriteLn();
//   f.Close();
//
// Rewrite(AtomicFile&) writes onto the temporary file of an output moved into place by its Commit():
// Close() then writes the buffer out and leaves the file to its owner.
//
// The destructor closes a file still open without raising; call Close() to see its failure.
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <memory>

namespace korva::rtl {
class AtomicFile;
}

class TTextFile {
public:
  TTextFile();
  explicit TTextFile(const QString& fileName);
  ~TTextFile();
  TTextFile(const TTextFile&) = delete;
  TTextFile& operator=(const TTextFile&) = delete;

  // Names the file; a file still open is closed first.
  void AssignFile(const QString& fileName);
  const QString& FileName() const { return fileName_; }

  // Creates the file, or empties it when it exists, and opens it for output.
  void Rewrite();
  // Opens `file`'s temporary file for output (the file stays open when this one is closed).
  void Rewrite(korva::rtl::AtomicFile& file);
  // Opens an existing file for output at its end ("File not found" when it does not exist).
  void Append();
  // Writes the buffer out and closes; "I/O error 103" when the file is not open.
  void Close();
  // Writes the buffer out; the file stays open.
  void Flush();
  bool IsOpen() const { return fd_ >= 0; }

  void Write(QStringView text);
  void Write(const QString& text) { Write(QStringView(text)); }
  void Write(QLatin1String text);
  void Write(QChar c);
  void WriteLn() { putLineEnd(); }
  void WriteLn(QStringView text) { Write(text); putLineEnd(); }
  void WriteLn(const QString& text) { Write(QStringView(text)); putLineEnd(); }
  void WriteLn(QLatin1String text) { Write(text); putLineEnd(); }

  // Bytes handed to the file so far (buffered ones included).
  qint64 BytesWritten() const { return written_ + pos_; }

private:
  static constexpr qsizetype kBufferSize = 64 * 1024;

  void open(int flags, bool creating);
  void ensureOpen() const;
  void flushBuffer();
  void putLineEnd();

  QString fileName_;
  int fd_ = -1;
  bool ownsFd_ = true;
  std::unique_ptr<char[]> buffer_;
  qsizetype pos_ = 0;
  qint64 written_ = 0;
};

// The run-time's procedure names, for code written in that style.
inline void AssignFile(TTextFile& f, const QString& fileName) { f.AssignFile(fileName); }
inline void Rewrite(TTextFile& f) { f.Rewrite(); }
inline void Append(TTextFile& f) { f.Append(); }
inline void CloseFile(TTextFile& f) { f.Close(); }
inline void Flush(TTextFile& f) { f.Flush(); }
inline void Write(TTextFile& f, QStringView text) { f.Write(text); }
inline void Write(TTextFile& f, const QString& text) { f.Write(text); }
inline void Write(TTextFile& f, QLatin1String text) { f.Write(text); }
inline void WriteLn(TTextFile& f) { f.WriteLn(); }
inline void WriteLn(TTextFile& f, QStringView text) { f.WriteLn(text); }
inline void WriteLn(TTextFile& f, const QString& text) { f.WriteLn(text); }
inline void WriteLn(TTextFile& f, QLatin1String text) { f.WriteLn(text); }
