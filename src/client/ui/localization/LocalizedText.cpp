/*
 * Keeps a label showing the text of its key, and defines the checks that hold such keys against
 * the packaged base texts. The text is written on enabling, on a change of key while active, and
 * on each change of language between `OnEnable` and `OnDisable`.
 */
#include "client/ui/localization/LocalizedText.h"

#include "client/ui/localization/ContentLocalizationProvider.h"
#include "client/ui/localization/Localization.h"
#include "core/types/Describe.h"
#include "engine/assets/markup/Vocabulary.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/PerHost.h"
#include "engine/ui/graphics/Label.h"

namespace Kestrix::Sdk::UX::Globalization {
namespace {

using namespace Engine;

// Held per host, so that the checks need not read the resource each time. If it cannot be read the
// table is empty, and no key passes.
struct BaseTexts {
    TextTable Table =
        ContentLocalizationProvider::LoadPackagedTexts(Localization::c_baseLanguage).value_or(TextTable());
};

const std::string& RequireText(const std::string& key) {
    if (const std::string* text = PerHost<BaseTexts>().Table.Find(key)) return *text;
    throw KeyNotFoundException(Format("'{0}' is no key of assets/texts/{1}", key, Localization::c_baseLanguage));
}

void RequireFixedText(const std::string& key) {
    try {
        // The result is dropped; only the exception matters. "Coins" passes, while "{0} coins"
        // throws because no argument fills the placeholder.
        Format(RequireText(key));
    } catch (const FormatException&) {
        throw FormatException(Format("the text of '{0}' has a placeholder or a lone brace", key));
    }
}

// A "patternKey" need only exist, as its text may have placeholders.
const ValueCheck c_checks[] = {{"textKey", RequireFixedText}, {"patternKey", RequireText}};
const SceneElement c_elements[] = {{"Label", {}, {"LocalizedText"}}, {"Button", {}, {"LocalizedText"}}};

}  // namespace

DESCRIBE(LocalizedText) {
    type.Base<Component>().PROPERTIES(Key).AnnotateMember(CheckedAs{"textKey"});
}

void LocalizedText::SetKey(std::string key) {
    _key = std::move(key);
    // While inactive the key is merely stored, and `OnEnable` shows it later.
    if (IsActiveAndEnabled()) Show();
}

void LocalizedText::OnEnable() {
    // One faulty text must not keep the other listeners from hearing of the change.
    Localization::Instance()->OnLanguageChanged.Add(this, [this](const std::string&) { Guarded([this] { Show(); }); });
    Show();
}

void LocalizedText::OnDisable() {
    // Undoes the `Add` of `OnEnable`; without it each further enabling would add one more
    // listener.
    Localization::Instance()->OnLanguageChanged.RemoveAll(this);
}

void LocalizedText::Show() {
    const LocalizationProviderBase& texts = *Localization::Instance();
    // A lookup throws without a table, hence the test. It asks for a table and not for `Ready`,
    // which is still false while only packaged texts are there. With an empty key no label is
    // added either.
    if (!_key.empty() && texts.AppPackageLoaded()) Owner().GetOrAddComponent<Label>()->SetText(texts.GetText(_key));
}

}  // namespace Kestrix::Sdk::UX::Globalization
