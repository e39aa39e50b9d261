#include "accounting/ecd/EcdTotais.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace korva::ecd {

namespace {

constexpr qsizetype kBloco = 1 << 20;

[[noreturn]] void falha(const QString& caminho, const char* acao) {
  const int e = errno;
  throw EInOutError(QStringLiteral("Não foi possível %1 o arquivo %2: %3")
                        .arg(QString::fromLatin1(acao), caminho, QString::fromLocal8Bit(std::strerror(e))));
}

// The rewriting of one file: bytes read at `lido_`, written at `gravado_`, never past what was read
// until the end.
class Passo {
public:
  Passo(const QString& caminho, const EcdTotais& t) : caminho_(caminho), t_(t) {
    fd_ = ::open(caminho.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) falha(caminho_, "abrir");
    i030_ = QByteArray::number(t.LinhasArquivo);
    j900_ = i030_;
    i990_ = QByteArray::number(t.LinhasBlocoI);
  }
  ~Passo() {
    if (fd_ >= 0) ::close(fd_);
  }

  void Executa() {
    QByteArray bloco(kBloco, Qt::Uninitialized);
    for (;;) {
      const ssize_t n = ::pread(fd_, bloco.data(), size_t(kBloco), lido_);
      if (n < 0) {
        if (errno == EINTR) continue;
        falha(caminho_, "ler");
      }
      if (n == 0) break;
      lido_ += n;
      processa(bloco.constData(), qsizetype(n));
      grava(false);
    }
    if (aberta_) terminaLinha();
    grava(true);
    if (::ftruncate(fd_, gravado_) != 0) falha(caminho_, "gravar");
    if (::close(fd_) != 0) {
      fd_ = -1;
      falha(caminho_, "gravar");
    }
    fd_ = -1;
  }

private:
  bool alvo() const { return linha_ == t_.PosicaoI030 || linha_ == t_.PosicaoJ900 || linha_ == t_.PosicaoI990; }

  void processa(const char* p, qsizetype n) {
    qsizetype i = 0;
    if (crPendente_) {
      crPendente_ = false;
      if (n > 0 && p[0] == '\n') i = 1;
    }
    while (i < n) {
      qsizetype j = i;
      while (j < n && p[j] != '\n' && p[j] != '\r') ++j;
      if (j > i) {
        if (alvo()) atual_.append(p + i, j - i);
        else saida_.append(p + i, j - i);
        aberta_ = true;
      }
      if (j == n) return;
      terminaLinha();
      if (p[j] == '\r') {
        if (j + 1 < n) {
          if (p[j + 1] == '\n') ++j;
        } else {
          crPendente_ = true;
        }
      }
      i = j + 1;
    }
  }

  void terminaLinha() {
    if (alvo()) {
      QByteArray l = std::move(atual_);
      atual_.clear();
      if (linha_ == t_.PosicaoI030) l = SubstituiPrimeiraOcorrencia(l, kQtdLinI030, i030_);
      else if (linha_ == t_.PosicaoJ900) l = SubstituiPrimeiraOcorrencia(l, kQtdLinJ900, j900_);
      else l = SubstituiPrimeiraOcorrencia(l, kQtdLinI990, i990_);
      saida_.append(l);
    }
    saida_.append("\r\n", 2);
    ++linha_;
    aberta_ = false;
  }

  // Writes what the reading has left room for (everything at the end).
  void grava(bool tudo) {
    qsizetype resta = saida_.size() - inicio_;
    if (!tudo) resta = std::min<qint64>(resta, lido_ - gravado_);
    while (resta > 0) {
      const ssize_t w = ::pwrite(fd_, saida_.constData() + inicio_, size_t(resta), gravado_);
      if (w < 0) {
        if (errno == EINTR) continue;
        falha(caminho_, "gravar");
      }
      inicio_ += w;
      gravado_ += w;
      resta -= w;
    }
    if (inicio_ == saida_.size()) {
      saida_.clear();
      inicio_ = 0;
    } else if (inicio_ > kBloco) {
      saida_.remove(0, inicio_);
      inicio_ = 0;
    }
  }

  QString caminho_;
  const EcdTotais& t_;
  int fd_ = -1;
  QByteArray i030_, j900_, i990_;
  QByteArray saida_;   // output not yet written, from inicio_
  qsizetype inicio_ = 0;
  QByteArray atual_;   // the remembered line being read
  qint64 lido_ = 0;
  qint64 gravado_ = 0;
  qint64 linha_ = 1;
  bool aberta_ = false;  // bytes of the current line seen, its end not yet
  bool crPendente_ = false;
};

} // namespace

QByteArray SubstituiPrimeiraOcorrencia(const QByteArray& linha, const QByteArray& marcador, const QByteArray& valor) {
  const qsizetype i = linha.indexOf(marcador);
  if (i < 0) return linha;
  QByteArray r = linha;
  r.replace(i, marcador.size(), valor);
  return r;
}

void SubstituiTotalizadoresPorLinha(const QString& caminho, const EcdTotais& totais) {
  Passo(caminho, totais).Executa();
}

} // namespace korva::ecd
