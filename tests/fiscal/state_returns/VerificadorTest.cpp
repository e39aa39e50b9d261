// The independent checker of the state returns: a small well-formed Nova GIA and DMA pass, and each
// fault it exists for fails them naming the line: a line one character short, a count off, a total
// off, a bare LF, a byte outside Windows-1252, a record out of order, a missing trailer; the GIA of MS
// a line of the wrong length for its type, a line without the header's key, a 02 without its 03; the
// XML GIA of MT a wrong indentation, UTF-8 bytes, another declared encoding, a missing block.
#include "fiscal/state_returns/verificador/Verificador.h"
#include "VerificadorFalha.h"

#include <QList>
#include <functional>
#include <gtest/gtest.h>

using namespace korva::retornos::verificador;
using namespace verificadorteste;

namespace {

// A record of `tamanho` zeros starting with its code, with fields put at 1-based positions.
QByteArray registro(const char* codigo, int tamanho, const QList<QPair<int, QByteArray>>& campos = {}) {
  QByteArray l(tamanho, '0');
  l.replace(0, 2, codigo);
  for (const auto& [pos, texto] : campos) l.replace(pos - 1, texto.size(), texto);
  return l;
}

QByteArray arquivo(const QList<QByteArray>& linhas) {
  QByteArray a;
  for (const QByteArray& l : linhas) a += l + "\r\n";
  return a;
}

QByteArray valor(qint64 centavos) { return QByteArray::number(centavos).rightJustified(15, '0'); }

// 01, 05 (one 10, one 20), an interstate 10 with two 14 lines (one exit with an 18), a 20 with a 25 and a 28.
QList<QByteArray> gia() {
  return {
      registro("01", 30, {{23, "0210"}, {27, "0001"}}),
      registro("05", 165, {{150, "0001"}, {154, "0001"}, {158, "0000"}, {162, "0000"}}),
      registro("10", 147, {{3, "610100"}, {9, valor(300)}, {24, valor(200)}, {39, valor(36)}, {144, "0002"}}),
      registro("14", 144, {{3, "04"}, {5, valor(100)}, {20, valor(100)}, {65, valor(12)}, {140, "1"}, {141, "0001"}}),
      registro("18", 53),
      registro("14", 144, {{3, "17"}, {5, valor(200)}, {20, valor(100)}, {65, valor(24)}, {140, "0"}}),
      registro("20", 439, {{3, "00218"}, {424, "0001"}, {436, "0001"}}),
      registro("25", 35),
      QByteArray("28ABC") + valor(5),
  };
}

QList<QByteArray> dma() {
  return {registro("00", 58), registro("01", 93), registro("01", 93), registro("10", 68), registro("14", 100),
          registro("15", 100), registro("17", 100), registro("99", 7, {{3, "00002"}})};
}

// The GIA of MS: a type "1" header (zeros and blanks in the substitution fields), two 01, 02 and 03,
// a 04 and a 51, each after the header's key.
const QByteArray kChaveMs = "283456789202400121";
QByteArray linhaMs(const char* tipo, int tamanho) {
  QByteArray l(tamanho, '0');
  l.replace(0, 18, kChaveMs);
  l.replace(18, 2, tipo);
  return l;
}
QList<QByteArray> giaMs() {
  QByteArray l01 = linhaMs("01", 136);
  l01.replace(29, 2, "MS");
  return {kChaveMs + "000        01      0", l01, l01, linhaMs("02", 260), linhaMs("03", 155),
          linhaMs("04", 90), linhaMs("51", 37)};
}

// The XML GIA of MT: the required blocks, one blank per depth, CR LF; "é" as one Latin-1 byte.
QList<QByteArray> giaMt() {
  return {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<!DOCTYPE GIA SYSTEM \"DTDGia.DTD\">", "<GIA>",
          " <GERAL>", "  <IDENTIFICACAO>", "   <ie>131234560</ie>", "  </IDENTIFICACAO>", "  <CONTRIBUINTE>",
          "   <razaosocial>Jos\xe9 &amp; Cia</razaosocial>", "  </CONTRIBUINTE>", "  <OUTRASINFORMACOES>",
          "   <cnaeFiscal></cnaeFiscal>", "  </OUTRASINFORMACOES>", " </GERAL>", " <ESTOQUE>", "  <INICIAL>",
          "  </INICIAL>", "  <FINAL>", "  </FINAL>", " </ESTOQUE>", " <RECOLHIMENTO>",
          "  <mesReferencia>12</mesReferencia>", " </RECOLHIMENTO>", "</GIA>"};
}

TEST(Verificador, AWellFormedGiaAndDmaPass) {
  const Resultado mt = Verifica(QStringLiteral("GIA"), arquivo(giaMt()));
  EXPECT_TRUE(mt.Ok()) << mt.Erros.join(u'\n').toStdString();
  const Resultado ms = Verifica(QStringLiteral("GIA"), arquivo(giaMs()));
  EXPECT_TRUE(ms.Ok()) << ms.Erros.join(u'\n').toStdString();
  EXPECT_EQ(ms.Linhas, 7);
  const Resultado g = Verifica(QStringLiteral("GIA"), arquivo(gia()));
  EXPECT_TRUE(g.Ok()) << g.Erros.join(u'\n').toStdString();
  EXPECT_EQ(g.Linhas, 9);
  const Resultado d = Verifica(QStringLiteral("DMA"), arquivo(dma()));
  EXPECT_TRUE(d.Ok()) << d.Erros.join(u'\n').toStdString();
}

TEST_P(VerificadorFalha, FailsNamingTheFault) {
  const Falha& f = GetParam();
  const Resultado r = Verifica(QString::fromLatin1(f.Tipo), f.Arquivo());
  ASSERT_FALSE(r.Ok());
  EXPECT_TRUE(r.Erros.join(u'\n').contains(QString::fromUtf8(f.Erro))) << r.Erros.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Falhas, VerificadorFalha,
    ::testing::Values(
        Falha{"gia_linha_curta", "GIA", [] { auto l = gia(); l[3].chop(1); return arquivo(l); },
              "linha 4: registro 14 com 143 posições, esperadas 144"},
        Falha{"gia_contagem_10", "GIA", [] { auto l = gia(); l[1].replace(149, 4, "0002"); return arquivo(l); },
              "linha 2: registro 05, Q10 declara 2, o arquivo tem 1"},
        Falha{"gia_contagem_14", "GIA", [] { auto l = gia(); l[2].replace(143, 4, "0001"); return arquivo(l); },
              "linha 3: registro 10, a contagem de registros 14 declara 1, o arquivo tem 2"},
        Falha{"gia_contagem_18", "GIA", [] { auto l = gia(); l.removeAt(4); return arquivo(l); },
              "registro 14, a contagem de registros 18 declara 1, o arquivo tem 0"},
        Falha{"gia_contagem_25", "GIA", [] { auto l = gia(); l.removeAt(7); return arquivo(l); },
              "registro 20, Q25 declara 1, o arquivo tem 0"},
        Falha{"gia_total_14", "GIA", [] { auto l = gia(); l[5].replace(4, 15, valor(201)); return arquivo(l); },
              "linha 3: registro 10, VALOR_CONTABIL (soma dos 14) declara 300, o arquivo tem 301"},
        Falha{"gia_lf_sem_cr", "GIA", [] { QByteArray a = arquivo(gia()); a.replace(30, 2, "\n"); return a; },
              "linha 1: LF sem CR"},
        Falha{"gia_sem_crlf_final", "GIA", [] { QByteArray a = arquivo(gia()); a.chop(2); return a; },
              "linha 9: sem CR LF no fim"},
        Falha{"gia_byte_invalido", "GIA", [] { auto l = gia(); l[6][30] = char(0x81); return arquivo(l); },
              "linha 7: byte 0x81 fora do texto Windows-1252"},
        Falha{"gia_fora_de_ordem", "GIA", [] { auto l = gia(); l.move(6, 2); return arquivo(l); },
              "fora de ordem"},
        Falha{"ms_cabecalho_curto", "GIAMS", [] { auto l = giaMs(); l[0].chop(1); return arquivo(l); },
              "linha 1: registro 00 com 37 posições, esperadas 38"},
        Falha{"ms_linha_curta", "GIA", [] { auto l = giaMs(); l[3].chop(1); return arquivo(l); },
              "linha 4: registro 02 com 259 posições, esperadas 260"},
        Falha{"ms_chave_outra", "GIA", [] { auto l = giaMs(); l[5][17] = '3'; return arquivo(l); },
              "linha 6: a linha não começa pela chave do registro 00"},
        Falha{"ms_02_sem_03", "GIA", [] { auto l = giaMs(); l.removeAt(4); return arquivo(l); },
              "o arquivo tem 1 registros 02 e 0 registros 03"},
        Falha{"ms_fora_de_ordem", "GIA", [] { auto l = giaMs(); l.move(6, 1); return arquivo(l); },
              "linha 3: registro 01 fora de ordem"},
        Falha{"ms_valor_nao_numerico", "GIA", [] { auto l = giaMs(); l[1][40] = ' '; return arquivo(l); },
              "linha 2: registro 01, posição 32 não é um número"},
        Falha{"ms_normal_com_substituida", "GIA", [] { auto l = giaMs(); l[0].replace(21, 4, "2024"); return arquivo(l); },
              "linha 1: GIA normal com campos de substituição preenchidos"},
        Falha{"mt_indentacao", "GIA", [] { auto l = giaMt(); l[5] = "  <ie>1</ie>"; return arquivo(l); },
              "linha 6: ie com 2 brancos, profundidade 3"},
        Falha{"mt_utf8", "GIA", [] { auto l = giaMt(); l[8] = "   <razaosocial>Jos\xc3\xa9</razaosocial>"; return arquivo(l); },
              "linha 9: sequência UTF-8 num arquivo declarado ISO-8859-1"},
        Falha{"mt_declaracao", "GIA", [] { auto l = giaMt(); l[0] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"; return arquivo(l); },
              "linha 1: declaração XML diferente"},
        Falha{"mt_sem_recolhimento", "GIA", [] { auto l = giaMt(); l.remove(20, 3); return arquivo(l); },
              "falta o elemento GIA/RECOLHIMENTO"},
        Falha{"mt_mal_formado", "GIA", [] { auto l = giaMt(); l[13] = " </GERALX>"; return arquivo(l); }, "XML mal formado"},
        Falha{"dma_linha_curta", "DMA", [] { auto l = dma(); l[1].chop(1); return arquivo(l); },
              "linha 2: registro 01 com 92 posições, esperadas 93"},
        Falha{"dma_contagem_99", "DMA", [] { auto l = dma(); l.last() = registro("99", 7, {{3, "00001"}}); return arquivo(l); },
              "registro 99, QUANTIDADE_DMA declara 1, o arquivo tem 2"},
        Falha{"dma_sem_00", "DMA", [] { auto l = dma(); l.removeFirst(); return arquivo(l); }, "o arquivo tem 0 registros 00"},
        Falha{"dma_sem_99", "DMA", [] { auto l = dma(); l.removeLast(); return arquivo(l); },
              "o arquivo não termina por um registro 99"},
        Falha{"dma_99_sozinho", "DMA", [] { return arquivo({registro("99", 7)}); }, "o arquivo não tem registro 01"}),
    NomeDaFalha);

} // namespace
