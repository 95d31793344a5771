#pragma once

#include "pipeline/PipelineOptions.h"

namespace Velmora {

/// What the pipeline must know of this build and this device. The callbacks are left to the caller.
Lumo::Sdk::PipelineOptions DescribeSession();

}  // namespace Velmora
