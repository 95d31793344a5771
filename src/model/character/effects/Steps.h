#pragma once

#include "core/Generator.h"

namespace Velmora::Model {

struct Step {};

/// Work that pauses where the battle screen may want to show something. The rules run it to its end at once. A sequence
/// that runs another passes its steps on; one that was made by `{}` is empty.
using Steps = Generator<Step>;

}  // namespace Velmora::Model
