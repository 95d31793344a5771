#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

/// A model that an inventory can hold.
class IInventoryItem {
public:
    /// The content id, which several items may share.
    virtual std::string GetId() const = 0;

protected:
    ~IInventoryItem() = default;
};

/// Item models in the order of their arrival, found by content id or by reference id.
template <class T>
class InventoryModel : public Model {
public:
    List<Shared<T>> Inventory;
    int32_t Capacity = 0;
    int32_t MaxCapacity = 0;

    void Init(int32_t defaultCapacity, int32_t maxCapacity) {
        if (maxCapacity < defaultCapacity) {
            throw ArgumentException("Default inventory capacity cannot exceeed maximum capacity");
        }
        Inventory.clear();
        Capacity = defaultCapacity;
        MaxCapacity = maxCapacity;
    }

    ModelList GetModels() const override { return {Inventory}; }

    bool IsFull() const { return Inventory.Count() >= Capacity; }
    bool IsEmpty() const { return Inventory.empty(); }
    bool Contains(int64_t refId) const { return Inventory.Any(HasRefId(refId)); }
    bool Contains(const Shared<T>& item) const { return Contains(item->RefId); }

    static constexpr std::string_view c_missingRefId = "Could not find item with Refid:{0} from inventory";

    /// Every call fills and returns the same list, so a caller that keeps it sees the next call's matches.
    const List<Shared<T>>& GetItemsById(std::string_view id) const {
        _resultList.clear();
        for (const Shared<T>& item : Inventory) {
            if (item->GetId() == id) _resultList.Add(item);
        }
        return _resultList;
    }
    Shared<T> GetItemByIdIfExists(std::string_view id) const { return Inventory.Find(HasId(id)); }
    Shared<T> GetItemByModelRefIfExists(int64_t refId) const { return Inventory.Find(HasRefId(refId)); }

    Shared<T> GetItemById(std::string_view id) const {
        if (Shared<T> item = GetItemByIdIfExists(id)) return item;
        throw Exception(Format("Could not find item with id:{0} from inventory", id));
    }
    Shared<T> GetItemByModelRef(int64_t refId) const {
        if (Shared<T> item = GetItemByModelRefIfExists(refId)) return item;
        throw Exception(Format(c_missingRefId, refId));
    }
    /// With the message that `GetItemByModelRef` throws, unless the item is here.
    std::optional<Refusal> RefuseUnlessHeld(int64_t refId, std::string textKey) const {
        if (Contains(refId)) return std::nullopt;
        return Refuse(std::move(textKey), c_missingRefId, refId);
    }

    void AddItem(Shared<T> item) {
        if (IsFull()) throw Exception("Inventory is full");
        if (Contains(item)) throw Exception("Item already in inventory id: " + item->GetId());
        Inventory.Add(std::move(item));
    }

    /// These remove the first match, and tell whether there was one.
    bool RemoveItemById(std::string_view id) { return Inventory.Remove(GetItemByIdIfExists(id)); }
    bool RemoveItemByModelRef(int64_t refId) { return Inventory.Remove(GetItemByModelRefIfExists(refId)); }

    void IncreaseCapacity(int32_t added) {
        Capacity = static_cast<int32_t>(std::min<int64_t>(int64_t{Capacity} + added, MaxCapacity));
    }

    static void Describe(TypeBuilder<InventoryModel>& type) {
        type.template Base<Model>()
            .Abstract()
            .Field("Inventory", &InventoryModel::Inventory)
            .Field("Capacity", &InventoryModel::Capacity)
            .Field("MaxCapacity", &InventoryModel::MaxCapacity);
    }

private:
    mutable List<Shared<T>> _resultList;

    static auto HasId(std::string_view id) {
        return [id](const Shared<T>& item) { return item->GetId() == id; };
    }
    static auto HasRefId(int64_t refId) {
        return [refId](const Shared<T>& item) { return item->RefId == refId; };
    }
};

}  // namespace Velmora::Model
