#pragma once

// What every header of the rules starts from: the service core's names without their prefix, and the models declared.

#include "core/Core.h"
#include "model/Forward.h"
#include "service/Sdk.h"

namespace Velmora::Model {

using Lumo::Sdk::CheckContext;
using Lumo::Sdk::FixedPoint;
using Lumo::Sdk::IContentManager;
using Lumo::Sdk::ISharedCommand;
using Lumo::Sdk::ISharedMessage;
using Lumo::Sdk::Model;
using Lumo::Sdk::ModelCommand;
using Lumo::Sdk::ModelCommandContext;
using Lumo::Sdk::ModelList;
using Lumo::Sdk::ModelRef;
using Lumo::Sdk::ModelRefList;
using Lumo::Sdk::Refusal;
using Lumo::Sdk::Refuse;
using Lumo::Sdk::SharedCommand;
using Lumo::Sdk::SharedCommandContext;
using Lumo::Sdk::SharedModel;
using Lumo::Sdk::TrustedCommand;
using Lumo::Sdk::Analytics::IAnalyzable;
using Lumo::Sdk::Analytics::IEmitsRecords;

}  // namespace Velmora::Model
