/*
 * Turns each command's values into named fields of the analytics record that the context provides.
 * The two tap commands run the Execute of TapAnalyticsCommand and differ in the name under which
 * it records the id.
 */
#include "model/player/AnalyticsCommands.h"

#include "core/types/Describe.h"

namespace Velmora::Model {

DESCRIBE(BatteryLevelAnalyticsCommand) {
    type.Base<ModelCommand>().FIELDS(BatteryLevel);
}

void BatteryLevelAnalyticsCommand::Execute(ModelCommandContext& context) {
    context.AnalyticsManager.Analytics().RecordField("BatteryLevel", BatteryLevel);
}

DESCRIBE(TapAnalyticsCommand) {
    type.Base<ModelCommand>().FIELDS(AnalyticsId, AdditionalFields);
}

void TapAnalyticsCommand::Execute(ModelCommandContext& context) {
    auto& record = context.AnalyticsManager.Analytics();
    // Key() is virtual, so a button's id goes under button_pressed and a street character's under
    // button_scenecharacter.
    record.RecordField(Key(), AnalyticsId);
    for (const auto& [key, value] : AdditionalFields) record.RecordField(key, value);
}

DESCRIBE(ButtonAnalyticsCommand) {
    // No fields of its own: the id and the additional fields are described by the base.
    type.Base<TapAnalyticsCommand>();
}

DESCRIBE(CharacterNodeAnalyticsCommand) {
    type.Base<TapAnalyticsCommand>();
}

DESCRIBE(CustomAnalyticsCommand) {
    type.Base<ModelCommand>().FIELDS(Key, StringValue);
}

void CustomAnalyticsCommand::Execute(ModelCommandContext& context) {
    context.AnalyticsManager.Analytics().RecordField(Key, StringValue);
}

DESCRIBE(DeviceInfo) {
    type.FIELDS(CountryCode, AdvertisingIdentifier, DeviceId, DeviceModelId, GraphicsDeviceName, SystemMemory,
                GraphicsMemory, Wifi, BatteryLevel, ScreenWidth, ScreenHeight, OSFamily, InstallerPackageName);
}

DESCRIBE(DeviceInfoAnalyticsCommand) {
    type.Base<ModelCommand>().FIELDS(Device);
}

void DeviceInfoAnalyticsCommand::Execute(ModelCommandContext& context) {
    // Just these two values are recorded; the rest of Device is carried along but not read here.
    auto& record = context.AnalyticsManager.Analytics();
    record.RecordField("device_DeviceOSFamily", Device.OSFamily);
    record.RecordField("device_InstallerPackageName", Device.InstallerPackageName);
}

}  // namespace Velmora::Model
