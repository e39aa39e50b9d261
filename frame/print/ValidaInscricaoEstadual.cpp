#include "frame/print/ValidaInscricaoEstadual.h"

#include <dlfcn.h>
#include <link.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "platform/core/Exceptions.h"
#include "platform/rtl/Windows1252.h"

namespace {

using TConsisteInscricaoEstadual = int (*)(const char*, const char*);

const char kBiblioteca[] = "libDllInscE32.so";

// Lives in the shared object that holds this code.
const char kAncora = 0;

// The folder of the shared object that holds this code; the program's folder when the code is
// linked into the program itself.
QString PastaDoModulo() {
  Dl_info info{};
  link_map* mapa = nullptr;
  if (dladdr1(&kAncora, &info, reinterpret_cast<void**>(&mapa),
              RTLD_DL_LINKMAP) != 0 &&
      mapa && mapa->l_name && mapa->l_name[0] != '\0') {
    const QFileInfo fi(QString::fromLocal8Bit(mapa->l_name));
    if (fi.isAbsolute()) return fi.canonicalPath();
  }
  // The program itself has no name in the link map.
  const QFileInfo exe(QStringLiteral("/proc/self/exe"));
  const QString alvo = exe.canonicalFilePath();
  if (!alvo.isEmpty()) return QFileInfo(alvo).path();
  return QCoreApplication::applicationDirPath();
}

class Biblioteca {
public:
  explicit Biblioteca(const QString& caminho)
      : h_(dlopen(QFile::encodeName(caminho).constData(), RTLD_NOW | RTLD_LOCAL)) {}
  ~Biblioteca() {
    if (h_) dlclose(h_);
  }
  Biblioteca(const Biblioteca&) = delete;
  Biblioteca& operator=(const Biblioteca&) = delete;
  bool Carregada() const { return h_ != nullptr; }
  void* Simbolo(const char* nome) const { return dlsym(h_, nome); }

private:
  void* h_;
};

}  // namespace

QString CaminhoDllInscricaoEstadual() { return PastaDoModulo() + QLatin1Char('/') + QLatin1String(kBiblioteca); }

int ValidaInscricaoEstadual(const QString& inscricao, const QString& uf) {
  if (inscricao == QLatin1String("ISENTO")) return 0;
  QString numero = inscricao;
  numero.remove(QLatin1Char('.'));

  const Biblioteca dll(CaminhoDllInscricaoEstadual());
  if (!dll.Carregada())
    throw Exception(QStringLiteral("DllInscE32.Dll Checagem Inscrição Estadual não carregada"));
  const auto consiste =
      reinterpret_cast<TConsisteInscricaoEstadual>(dll.Simbolo("ConsisteInscricaoEstadual"));
  if (!consiste)
    throw Exception(QStringLiteral("Entrypoint Download não encontrado em DllInscE32.Dll Checagem Inscrição Estadual"));

  const QByteArray n = korva::rtl::ToWindows1252(numero);
  const QByteArray e = korva::rtl::ToWindows1252(uf);
  return consiste(n.constData(), e.constData());
}
