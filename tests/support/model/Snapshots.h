#pragma once

#include "model/VelmoraModel.h"

namespace Testing {

/// The JSON of every model, as one document for `Json::Differences`.
std::string SnapshotOf(const Velmora::Model::VelmoraModel& root);

/// The fields in which the service's models differ from the device's, of which `snapshot` was taken.
List<std::string> DifferencesFromService(const Velmora::Model::VelmoraModel& device, const std::string& snapshot,
                                         const Velmora::Model::VelmoraModel& service);

}  // namespace Testing
