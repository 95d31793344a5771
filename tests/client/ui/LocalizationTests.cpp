/*
 * Drives the localization provider through a client whose transport is held in memory, so a test
 * decides when and with what the server answers. Texts come from packaged .po files and from
 * content requested over the session. A change of language sends a request, the test answers the
 * oldest one, and labels, popups and listeners then follow. The session has to exist before the
 * provider is initialized with its pipeline.
 */
#include <gmock/gmock.h>

#include "client/ui/localization/ContentLocalizationProvider.h"
#include "client/ui/localization/Localization.h"
#include "client/ui/popups/PopupBase.h"
#include "core/text/LocalizationReader.h"
#include "engine/assets/markup/Vocabulary.h"
#include "engine/ui/graphics/Label.h"
#include "service/serialization/JsonSerializer.h"
#include "service/session/GameManager.h"
#include "support/core/Failure.h"
#include "support/core/ScopedVariable.h"
#include "support/engine/HeadlessEngine.h"
#include "support/pipeline/SampleGame.h"
#include "support/pipeline/ServiceFrames.h"

namespace {

using namespace Kestrix::Sdk::UX::Globalization;
using namespace Lumo::Sdk;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

// Keys and texts go in unescaped, so a quote or line break in them would spoil the file. Braces
// survive, since the arguments of Format are not formatted again.
std::string Po(const TextTable& texts) {
    std::string file;
    for (const auto& [key, text] : texts) file += Format("msgid \"{0}\"\nmsgstr \"{1}\"\n\n", key, text);
    return file;
}

/// Its texts are no table when their file is "other".
struct GameOfTexts : IClientGameEntryPoint {
    // An int in place of a table hands the provider content of a type that it cannot use, without
    // a failure in the reading itself.
    static Content Read(ByteView data, IContentManager&) {
        return AsText(data) == "other" ? Content(New<int>()) : New<TextTable>(LocalizationReader::Read(AsText(data)));
    }
    Shared<GameManager> CreateSession(const CreateSessionContext& context) override {
        return New<GameManager>(
            JsonSerializer::Default(), Definitions, std::vector<SupportViewDefinition>(),
            SupportSearchIndexDefinition(), [] { return New<Sample::Hero>(); }, context);
    }
    const std::vector<ContentDefinition>& ContentDefinitions() const override { return Definitions; }

    std::vector<ContentDefinition> Definitions{{"BinaryLocalizationData", ContentLoad::Server, Read}};
};

struct LocalizationTest : EngineTest {
    LocalizationTest() {
        Headless.AddFiles({
            {"AppPackageLocalization/en-US.po", Po({{"HELLO", "Hello"}, {"SCORE", "{1} of {0} {{points}}"}})},
            {"AppPackageLocalization/ru-RU.po", Po({{"HELLO", "Алло"}, {"BYE", "Пока"}})},
            {"AppPackageLocalization/zh-CN.po", "msgid \""},
        });
        Client.Pipeline->SetEnableAnalyticsEvents(false);
        Client.Pipeline->CreateSession({});
        Client.Transport->Deliver(CreateReply{.ServiceTime = Client.Now}.Build());
        Client.Transport->Deliver(Acknowledgement(1, 1, Bytes()));
        // Drops the frames of the session's start, so that the oldest request is later the first
        // one for a language.
        Requests().clear();
        Texts.Initialize(Client.Pipeline, "en-US");
    }

    List<Bytes>& Requests() const { return Client.Transport->Sent; }

    // Needs a waiting request. Its sequence number is read before the frame is removed, and the
    // reply carries the next message number: the constructor used 1, so the first answer is
    // message 2.
    void AnswerOldestRequest(const std::string& file) {
        const int64_t request = ClientFrame(Requests().front()).Sequence;
        Requests().RemoveAt(0);
        Client.Transport->Deliver(Acknowledgement(++LastMessage, request, int32_t{1}, false, Bytes{1}, AsBytes(file)));
    }

