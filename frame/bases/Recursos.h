#pragma once
// SQL of the base windows, kept as resources beside them (frame/bases/sql), and the user's rights.
#include "frame/PastaSql.h"

const TPastaSql& PastaSqlBases();

// The user's denials of the insert, change and delete rights (1 from the database sets one).
struct TPermissoes {
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
};
// Reads the three denials with a query of its own on "Data_Base", freed also on failure.
TPermissoes LePermissoes();
