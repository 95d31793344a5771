/*
 * Lets a player put a badge together from three layers, with a row of items for each. A click on
 * an item, a random draw and a reset all end in Select, which stores the design, redraws the
 * preview and moves the marks in the rows. The result is read through Selected.
 */
#include "game/social/guild/GuildBadgeEditor.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Random.h"
#include "game/assets/IconHolders.h"

namespace Velmora {

DESCRIBE(GuildBadgeItem) {
    type.Base<Component>().REQUIRED_FIELDS(_image, _indicator).HANDLERS(OnClick);
}

void GuildBadgeItem::Init(Shared<Engine::Sprite> sprite, Action<> callback) {
    _image->SetSprite(std::move(sprite));
    _callback = std::move(callback);
}

DESCRIBE(GuildBadgeEditor) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_preview, _badgeItemTemplate, _badgeIconButtonContainer, _badgeStyleButtonContainer,
                         _badgeColorButtonContainer)
        .HANDLERS(OnBadgeRandomizeClick, OnBadgeResetClick);
}

template <class Set>
void GuildBadgeEditor::AddPicker(int32_t BadgeDesign::* layer, Engine::SceneObject& row) {
    const Shared<Set> set = Set::Instance();
    Picker picker{layer, {}};
    for (int32_t position = 0; position < set->Data().Count(); ++position) {
        const auto item = Instantiate(_badgeItemTemplate, &row);
        item->Owner().SetName(ToText(position));
        // The position is also the key, as text: the first item looks up "0". The closure copies
        // layer and position, so each item keeps its own after the loop has moved on.
        item->Init(set->Get(ToText(position)).Icon, [=, this] {
            _selected.*layer = position;
            Select(_selected);
        });
        picker.Items.Add(item);
    }
    _pickers.Add(std::move(picker));
}

void GuildBadgeEditor::Open(BadgeDesign selected, BadgeDesign original) {
    Owner().SetActive(true);
    // The rows are built on the first opening and kept. They must stand before Select, which marks
    // the items through _pickers.
    if (_pickers.empty()) {
        AddPicker<Content::GuildBadgeStyleData>(&BadgeDesign::Style, *_badgeStyleButtonContainer);
        AddPicker<Content::GuildBadgeIconData>(&BadgeDesign::Icon, *_badgeIconButtonContainer);
        AddPicker<Content::GuildBadgeColorData>(&BadgeDesign::Color, *_badgeColorButtonContainer);
    }
    _original = original;
    Select(selected);
}

void GuildBadgeEditor::Select(BadgeDesign design) {
    _selected = design;
    _preview->ShowKnown(design);
    for (const auto& [layer, items] : _pickers) {
        // A design value without an item at that position leaves the whole row unmarked.
        for (int i = 0; i < items.Count(); ++i) items[i]->SetSelected(i == design.*layer);
    }
}

void GuildBadgeEditor::OnBadgeRandomizeClick() {
    BadgeDesign design;
    for (const auto& [layer, items] : _pickers) design.*layer = Engine::Random::Range(0, items.Count());
    Select(design);
}

}  // namespace Velmora
