// Runs downwards: allowed.
#pragma once
#include "Bas.h"
#include <QString>
