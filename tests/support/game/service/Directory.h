#pragma once

#include "model/social/Discovery.h"
#include "service/commands/ModelCommand.h"

namespace Testing {

class Brokers;

/// The test service's discovery database. Guild and mission records are made from the live models when asked for.
class Directory {
public:
    /// By document id. A test may add records of players who never connect.
    OrderedMap<std::string, Shared<Velmora::Model::Discovery::PlayerDataInfoDiscovery>> Players;
    OrderedMap<std::string, Shared<Velmora::Model::Discovery::PlayerCharacterDiscovery>> Characters;
    /// Every request so far, as its query's name (or "ById") and its parameters with blanks between.
    List<std::string> Requests;

    explicit Directory(const Brokers& brokers) : _brokers(brokers) {}

    /// Stores the record that the command carries, if it carries one.
    void Note(const Shared<Lumo::Sdk::ModelCommand>& command);
    /// Plain JSON; nothing for an unknown type or query. Without a query, the parameters are document ids.
    List<Bytes> Find(const std::string& typeName, const std::string& query, const List<std::string>& parameters);

private:
    const Brokers& _brokers;
};

}  // namespace Testing
