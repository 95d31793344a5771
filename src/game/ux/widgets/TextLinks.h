#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace Velmora {

/// Beside a rich label: passes on the id of the link that is clicked.
class LinkHandler : public Engine::Component, public Engine::IPressHandler {
public:
    static void Describe(TypeBuilder<LinkHandler>& type);

    void OnPointerClick(const Engine::PointerEvent& event) override;

protected:
    /// Chat links come from other players, so anything but http and https is ignored.
    static void OpenWebAddress(const std::string& address);

private:
    virtual void Follow(const std::string& linkId) = 0;
};

/// For a screen's own links. An id without an action is the text key of an address.
class TextLinkHandler final : public LinkHandler {
public:
    static void Describe(TypeBuilder<TextLinkHandler>& type);

    void Init(OrderedMap<std::string, Action<>> linkActions) { _linkActions = std::move(linkActions); }

private:
    void Follow(const std::string& linkId) override;

    OrderedMap<std::string, Action<>> _linkActions;
};

/// For the links of the chat: "Character_<id>;<rarity>", "Player_<id>" and "WEB_<address>".
class RichTextLinker final : public LinkHandler {
public:
    static void Describe(TypeBuilder<RichTextLinker>& type);

private:
    void Follow(const std::string& linkId) override;
};

}  // namespace Velmora
