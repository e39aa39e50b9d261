// The state-registration library, loaded by its full path as the modules load it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/TestEnv.h"

namespace {

using CheckFn = int (*)(const char*, const char*);

// Known-good numbers of every state, worked out by each state's published rule, with one number
// whose check digit is off and one whose length is wrong. Most states have a second valid number
// whose check digit comes from the rule's special branch (remainder 0 or 1, result 10 or 11).
struct StateCase {
  const char* state;
  std::vector<std::string> valid;
  const char* wrongDigit;
  const char* wrongLength;
};

const std::vector<StateCase>& Cases() {
  static const std::vector<StateCase> cases = {
      {"AC", {"01.004.823/001-12", "0125276018909"}, "01.004.823/001-13", "01.004.823/001-1"},
      // 240760310: sum 133, times ten mod 11 is 10, so 0.
      {"AL", {"24000004-8", "240760310"}, "24000004-9", "2400000048-0"},
      // 030008870 first range (p 5, 11 gives 0), 030187691 second range (p 9, 11 gives 1),
      // 032928220 third range (10 gives 0).
      {"AP",
       {"03.012.345-9", "030008870", "030187691", "030171875", "032928220"},
       "03.012.345-0",
       "03.012.345"},
      // 000000043: sum 8 is below 11, so 11 - 8.
      {"AM", {"04.145.871-0", "000000043", "049075110"}, "04.145.871-1", "04.145.871-00"},
      // The first digit (second, of nine) chooses the modulus: 10 for 123456-63, 06372633, 1000003-06,
      // 112220291; 11 for 612345-57, 65167649, 95288282, 977299723, 062227940.
      {"BA",
       {"123456-63", "612345-57", "1000003-06", "06372633", "65167649", "112220291", "977299723",
        "95288282", "062227940"},
       "123456-64",
       "123456-6"},
      {"CE", {"06000001-5", "061675130"}, "06000001-6", "0600001-5"},
      {"DF", {"07.300001.001-09", "0747104974606"}, "07.300001.001-00", "07.300001.001-091"},
      {"ES", {"99999999-0", "085242730"}, "99999999-1", "9999999-0"},
      // 101142171: remainder 1 inside 10103105..10119997 gives 1; 157483380: outside gives 0;
      // 11094402 takes 0 and 1.
      {"GO",
       {"10.987.654-7", "101142171", "157483380", "200141260", "110944020", "110944021"},
       "10.987.654-8",
       "10.987.654-70"},
      {"MA", {"12000038-5", "129060445"}, "12000038-6", "1200038-5"},
      // 133198294: written without the two leading zeros.
      {"MT", {"0013000001-9", "133198294", "00137761740"}, "0013000001-0", "00013000001-9"},
      // 28.070.741-0: remainder 1, 10 drops to 0.
      {"MS", {"28.070.741-0", "503748471"}, "28.070.741-1", "28.070.741"},
      {"MG",
       {"062.307.904/0081", "7602077642670", "0138783757609"},
       "062.307.904/0082",
       "062.307.904/008"},
      {"PA", {"15-999999-5", "152833129"}, "15-999999-6", "15-99999-5"},
      {"PB", {"06000001-5", "162376090"}, "06000001-6", "060000001-5"},
      {"PR", {"123.45678-50", "0026751101"}, "123.45678-51", "123.4567-50"},
      // Nine digits, and the former 14 digits (18727204293551: 11 - remainder is 11, so 1).
      {"PE",
       {"0321418-40", "253287006", "18.1.001.0000004-9", "18727204293551"},
       "0321418-41",
       "0321418-4"},
      {"PI", {"19.301.656-7", "197591833"}, "19.301.656-8", "19.301.65-7"},
      {"RJ", {"99.999.99-3", "61995820"}, "99.999.99-4", "99.999.999-3"},
      {"RN",
       {"20.040.040-1", "20.0.040.040-0", "204983550", "2003262458"},
       "20.040.040-2",
       "20.040.04-1"},
      {"RS", {"224/3658792", "6400859970"}, "224/3658793", "224/365879"},
      // Former nine digits (098326381: 11 - 0 gives 1) and 14 digits.
      {"RO",
       {"101.62521-3", "0000000062521-3", "098326381", "08024332536590"},
       "101.62521-4",
       "101.6252-3"},
      {"RR", {"24006628-1", "243687784"}, "24006628-2", "2400662-1"},
      {"SC", {"251.040.852", "006394361"}, "251.040.853", "251.040.8520"},
      // Industry and trade, and the rural producer form.
      {"SP",
       {"110.042.490.114", "166304940031", "P-01100424.3/002", "P026991022374"},
       "110.042.490.115",
       "110.042.490.11"},
      {"SE", {"27123456-3", "279919220"}, "27123456-4", "2712345-3"},
      // Former 11 digits (kind 01 and 03) and nine digits.
      {"TO", {"29010227836", "29036436330", "297405420"}, "29010227837", "2901022783"},
  };
  return cases;
}

std::string DigitsOf(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// Places of the check digits among the digits of a number.
std::vector<int> CheckDigitPlaces(const std::string& state, const std::string& number) {
  const int len = static_cast<int>(DigitsOf(number).size());
  const bool rural = number.find('P') != std::string::npos;
  if (state == "SP") return rural ? std::vector<int>{8} : std::vector<int>{8, 11};
  if (state == "AC" || state == "DF" || state == "MG" || state == "BA" || state == "PR" ||
      (state == "PE" && len == 9))
    return {len - 2, len - 1};
  return {len - 1};
}

// `number` with its n-th digit replaced.
std::string WithDigit(std::string number, int n, char digit) {
  for (char& c : number) {
    if (c < '0' || c > '9') continue;
    if (n-- == 0) {
      c = digit;
      break;
    }
  }
  return number;
}

class InscricaoEstadual : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    const std::string path = (korva::test::outDir() + "/libDllInscE32.so").toStdString();
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << path << ": " << dlerror();
    check_ = reinterpret_cast<CheckFn>(dlsym(handle_, "ConsisteInscricaoEstadual"));
    ASSERT_NE(check_, nullptr) << dlerror();
  }
  static void TearDownTestSuite() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
    check_ = nullptr;
  }
  void SetUp() override { ASSERT_NE(check_, nullptr); }

  static int Check(const std::string& number, const char* state) {
    return check_(number.c_str(), state);
  }

  static inline void* handle_ = nullptr;
  static inline CheckFn check_ = nullptr;
};

