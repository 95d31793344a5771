#include "game/ux/widgets/TextLinks.h"

#include "core/types/Describe.h"
#include "engine/platform/Application.h"
#include "engine/ui/graphics/Label.h"
#include "game/ux/Localization.h"

namespace Velmora {

DESCRIBE(LinkHandler) {
    type.Base<Component>();
}

void LinkHandler::OnPointerClick(const Engine::PointerEvent& event) {
    if (const auto link = GetComponent<Engine::Label>()->LinkAt(event.Position)) Follow(*link);
}

void LinkHandler::OpenWebAddress(const std::string& address) {
    if (address.starts_with("https://") || address.starts_with("http://")) Engine::Application::OpenUrl(address);
}

DESCRIBE(TextLinkHandler) {
    type.Base<LinkHandler>();
}

void TextLinkHandler::Follow(const std::string& linkId) {
    if (!_linkActions.Contains(linkId)) return OpenWebAddress(Texts().GetText(linkId));
    if (const Action<> action = _linkActions.At(linkId)) action();
}

}  // namespace Velmora
