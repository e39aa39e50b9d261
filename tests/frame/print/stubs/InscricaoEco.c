/* Stand-in for the state-registration library: writes the arguments it got into the file named by
   KORVA_INSC_ECO, as "number|state", and answers 7. */
#include <stdio.h>
#include <stdlib.h>

__attribute__((visibility("default"))) int ConsisteInscricaoEstadual(const char* number, const char* state) {
  const char* path = getenv("KORVA_INSC_ECO");
  if (path) {
    FILE* f = fopen(path, "wb");
    if (f) {
      fprintf(f, "%s|%s", number ? number : "(null)", state ? state : "(null)");
      fclose(f);
    }
  }
  return 7;
}
