#pragma once

#include <list>

#include "core/Core.h"

namespace Velmora {

/// An entry of the debug menu. Pressing it runs its action, and then shows its children or closes the menu.
struct MenuNode {
    std::string Name{};
    Action<> MenuAction{};
    MenuNode* Parent = nullptr;
    /// A list, so that a node stays where it is when siblings are added.
    std::list<MenuNode> Children{};

    MenuNode& Add(std::string name, Action<> action = {}) {
        return Children.emplace_back(MenuNode{std::move(name), std::move(action), this});
    }

    std::string GetPath() const { return Parent ? Parent->GetPath() + " : " + Name : Name; }
};

}  // namespace Velmora
