#pragma once
// Check of a Brazilian state registration number (inscrição estadual) by the check-digit rules of its
// state. The number may carry punctuation (".", "-", "/", blanks), which is ignored; the state is the
// two-letter code. Answers 0 for a valid number and 1 for an invalid one or an unknown state.

#ifdef __cplusplus
extern "C" {
#endif

__attribute__((visibility("default"))) int ConsisteInscricaoEstadual(const char* number,
                                                                     const char* state);

#ifdef __cplusplus
}
#endif
