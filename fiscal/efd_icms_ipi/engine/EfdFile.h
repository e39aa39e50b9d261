#pragma once
// The output file of a writer: written under a temporary name in the target's folder and moved over
// the target by Commit(); Discard() (or the destructor without Commit) removes the temporary file and
// leaves the target as it was.
#include <QString>
#include <memory>

class TTextFile;

namespace korva::efd {

class EfdFile {
public:
  // Creates the temporary file beside `path` and opens it for writing; raises EInOutError when the
  // target's folder does not exist, the target is a folder, or the folder refuses a new file.
  explicit EfdFile(const QString& path);
  ~EfdFile();
  EfdFile(const EfdFile&) = delete;
  EfdFile& operator=(const EfdFile&) = delete;

  TTextFile& Text() { return *text_; }
  const QString& Path() const { return path_; }
  const QString& TempPath() const { return temp_; }

  // Closes the temporary file and moves it over the target in one step; raises EInOutError.
  void Commit();
  // Closes and removes the temporary file; never raises.
  void Discard() noexcept;

private:
  QString path_;
  QString temp_;
  std::unique_ptr<TTextFile> text_;
  bool done_ = false;
};

} // namespace korva::efd
