#include "accounting/ecd/Sha1.h"

#include <cstring>

namespace korva::ecd {

namespace {

inline std::uint32_t rol(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

void poeBigEndian(std::uint8_t* p, std::uint32_t v) {
  p[0] = std::uint8_t(v >> 24);
  p[1] = std::uint8_t(v >> 16);
  p[2] = std::uint8_t(v >> 8);
  p[3] = std::uint8_t(v);
}

// Clears memory the optimiser may not drop.
void zera(void* p, std::size_t n) {
  volatile std::uint8_t* b = static_cast<volatile std::uint8_t*>(p);
  while (n--) *b++ = 0;
}

} // namespace

void Sha1Inicia(TSha1Contexto& c) {
  c.H[0] = 0x67452301u;
  c.H[1] = 0xEFCDAB89u;
  c.H[2] = 0x98BADCFEu;
  c.H[3] = 0x10325476u;
  c.H[4] = 0xC3D2E1F0u;
  c.TamanhoAlto = 0;
  c.TamanhoBaixo = 0;
  std::memset(c.Bloco, 0, sizeof c.Bloco);
  c.Preenchidos = 0;
}

void Sha1ProcessaBloco(TSha1Contexto& c) {
  std::uint32_t w[80];
  for (int t = 0; t < 16; ++t)
    w[t] = (std::uint32_t(c.Bloco[4 * t]) << 24) | (std::uint32_t(c.Bloco[4 * t + 1]) << 16) |
           (std::uint32_t(c.Bloco[4 * t + 2]) << 8) | std::uint32_t(c.Bloco[4 * t + 3]);
  for (int t = 16; t < 80; ++t) w[t] = rol(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
  std::uint32_t a = c.H[0], b = c.H[1], cc = c.H[2], d = c.H[3], e = c.H[4];
  for (int t = 0; t < 80; ++t) {
    std::uint32_t f, k;
    if (t < 20) {
      f = (b & cc) | (~b & d);  // Ch
      k = 0x5A827999u;
    } else if (t < 40) {
      f = b ^ cc ^ d;  // Parity
      k = 0x6ED9EBA1u;
    } else if (t < 60) {
      f = (b & cc) | (b & d) | (cc & d);  // Maj
      k = 0x8F1BBCDCu;
    } else {
      f = b ^ cc ^ d;
      k = 0xCA62C1D6u;
    }
    const std::uint32_t tmp = rol(a, 5) + f + e + k + w[t];
    e = d;
    d = cc;
    cc = rol(b, 30);
    b = a;
    a = tmp;
  }
  c.H[0] += a;
  c.H[1] += b;
  c.H[2] += cc;
  c.H[3] += d;
  c.H[4] += e;
  zera(w, sizeof w);
  zera(c.Bloco, sizeof c.Bloco);
}

void Sha1Atualiza(TSha1Contexto& c, const void* bytes, std::int64_t n) {
  if (n <= 0) return;
  const std::uint64_t bits = std::uint64_t(n) * 8u;
  const std::uint32_t baixo = c.TamanhoBaixo + std::uint32_t(bits);
  c.TamanhoAlto += std::uint32_t(bits >> 32) + (baixo < c.TamanhoBaixo ? 1u : 0u);
  c.TamanhoBaixo = baixo;
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  for (std::int64_t i = 0; i < n; ++i) {
    c.Bloco[c.Preenchidos++] = p[i];
    if (c.Preenchidos == 64) {
      c.Preenchidos = 0;
      Sha1ProcessaBloco(c);
    }
  }
}

TSha1Digest Sha1Finaliza(TSha1Contexto& c) {
  c.Bloco[c.Preenchidos] = 0x80;
  if (c.Preenchidos >= 56) Sha1ProcessaBloco(c);
  poeBigEndian(c.Bloco + 56, c.TamanhoAlto);
  poeBigEndian(c.Bloco + 60, c.TamanhoBaixo);
  Sha1ProcessaBloco(c);
  TSha1Digest d;
  for (int i = 0; i < 5; ++i) poeBigEndian(d.data() + 4 * i, c.H[i]);
  zera(&c, sizeof c);
  return d;
}

TSha1Digest Sha1Texto(const QString& texto) {
  QByteArray bytes;
  bytes.reserve(texto.size() * 2);
  for (const QChar ch : texto) {
    bytes.append(char(ch.unicode() & 0xFF));
    bytes.append(char(ch.unicode() >> 8));
  }
  TSha1Contexto c;
  Sha1Inicia(c);
  Sha1Atualiza(c, bytes.constData(), bytes.size());
  return Sha1Finaliza(c);
}

QString Sha1Hex(const TSha1Digest& d) {
  static const char kDigitos[] = "0123456789abcdef";
  QString s;
  s.reserve(40);
  for (std::uint8_t b : d) {
    s += QLatin1Char(kDigitos[b >> 4]);
    s += QLatin1Char(kDigitos[b & 0x0F]);
  }
  return s;
}

} // namespace korva::ecd
