#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

/// The spinner in the corner, over whichever popup is on top, while some screen waits for something.
class LoadingIndicator final : public Engine::Component {
public:
    using Condition = std::function<bool()>;

    static void Describe(TypeBuilder<LoadingIndicator>& type);

    /// Made on first use, and kept across scenes.
    static Handle<LoadingIndicator> Instance();
    /// For a reload: hides it and forgets the conditions, which belong to the old session.
    static void Reset();

    /// The context is loading until all its conditions hold at one poll. The first poll is made at once and the others
    /// every half second, also after the caller has gone: capture handles.
    void StartLoading(const std::string& context, Condition condition);
    void StartLoading(const std::string& context, List<Condition> conditions);
    bool IsLoading(std::string_view context) const { return _active.Contains(context); }

private:
    Engine::Routine CoPoll();
    void DropFinished();

    Handle<Engine::SceneObject> _graphic;

    OrderedMap<std::string, List<Condition>> _active;
    Engine::RoutineHandle _polling;
};

}  // namespace Velmora
