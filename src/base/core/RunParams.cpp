/*
 * Resets the options by assigning a default-constructed value, so the header's member initialisers
 * define the cleared state.
 */
#include "base/core/RunParams.h"

void TRunParams::Clear() {
    *this = TRunParams{};
}
