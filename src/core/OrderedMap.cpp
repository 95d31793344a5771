/*
 * Chains positions by hash: a bucket holds the latest position, each link the next older one, and
 * -1 ends the chain.
 */
#include "core/OrderedMap.h"

inline namespace Core {

void HashIndex::Append(size_t hash) {
    _links.push_back({hash, -1});
    // The first append makes 2 * 1 + 5 = 7 buckets, the eighth 21.
    if (_links.size() > _buckets.size()) {
        // Never a power of two: pointers and small integers are their own hashes.
        Rebuild(2 * _links.size() + 5);
    } else {
        Chain(static_cast<int>(_links.size()) - 1);
    }
}

void HashIndex::RemoveAt(int position) {
    _links.erase(_links.begin() + position);
    // Later positions have moved down by one, so every chain is made anew.
    Rebuild(std::min(_buckets.size(), 2 * _links.size() + 5));
}

void HashIndex::Clear() {
    _buckets.clear();
    _links.clear();
}

void HashIndex::Chain(int position) {
    Link& link = _links[position];
    link.Next = std::exchange(_buckets[link.Hash % _buckets.size()], position);
}

void HashIndex::Rebuild(size_t bucketCount) {
    _buckets.assign(bucketCount, -1);
    for (int position = 0; position < std::ssize(_links); ++position) Chain(position);
}

}  // namespace Core
