/*
 * Runs one form that founds a guild or edits the one the player is in, depending on the guild
 * state at the time. UpdateForm sets captions and rights and lets Fill copy the details into the
 * controls, and Details reads them back when the player saves. The chosen badge is kept in
 * _selectedBadge, with _originalBadge as the one to return to. Founding is answered by a change of
 * guild state, so the popup stays open until then, while an edit closes it at once.
 */
#include "game/social/guild/GuildCreationPopup.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/IconHolders.h"
#include "game/shell/GameManager.h"
#include "game/social/guild/GuildBadgeEditor.h"
#include "game/social/guild/GuildInfoPopup.h"
#include "game/ux/Localization.h"
#include "model/content/Config.h"
#include "model/economy/CashierModel.h"
#include "model/guilds/commands/GuildCommands.h"

namespace Velmora {
namespace {

using Social::Config;
using Social::Controller;

std::string Counter(const Engine::TextField& field) {
    return Format("({0}/{1})", Strings::CharacterCount(field.Text()), field.CharacterLimit());
}

// Both bounds are allowed, and too short and too long get the same message with both numbers. A
// failed check has already told the player, so callers only need to stop.
bool CheckLength(const Engine::TextField& field, int32_t min, int32_t max, std::string_view complaintKey) {
    const int length = Strings::CharacterCount(field.Text());
    if (length >= min && length <= max) return true;
    Social::Notify("LOC_UI_CHECKINPUT_TITLE", Texts().GetText(complaintKey, min, max));
    return false;
}

bool CheckFunds() {
    const Model::CashierModel& cashier = *Game().VelmoraModel->Cashier;
    // Asks the founding command itself, so the form and the command share one rule.
    if (Model::Guilds::CreateGuildCommand::CanAfford(cashier, Game().Content(), Game().Pipeline->Time())) return true;
    Social::Notify("LOC_ERROR_NOT_ENOUGH_CURRENCY_TITLE", Texts().GetText("LOC_ERROR_NOT_ENOUGH_CURRENCY_TEXT"));
    return false;
}

/// The value may be another player's, and anything.
int PositionOf(auto value) {
    // Undoes the shift in Details: value 1 is position 0 and value 3 is position 2. Zero and
    // negative values also land on position 0.
    return std::max(static_cast<int>(value), 1) - 1;
}

}  // namespace

DESCRIBE(GuildCreationPopup) {
    type.Base<SocialPopup>()
        .REQUIRED_FIELDS(_title, _name, _nameCharacterCount, _description, _descriptionCharacterCount, _badge,
                         _badgeEditor, _ambitions, _types, _levelSelector)
        .REQUIRED_FIELDS(_levelAmount, _currencyContainer, _buttonText, _cost, _costIcon, _saveButton,
                         _loadingIndicator)
        .HANDLERS(UpdateCounters, OnLevelSelectChange, OnBadgeClick, OnBadgeDoneClick, OnSaveClick, OnCloseClicked);
}

void GuildCreationPopup::Open() {
    OpenOnTop<GuildCreationPopup>(&GuildCreationPopup::Init);
}

void GuildCreationPopup::Init() {
    _isCreating = false;
    StopListening();
    Controller().GuildStateChanged.Add(this, [this](const auto&...) { OnGuildStateChanged(); });
    Controller().GuildCommandExecuted.Add(this, [this](const Shared<Model::ISharedCommand>& command) {
        if (command.Is<Model::Guilds::EditGuildSharedCommand>()) UpdateForm();
    });

    _badgeEditor->Owner().SetActive(false);
    // A player cannot ask for more than their own level: at level 12, under a higher cap, the
    // slider ends at 12. The range and the limits go in before UpdateForm, which sets the slider
    // and prints the limits in the counters.
    _levelSelector->SetRange(0, float(std::min(Controller().Player()->Level, Social::PlayerLevelCap())));
    _name->SetCharacterLimit(Config().GuildNameMax);
    _description->SetCharacterLimit(Config().GuildDescMax);
    UpdateForm();
}

void GuildCreationPopup::UpdateForm() {
    // While a change is under way the form keeps what it shows; the next change of state calls
    // this again.
    _loadingIndicator->SetActive(Social::IsGuildBusy());
    if (Social::IsGuildBusy()) return;

    const bool isEditing = Social::IsInGuild();
    _title->SetText(Texts().GetText(isEditing ? "LOC_UI_HEADER_EDIT_GUILD" : "LOC_UI_HEADER_CREATE_GUILD"));
    _buttonText->SetText(Texts().GetText(isEditing ? "LOC_UI_BUTTON_EDIT_GUILD" : "LOC_UI_BUTTON_CREATE_GUILD"));
    _currencyContainer->SetActive(!isEditing);
    _cost->SetText(ToText(Config().GuildCreationCost));
    GenericIconHolder::AsyncSetCurrencyIcon(_costIcon, Config().GuildCreationCostType);
    // A founder may set everything, while a member needs one right for saving and another for the
    // join type.
    _saveButton->SetInteractable(!isEditing || Controller().CanEditDetails());
    _types->SetInteractable(!isEditing || Controller().CanEditOpenState());
    Fill(isEditing ? Controller().Guild()->Details() : Guilds::GuildDetails());
}

void GuildCreationPopup::Fill(const Guilds::GuildDetails& details) {
    _name->SetTextSilently(details.Name);
    _description->SetTextSilently(details.Description);
    UpdateCounters();
    _ambitions->Select(PositionOf(details.Purpose));
    _types->Select(PositionOf(details.JoinType));
    _levelSelector->SetValueSilently(float(details.LevelRequirement));
    OnLevelSelectChange();
    SetBadge(_originalBadge = BadgeDesign::Of(details));
}

Guilds::GuildDetails GuildCreationPopup::Details() const {
    return {.Name = _name->Text(),
            .Description = _description->Text(),
            .BadgeIconId = _selectedBadge.Icon,
            .BadgeColorId = _selectedBadge.Color,
            .BadgeStyleId = _selectedBadge.Style,
            .Purpose = Model::GuildPurpose(_ambitions->Selected() + 1),
            .JoinType = Model::GuildJoinType(_types->Selected() + 1),
            .LevelRequirement = int32_t(_levelSelector->Value())};
}

void GuildCreationPopup::SetBadge(BadgeDesign design) {
    _selectedBadge = design;
    _badge->Show(design);
}

void GuildCreationPopup::OnGuildStateChanged() {
    // The order matters: while the guild is busy the flag is left alone, and the first idle state
    // clears it, whether the guild was founded or not. If not, the form is filled again.
    if (!Social::IsGuildBusy() && std::exchange(_isCreating, false) && Social::IsInGuild()) {
        GuildInfoPopup::Open(Controller().GuildId());
        return Close();
    }
    UpdateForm();
}

void GuildCreationPopup::UpdateCounters() {
    _nameCharacterCount->SetText(Counter(*_name));
    _descriptionCharacterCount->SetText(Counter(*_description));
}

void GuildCreationPopup::OnLevelSelectChange() {
    _levelAmount->SetText(ToText(int32_t(_levelSelector->Value())));
}

void GuildCreationPopup::OnBadgeClick() {
    _badgeEditor->Open(_selectedBadge, _originalBadge);
}

void GuildCreationPopup::OnBadgeDoneClick() {
    _badgeEditor->Owner().SetActive(false);
    SetBadge(_badgeEditor->Selected());
}

bool GuildCreationPopup::CheckInput() const {
    const Model::Config& config = Config();
    // The checks stop at the first failure, so the player gets one message at a time. Funds are
    // checked only for founding.
    return CheckLength(*_name, config.GuildNameMin, config.GuildNameMax, "LOC_UI_GUILD_NAME_TOO_LONG{min}{max}") &&
           CheckLength(*_description, config.GuildDescMin, config.GuildDescMax,
                       "LOC_UI_GUILD_DESCRIPTION_TOO_LONG{min}{max}") &&
           (!Social::IsWithoutGuild() || CheckFunds());
}

void GuildCreationPopup::OnSaveClick() {
    if (!CheckInput()) return;
    _loadingIndicator->SetActive(true);
    if (Social::IsWithoutGuild()) {
        // Set before the call, so that a change of state raised during it finds the flag.
        _isCreating = true;
        Controller().CreateNewGuild(Details());
    } else if (Social::IsInGuild()) {
        Controller().EditGuild(Details());
        Close();
    }
}

void GuildCreationPopup::OnCloseClicked() {
    // With the badge editor open, closing shuts only the editor and drops the badge for the
    // original; the next click leaves the form.
    if (_badgeEditor->Owner().IsActiveSelf()) {
        _badgeEditor->Owner().SetActive(false);
        return SetBadge(_originalBadge);
    }
    if (!Social::IsWithoutGuild()) GuildInfoPopup::Open(Controller().GuildId());
    Close();
}

}  // namespace Velmora
