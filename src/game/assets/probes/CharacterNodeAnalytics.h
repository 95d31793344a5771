#pragma once

#include "engine/scene/Component.h"

namespace Velmora::ClientAnalytics {

/// Reports taps on a character in the street.
class CharacterNodeAnalytics final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CharacterNodeAnalytics>& type);

    static constexpr const char* c_locationKey = "button_scene";

    OrderedMap<std::string, std::string> AdditionalFields;

    void SendCharacterNodeAnalytics(const std::string& analyticsId);
};

}  // namespace Velmora::ClientAnalytics
