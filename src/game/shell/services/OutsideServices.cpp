/*
 * Answers the device id with the engine's device model, and keeps one shared set of replaceable
 * services in per-host storage.
 */
#include "game/shell/services/OutsideServices.h"

#include "engine/platform/Device.h"
#include "engine/scene/PerHost.h"

namespace Velmora {

std::string KestrixActivity::GetDeviceID() const {
    return Engine::Device::Model();
}

std::string KestrixActivity::GetCountryCode() const {
    return Engine::Device::CountryCode();
}

OutsideServices& OutsideServices::Current() {
    return Engine::PerHost<OutsideServices>();
}

}  // namespace Velmora
