// Check digits of the state registration numbers of the 27 Brazilian states, from the public rules
// of each state's registration format.
#include "platform/inscricao/InscricaoEstadual.h"

#include <cstring>

namespace {

constexpr int kMaxDigits = 14;

// The registration reduced to its digits. `rural` is set for São Paulo's rural producer form, which
// starts with the letter P.
struct Number {
  int d[kMaxDigits] = {};
  int len = 0;
  bool rural = false;

  // The first `count` digits as one integer (count <= 9).
  long Prefix(int count) const {
    long v = 0;
    for (int i = 0; i < count; ++i) v = v * 10 + d[i];
    return v;
  }
  bool StartsWith(const char* digits) const {
    for (int i = 0; digits[i]; ++i)
      if (i >= len || d[i] != digits[i] - '0') return false;
    return true;
  }
};

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Keeps the digits and drops punctuation and blanks. Any letter (but a leading P) or byte outside
// ASCII makes the number unreadable.
bool Parse(const char* text, Number& out) {
  bool seenDigit = false;
  for (const char* p = text; *p; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      if (out.len == kMaxDigits) return false;
      out.d[out.len++] = c - '0';
      seenDigit = true;
    } else if ((c == 'P' || c == 'p') && !seenDigit && !out.rural) {
      out.rural = true;
    } else if (IsAsciiLetter(c) || static_cast<unsigned char>(c) >= 0x80 ||
               static_cast<unsigned char>(c) < 0x20) {
      return false;
    }
  }
  return out.len > 0;
}

// Sum of the first `count` digits weighted by w.
int Weighted(const int* d, const int* w, int count) {
  int s = 0;
  for (int i = 0; i < count; ++i) s += d[i] * w[i];
  return s;
}

// Sum of the first `count` digits weighted from `top` down by one.
int WeightedDown(const int* d, int count, int top) {
  int s = 0;
  for (int i = 0; i < count; ++i) s += d[i] * (top - i);
  return s;
}

// The usual modulus-11 digit: 11 minus the remainder, where remainders 0 and 1 give 0.
int Mod11(int sum) {
  const int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}

// Modulus 11 where a result of 10 or 11 drops to 0 or 1.
int Mod11Wrap(int sum) {
  const int v = 11 - sum % 11;
  return v > 9 ? v - 10 : v;
}

// Alagoas and Rio Grande do Norte: the sum times ten, modulus 11, 10 giving 0.
int Mod11Times10(int sum) {
  const int v = sum * 10 % 11;
  return v == 10 ? 0 : v;
}

// Nine digits, weights 9..2 on the first eight, the usual modulus-11 digit.
bool NineDigitsMod11(const Number& n) {
  return n.len == 9 && n.d[8] == Mod11(WeightedDown(n.d, 8, 9));
}

