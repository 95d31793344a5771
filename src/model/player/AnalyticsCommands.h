/*
 * Holds values until Execute hands them to the analytics record as named fields. The tap commands
 * share one Execute, and a subclass supplies only the name for the id through the private Key().
 * The custom command brings its own name along, while the battery and device commands use fixed
 * ones.
 */
#pragma once

#include "model/Sdk.h"

// Commands that change no model: they only record analytics fields, which arrive where the service runs them.

namespace Velmora::Model {

class BatteryLevelAnalyticsCommand : public ModelCommand {
public:
    int32_t BatteryLevel = 0;

    BatteryLevelAnalyticsCommand() = default;
    explicit BatteryLevelAnalyticsCommand(int32_t batteryLevel) : BatteryLevel(batteryLevel) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<BatteryLevelAnalyticsCommand>& type);
};

/// Reports a tap on something that has an analytics id.
class TapAnalyticsCommand : public ModelCommand {
public:
    OptionalText AnalyticsId;
    // Recorded after the id, one analytics field for each entry. Left empty, the id is recorded
    // alone.
    OrderedMap<std::string, std::string> AdditionalFields;

    TapAnalyticsCommand() = default;
    // Subclasses inherit this constructor, so they can be made from an id alone or with additional
    // fields.
    explicit TapAnalyticsCommand(std::string analyticsId, OrderedMap<std::string, std::string> additionalFields = {})
        : AnalyticsId(std::move(analyticsId)), AdditionalFields(std::move(additionalFields)) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<TapAnalyticsCommand>& type);

private:
    /// What the id is recorded under.
    virtual std::string_view Key() const = 0;
};

// Has no Execute of its own: the base's runs and asks Key() for the name.
class ButtonAnalyticsCommand : public TapAnalyticsCommand {
public:
    using TapAnalyticsCommand::TapAnalyticsCommand;

    static void Describe(TypeBuilder<ButtonAnalyticsCommand>& type);

private:
    // A string literal lasts as long as the program, so the returned view stays valid.
    std::string_view Key() const override { return "button_pressed"; }
};

/// For a character who stands in the street.
class CharacterNodeAnalyticsCommand : public TapAnalyticsCommand {
public:
    using TapAnalyticsCommand::TapAnalyticsCommand;

    static void Describe(TypeBuilder<CharacterNodeAnalyticsCommand>& type);

private:
    std::string_view Key() const override { return "button_scenecharacter"; }
};

// Records one field whose name and value are both chosen by the sender. If the suggested guilds
// shown were a1 and b2, the name would be PopupContents_Social_SuggestedGuilds and the value
// a1;b2.
class CustomAnalyticsCommand : public ModelCommand {
public:
    /// Each goes with the ids that a screen showed, joined with ";".
    struct Keys {
        static constexpr const char* SocialSuggestedGuilds = "PopupContents_Social_SuggestedGuilds";
        static constexpr const char* SocialGuildInvitations = "PopupContents_Social_GuildInvitations";
        static constexpr const char* SocialPendingRequests = "PopupContents_Social_PendingRequests";
        static constexpr const char* SocialSearchGuildResults = "PopupContents_Social_SearchGuildResults";
        static constexpr const char* GachaAvailableGachas = "PopupContents_Gacha_AvailableGachas";
    };

    // A data field that travels with the command, not related to the Key() method of the tap
    // commands.
    OptionalText Key;
    OptionalText StringValue;

    CustomAnalyticsCommand() = default;
    CustomAnalyticsCommand(std::string key, std::string value) : Key(std::move(key)), StringValue(std::move(value)) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CustomAnalyticsCommand>& type);
};

// Facts about the device, sent as one value inside DeviceInfoAnalyticsCommand. It has to be
// defined ahead of that command, which holds it by value and so needs the complete type.
struct DeviceInfo {
    OptionalText CountryCode;
    OptionalText AdvertisingIdentifier;
    OptionalText DeviceId;
    OptionalText DeviceModelId;
    OptionalText GraphicsDeviceName;
    int32_t SystemMemory = 0;    // megabytes
    int32_t GraphicsMemory = 0;  // megabytes
    bool Wifi = false;
    int32_t BatteryLevel = 0;
    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
    OptionalText OSFamily;
    /// The store that the game came from.
    OptionalText InstallerPackageName;

    static void Describe(TypeBuilder<DeviceInfo>& type);
};

// Sends the whole DeviceInfo, though Execute records only the OS family and the installer's
// package name.
class DeviceInfoAnalyticsCommand : public ModelCommand {
public:
    DeviceInfo Device;

    DeviceInfoAnalyticsCommand() = default;
    explicit DeviceInfoAnalyticsCommand(DeviceInfo device) : Device(std::move(device)) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<DeviceInfoAnalyticsCommand>& type);
};

}  // namespace Velmora::Model
