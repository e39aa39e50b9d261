#include "accounting/ecf/EcfLayout.h"