// Acre and Distrito Federal: 13 digits, two modulus-11 digits.
bool ThirteenTwoDigits(const Number& n, const char* prefix) {
  static const int w1[] = {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static const int w2[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  if (n.len != 13 || !n.StartsWith(prefix)) return false;
  return n.d[11] == Mod11(Weighted(n.d, w1, 11)) && n.d[12] == Mod11(Weighted(n.d, w2, 12));
}

bool AC(const Number& n) { return ThirteenTwoDigits(n, "01"); }
bool DF(const Number& n) { return ThirteenTwoDigits(n, "07"); }

// 24, a company-type digit (0 normal, 3 rural producer, 5 substitute, 7 street micro-company,
// 8 micro-company), five digits and the check digit.
bool AL(const Number& n) {
  if (n.len != 9 || !n.StartsWith("24")) return false;
  const int type = n.d[2];
  if (type != 0 && type != 3 && type != 5 && type != 7 && type != 8) return false;
  return n.d[8] == Mod11Times10(WeightedDown(n.d, 8, 9));
}

// 03 and seven digits; the constants p and d depend on the range of the first eight digits.
bool AP(const Number& n) {
  if (n.len != 9 || !n.StartsWith("03")) return false;
  const long body = n.Prefix(8);
  int p = 0, dz = 0;
  if (body >= 3000001 && body <= 3017000) {
    p = 5;
  } else if (body >= 3017001 && body <= 3019022) {
    p = 9;
    dz = 1;
  }
  int v = 11 - (p + WeightedDown(n.d, 8, 9)) % 11;
  if (v == 10) v = 0;
  else if (v == 11) v = dz;
  return n.d[8] == v;
}

bool AM(const Number& n) {
  if (n.len != 9) return false;
  const int s = WeightedDown(n.d, 8, 9);
  const int v = s < 11 ? 11 - s : Mod11(s);
  return n.d[8] == v;
}

// Eight or nine digits whose last two are check digits, the second computed first. The first digit
// (second, in the nine-digit form) chooses modulus 10 (0-5, 8) or 11 (6, 7, 9).
bool BA(const Number& n) {
  if (n.len != 8 && n.len != 9) return false;
  const int body = n.len - 2;
  const int key = n.len == 8 ? n.d[0] : n.d[1];
  const bool mod10 = key != 6 && key != 7 && key != 9;
  auto dv = [mod10](int s) { return mod10 ? (10 - s % 10) % 10 : Mod11(s); };
  const int second = dv(WeightedDown(n.d, body, body + 1));
  int digits[9];
  std::memcpy(digits, n.d, sizeof(int) * body);
  digits[body] = second;
  const int first = dv(WeightedDown(digits, body + 1, body + 2));
  return n.d[body] == first && n.d[body + 1] == second;
}

bool CE(const Number& n) { return NineDigitsMod11(n); }
bool ES(const Number& n) { return NineDigitsMod11(n); }
bool PB(const Number& n) { return NineDigitsMod11(n); }
bool PI(const Number& n) { return NineDigitsMod11(n); }
bool SC(const Number& n) { return NineDigitsMod11(n); }
bool SE(const Number& n) { return NineDigitsMod11(n); }
bool MA(const Number& n) { return n.StartsWith("12") && NineDigitsMod11(n); }
bool PA(const Number& n) { return n.StartsWith("15") && NineDigitsMod11(n); }

// Prefixes 10, 11, 15 and 20 to 29. A remainder of 1 gives the digit 1 inside the range
// 10103105..10119997 and 0 elsewhere; 11094402 takes either 0 or 1.
bool GO(const Number& n) {
  if (n.len != 9) return false;
  const long head = n.Prefix(2);
  if (head != 10 && head != 11 && head != 15 && (head < 20 || head > 29)) return false;
  const long body = n.Prefix(8);
  if (body == 11094402) return n.d[8] == 0 || n.d[8] == 1;
  const int r = WeightedDown(n.d, 8, 9) % 11;
  int v;
  if (r == 0) v = 0;
  else if (r == 1) v = (body >= 10103105 && body <= 10119997) ? 1 : 0;
  else v = 11 - r;
  return n.d[8] == v;
}

// Eleven digits; the shorter forms written without the leading zeros are read as padded.
bool MT(const Number& n) {
  static const int w[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  if (n.len < 9 || n.len > 11) return false;
  int d[11] = {};
  const int pad = 11 - n.len;
  for (int i = 0; i < n.len; ++i) d[pad + i] = n.d[i];
  return d[10] == Mod11(Weighted(d, w, 10));
}

// Prefix 28 (or 50 for the newer series); 11 minus the remainder, anything above 9 giving 0.
bool MS(const Number& n) {
  if (n.len != 9 || !(n.StartsWith("28") || n.StartsWith("50"))) return false;
  const int r = WeightedDown(n.d, 8, 9) % 11;
  int v = r == 0 ? 0 : 11 - r;
  if (v > 9) v = 0;
  return n.d[8] == v;
}

// 13 digits: municipality (3), order (6), establishment (2), two check digits. The first is a
// modulus-10 digit over the number with a 0 after the municipality, weights 1 and 2 alternating,
// adding the digits of each product; the second a modulus-11 digit.
bool MG(const Number& n) {
  static const int w2[] = {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  if (n.len != 13) return false;
  int t[12];
  t[0] = n.d[0];
  t[1] = n.d[1];
  t[2] = n.d[2];
  t[3] = 0;
  for (int i = 3; i < 11; ++i) t[i + 1] = n.d[i];
  int s = 0;
  for (int i = 0; i < 12; ++i) {
    const int p = t[i] * (i % 2 == 0 ? 1 : 2);
    s += p / 10 + p % 10;
  }
  const int first = (10 - s % 10) % 10;
  if (n.d[11] != first) return false;
  return n.d[12] == Mod11(Weighted(n.d, w2, 12));
}

bool PR(const Number& n) {
  static const int w1[] = {3, 2, 7, 6, 5, 4, 3, 2};
  static const int w2[] = {4, 3, 2, 7, 6, 5, 4, 3, 2};
  if (n.len != 10) return false;
  return n.d[8] == Mod11(Weighted(n.d, w1, 8)) && n.d[9] == Mod11(Weighted(n.d, w2, 9));
}

// Nine digits with two modulus-11 digits, or the former 14-digit form with one.
bool PE(const Number& n) {
  if (n.len == 9)
    return n.d[7] == Mod11(WeightedDown(n.d, 7, 8)) && n.d[8] == Mod11(WeightedDown(n.d, 8, 9));
  if (n.len == 14) {
    static const int w[] = {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2};
    return n.d[13] == Mod11Wrap(Weighted(n.d, w, 13));
  }
  return false;
}

bool RJ(const Number& n) {
  static const int w[] = {2, 7, 6, 5, 4, 3, 2};
  return n.len == 8 && n.d[7] == Mod11(Weighted(n.d, w, 7));
}

// 20 and seven or eight digits, then the check digit.
bool RN(const Number& n) {
  if ((n.len != 9 && n.len != 10) || !n.StartsWith("20")) return false;
  return n.d[n.len - 1] == Mod11Times10(WeightedDown(n.d, n.len - 1, n.len));
}

bool RS(const Number& n) {
  static const int w[] = {2, 9, 8, 7, 6, 5, 4, 3, 2};
  return n.len == 10 && n.d[9] == Mod11(Weighted(n.d, w, 9));
}

// 14 digits, or the former nine-digit form (municipality, five digits of the company, check digit)
// whose digit covers the company's digits only.
bool RO(const Number& n) {
  if (n.len == 14) {
    static const int w[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return n.d[13] == Mod11Wrap(Weighted(n.d, w, 13));
  }
  if (n.len == 9) {
    static const int w[] = {6, 5, 4, 3, 2};
    return n.d[8] == Mod11Wrap(Weighted(n.d + 3, w, 5));
  }
  return false;
}

// 24 and six digits; the check digit is the weighted sum (1 to 8) modulus 9.
bool RR(const Number& n) {
  if (n.len != 9 || !n.StartsWith("24")) return false;
  int s = 0;
  for (int i = 0; i < 8; ++i) s += n.d[i] * (i + 1);
  return n.d[8] == s % 9;
}

// 12 digits with check digits at the 9th and 12th places; the rural producer form is P, eight
// digits, the check digit and three more digits. A digit is the last figure of the remainder.
bool SP(const Number& n) {
  static const int w1[] = {1, 3, 4, 5, 6, 7, 8, 10};
  static const int w2[] = {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  if (n.len != 12) return false;
  if (n.d[8] != Weighted(n.d, w1, 8) % 11 % 10) return false;
  if (n.rural) return true;
  return n.d[11] == Weighted(n.d, w2, 11) % 11 % 10;
}

// Nine digits, or the former 11-digit form whose 3rd and 4th digits are the kind (01, 02, 03, 99)
// and stay out of the check digit.
bool TO(const Number& n) {
  if (n.len == 9) return NineDigitsMod11(n);
  if (n.len != 11) return false;
  const int kind = n.d[2] * 10 + n.d[3];
  if (kind != 1 && kind != 2 && kind != 3 && kind != 99) return false;
  int d[8] = {n.d[0], n.d[1], n.d[4], n.d[5], n.d[6], n.d[7], n.d[8], n.d[9]};
  return n.d[10] == Mod11(WeightedDown(d, 8, 9));
}

struct StateRule {
  char code[3];
  bool (*check)(const Number&);
};

const StateRule kStates[] = {
    {"AC", AC}, {"AL", AL}, {"AP", AP}, {"AM", AM}, {"BA", BA}, {"CE", CE}, {"DF", DF},
    {"ES", ES}, {"GO", GO}, {"MA", MA}, {"MT", MT}, {"MS", MS}, {"MG", MG}, {"PA", PA},
    {"PB", PB}, {"PR", PR}, {"PE", PE}, {"PI", PI}, {"RJ", RJ}, {"RN", RN}, {"RS", RS},
    {"RO", RO}, {"RR", RR}, {"SC", SC}, {"SP", SP}, {"SE", SE}, {"TO", TO},
};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The rule of a state code, blanks around it and letter case ignored.
const StateRule* FindState(const char* state) {
  while (*state == ' ') ++state;
  if (!state[0] || !state[1]) return nullptr;
  const char a = Upper(state[0]), b = Upper(state[1]);
  for (const char* p = state + 2; *p; ++p)
    if (*p != ' ') return nullptr;
  for (const StateRule& rule : kStates)
    if (rule.code[0] == a && rule.code[1] == b) return &rule;
  return nullptr;
}

} // namespace

extern "C" int ConsisteInscricaoEstadual(const char* number, const char* state) {
  if (!number || !state) return 1;
  const StateRule* rule = FindState(state);
  if (!rule) return 1;
  Number n;
  if (!Parse(number, n)) return 1;
  if (n.rural && rule->check != SP) return 1;
  return rule->check(n) ? 0 : 1;
}
