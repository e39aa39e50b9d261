#pragma once
#include "platform/core/Format.h"
