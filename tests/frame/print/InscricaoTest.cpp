// The state-registration check through the real library beside the program.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "frame/print/ValidaInscricaoEstadual.h"
#include "platform/core/Exceptions.h"
#include "support/TestEnv.h"

namespace {

struct Caso {
  const char* uf;
  const char* valida;    // written as the documents write it, dots included
  const char* invalida;  // check digit off
};

// One valid sample of every state and the same number with a wrong check digit.
const Caso kCasos[] = {
    {"AC", "01.004.823/001-12", "01.004.823/001-13"}, {"AL", "24000004-8", "24000004-9"},
    {"AP", "03.012.345-9", "03.012.345-0"},           {"AM", "04.145.871-0", "04.145.871-1"},
    {"BA", "123456-63", "123456-64"},                 {"CE", "06000001-5", "06000001-6"},
    {"DF", "07.300001.001-09", "07.300001.001-00"},   {"ES", "99999999-0", "99999999-1"},
    {"GO", "10.987.654-7", "10.987.654-8"},           {"MA", "12000038-5", "12000038-6"},
    {"MT", "0013000001-9", "0013000001-0"},           {"MS", "28.070.741-0", "28.070.741-1"},
    {"MG", "062.307.904/0081", "062.307.904/0082"},   {"PA", "15-999999-5", "15-999999-6"},
    {"PB", "06000001-5", "06000001-6"},               {"PR", "123.45678-50", "123.45678-51"},
    {"PE", "0321418-40", "0321418-41"},               {"PI", "19.301.656-7", "19.301.656-8"},
    {"RJ", "99.999.99-3", "99.999.99-4"},             {"RN", "20.040.040-1", "20.040.040-2"},
    {"RS", "224/3658792", "224/3658793"},             {"RO", "101.62521-3", "101.62521-4"},
    {"RR", "24006628-1", "24006628-2"},               {"SC", "251.040.852", "251.040.853"},
    {"SP", "110.042.490.114", "110.042.490.115"},     {"SE", "27123456-3", "27123456-4"},
    {"TO", "29010227836", "29010227837"},
};

TEST(ValidaInscricaoEstadual, LoadsTheLibraryBesideTheProgram) {
  EXPECT_EQ(CaminhoDllInscricaoEstadual(), QFileInfo(korva::test::outDir() + "/libDllInscE32.so").canonicalFilePath());
}

TEST(ValidaInscricaoEstadual, EveryStateValidAndInvalid) {
  EXPECT_EQ(std::size(kCasos), 27u);
  for (const Caso& c : kCasos) {
    EXPECT_EQ(ValidaInscricaoEstadual(c.valida, c.uf), 0) << c.uf << " " << c.valida;
    EXPECT_EQ(ValidaInscricaoEstadual(c.invalida, c.uf), 1) << c.uf << " " << c.invalida;
  }
  // A valid number of one state is checked by the rules of the state given.
  EXPECT_EQ(ValidaInscricaoEstadual("110.042.490.114", "MG"), 1);
}

TEST(ValidaInscricaoEstadual, ExemptOnlyWhenWrittenExactly) {
  EXPECT_EQ(ValidaInscricaoEstadual("ISENTO", "SP"), 0);
  EXPECT_EQ(ValidaInscricaoEstadual("ISENTO", ""), 0);
  // Anything else goes to the library, which refuses it.
  EXPECT_EQ(ValidaInscricaoEstadual("isento", "SP"), 1);
  EXPECT_EQ(ValidaInscricaoEstadual(" ISENTO", "SP"), 1);
  EXPECT_EQ(ValidaInscricaoEstadual("", "SP"), 1);
}

}  // namespace
