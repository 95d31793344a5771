#pragma once

#include "model/Sdk.h"
#include "service/analytics/Analyzable.h"

namespace Velmora::Model {

/// The analytics view of a T, declared as a list of keys. The first report has them all. A later one has those that
/// changed and then, if there were any, those that tell which model it is about. Wherever a value is asked for, a
/// pointer to a member or a function of the model will do.
template <class T>
class ModelView : public Lumo::Sdk::Analytics::Analyzable<T> {
protected:
    ModelView(T& model, std::string prefix) : ModelView::Analyzable(Share(&model)), _prefix(std::move(prefix)) {}

    void Field(std::string_view name, auto value) { Field(name, value, value); }

    /// Whose changes are told in another form than its snapshot.
    void Field(std::string_view name, auto value, auto compared) {
        Snapshot(name, value);
        _changes.Add([key = KeyOf(name), compared](Record& record, const T& before, const T& now) {
            Lumo::Sdk::Analytics::RecordableExtensions::RecordChange(record, key, std::invoke(compared, before),
                                                                     std::invoke(compared, now));
        });
    }

    /// A field whose change is also told as a difference.
    void Counter(std::string_view name, auto value) {
        Field(name, value);
        _changes.Add([key = KeyOf(name), value](Record& record, const T& before, const T& now) {
            Lumo::Sdk::Analytics::RecordableExtensions::RecordDelta(record, key, std::invoke(value, before),
                                                                    std::invoke(value, now));
        });
    }

    /// Told in full reports only. So are the model's collections: a change inside one does not count as a change.
    void Snapshot(std::string_view name, auto value) { _snapshot.Add(Recorder(name, value)); }

    void Identity(std::string_view name, auto value) {
        Snapshot(name, value);
        _identity.Add(Recorder(name, value));
    }

    /// Two keys that identify the model: a snapshot tells the reference id first, and a change tells it last.
    void RefIdAndId() {
        Snapshot("RefId", &T::RefId);
        Identity("Id", &T::Id);
        _identity.Add(Recorder("RefId", &T::RefId));
    }

    /// The text of each item, followed by a semicolon. Missing items are left out.
    static std::string ListOf(const auto& items, auto value) {
        std::string text;
        for (const auto& item : items) {
            if constexpr (requires { item.Get(); }) {
                if (item) text += ToText(std::invoke(value, *item)) + ';';
            } else {
                text += ToText(std::invoke(value, item)) + ';';
            }
        }
        return text;
    }

    /// The reference ids of the models in a list member.
    static auto RefIds(auto list) {
        return [list](const T& model) { return ListOf(model.*list, [](const auto& item) { return item.RefId; }); };
    }

private:
    using Record = Lumo::Sdk::Analytics::Recordable;

    static int64_t IdOf(const T& model) {
        if constexpr (std::derived_from<T, Model>) {
            return model.RefId;
        } else {
            return model.Id;
        }
    }

    std::string KeyOf(std::string_view name) const { return Format("{0}_{1}", _prefix, name); }

    Action<Record&, const T&> Recorder(std::string_view name, auto value) const {
        return [key = KeyOf(name), value](Record& record, const T& model) {
            record.RecordField(key, std::invoke(value, model));
        };
    }

    /// Shallow, so that the copy shares the model's sub-models and sees only their replacement.
    Shared<T> GetCopy(const T& model) const final { return New<T>(model); }
    bool HasObject(const T& model) const final { return IdOf(model) == IdOf(*this->_actual); }
    int32_t HashCode() const final { return static_cast<int32_t>(IdOf(*this->_actual)); }

    void RecordSnapshot() final {
        for (const auto& record : _snapshot) record(*this->_recordable, *this->_actual);
    }

    void RecordChange() final {
        for (const auto& record : _changes) record(*this->_recordable, *this->_copy, *this->_actual);
        if (!this->_recordable->HasRecords()) return;
        for (const auto& record : _identity) record(*this->_recordable, *this->_actual);
    }

    std::string _prefix;
    List<Action<Record&, const T&>> _snapshot;
    List<Action<Record&, const T&>> _identity;
    List<Action<Record&, const T&, const T&>> _changes;
};

}  // namespace Velmora::Model
