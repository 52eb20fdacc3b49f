/*
 * Resets run parameters by assigning a value-initialised object over the current one.
 */
#include "app/RunParams.h"

void TRunParams::Clear() {
    *this = TRunParams{};
}
