/*
 * Fetches a language's texts through the command pipeline and lays them over the packaged ones.
 * `ChangeLanguage` completes at once from the cache or else starts a download, whose answer fills
 * the cache and then completes the change. `Initialize` has to come first, since `Download`
 * dereferences the pipeline that it sets.
 */
#include "client/ui/localization/ContentLocalizationProvider.h"

#include "client/ui/localization/Localization.h"
#include "core/logging/Log.h"
#include "core/text/LocalizationReader.h"
#include "engine/assets/Resources.h"
#include "pipeline/CommandPipeline.h"

namespace Kestrix::Sdk::UX::Globalization {
namespace {

const std::string c_contentType = "BinaryLocalizationData";

ILog& Log() {
    return LogManager::GetLogger<ContentLocalizationProvider>();
}

std::string ContentPath(const std::string& code) {
    return c_contentType + '/' + code;
}

// Accepts partial codes: "de" becomes "de-DE", with a warning because the two differ. A code that
// fits no row gives the default language.
std::string Normalized(const std::string& language) {
    const Optional<std::string> known = Localization::NormalizeLanguageCode(language);
    const std::string code = known ? *known : Localization::DefaultLanguage();
    if (code != language) Log().Warn("Language code '{0} passed, using {1}", language, code);
    return code;
}

// Null stands for content of another type. It is cached like a table, and `CompleteChange` reports
// it.
Shared<TextTable> AsTable(const Lumo::Sdk::Content& content) {
    try {
        return content.Cast<TextTable>();
    } catch (const InvalidCastException&) {
        return {};
    }
}

}  // namespace

Optional<TextTable> ContentLocalizationProvider::LoadPackagedTexts(const std::string& code) {
    Log().Info("Load app package localization {0}", code);
    const std::string name = "AppPackageLocalization/" + code;
    try {
        const auto resource = Engine::Resources::Load<Engine::TextAsset>(name);
        // A resource without text falls through to the warning at the end, as does one whose
        // reading throws.
        if (resource && !resource->Text.empty()) return LocalizationReader::Read(resource->Text);
    } catch (const std::exception& error) {
        Log().Warn(error.what());
    }
    Log().Warn("Could not read resource {0}", name);
    return {};
}

void ContentLocalizationProvider::Initialize(Handle<Lumo::Sdk::CommandPipeline> pipeline,
                                             const std::string& initialLanguage) {
    _pipeline = std::move(pipeline);
    _loadedLanguages.Clear();
    _loadingLanguages.clear();
    if (Optional<TextTable> packaged = LoadPackagedTexts(Normalized(initialLanguage))) {
        SetLocalizations(std::move(*packaged));
    }
}

void ContentLocalizationProvider::ChangeLanguage(const std::string& language) {
    // The wish is recorded before the early return. With "en-US" in use, asking for "de-DE" and
    // then "en-US" again withdraws the first request: the German texts are cached on arrival but
    // not put to use.
    const std::string code = _wantedLanguage = Normalized(language);
    if (code == CurrentLanguage()) return;

    Log().Info("Loading localizations in {0}", code);
    if (const Shared<TextTable>* cached = _loadedLanguages.Find(code)) return CompleteChange(code, *cached);
    // The content manager takes each path only once.
    if (!_loadingLanguages.Contains(code)) Download(code);
}

void ContentLocalizationProvider::Download(const std::string& code) {
    Lumo::Sdk::CommandPipeline& pipeline = *_pipeline;
    const auto onLoaded = [this, code, askedOf = _pipeline](const Lumo::Sdk::Content& content) {
        // An answer from a pipeline that has since been replaced must not enter the lists, which
        // `Initialize` has cleared for the new one.
        if (askedOf != _pipeline) return;
        _loadingLanguages.Remove(code);
        const Shared<TextTable> table = _loadedLanguages.Set(code, AsTable(content));
        if (code == _wantedLanguage) CompleteChange(code, table);
    };
    // Entered before the request leaves, so that an answer given within the call would find the
    // entry to remove.
    _loadingLanguages.Add(code);
    try {
        pipeline.LoadContent(c_contentType, ContentPath(code), true, Bind(this, onLoaded));
    } catch (...) {
        // Nothing will answer a request that did not leave; the next change to the language asks again.
        _loadingLanguages.Remove(code);
        throw;
    }
}

void ContentLocalizationProvider::CompleteChange(const std::string& code, const Shared<TextTable>& downloaded) {
    // Returns before anything is replaced, so the texts and the language in use stay as they are.
    if (!downloaded) return Log().Error("Could not load localization content BinaryLocalizationData/{0}", code);

    TextTable combined = LoadPackagedTexts(code).value_or(TextTable());
    for (const auto& [key, text] : *downloaded) combined.Set(key, text);
    Log().Info("Loaded BinaryLocalizationData/{0} ({1} entries)", code, combined.Count());
    // The qualified name is needed: this class's own `ChangeLanguage` hides the overload of the
    // base that takes a table.
    LocalizationProviderBase::ChangeLanguage(std::move(combined), code);
}

}  // namespace Kestrix::Sdk::UX::Globalization
