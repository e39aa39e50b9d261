#pragma once
// SHA-1 (FIPS 180-4) of a text, for the digest that register I012 carries: the context is a plain
// record kept by the caller for one digest, bytes are buffered one at a time, and the context holds
// only zeros once the digest is finished.
//
//   const QString hex = Sha1Hex(Sha1Texto(nome));  // 40 lower-case hexadecimal characters
#include <QString>
#include <array>
#include <cstdint>

namespace korva::ecd {

struct TSha1Contexto {
  std::uint32_t H[5];         // chaining words H0 to H4, host order while hashing
  std::uint32_t TamanhoAlto;  // message length in bits, upper half
  std::uint32_t TamanhoBaixo; // lower half
  std::uint8_t Bloco[64];     // the block being filled; zero at and beyond Preenchidos
  std::int32_t Preenchidos;   // bytes in Bloco, 0 to 63 between calls
};

using TSha1Digest = std::array<std::uint8_t, 20>;

void Sha1Inicia(TSha1Contexto& c);
// Adds `n` bytes; a count of 0 feeds nothing.
void Sha1Atualiza(TSha1Contexto& c, const void* bytes, std::int64_t n);
// Compresses the block buffer into H0 to H4, then clears the schedule and the buffer.
void Sha1ProcessaBloco(TSha1Contexto& c);
// Pads, compresses the last block(s) and returns the digest; the whole context is then zeros.
TSha1Digest Sha1Finaliza(TSha1Contexto& c);

// The digest of the text's UTF-16LE bytes (two per code unit, low byte first, no terminator or BOM).
TSha1Digest Sha1Texto(const QString& texto);
// Two lower-case hexadecimal characters per byte, in digest order.
QString Sha1Hex(const TSha1Digest& d);

} // namespace korva::ecd
