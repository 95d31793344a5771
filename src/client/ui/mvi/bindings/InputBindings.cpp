/*
 * Connects text fields, toggles and buttons to the view model. MviValue shows a value in the
 * controls on its object and sends edits through WriteBack, while MviButton and MviInputField send
 * their Action through ViewModel->Event. Handlers are installed in BindValue, which the base runs
 * at each bind, so the event is cleared first to keep a rebind from stacking them.
 */
#include "client/ui/mvi/bindings/InputBindings.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/LayoutGroups.h"

namespace Kestrix::Sdk::UX::Mvi::Bindings {
namespace {

using namespace Engine;

// Case and outer blanks do not matter: " true " gives true, while "1" or an empty text throws.
bool ParseFlag(std::string_view text) {
    if (Strings::EqualsIgnoreCase(Strings::Trim(text), "True")) return true;
    if (Strings::EqualsIgnoreCase(Strings::Trim(text), "False")) return false;
    throw FormatException(Format("'{0}' is neither True nor False", text));
}

void ReplaceHandlers(auto& event, MviBindingBase* binding, auto handler) {
    event.Clear();
    event.Add(binding, std::move(handler));
}

}  // namespace

DESCRIBE(MviValue) {
    type.Base<MviBindingBase>();
}

void MviValue::BindValue(const Value& item) {
    // An empty FieldName leads only to BindValue, so the value must be shown from here; for a
    // named member BindMember shows it again.
    ChangeValue({}, item);
    const auto writeBack = [this](const auto& entered) { WriteBack(entered); };
    if (const auto field = GetComponent<TextField>()) ReplaceHandlers(field->Changed, this, writeBack);
    if (const auto toggle = GetComponent<Toggle>()) ReplaceHandlers(toggle->Changed, this, writeBack);
}

// Silently, for what is shown must not come back as an edit.
void MviValue::Changed(const Value&, const Value& newValue) {
    CurrentValue = newValue;
    const std::string text = newValue.ToString();
    if (const auto label = GetComponent<Label>()) label->SetText(text);
    if (const auto field = GetComponent<TextField>(); field && field->Text() != text) field->SetTextSilently(text);
    // Text other than True or False throws here; ChangeValue logs it, with the label and field
    // already set and the aspect fitter not reached.
    if (const auto toggle = GetComponent<Toggle>()) toggle->SetOnSilently(ParseFlag(text));
    if (const auto fitter = GetComponent<AspectFitter>())
        fitter->SetAspectRatio(Strings::TryParseFloat(text).value_or(1));
}

DESCRIBE(MviButton) {
    type.Base<MviBindingBase>().FIELDS(Action);
}

void MviButton::BindValue(const Value& item) {
    MviBindingBase::BindValue(item);
    Log().Trace("Assigning click handler for {0}", Owner().Name());
    const Handle<Button> button = GetComponent<Button>();
    if (!button) return;
    // Action, FieldPath and BindingContext are read at the click, not at the bind.
    ReplaceHandlers(button->Clicked, this, [this] {
        Log().Debug("Click {0}", FieldPath);
        // A copy, as the view model may bind this button anew.
        ViewModel->Event(Action, Value(BindingContext), *this);
    });
}

DESCRIBE(MviInputField) {
    type.Base<MviBindingBase>().FIELDS(Action);
}

void MviInputField::BindValue(const Value& item) {
    MviBindingBase::BindValue(item);
    const Handle<TextField> field = GetComponent<TextField>();
    if (!field) return;
    ReplaceHandlers(field->EditEnded, this, [this](const std::string& text) { ViewModel->Event(Action, text, *this); });
}

}  // namespace Kestrix::Sdk::UX::Mvi::Bindings
