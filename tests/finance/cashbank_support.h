#pragma once

// The database helpers moved to the shared test support.
#include "sql.h"
