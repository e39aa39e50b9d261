/* A library of that name without the check function. */
__attribute__((visibility("default"))) int OutraFuncao(void) { return 0; }
