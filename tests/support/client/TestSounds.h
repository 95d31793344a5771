#pragma once

#include <string>

namespace Testing {

/// A ".wav" file whose every sample has that level, so that a recording shows what sounds at any moment.
std::string SteadyWave(float level, float seconds);

}  // namespace Testing
