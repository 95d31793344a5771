/*
 * Runs the asset bundle manager and its handlers against a local server whose replies are scripted
 * per address. The fixture publishes four small bundles and loads their manifest; a test then asks
 * for assets by name, runs frames until an outcome arrives, and compares callbacks, requests and
 * the loaded texts. Stalled, failing and damaged replies steer the timing of retries, cancels and
 * unloads. Downloads advance only while frames run, so what is checked right after a call shows
 * its immediate effect.
 */
#include <gmock/gmock.h>

#include "client/media/bundles/TakeAsset.h"
#include "core/types/Json.h"
#include "support/client/TestBundles.h"

namespace {

using namespace Engine;
using namespace Kestrix::Sdk::AssetBundleManager;
using namespace testing;
using Testing::HttpReply;

class BundleTest : public Testing::ServedBundlesTest {
protected:
    struct Outcome {
        int Successes = 0;
        List<std::string> Errors;
        List<float> Progress;

        bool HasEnded() const { return Successes > 0 || !Errors.empty(); }
    };

    BundleTest() {
        // The order of publishing matters: tests reach into the manifest by index, where 0 is
        // quay, 1 is props, 2 is props.hd and 3 is market. Sign exists in both quay and props, to
        // show which bundle an asset is taken from.
        Publish("quay", {{"Quay.scene", "<Scene><Object name='Bollard'/></Scene>"}, {"Sign.txt", "quay"}})
            .Dependencies = {"props"};
        Publish("props", {{"Crate.txt", "plain"}, {"Sign.txt", "props"}});
        Publish("props", {{"Crate.txt", "gilded, with handles"}}, "hd");
        Publish("market", {{"Stall.txt", "fish"}}).Dependencies = {"props"};
        Bundles().LoadCollection(Manifest);
    }

    Shared<Outcome> Download(const std::string& asset) {
        // The callbacks share ownership of the outcome, so one that comes late, even after the
        // test has dropped its own reference, still writes to a live object.
        const auto outcome = New<Outcome>();
        Bundles().DownloadAssetBundlesForAsset(
            asset, [=] { ++outcome->Successes; }, [=](const std::string& error) { outcome->Errors.Add(error); },
            [=](float progress) { outcome->Progress.Add(progress); });
        return outcome;
    }

    // Returns a copy, so callbacks that arrive later do not change what the test examines.
    Outcome Finish(const Shared<Outcome>& outcome) {
        EXPECT_TRUE(Await([&] { return outcome->HasEnded(); }));
        return *outcome;
    }

    // The first request gets half of the bytes and then hangs, which keeps a download open for as
    // long as the test needs; the next request is served in full.
    void StallOnce(const std::string& name) {
        const std::string& bytes = Packed[name];
        Server.Serve("/" + name, {{.Body = bytes, .StopAfter = bytes.size() / 2, .Stall = true}, {.Body = bytes}});
    }

