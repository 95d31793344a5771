#pragma once

// What a model or a command is written with. The host, the serializer and the services are included by their users.

#include "core/Core.h"
#include "service/analytics/IAnalyzable.h"
#include "service/commands/ModelCommand.h"
#include "service/commands/ModelCommandContext.h"
#include "service/commands/SharedCommand.h"
#include "service/commands/SharedCommandContext.h"
#include "service/math/FixedPoint.h"
#include "service/models/Discovery.h"
#include "service/models/PrimaryModel.h"
#include "service/models/SharedModel.h"
#include "service/serialization/ILumoSerializable.h"
