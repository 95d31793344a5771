#pragma once

#include <variant>

#include "core/Core.h"
#include "core/logging/Console.h"

// What the game asks of the platform and of the three services outside it. Each class, as it stands here, is the
// desktop's stand-in, which sends nothing anywhere; a build that connects one derives from it.

namespace Kestrix::Sdk {
struct BuildConfiguration;
}

namespace Velmora {

/// The platform's side of the application, which knows the device.
class KestrixActivity {
public:
    virtual ~KestrixActivity() = default;

    virtual std::string GetDeviceID() const;
    virtual std::string GetCountryCode() const;
    virtual std::string GetAndroidID() const { return {}; }
    virtual std::string GetAdvertisingId() const { return {}; }
    virtual std::string GetInstallerPackageName() const { return {}; }
    /// Empty while there is none.
    virtual std::string GetPushToken() { return {}; }
};

using ServiceParameters = OrderedMap<std::string, std::string>;

/// Learns which advertisement brought a player, and how far they came.
class AttributionService {
public:
    virtual ~AttributionService() = default;

    /// The build's `Attribution` settings configure it.
    virtual void Start(const Kestrix::Sdk::BuildConfiguration&) {}
    virtual void SetPushToken(const std::string&) {}
    virtual void AddSessionParameter(const std::string& /*key*/, const std::string& /*value*/) {}
    virtual void TrackEvent(const std::string& /*token*/, const ServiceParameters& /*callbackParameters*/) {}
};

/// Sends players messages, chosen by their attributes and events.
class MarketingService {
public:
    using Value = std::variant<bool, int32_t, std::string>;

    virtual ~MarketingService() = default;

    virtual void Start(const std::string& /*appId*/, const std::string& /*accessKey*/, bool /*production*/) {}
    virtual void SetUserId(const std::string&) {}
    virtual void SetUserAttribute(const std::string& /*key*/, const Value&) {}
    virtual void Track(const std::string& /*eventName*/, const OrderedMap<std::string, Value>& /*parameters*/) {}
};

/// What goes with a help page, in case the player writes to an agent from it.
struct SupportRequest {
    OrderedMap<std::string, std::variant<int32_t, std::string>> IssueFields;
    ServiceParameters Metadata;
    List<std::string> Tags;
};

/// Help pages, and conversations with agents.
class SupportService {
public:
    virtual ~SupportService() = default;

    virtual bool IsAvailable() const { return false; }
    /// `onCount` receives the number of unread messages, now and whenever it changes.
    virtual void Install(Action<const std::string&> /*onCount*/) {}
    virtual void RegisterDeviceToken(const std::string&) {}
    virtual void Login(const std::string& /*userId*/, const std::string& /*name*/) {}
    virtual void SetLanguage(const std::string&) {}
    virtual void Log(LogType, const std::string& /*tag*/, const std::string& /*message*/) {}

    virtual void ShowFAQs(const SupportRequest&) {}
    virtual void ShowFAQSection(const std::string& /*section*/, const SupportRequest&, bool /*hideContactUs*/) {}
    virtual void ShowSingleFAQ(const std::string& /*section*/, const SupportRequest&) {}
};

/// The platform's own accounts and achievements.
class PlatformGameService {
public:
    /// Without a user's id, the error says why.
    struct SignIn {
        std::string UserId;
        std::string Error;
    };

    virtual ~PlatformGameService() = default;

    virtual void Authenticate(Action<const SignIn&> onResult) { onResult({"", "Sign-in is unavailable"}); }
    virtual void ReportProgress(const std::string& /*achievementId*/, double /*percent*/, Action<bool> onResult) {
        onResult(false);
    }
};

/// Replace any of them before the first scene is loaded.
struct OutsideServices {
    static OutsideServices& Current();

    Shared<KestrixActivity> Activity = New<KestrixActivity>();
    Shared<AttributionService> Attribution = New<AttributionService>();
    Shared<MarketingService> Marketing = New<MarketingService>();
    Shared<SupportService> Support = New<SupportService>();
    Shared<PlatformGameService> GameService = New<PlatformGameService>();
};

}  // namespace Velmora
