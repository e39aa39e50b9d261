#pragma once
// A file written under a temporary name in the target's folder and moved over the target only by
// Commit(); dropped without Commit() it removes the temporary file and leaves the target as it was.
#include <QString>

namespace korva::sheet::detail {

class ReplacingFile {
public:
  // Checks the target and creates the temporary file; raises EInOutError.
  explicit ReplacingFile(const QString& path);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  const QString& TempPath() const { return temp_; }
  // Moves the temporary file into place; raises EInOutError.
  void Commit();

private:
  QString path_;
  QString temp_;
  bool committed_ = false;
};

} // namespace korva::sheet::detail