TEST_F(InscricaoEstadual, EveryStateHasCases) { EXPECT_EQ(Cases().size(), 27u); }

TEST_F(InscricaoEstadual, KnownNumbersOfEveryState) {
  for (const StateCase& c : Cases()) {
    for (const std::string& n : c.valid) {
      EXPECT_EQ(Check(n, c.state), 0) << c.state << " " << n;
      // Bare digits, as the caller passes them after dropping the dots.
      const std::string bare = n[0] == 'P' ? "P" + DigitsOf(n) : DigitsOf(n);
      EXPECT_EQ(Check(bare, c.state), 0) << c.state << " " << bare;
    }
    EXPECT_EQ(Check(c.wrongDigit, c.state), 1) << c.state << " " << c.wrongDigit;
    EXPECT_EQ(Check(c.wrongLength, c.state), 1) << c.state << " " << c.wrongLength;
  }
}

// Any other value of any check digit of a valid number is refused.
TEST_F(InscricaoEstadual, EveryOtherCheckDigitIsRefused) {
  for (const StateCase& c : Cases()) {
    std::vector<std::string> goodDigits;
    for (const std::string& n : c.valid) goodDigits.push_back(DigitsOf(n));
    for (const std::string& n : c.valid) {
      for (int place : CheckDigitPlaces(c.state, n)) {
        for (char digit = '0'; digit <= '9'; ++digit) {
          const std::string changed = WithDigit(n, place, digit);
          if (std::find(goodDigits.begin(), goodDigits.end(), DigitsOf(changed)) !=
              goodDigits.end())
            continue;
          EXPECT_EQ(Check(changed, c.state), 1) << c.state << " " << changed;
        }
      }
    }
  }
}

// A number is checked by its own state's rule only.
TEST_F(InscricaoEstadual, NumberOfAnotherStateIsRefused) {
  EXPECT_EQ(Check("110042490114", "SP"), 0);
  EXPECT_EQ(Check("110042490114", "MG"), 1);
  EXPECT_EQ(Check("0623079040081", "SP"), 1);
  EXPECT_EQ(Check("P011004243002", "MG"), 1);
  EXPECT_EQ(Check("2243658792", "PR"), 1);
}

TEST_F(InscricaoEstadual, StateCodeAndMalformedInput) {
  EXPECT_EQ(Check("110042490114", "sp"), 0);
  EXPECT_EQ(Check("110042490114", " SP "), 0);
  EXPECT_EQ(Check("p-01100424.3/002", "SP"), 0);
  EXPECT_EQ(Check("110 042 490 114", "SP"), 0);
  EXPECT_EQ(Check("110042490114", "XX"), 1);
  EXPECT_EQ(Check("110042490114", "S"), 1);
  EXPECT_EQ(Check("110042490114", "SPX"), 1);
  EXPECT_EQ(Check("110042490114", ""), 1);
  EXPECT_EQ(Check("", "SP"), 1);
  EXPECT_EQ(Check("ISENTO", "SP"), 1);
  EXPECT_EQ(Check("1100424901A14", "SP"), 1);
  EXPECT_EQ(Check("01100424P3002", "SP"), 1);
  EXPECT_EQ(Check("PP011004243002", "SP"), 1);
  EXPECT_EQ(Check("1100424901140000000", "SP"), 1);
  EXPECT_EQ(check_(nullptr, "SP"), 1);
  EXPECT_EQ(check_("110042490114", nullptr), 1);
  // Amazonas: a sum below 11 gives 11 minus the sum, so a zero sum has no check digit.
  EXPECT_EQ(Check("000000000", "AM"), 1);
}

} // namespace
