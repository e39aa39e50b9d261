#include "platform/sheet/ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/Exceptions.h"

namespace korva::sheet::detail {

namespace {

[[noreturn]] void Fail(const QString& text) { throw EInOutError(text); }

} // namespace

ReplacingFile::ReplacingFile(const QString& path) : path_(path) {
  if (path.isEmpty()) Fail(QStringLiteral("Nome do arquivo não informado."));
  const QFileInfo target(path);
  const QString folder = target.absolutePath();
  if (!QFileInfo(folder).isDir())
    Fail(QStringLiteral("Não foi possível gravar o arquivo \"%1\": a pasta \"%2\" não existe.")
             .arg(path, QDir::toNativeSeparators(folder)));
  if (target.exists() && target.isDir())
    Fail(QStringLiteral("Não foi possível gravar o arquivo \"%1\": o nome é de uma pasta.")
             .arg(path));
  if (target.exists() && !target.isWritable())
    Fail(QStringLiteral("Não foi possível gravar o arquivo \"%1\": o arquivo está protegido contra "
                        "gravação.")
             .arg(path));

  QTemporaryFile temp(folder + QStringLiteral("/.") + target.fileName() +
                      QStringLiteral(".XXXXXX"));
  temp.setAutoRemove(false);
  if (!temp.open())
    Fail(QStringLiteral("Não foi possível gravar o arquivo \"%1\": a pasta \"%2\" não aceita novos "
                        "arquivos (%3).")
             .arg(path, QDir::toNativeSeparators(folder), temp.errorString()));
  temp_ = temp.fileName();
  temp.close();
  // Permissions of the file it replaces, or those of a new document.
  QFile::setPermissions(temp_, target.exists() ? QFile::permissions(path)
                                               : QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ReadGroup | QFile::ReadOther);
}

ReplacingFile::~ReplacingFile() {
  if (!committed_ && !temp_.isEmpty()) QFile::remove(temp_);
}

void ReplacingFile::Commit() {
  // rename() replaces the target in one step: a reader sees the old file or the new one.
  if (std::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(path_).constData()) !=
      0) {
    const int err = errno;
    Fail(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
             .arg(path_, QString::fromLocal8Bit(std::strerror(err))));
  }
  committed_ = true;
}

} // namespace korva::sheet::detail