    int64_t SizeOf(const std::string& name) { return std::ssize(Packed[name]); }
    static std::string Text(const std::string& asset) { return Bundles().LoadAsset<TextAsset>(asset)->Text; }
};

TEST_F(BundleTest, DownloadsWithDependenciesAndComesFromTheCacheAfterARestart) {
    // Both assets need props, which is counted once.
    EXPECT_EQ(Bundles().GetDownloadSizeForAssets({"Quay", "Stall"}),
              SizeOf("quay") + SizeOf("props") + SizeOf("market"));
    // Nothing is loaded yet, so the lookup yields null. An asset that the manifest does not know
    // throws from the call itself and does not go to the error callback.
    EXPECT_THROW(Text("Sign"), NullReferenceException);
    EXPECT_THROW(Download("Unheard"), KeyNotFoundException);

    const Outcome outcome = Finish(Download("Quay"));
    EXPECT_EQ(outcome.Successes, 1);
    EXPECT_TRUE(std::ranges::is_sorted(outcome.Progress));
    EXPECT_EQ(outcome.Progress.back(), 1);
    EXPECT_EQ(Text("Sign"), "quay");
    Bundles().LoadScene("Quay", LoadMode::Single);
    EXPECT_TRUE(Scenes::FindObject("Bollard"));
    // With everything loaded, success is reported before the call returns, without a frame in
    // between.
    EXPECT_EQ(Download("Quay")->Successes, 1);

    Headless.Restart();
    Bundles().LoadCollection(Manifest);
    // The restart empties the memory but not the cache. The size left to download is that of
    // market alone: props.hd is not the current variant and does not count.
    EXPECT_TRUE(Bundles().HasCachedAssetBundlesForAsset("Quay"));
    EXPECT_FALSE(Bundles().HasAssetBundlesForAsset("Quay"));
    EXPECT_EQ(Bundles().GetDownloadSizeForAllAssets(), SizeOf("market"));
    Finish(Download("Quay"));
    EXPECT_EQ(Text("Crate"), "plain");
    // One request each for quay and props in the whole test; the download after the restart sent
    // none.
    EXPECT_THAT(Server.Requests(), SizeIs(2));
}

TEST_F(BundleTest, DependenciesFollowTheCurrentVariant) {
    Bundles().SetAssetBundleVariant("props", "hd");
    // Stall names only props as its dependency, and the variant chosen for that name decides which
    // file is counted and fetched.
    EXPECT_EQ(Bundles().GetDownloadSizeForAsset("Stall"), SizeOf("props.hd") + SizeOf("market"));
    Finish(Download("Stall"));
    EXPECT_EQ(Text("Crate"), "gilded, with handles");
    EXPECT_EQ(RequestsFor("/props"), 0);
}

TEST_F(BundleTest, RetriesThreeTimesAndThenReportsEveryAttemptOnce) {
    Server.Serve("/props", HttpReply{.Status = 503});
    EXPECT_THAT(Finish(Download("Crate")).Errors,
                ElementsAre(AllOf(StartsWith("Failed to download AssetBundle from '" + Server.Url("/props")),
                                  HasSubstr("retry 0, error"), HasSubstr("retry 3, error"))));
    // The first attempt and three retries, all told in a single error text.
    EXPECT_EQ(RequestsFor("/props"), 4);

    // Three different failures use up the retries, and the fourth and last attempt succeeds. A
    // body that is damaged counts as a failed attempt here, unlike in WhatIsNoBundleIsNotRetried.
    Server.Serve("/props", {{.Status = 503}, {.Body = "damaged"}, {.Status = 404}, {.Body = Packed["props"]}});
    EXPECT_EQ(Finish(Download("Crate")).Successes, 1);

    // An address without a scheme is fetched over https, and the error names it as the manifest gives it.
    Manifest->Descriptions[2]->Url = "//127.0.0.1:1/props.hd";
    Bundles().SetAssetBundleVariant("props", "hd");
    const List<std::string> errors = Finish(Download("Crate")).Errors;
    ASSERT_THAT(errors, SizeIs(1));
    EXPECT_THAT(errors[0], StartsWith("Failed to download AssetBundle from '//127.0.0.1:1/props.hd' with error(s) "));
    EXPECT_THAT(errors[0], AllOf(HasSubstr("\nretry 3, error: "), Not(HasSubstr("retry 4"))));
}

TEST_F(BundleTest, ADependencyOnNoBundleIsAnUnknownName) {
    // A manifest is refused while another is loaded, so the fixture's has to go first.
    Bundles().UnloadCollection();
    Publish("attic", {{"Trunk.txt", "old"}}).Dependencies = {"cellar"};
    Bundles().LoadCollection(Manifest);
    // Loading accepted the manifest; the missing cellar shows only when dependencies are followed.
    // Stall, which does not lead there, still works.
    EXPECT_THROW(Bundles().GetDownloadSizeForAllAssets(), KeyNotFoundException);
    EXPECT_THROW(Bundles().GetDownloadSizeForAsset("Trunk"), KeyNotFoundException);
    EXPECT_EQ(Bundles().GetDownloadSizeForAsset("Stall"), SizeOf("market") + SizeOf("props"));
}

TEST_F(BundleTest, WhatIsNoBundleIsNotRetried) {
    // With a checksum of 0 the wrong body gets as far as being parsed, and a parse failure is
    // final after one request.
    Manifest->Descriptions[1]->BundleCrc = 0;
    Server.Serve("/props", HttpReply{.Body = "no archive"});
    EXPECT_THAT(Finish(Download("Crate")).Errors, ElementsAre(StartsWith("Failed to parse AssetBundle")));
    EXPECT_EQ(RequestsFor("/props"), 1);
}

TEST_F(BundleTest, AHandlerSaysWhatItLacksAndTakesRepeatedLoadsCalmly) {
    // Returns the text of the exception, or an empty one if the call went through. The messages
    // are compared to the letter, spacing included, so a change of wording in the handler must be
    // repeated here.
    const auto failure = [](const auto& call) -> std::string {
        try {
            call();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "";
    };
    const auto handler = New<AssetBundleHandler>(Manifest->Descriptions[1], Bundles());
    const auto bundle = [&] { handler->AssetBundle(); };
    EXPECT_EQ(failure(bundle), "Assetbundle props is not yet available. AssetBundle state: Empty");
    handler->LoadAssetBundle();
    EXPECT_EQ(failure(bundle), "Assetbundle props is not yet available. AssetBundle state: Downloading");
    ASSERT_TRUE(Await([&] { return handler->IsDownloaded(); }));
    // A repeated load is only logged; the bundle stays downloaded.
    handler->LoadAssetBundle();
    EXPECT_TRUE(Logged.Mentions("Requested loading of AssetBundle 'props' butit was alread loaded"));
    EXPECT_EQ(handler->State(), AssetBundleState::Downloaded);

    handler->UnloadAssetBundle(true, {});
    handler->LoadAssetBundle();
    EXPECT_TRUE(Logged.Mentions("Starting to download AssetBundle 'props' immediately after it has been unloaded"));
    ASSERT_TRUE(Await([&] { return handler->IsDownloaded(); }));

    int unloads = 0;
    // A handler that never loaded anything has nothing to unload and does not call back, even
    // after two more frames.
    New<AssetBundleHandler>(Manifest->Descriptions[2], Bundles())->UnloadAssetBundle(false, [&] { ++unloads; });
    Headless.RunFrames(2);
    EXPECT_EQ(unloads, 0);

    // A copy, so that the manifest keeps its address. The handler shares this description and
    // reads it at each call, which is why the later change to InStreamingAssets reaches it and
    // lifts the need for an address.
    const auto unaddressed = Manifest->Descriptions[2]->DeepCopy();
    unaddressed->Url.clear();
    const AssetBundleHandler remote(unaddressed, Bundles());
    EXPECT_EQ(failure([&] { return remote.Cached(); }), "Non-local assetbundle props.hdmust have valid url.");
    unaddressed->InStreamingAssets = true;
    EXPECT_TRUE(remote.Cached());
}

TEST_F(BundleTest, AFailureAbortsOnlyWhatNoOtherDownloadNeeds) {
    StallOnce("props");
    Server.Serve("/quay", HttpReply{.Status = 500});
    Server.Serve("/market", HttpReply{.Status = 500});
    Finish(Download("Quay"));
    // Crate lives in props, which was still stalled when quay failed for good. No other download
    // wanted it, so it was aborted as well.
    EXPECT_FALSE(Bundles().IsAssetDownloading("Crate"));

    // Lets the abort take effect. Within the same frame, a new download would join the old request
    // and never meet the second stall.
    Headless.RunFrame();
    StallOnce("props");
    const auto other = Download("Crate");
    Finish(Download("Stall"));
    EXPECT_TRUE(Bundles().IsAssetDownloading("Crate"));
    EXPECT_FALSE(other->HasEnded());
}

TEST_F(BundleTest, ACallbackThatFailsKeepsNoOtherDownloadWaiting) {
    // Throws from success, error and progress alike. Crate succeeds and Stall fails, so both
    // endings are covered, and the second download of each asset must still hear of its end.
    const auto fail = [](const auto&...) { throw Exception("stumbled"); };
    Server.Serve("/market", HttpReply{.Status = 500});
    for (const char* asset : {"Crate", "Stall"}) {
        Bundles().DownloadAssetBundlesForAsset(asset, fail, fail, fail);
        ASSERT_TRUE(Finish(Download(asset)).HasEnded());
    }
    EXPECT_FALSE(Bundles().HasActiveHandlers());
    EXPECT_THAT(TakeErrors(), AllOf(Not(IsEmpty()), Each(HasSubstr("stumbled"))));
}

TEST_F(BundleTest, ACancelledDownloadIsNeverHeardOfAgain) {
    StallOnce("props");
    const auto cancelled = Download("Crate");
    ASSERT_TRUE(Await([&] { return cancelled->Progress.back() > 0.4f; }));
    // The collection cannot be unloaded while a download is under way.
    EXPECT_THROW(Bundles().UnloadCollection(), InvalidOperationException);
    Bundles().CancelAllAssetBundleDownloads();
    Headless.RunFrame();
    EXPECT_FALSE(Bundles().HasActiveHandlers());

    // Asked for again within the frame of its cancellation, a bundle goes on with the same request.
    Download("Crate");
    Bundles().CancelAllAssetBundleDownloads();
    EXPECT_EQ(Finish(Download("Crate")).Successes, 1);
    // One request for the stalled download and one for the two that followed, since the cancel
    // between them did not end it.
    EXPECT_EQ(RequestsFor("/props"), 2);
    // A cancel calls neither the success nor the error callback.
    EXPECT_FALSE(cancelled->HasEnded());
}

TEST_F(BundleTest, ACancelEndsALoadBetweenTwoAttemptsAndOneAskedForDuringAnUnload) {
    Server.Serve("/props", HttpReply{.Status = 503});
    const auto handler = New<AssetBundleHandler>(Manifest->Descriptions[1], Bundles());
    int failures = 0;
    handler->Failed.Add([&](const auto&...) { ++failures; });
    // A progress of 1 comes in the frame that the attempt ends in, so the cancel falls before the next attempt.
    handler->Progressed.Add([&](AssetBundleHandler& loading, float progress) {
        if (progress == 1) loading.CancelLoadAssetBundle();
    });
    handler->LoadAssetBundle();
    ASSERT_TRUE(Await([&] { return handler->State() != AssetBundleState::Downloading; }));
    // Gives a retry that was still pending the time to show itself; the single request below
    // proves that none came.
    Headless.RunFor(1);
    EXPECT_EQ(handler->State(), AssetBundleState::Empty);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(RequestsFor("/props"), 1);

    // A handler loads its own bundle only: quay arrives although the server still refuses its
    // dependency props.
    const auto loaded = New<AssetBundleHandler>(Manifest->Descriptions[0], Bundles());
    loaded->LoadAssetBundle();
    ASSERT_TRUE(Await([&] { return loaded->IsDownloaded(); }));
    loaded->UnloadAssetBundle(true, {});
    loaded->LoadAssetBundle();
    // The load was waiting for the unload to finish. The cancel withdraws it, so the handler ends
    // up empty and does not load again.
    loaded->CancelLoadAssetBundle();
    Headless.RunFor(1);
    EXPECT_EQ(loaded->State(), AssetBundleState::Empty);
}

TEST_F(BundleTest, ADependencyThatIsUnloadedMeanwhileIsLoadedAgain) {
    // The two failures delay quay, so that props can arrive and be unloaded by its own callback
    // before quay is ready.
    Server.Serve("/quay", {{.Status = 503}, {.Status = 503}, {.Body = Packed["quay"]}});
    Bundles().DownloadAssetBundle("props", [] { Bundles().UnloadAssetBundle("props", false); });
    EXPECT_EQ(Finish(Download("Quay")).Successes, 1);
    EXPECT_TRUE(Bundles().HasAssetBundlesForAsset("Quay"));
}

TEST_F(BundleTest, UnloadsAllOnceAndCanLoadDuringThat) {
    Finish(Download("Quay"));
    int unloads = 0;
    Bundles().UnloadAllAssetBundles(true, [&] { ++unloads; });
    // Passing true makes the unload end in a later frame, which leaves room for the download below
    // to start during it.
    EXPECT_EQ(unloads, 0);
    EXPECT_EQ(Finish(Download("Crate")).Successes, 1);
    EXPECT_EQ(unloads, 1);

    Bundles().UnloadAssetBundle("quay", false, [&] { ++unloads; });
    Bundles().UnloadAllAssetBundles(false, [&] { ++unloads; });
    // Only one of the two callbacks ran. Quay was already unloaded and stays silent, while props,
    // loaded again for Crate, is unloaded at once and takes the count from 1 to 2.
    EXPECT_EQ(unloads, 2);
    EXPECT_THROW(Bundles().LoadCollection(Manifest), ArgumentException);
    Bundles().UnloadCollection();
    EXPECT_FALSE(Bundles().HasAsset("Crate"));
}

TEST_F(BundleTest, BulkDownloadsSkipWhatIsCachedOrNotAskedFor) {
    Finish(Download("Crate"));
    Bundles().UnloadAllAssetBundles(false);
    int successes = 0;
    Bundles().DownloadAssetBundlesWhere([](const auto&) { return false; }, [&] { ++successes; });
    // A selection that matches no bundle does not call success.
    EXPECT_EQ(successes, 0);
    Bundles().DownloadAllAssetBundles([&] { ++successes; });
    ASSERT_TRUE(Await([&] { return successes == 1; }));
    EXPECT_EQ(Bundles().GetDownloadSizeForAllAssets(), 0);
    // Props was cached already, so the bulk download passed over it and did not load it into
    // memory.
    EXPECT_FALSE(Bundles().HasAssetBundlesForAsset("Crate"));
}

TEST_F(BundleTest, ANameOrHashThatWouldLeaveItsFolderFailsTheBundle) {
    Bundles().UnloadCollection();
    // A fresh collection, so that it holds these four bundles and none of the fixture's. They
    // cover a relative name, an absolute one, a variant with backslashes and a version hash.
    Manifest = New<Collection>();
    Publish("../up", {{"A.txt", ""}}).InStreamingAssets = true;
    Publish("/etc/passwd", {{"B.txt", ""}}).InStreamingAssets = true;
    Publish("x", {{"C.txt", ""}}, "\\..\\..\\up").InStreamingAssets = true;
    Publish("hashed", {{"D.txt", ""}}).VersionHash = "../../saves";
    Bundles().LoadCollection(Manifest);
    for (const char* asset : {"A", "B", "C", "D"}) {
        EXPECT_THAT(Finish(Download(asset)).Errors, ElementsAre(ContainsRegex("leaves the bundle folder|malformed")));
    }
    // The hash was refused before anything was fetched for its bundle.
    EXPECT_THAT(Server.Requests(), IsEmpty());
}

TEST_F(BundleTest, SeveralCanTakeFromOneBundle) {
    Shared<Asset> first, second, third;
    Bundles().StartRoutine(TakeAsset("Crate", typeid(TextAsset), first));
    Bundles().StartRoutine(TakeAsset("Crate", typeid(TextAsset), second));
    ASSERT_TRUE(Await([] { return Bundles().HasAssetBundlesForAsset("Crate"); }));
    // Starts when the bundle is loaded but no frame has run since, so it joins the two that are
    // still waiting. The bundle is unloaded after the last of them, and the assets taken from it
    // remain usable.
    Bundles().StartRoutine(TakeAsset("Crate", typeid(TextAsset), third));
    ASSERT_TRUE(Await([&] { return first && second && third; }));
    EXPECT_FALSE(Bundles().HasAssetBundlesForAsset("Crate"));
    EXPECT_EQ(third.Cast<TextAsset>()->Text, "plain");
}

TEST_F(BundleTest, AManifestIsReadUnderItsStoredKeysOrRefused) {
    const auto fetch = [&](HttpReply reply) {
        Server.Serve("/manifest", std::move(reply));
        std::string result;
        Bundles().StartRoutine(Collection::DownloadCollection(
            Server.Url("/manifest"),
            [&](const auto& read) { result = read->Timestamap + read->Descriptions[0]->FullName(); },
            [&](const std::string& error) { result = error; }, {}));
        // The callbacks write to a local of this function, so it must not return before one of
        // them has run.
        EXPECT_TRUE(Await([&] { return !result.empty(); }));
        return result;
    };
    // The key is matched in its stored spelling, and the unknown key new is ignored. The result
    // joins the timestamp to the name and variant, A.B.
    EXPECT_EQ(fetch({.Body = R"({"_timestamap":"noon ","_descriptions":[{"_name":"A","_variant":"B","new":1}]})"}),
              "noon A.B");
    for (const HttpReply& bad : std::vector<HttpReply>{
             {.Status = 404}, {.Body = "{"}, {.Body = "null"}, {.Body = R"({"_descriptions":[null]})"}}) {
        EXPECT_THAT(fetch(bad), StartsWith("Failed to download AssetBundleCollection")) << bad.Body;
    }

    // Read as it is, and refused by the manager, as a second manifest is.
    EXPECT_EQ(fetch({.Body = R"({"_descriptions":[{"_name":"A"},{"_name":"A","_variant":"B"},{"_name":"A"}]})"}), "A");
    Bundles().UnloadCollection();
    // Bundles are told apart by full name: A and A.B can stand together, a second A cannot.
    EXPECT_THROW(Bundles().LoadCollection(Collection::Parse(R"({"_descriptions":[{"_name":"A"},{"_name":"A"}]})")),
                 ArgumentException);
    EXPECT_FALSE(Bundles().HasActiveHandlers());
}

}  // namespace
