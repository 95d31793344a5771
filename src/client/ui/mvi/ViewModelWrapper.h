/*
 * Puts one item of type T under a described member, so that the path walk of `ViewModelBase` can
 * reach it, and passes queries and events on to two functions given at construction. The wrapper
 * owns the item and both functions.
 */
#pragma once

#include "client/ui/mvi/ViewModelBase.h"
#include "core/types/Describe.h"

namespace Kestrix::Sdk::UX::Mvi {

/// Makes a view model of anything, whose paths then begin with "Item". Either provider may be left out.
template <class T>
class ViewModelWrapper final : public ViewModelBase {
public:
    using QueryProvider = std::function<Value(const std::string& queryName, const Value& item, Sender& sender)>;
    using EventProvider = Action<const std::string&, const Value&, Sender&>;

    // Describing `Item` is what lets a path find it as its first token; the providers are not
    // described and cannot be bound.
    static void Describe(TypeBuilder<ViewModelWrapper>& type) { type.template Base<ViewModelBase>().FIELDS(Item); }

    explicit ViewModelWrapper(T item, QueryProvider queryProvider = {}, EventProvider eventProvider = {})
        : Item(std::move(item)), _queryProvider(std::move(queryProvider)), _eventProvider(std::move(eventProvider)) {
        RegisterIfTemplate<ViewModelWrapper>();
    }

    T Item;

    Value Query(const std::string& queryName, const Value& item, Sender& sender) override {
        return _queryProvider ? _queryProvider(queryName, item, sender) : Value();
    }
    void Event(const std::string& action, const Value& item, Sender& sender) override {
        if (_eventProvider) _eventProvider(action, item, sender);
    }

private:
    QueryProvider _queryProvider;
    EventProvider _eventProvider;
};

}  // namespace Kestrix::Sdk::UX::Mvi
