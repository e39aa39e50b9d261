#pragma once
// The independent checker's faults as a table: a file of one return (by the checker's type name,
// "GIA", "DMA", "SINTEGRA" ...) that must fail naming its fault. Each test file instantiates
// VerificadorFalha with its own cases:
//
//   INSTANTIATE_TEST_SUITE_P(Sintegra, VerificadorFalha, ::testing::Values(Falha{...}), NomeDaFalha);
#include <QByteArray>
#include <functional>
#include <ostream>
#include <string>
#include <gtest/gtest.h>

namespace verificadorteste {

struct Falha {
  const char* Nome;
  const char* Tipo;
  std::function<QByteArray()> Arquivo;
  const char* Erro;  // a piece of the checker's findings
};

inline void PrintTo(const Falha& f, std::ostream* os) { *os << f.Nome; }
inline std::string NomeDaFalha(const ::testing::TestParamInfo<Falha>& i) { return i.param.Nome; }

class VerificadorFalha : public ::testing::TestWithParam<Falha> {};

}  // namespace verificadorteste
