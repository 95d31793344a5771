/*
 * Draws by advancing the stored state and reducing it modulo n, without its lowest four bits; a
 * bad n throws before anything changes.
 */
#include "model/RandomModel.h"

#include "core/types/Describe.h"

namespace Velmora::Model {

DESCRIBE(RandomModel) {
    type.FIELDS(State, CallCount, InitialSeed);
}

int32_t RandomModel::Next(int32_t n) {
    if (n <= 0) throw ArgumentOutOfRangeException(Format("Cannot draw one of {0} values", n));
    ++CallCount;
    // Unsigned arithmetic makes the overflow wrap, and the mask keeps the state from going
    // negative. From state 0 comes 12345, then 12345 >> 4 = 771, so Next(10) gives 1.
    State = static_cast<int32_t>((static_cast<uint32_t>(State) * 1103515245u + 12345u) & 0x7FFFFFFFu);
    return (State >> 4) % n;
}

}  // namespace Velmora::Model
