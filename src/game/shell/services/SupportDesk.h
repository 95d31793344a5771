#pragma once

#include "core/logging/Console.h"
#include "runtime/SingletonBehaviour.h"

namespace Velmora {

struct SupportRequest;

/// Opens the customer-support pages, with what an agent needs to know: the player, and the latest warnings and errors.
class SupportDeskManager final : public Kestrix::Sdk::Core::SingletonBehaviour<SupportDeskManager> {
public:
    static void Describe(TypeBuilder<SupportDeskManager>& type);

    void Init();
    void SetUserToken(std::string token) { _userToken = std::move(token); }
    void SetUserName(std::string name) { _userName = std::move(name); }

    void ShowFAQs();
    void ShowFAQSection(const std::string& section, bool hideContactUs);
    void ShowSingleFAQ(const std::string& section, const List<std::string>& tags);

private:
    void OnCreate() override;
    void OnLogMessage(const Console::Entry& entry);

    SupportRequest PrepareSupportDeskData();
    void LogUserData();
    void SendLogMessages();

    List<Console::Entry> _logMessages;
    std::string _userToken;
    std::string _userName;
};

/// The number of messages from support that the player has not read.
class SupportDeskCallback final : public Kestrix::Sdk::Core::SingletonBehaviour<SupportDeskCallback> {
public:
    static void Describe(TypeBuilder<SupportDeskCallback>& type);

    int32_t NumberNotifications = 0;
    Event<int32_t> OnMessageReceived;

    /// The service sends its counts as text; one that is no number counts as 0.
    void DidReceiveCount(const std::string& count);
};

namespace SupportDeskUtils {

/// Where it is not, a screen offers no help button.
bool IsAvailable();

/// Opens the page that a row of the support table names: nothing for an unknown id, the list of pages for none.
void OpenFaq(const std::string& supportDeskKepId);

}  // namespace SupportDeskUtils
}  // namespace Velmora
