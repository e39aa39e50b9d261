#pragma once
// The test program's connection and a one-value query on it (support/Conexao.h).
#include "support/Conexao.h"
