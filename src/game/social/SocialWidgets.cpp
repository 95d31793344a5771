/*
 * Draws guild badges from three layered icon sets and switches between tabs. A badge design is
 * three positions, turned into text to serve as icon names. `TabChoice` keeps the chosen index and
 * brings the tabs' markers and the pages in line with it on each selection.
 */
#include "game/social/SocialWidgets.h"

#include "core/types/Describe.h"
#include "engine/ui/controls/Button.h"
#include "game/assets/IconHolders.h"
#include "game/ux/UXHelpers.h"

namespace Velmora {
namespace {

template <class Set>
void ShowIfKnown(const Handle<Engine::Image>& image, int32_t position) {
    // In a set of 12, position 11 is shown, while 12 and -1 leave the image alone.
    if (position >= 0 && position < Set::Instance()->Data().Count()) Set::AsyncSetIcon(image, ToText(position));
}

}  // namespace

DESCRIBE(GuildBadge) {
    type.Base<Component>().REQUIRED_FIELDS(_badgeColor, _badgeStyle, _badgeIcon);
}

void GuildBadge::Show(BadgeDesign design) {
    Content::GuildBadgeColorData::AsyncSetIcon(_badgeColor, ToText(design.Color));
    Content::GuildBadgeStyleData::AsyncSetIcon(_badgeStyle, ToText(design.Style));
    Content::GuildBadgeIconData::AsyncSetIcon(_badgeIcon, ToText(design.Icon));
}

void GuildBadge::ShowKnown(BadgeDesign design) {
    ShowIfKnown<Content::GuildBadgeColorData>(_badgeColor, design.Color);
    ShowIfKnown<Content::GuildBadgeStyleData>(_badgeStyle, design.Style);
    ShowIfKnown<Content::GuildBadgeIconData>(_badgeIcon, design.Icon);
}

DESCRIBE(TabChoice) {
    type.Base<Component>().REQUIRED_FIELDS(_tabs).FIELDS(_pages).HANDLERS(Select);
}

void TabChoice::Select(int index) {
    // With three tabs, 7 chooses 2 and -1 chooses 0. At least one tab is needed for the range to
    // hold.
    _selected = std::clamp(index, 0, _tabs.Count() - 1);
    // Each tab needs a child named "On", its marker of being chosen.
    for (int i = 0; i < _tabs.Count(); ++i) _tabs[i]->Owner().FindChild("On")->SetActive(i == _selected);
    UXHelpers::ShowOnly(_pages, _selected);
}

void TabChoice::SetInteractable(bool interactable) {
    for (const auto& tab : _tabs) tab->SetInteractable(interactable);
}

}  // namespace Velmora
