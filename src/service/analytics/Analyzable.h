#pragma once

#include <typeinfo>

#include "core/Errors.h"
#include "core/Shared.h"
#include "core/types/TypeInfo.h"
#include "service/analytics/IAnalyzable.h"
#include "service/analytics/Recordable.h"

namespace Lumo::Sdk::Analytics {

/// A view of a model that reports it: in full at first, then only what has changed.
class IEmitsRecords {
public:
    /// Whether the next report is a full snapshot.
    bool HardRecord = true;

    virtual ~IEmitsRecords() = default;
    virtual void RecordProperties(const Recordable& properties) = 0;
    virtual Recordable& GetRecordable() = 0;
    /// Sends later reports to `recordable` in place of the view's own record, which keeps nothing.
    virtual void RecordInto(Shared<Recordable> recordable) = 0;
    /// Views are equal when they are of one class and show the same model.
    virtual bool Equals(const IEmitsRecords& other) const = 0;
    virtual int32_t GetHashCode() const = 0;
};

/// The base of the views: keeps the live model, a copy from the last report and the record.
template <class T>
class Analyzable : public IEmitsRecords {
public:
    explicit Analyzable(Shared<T> model) : _actual(std::move(model)) {
        if (!_actual) throw ArgumentException("Cannot instantiate with a default value.");
    }

    void RecordProperties(const Recordable& properties) final { _recordable->RecordFields(properties); }
    void RecordInto(Shared<Recordable> record) final { _recordable = std::move(record); }

    Recordable& GetRecordable() final {
        if (!DoRecord(*_actual)) return *_recordable;
        if (HardRecord || !_copy) {
            RecordSnapshot();
        } else {
            RecordChange();
        }
        _copy = GetCopy(*_actual);
        _recordable->ParentName = _actual->GetType().Name();
        HardRecord = false;
        return *_recordable;
    }

    bool Equals(const IEmitsRecords& other) const final {
        return typeid(other) == typeid(*this) && HasObject(*static_cast<const Analyzable&>(other)._actual);
    }
    int32_t GetHashCode() const final {
        return static_cast<int32_t>(8993 + 23 * typeid(*this).hash_code() + static_cast<uint32_t>(HashCode()));
    }

protected:
    virtual bool DoRecord(const T&) const { return true; }
    /// A copy of the fields that RecordChange compares.
    virtual Shared<T> GetCopy(const T& model) const = 0;
    virtual void RecordSnapshot() = 0;
    virtual void RecordChange() = 0;
    virtual bool HasObject(const T& model) const = 0;
    virtual int32_t HashCode() const = 0;

    Shared<T> _actual;
    /// Taken at each report, so it is there whenever RecordChange runs.
    Shared<T> _copy;
    Shared<Recordable> _recordable = New<Recordable>();
};

}  // namespace Lumo::Sdk::Analytics
