#include "frame/module/ConfiguracaoModulo.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <dlfcn.h>

QString PastaModulo() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&PastaModulo), &info) == 0 || !info.dli_fname) return QDir::currentPath();
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

QString ArquivoConfiguracaoModulo() {
  const QString arquivo = qEnvironmentVariable("KORVA_SETTINGS_FILE");
  if (!arquivo.isEmpty()) return arquivo;
  return QDir(PastaModulo()).filePath(QStringLiteral("korva-modulo.ini"));
}

QString ConfiguracaoModulo(const QString& nome) {
  const QByteArray variavel = "KORVA_" + nome.toLatin1();
  if (qEnvironmentVariableIsSet(variavel.constData())) return qEnvironmentVariable(variavel.constData());
  const QString arquivo = ArquivoConfiguracaoModulo();
  if (!QFileInfo::exists(arquivo)) return QString();
  QSettings s(arquivo, QSettings::IniFormat);
  return s.value(nome).toString();
}

const TPastaSql& PastaSqlModulo() {
  static const TPastaSql pasta(QStringLiteral(":/frame/module/sql"));
  return pasta;
}
