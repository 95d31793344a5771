/*
 * Reads the build configurations from the file named by an environment variable, or else from the
 * built-in resource, and hands out the entry of the active branch. Load keeps a source only once
 * its reader has returned, so a reader that throws leaves the data held before untouched.
 * ActiveConfiguration loads on demand, while BuildId and VersionNumber report only what is already
 * held.
 */
#include "runtime/BuildConfigurationManager.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <cstdlib>

#include "core/io/Files.h"
#include "core/logging/Console.h"
#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "core/types/Json.h"
#include "engine/assets/Resources.h"
#include "engine/scene/PerHost.h"

namespace Kestrix::Sdk {
namespace {

/// Every branch's configuration together takes a few kilobytes.
constexpr size_t c_largestFile = 1 << 20;

// The result points into the list of `data`, so it lasts only while that list is neither changed
// nor freed. When two entries share a branch, the first one wins.
BuildConfiguration& ConfigurationOfActiveBranch(BuildConfigurationData& data) {
    for (BuildConfiguration& configuration : data.BuildConfigurations) {
        if (configuration.Branch == data.ActiveBranch) return configuration;
    }
    throw InvalidOperationException(Format("No build configuration has the active branch '{0}'", data.ActiveBranch));
}

/// The reader tells what it could not read, not where: each field of each configuration is read again on its own, and
/// the first that fails is named.
Optional<std::string> FieldThatCannotBeRead(std::string_view json) {
    // With an error code, malformed JSON yields a null value instead of an exception. The search
    // then ends without a field, and the caller passes on the reader's own error.
    boost::system::error_code invalid;
    const boost::json::value document = boost::json::parse(json, invalid);
    const boost::json::object* root = document.if_object();
    const boost::json::value* items = root ? root->if_contains("BuildConfigurations") : nullptr;
    if (!items || !items->is_array()) return std::nullopt;

    const TypeInfo& type = ShapeOf<BuildConfiguration>().As<RecordShape>()->Type();
    for (const boost::json::value& item : items->get_array()) {
        if (!item.is_object()) continue;
        for (const auto& [key, value] : item.get_object()) {
            const MemberInfo* field = type.FindMember(std::string_view(key.data(), key.size()));
            // Keys that match no stored field are passed over, so they are never named as the
            // cause.
            if (!field || !field->IsStored || !field->IsField()) continue;
            // A fresh probe for each field keeps one trial read from affecting the next, and the
            // caller's data stays out of it.
            BuildConfiguration probe;
            try {
                Json::Read(serialize(value), *field->Form, field->Address(&probe));
            } catch (const std::exception& error) {
                return Format("the {0} cannot be read: {1}", field->Name, error.what());
            }
        }
    }
    return std::nullopt;
}

Shared<BuildConfigurationData> ReadReplacement(const char* file) {
    try {
        const std::string json = Files::ReadRegularText(file, c_largestFile);
        // The reader would mend broken sequences, and the texts would reach the service changed.
        if (!Strings::IsValidUtf8(json)) throw FormatException("it is not valid UTF-8");
        const auto data = New<BuildConfigurationData>();
        try {
            Json::Read(json, ShapeOf<BuildConfigurationData>(), data.Get());
        } catch (const std::exception&) {
            // This second pass runs only after a failed read. When it finds no culprit, the bare
            // `throw` below keeps the reader's exception as it was.
            if (const Optional<std::string> field = FieldThatCannotBeRead(json)) throw FormatException(*field);
            throw;
        }
        // Called for its exceptions only. A replacement with an empty list fails here too, since
        // no entry can match the active branch.
        ConfigurationOfActiveBranch(*data).CheckForStart();
        return data;
    } catch (const std::exception& error) {
        throw InvalidOperationException(Format("Cannot use the build configuration {0}: {1}", file, error.what()));
    }
}

/// The built-in configuration is held to what a replacement must hold.
Shared<BuildConfigurationData> ReadBuiltIn() {
    const auto data = Engine::Resources::Load<BuildConfigurationData>("BuildConfigurationData");
    // A missing or empty resource is returned unchecked, so that Load logs it instead of throwing.
    if (!data || data->BuildConfigurations.empty()) return data;
    try {
        ConfigurationOfActiveBranch(*data).CheckForStart();
    } catch (const std::exception& error) {
        throw InvalidOperationException(Format("Cannot use the built-in build configuration: {0}", error.what()));
    }
    return data;
}

}  // namespace

DESCRIBE(BuildConfigurationData) {
    type.Base<DataAsset>().FIELDS(BuildConfigurations, ActiveBranch, BuildId, VersionNumber);
}

BuildConfigurationManager& BuildConfigurationManager::Instance() {
    return Engine::PerHost<BuildConfigurationManager>();
}

void BuildConfigurationManager::Load() {
    const char* replacement = std::getenv("VELMORA_BUILD_CONFIGURATION");
    // A variable that is set but empty counts as not set.
    _buildConfigurationData = replacement && *replacement ? ReadReplacement(replacement) : ReadBuiltIn();

    if (!_buildConfigurationData || _buildConfigurationData->BuildConfigurations.empty()) {
        return Console::Log("No build configuration loaded???");
    }
    const auto branches = _buildConfigurationData->BuildConfigurations.Select(&BuildConfiguration::Branch);
    Console::Log(Format("{0} build configurations loaded: {1}", branches.Count(), Strings::Join(branches, ", ")));
}

Shared<BuildConfiguration> BuildConfigurationManager::ActiveConfiguration() {
    // When the resource was missing, the pointer is still null and the next call tries again; an
    // empty list is kept and not reloaded.
    if (!_buildConfigurationData) Load();
    if (!_buildConfigurationData) {
        Console::LogError("No build configuration");
        return nullptr;
    }
    if (_buildConfigurationData->BuildConfigurations.empty()) return nullptr;
    // The aliasing constructor points at one entry but shares ownership of the whole data, so the
    // entry outlives a later Load that replaces the member.
    return Shared(std::shared_ptr<BuildConfiguration>(_buildConfigurationData.Pointer(),
                                                      &ConfigurationOfActiveBranch(*_buildConfigurationData)));
}

std::string BuildConfigurationManager::BuildId() const {
    return _buildConfigurationData ? _buildConfigurationData->BuildId : "";
}

std::string BuildConfigurationManager::VersionNumber() const {
    return _buildConfigurationData ? _buildConfigurationData->VersionNumber : "";
}

}  // namespace Kestrix::Sdk
