#pragma once

// The bindings that report to the view model. Each bind replaces all the handlers that code has added to the control's
// event; those named in the scene file stay.

#include "client/ui/mvi/bindings/MviBindingBase.h"

namespace Kestrix::Sdk::UX::Mvi::Bindings {

/// Shows any value by its text, in the label, text field, toggle and aspect fitter on its object, and writes the
/// player's edits back.
class MviValue final : public MviBindingBase {
public:
    static void Describe(TypeBuilder<MviValue>& type);

    Value CurrentValue;

private:
    void BindValue(const Value& item) override;
    void Changed(const Value& oldValue, const Value& newValue) override;
};

/// A click sends the action with the context item.
class MviButton final : public MviBindingBase {
public:
    static void Describe(TypeBuilder<MviButton>& type);

    std::string Action;

private:
    void BindValue(const Value& item) override;
    void Changed(const Value&, const Value&) override {}
};

/// The end of an edit sends the action with the text.
class MviInputField final : public MviBindingBase {
public:
    static void Describe(TypeBuilder<MviInputField>& type);

    std::string Action;

private:
    void BindValue(const Value& item) override;
    void Changed(const Value&, const Value&) override {}
};

}  // namespace Kestrix::Sdk::UX::Mvi::Bindings
