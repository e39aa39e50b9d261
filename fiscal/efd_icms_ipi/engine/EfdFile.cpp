#include "fiscal/efd_icms_ipi/engine/EfdFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/rtl/TextFile.h"

namespace korva::efd {

namespace {

[[noreturn]] void falha(const QString& texto) { throw EInOutError(texto); }

} // namespace

EfdFile::EfdFile(const QString& path) : path_(path) {
  if (path.trimmed().isEmpty()) falha(QStringLiteral("Nome do arquivo não informado."));
  const QFileInfo alvo(path);
  const QString pasta = alvo.absolutePath();
  if (!QFileInfo(pasta).isDir())
    falha(QStringLiteral("Não foi possível criar o arquivo \"%1\": a pasta \"%2\" não existe.")
              .arg(path, QDir::toNativeSeparators(pasta)));
  if (alvo.isDir())
    falha(QStringLiteral("Não foi possível criar o arquivo \"%1\": o nome é de uma pasta.").arg(path));

  QTemporaryFile temp(pasta + QStringLiteral("/.") + alvo.fileName() + QStringLiteral(".XXXXXX"));
  temp.setAutoRemove(false);
  if (!temp.open())
    falha(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2.").arg(path, temp.errorString()));
  temp_ = temp.fileName();
  temp.close();
  // The permissions of the file it replaces, or those of a new document.
  QFile::setPermissions(temp_, alvo.exists() ? QFile::permissions(path)
                                             : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                   QFile::ReadOther);
  text_ = std::make_unique<TTextFile>(temp_);
  try {
    text_->Rewrite();
  } catch (...) {
    Discard();
    throw;
  }
}

EfdFile::~EfdFile() {
  if (!done_) Discard();
}

void EfdFile::Commit() {
  text_->Close();
  // rename() replaces the target in one step: a reader sees the old file or the new one.
  if (std::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(path_).constData()) != 0) {
    const int err = errno;
    Discard();
    falha(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
              .arg(path_, QString::fromLocal8Bit(std::strerror(err))));
  }
  done_ = true;
}

void EfdFile::Discard() noexcept {
  if (done_) return;
  done_ = true;
  try {
    if (text_ && text_->IsOpen()) text_->Close();
  } catch (...) {
  }
  QFile::remove(temp_);
}

} // namespace korva::efd