    MemoryClient Client{New<GameOfTexts>()};
    ContentLocalizationProvider& Texts = *Localization::Instance().Cast<ContentLocalizationProvider>();
    int64_t LastMessage = 1;
};

TEST_F(LocalizationTest, CodesAreNormalisedAndTheDefaultIsTheDevicesLanguageIfSupported) {
    const TextTable codes{{"es-419", "es-XL"}, {"ES", "es-ES"}, {"zh", "zh-CN"}, {"", "en-US"}, {"en-GB", "none"}};
    for (const auto& [input, code] : codes)
        EXPECT_EQ(Localization::NormalizeLanguageCode(input).value_or("none"), code);

    const ScopedVariable locale("LC_ALL", "es_MX.UTF-8");
    // The device's es_MX comes out as es-XL, which is not among the supported languages until the
    // next line, so the default falls back to en-US.
    EXPECT_EQ(Localization::DefaultLanguage(), "en-US");
    Texts.SetSupportedLanguages({"de-DE", "es-XL"});
    EXPECT_EQ(Localization::DefaultLanguage(), "es-XL");
}

TEST_F(LocalizationTest, TextsAreFormattedAndMissingOnesMarked) {
    EXPECT_EQ(Texts.GetText("SCORE", 10, "three"), "three of 10 {points}");
    EXPECT_EQ(Texts.GetUnformattedText("SCORE"), "{1} of {0} {{points}}");
    // Formatting needs the arguments that the text refers to; the unformatted call above leaves
    // placeholders and doubled braces as they are.
    EXPECT_THROW(Texts.GetText("SCORE"), FormatException);
    EXPECT_EQ(Texts.GetText("BYE"), "###BYE");
    Texts.RegisterMissingTextCallback(
        [](std::string_view key, auto given) { return Format("{0}/{1}", key, given.size()); });
    EXPECT_EQ(Texts.GetText("BYE", 1, 2), "BYE/2");
}

TEST_F(LocalizationTest, AChangeOfLanguageRedrawsWhatIsOnTheScreen) {
    struct Screen : Kestrix::Sdk::UX::Popup::PopupBase {
        void OnLanguageChanged() override { Greeting = Localization::Instance()->GetText("HELLO"); }
        std::string Greeting;
    };
    const auto screen = Engine::SceneObject::Create("Screen")->AddComponent<Screen>();
    const auto panel = Headless.LoadMarkup(
        R"(<Panel><Label key="HELLO"/><Button key="HELLO"/><Label><UITextLocalizer textId="HELLO"/></Label></Panel>)");
    const auto shown = [&] {
        return panel->GetComponentsInChildren<Engine::Label>().Select([](const auto& label) { return label->Text(); });
    };
    Headless.RunFrame();
    EXPECT_THAT(shown(), ElementsAre("Hello", "Hello", ""));

    Texts.ChangeLanguage("ru");
    AnswerOldestRequest(Po({{"HELLO", "Привет"}}));
    EXPECT_THAT(shown(), ElementsAre("Привет", "Привет", "Привет"));
    EXPECT_EQ(screen->Greeting, "Привет");
    // The server's HELLO has replaced the packaged one, while BYE, absent from the answer, still
    // comes from the package.
    EXPECT_EQ(Texts.GetText("BYE"), "Пока");

    // An inactive panel has to catch up with the change when it is shown again. The packaged zh-CN
    // file is cut short, so the text comes from the server alone.
    panel->SetActive(false);
    Texts.ChangeLanguage("zh-CN");
    AnswerOldestRequest(Po({{"HELLO", "你好"}}));
    panel->SetActive(true);
    EXPECT_THAT(shown(), ElementsAre("你好", "你好", "你好"));
    EXPECT_TRUE(Logged.Mentions("Could not read resource AppPackageLocalization/zh-CN"));
}

TEST_F(LocalizationTest, EachLanguageIsRequestedOnceAndTheLastWishWins) {
    List<std::string> events;
    Texts.OnLanguageChanged.Add([&](const std::string& code) { events.Add("changed " + code); });
    Texts.OnPrepareLanguageChange.Add([&](const std::string&) { events.Add("prepare " + Texts.CurrentLanguage()); });
    for (const char* code : {"ru-RU", "de-DE", "ru-RU"}) Texts.ChangeLanguage(code);
    // Two requests for three calls: the second wish for ru-RU joins the one under way.
    ASSERT_EQ(Requests().Count(), 2);
    AnswerOldestRequest(Po({{"HELLO", "Привет"}}));
    AnswerOldestRequest("other");
    Texts.ChangeLanguage("ru-RU");
    // The failed de-DE is neither requested nor reported a second time, and the texts stay
    // Russian.
    Texts.ChangeLanguage("de-DE");

    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Could not load localization content BinaryLocalizationData/de-DE")));
    // The current language has already moved on when the prepare event fires.
    EXPECT_THAT(events, ElementsAre("prepare ru-RU", "changed ru-RU"));
    EXPECT_EQ(Texts.GetText("HELLO"), "Привет");
    EXPECT_TRUE(Requests().empty() && Client.Errors.empty());
}

TEST_F(LocalizationTest, TheBuildRefusesAKeyThatALabelCannotShow) {
    Engine::Vocabulary::EnableChecks();
    const auto failureOf = [&](std::string key) {
        return FailureOf([&] { Headless.LoadMarkup("<Label key='" + key + "'/>"); });
    };
    EXPECT_EQ(failureOf("HELLO"), "(no error)");
    // BYE stands in the ru-RU package, which does not make it a key here; SCORE is refused because
    // a label has no arguments to fill its placeholders.
    EXPECT_THAT(failureOf("BYE"), HasSubstr("'BYE' is no key"));
    EXPECT_THAT(failureOf("SCORE"), HasSubstr("has a placeholder"));
}

TEST(TextTableTest, AContinuationKeepsItsEscapedQuoteAndACutLineFailsTheRead) {
    EXPECT_EQ(LocalizationReader::Read("msgid \"K\"\nmsgstr \"\"\n\"say \\\"hi\\\"\"\n").At("K"), "say \"hi\"");
    EXPECT_THROW(LocalizationReader::Read("msgid \"K\"\nmsgstr \"\n"), FormatException);
}

}  // namespace

// The refusal leaves ChangeLanguage as an exception. It must not leave ru-RU marked as requested,
// or the second call would wait for an answer that never comes. A language whose answer arrived
// but was unusable is treated differently: it is not asked for again.
TEST_F(LocalizationTest, AChangeWhoseRequestCouldNotLeaveIsAskedForAgain) {
    Client.Transport->Refusal = "The link refuses the frame";
    EXPECT_EQ(FailureOf([&] { Texts.ChangeLanguage("ru-RU"); }), "The link refuses the frame");
    Client.Transport->Refusal.reset();

    Texts.ChangeLanguage("ru-RU");
    ASSERT_EQ(Requests().Count(), 1);
    AnswerOldestRequest(Po({{"HELLO", "Привет"}}));
    EXPECT_EQ(Texts.CurrentLanguage(), "ru-RU");
    EXPECT_EQ(Texts.GetText("HELLO"), "Привет");
}
