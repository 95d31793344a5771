#pragma once

#include <deque>

#include "core/Core.h"
#include "core/Guid.h"
#include "service/models/SharedModel.h"

namespace Testing {

class ServedPlayer;

/// The test service's shared models and chat channels, and what it pushes to those who follow them.
class Brokers {
public:
    OrderedMap<Guid, Shared<Lumo::Sdk::SharedModel>> Models;

    explicit Brokers(const List<Shared<ServedPlayer>>& players) : _players(players) {}

    /// A side effect waits until the command that caused it has been run and pushed.
    void Later(Action<> effect) { _effects.push_back(std::move(effect)); }
    /// Also those that the waiting ones cause.
    void ReleaseEffects();

    void CreateModel(ServedPlayer& creator, ByteView data);
    void LoadModel(ServedPlayer& player, Guid id);
    void RunSharedCommand(ServedPlayer& sender, Guid id, const Bytes& payload);

    Guid CreateChannel();
    void Subscribe(ServedPlayer& player, Guid id, int64_t requestId);
    /// From a channel or a model.
    void Unsubscribe(ServedPlayer& player, Guid id);
    void Post(Guid id, Guid senderId, const Bytes& message);
    void Sync(ServedPlayer& player, Guid id, int64_t from, int64_t to);

private:
    struct Line {
        Guid SenderId;
        Bytes Message;
    };

    List<Shared<ServedPlayer>> FollowersOf(Guid id) const;
    void SendModel(ServedPlayer& player, Guid id);
    void SendLine(ServedPlayer& player, Guid id, int64_t number);

    const List<Shared<ServedPlayer>>& _players;
    OrderedMap<Guid, List<Line>> _channels;
    std::deque<Action<>> _effects;
    int64_t _sharedCommandCount = 0;
};

}  // namespace Testing
