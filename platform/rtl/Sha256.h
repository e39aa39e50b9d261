#pragma once
// SHA-256 through the system's crypto library, which uses the processor's instructions for it where
// there are (several times the speed of Qt's own on a file of a hundred megabytes). For the files of
// this folder (the library is linked privately).
#include <openssl/evp.h>

#include <QByteArray>
#include <cstddef>

namespace korva::rtl {

class Sha256 {
public:
  Sha256() : ctx_(EVP_MD_CTX_new()) {
    if (ctx_ && EVP_DigestInit_ex(ctx_, EVP_sha256(), nullptr) != 1) {
      EVP_MD_CTX_free(ctx_);
      ctx_ = nullptr;
    }
  }
  ~Sha256() { EVP_MD_CTX_free(ctx_); }
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  bool Add(const char* data, size_t n) { return ctx_ && EVP_DigestUpdate(ctx_, data, n) == 1; }
  // Empty on a failure.
  QByteArray Result() {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!ctx_ || EVP_DigestFinal_ex(ctx_, md, &len) != 1) return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(md), int(len));
  }

private:
  EVP_MD_CTX* ctx_;
};

} // namespace korva::rtl
