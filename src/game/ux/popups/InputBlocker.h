#pragma once

#include "client/ui/popups/PopupBase.h"

namespace Velmora {

/// Shows nothing, and takes every press while it is open.
class InputBlocker final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    static void Describe(TypeBuilder<InputBlocker>& type);
};

}  // namespace Velmora
