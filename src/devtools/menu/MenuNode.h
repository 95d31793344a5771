#pragma once

#include <list>

#include "core/Core.h"

namespace Velmora {

/// An entry of the debug menu, of one of three kinds. An action node is a button: pressing it runs its action with the
/// node's name, and then shows its children or closes the menu. A display node is a button that shows the node, whose
/// action then draws its content in every pass. An input node is a one-line text field, which the menu keeps by name.
struct MenuNode {
    using Callback = Action<const std::string&>;

    std::string Name{};
    Callback MenuAction{};
    bool IsDisplayNode = false;
    bool IsInputNode = false;
    MenuNode* Parent = nullptr;
    /// A list, so that a node stays where it is when siblings are added.
    std::list<MenuNode> Children{};

    MenuNode& Add(std::string name, Callback action = {}) { return Append({std::move(name), std::move(action)}); }
    MenuNode& AddDisplay(std::string name, Callback action) {
        return Append({std::move(name), std::move(action), true});
    }
    MenuNode& AddInput(std::string name, Callback action = {}) {
        return Append({std::move(name), std::move(action), false, true});
    }
    void Clear() { Children.clear(); }

    void InvokeAction() const {
        if (MenuAction) MenuAction(Name);
    }
    std::string GetPath() const { return Parent ? Parent->GetPath() + " : " + Name : Name; }

private:
    MenuNode& Append(MenuNode child) {
        child.Parent = this;
        return Children.emplace_back(std::move(child));
    }
};

}  // namespace Velmora
