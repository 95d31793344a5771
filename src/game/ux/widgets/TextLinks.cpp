/*
 * Turns a click on a link in a label into an action. `LinkHandler` finds the link's id under the
 * pointer and hands it to `Follow`, which each subclass answers in its own way: one looks it up in
 * a table of actions or among the texts, the other reads a kind and a subject out of the id
 * itself.
 */
#include "game/ux/widgets/TextLinks.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/platform/Application.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/collection/roster/CharacterPopup.h"
#include "game/social/profile/PlayerMiniInfoPopup.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"

namespace Velmora {
namespace {

/// For "id;rarity". The link may come from another player, so anything else is ignored.
void ShowCharacter(const std::string& subject) {
    const List<std::string> parts = Strings::Split(subject, ';');
    if (parts.Count() != 2 || !CharacterHelpers::IsCharacterInKEP(parts[0])) return;
    // Captures the parts by value, so the callback does not depend on this function's locals.
    OpenOnTop<CharacterPopup>([parts](CharacterPopup& popup) { popup.Init(parts[0], parts[1]); });
}

}  // namespace

DESCRIBE(LinkHandler) {
    type.Base<Component>();
}

void LinkHandler::OnPointerClick(const Engine::PointerEvent& event) {
    const auto label = GetComponent<Engine::Label>();
    if (!label) return;
    if (const auto linkId = label->LinkAt(event.Position)) Follow(*linkId);
}

void LinkHandler::OpenWebAddress(const std::string& address) {
    const std::string lowered = Strings::ToLower(address);
    // Only the test uses the lowered copy, so a scheme in capitals passes. The address is opened
    // as written, since paths can depend on case.
    if (lowered.starts_with("http://") || lowered.starts_with("https://")) Engine::Application::OpenUrl(address);
}

DESCRIBE(TextLinkHandler) {
    type.Base<LinkHandler>();
}

void TextLinkHandler::Follow(const std::string& linkId) {
    if (!_linkActions.Contains(linkId)) {
        const std::string address = Texts().GetText(linkId);
        if (!UX::Localization::IsMissing(address)) Engine::Application::OpenUrl(address);
        return;
    }
    // Copied before the call, so an action may call `Init` and replace the table it came from. An
    // id listed with an empty action does nothing and is not looked up as a text.
    if (const Action<> action = _linkActions.At(linkId)) action();
}

DESCRIBE(RichTextLinker) {
    type.Base<LinkHandler>();
}

void RichTextLinker::Follow(const std::string& linkId) {
    // Splits at the first underscore only, so later ones stay in the subject: "Player_a_b" gives
    // "Player" and "a_b". Kinds are compared with their case, and an unknown kind does nothing.
    const size_t separator = linkId.find('_');
    if (separator == std::string::npos) return;
    const std::string kind = linkId.substr(0, separator), subject = linkId.substr(separator + 1);

    if (kind == "WEB") OpenWebAddress(subject);
    if (kind == "Character") ShowCharacter(subject);
    if (kind == "Player")
        OpenOnTop<PlayerMiniInfoPopup>([subject](PlayerMiniInfoPopup& popup) { popup.Init(subject); });
}

}  // namespace Velmora
