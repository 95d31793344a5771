#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

/// Checks, on its first frame, that the device can fetch a published spreadsheet. Only a failure leaves a trace.
class WebTest final : public Engine::Component {
public:
    static void Describe(TypeBuilder<WebTest>& type);

    /// As "https://host". Neither has a default.
    std::string ServiceAddress;
    std::string DocumentKey;

    /// Blocks until the feed has arrived. Throws when it does not.
    std::string Load() const;

private:
    void OnStart() override { Load(); }
};

}  // namespace Velmora
