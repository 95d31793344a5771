/*
 * Binds a small view model to screens written as markup and checks that values, edits and events
 * travel between them. A test shows markup under a controller, changes the model and runs a frame.
 * In that frame the model's watcher compares what it watches with what it saw last and hands
 * differences to the bindings, after which the test reads the labels. Changes made through the
 * view model's own methods reach subscribers without waiting for such a pass. Other tests use
 * field paths, the watcher or the dialog loader directly, and several check that nothing stays
 * registered when a screen goes.
 */
#include <gmock/gmock.h>

#include "client/ui/mvi/FieldPath.h"
#include "client/ui/mvi/MviLoader.h"
#include "client/ui/mvi/ViewModelWrapper.h"
#include "client/ui/mvi/bindings/MviRepeater.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "support/core/Failure.h"
#include "support/engine/UiTest.h"
#include "support/pipeline/SampleGame.h"

namespace BindingTests {

using namespace Engine;
using namespace Kestrix::Sdk::UX::Mvi;
using namespace Kestrix::Sdk::UX::Mvi::Bindings;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Clue {
    static void Describe(TypeBuilder<Clue>& type);

    std::string Name;
    List<int> Marks{};
};

struct Witness {
    static void Describe(TypeBuilder<Witness>& type);

    std::string Name;
    List<Shared<Clue>> Clues{};
};

// The view model of the tests, with one member for each kind of value a path may cross: plain
// values, an object, a list of shared objects, a list of records held by value, a list of lists
// and a handle. Events keeps what the screen sends, so a test can compare it as text.
struct Dossier : ViewModelBase {
    static void Describe(TypeBuilder<Dossier>& type);

    Value Query(const std::string& name, const Value& item, Sender&) override {
        if (name == "Broken") throw Exception("no answer");
        // The item is the value of the binding's field, so a level of 3 gives 6. Other names, such
        // as Shout, get the title with an exclamation mark and need no item.
        return name == "Double" ? Value(item.As<int>() * 2) : Value(Title + "!");
    }
    void Event(const std::string& action, const Value& item, Sender&) override {
        // A clue is told apart first and logged by its name, as in 'pick glove'. Below, what is
        // not a string is taken for the arguments of a created row, so an action that sends
        // another type needs a branch of its own.
        if (item.Is<Clue>()) return Events.Add(action + ' ' + item.As<Shared<Clue>>()->Name);
        Events.Add(action + ' ' +
                   (item.Is<std::string>() ? item.ToString() : ToText(item.As<RepeaterItemCreatedEventArgs>().Index)));
    }
    // Counts its own calls, which makes the number of checks measurable and gives a bound label a
    // new value at each read. While ReadsFail is set it throws and the count stays as it is.
    int Reads() const { return ReadsFail ? throw Exception("jammed") : ++ReadCount; }

    std::string Title = "Fog";
    int Level = 3;
    bool Solved = false;
    float Progress = 0.25f;
    Color Ink = Color::Red;
    Shared<Witness> Lead = New<Witness>("Ada");
    List<Shared<Clue>> Clues{New<Clue>("key"), New<Clue>("glove")};
    List<Clue> Notes{{"first"}, {"second"}};
    List<List<int>> Grid{{1, 2}, {3, 4}};
    Handle<SceneObject> Stamp;

    List<std::string> Events;
    mutable int ReadCount = 0;
    bool ReadsFail = false;
};

DESCRIBE(Clue) {
    type.FIELDS(Name, Marks);
}
DESCRIBE(Witness) {
    type.FIELDS(Name, Clues);
}
DESCRIBE(Dossier) {
    // Paths find members through this description. Reads is listed as a getter, so a path that
    // names it calls the method. The members that merely serve the tests are left out.
    type.Base<ViewModelBase>()
        .FIELDS(Title, Level, Solved, Progress, Ink, Lead, Clues, Notes, Grid, Stamp)
        .GETTERS(Reads);
}

/// Notes what reaches it, in the words of a log.
struct Listener : IValueChangeHandler {
    // Keeps a reference to the list, which several listeners share to show their order, so the
    // list must outlive them.
    Listener(List<std::string>& heard, std::string name) : Heard(heard), Name(std::move(name)) {}
    void ChangeValue(const Value& oldValue, const Value& newValue) override {
        Heard.Add(Format("{0} {1}>{2}", Name, oldValue.ToString(), newValue.ToString()));
        // Runs inside the notification, after the entry is written, so a test can call the watcher
        // back while it is still reporting.
        if (OnChange) OnChange();
    }
    List<std::string>& Heard;
    std::string Name;
    std::function<void()> OnChange;
};

/// A binding that tells which values it is given to show, and what the label below it shows by then.
struct ShownValues : MviBindingBase {
    static void Describe(TypeBuilder<ShownValues>& type);
    void Changed(const Value& oldValue, const Value& newValue) override {
        // Needs a label below it, as the result is used unchecked. The text is read during the
        // call and so shows whether the children were bound before or after this binding was told.
        const std::string below = GetComponentInChildren<Engine::Label>()->Text();
        Shown.Add(Format("{0}>{1} over '{2}'", oldValue.ToString(), newValue.ToString(), below));
    }
    List<std::string> Shown;
};

DESCRIBE(ShownValues) {
    type.Base<MviBindingBase>();
}

struct BindingTest : Testing::UiTest {
    // Sets no interval, so the controller keeps its default. The controller is returned so that a
    // test can go on to configure it or bind it again.
    MviController& BindScreen(const std::string& markup) {
        Root = Show(R"(<Column with="MviController">)" + markup + "</Column>");
        return Root->GetComponentInChildren<MviController>()->Bind(Model);
    }
    // Checks on every frame, so that a single frame is enough for a change of the model to reach
    // the screen.
    void BindLive(const std::string& markup) { BindScreen(markup).WithIntervalUpdates(IntervalUpdateUnit::Frames, 1); }

    // Gives the texts in the order of the markup. Labels that are inactive are not among them.
    List<std::string> Texts() const {
        return Root->GetComponentsInChildren<Label>().Select([](const auto& label) { return label->Text(); });
    }
    // The comma runs the frame first and reads the labels after it.
    List<std::string> NextTexts() { return Headless.RunFrame(), Texts(); }

    Shared<Dossier> Model = New<Dossier>();
    Handle<SceneObject> Root;
};

TEST_F(BindingTest, PathsReadAndWriteThroughObjectsRecordsAndLists) {
    // Empty pieces are dropped and a bare number becomes an index, so both spellings lead to the
    // same path.
    EXPECT_EQ(FieldPath(".Items.2..Name[]").ToString(), "Items[2].Name");
    EXPECT_EQ(Model->GetValue<std::string>("Clues[1].Name"), "glove");
    EXPECT_EQ(Model->GetValue<int>("Clues.Count"), 2);

    Model->ChangeValue("Clues[0]", New<Clue>("ticket"));
    // Notes holds records and not shared objects, so the write has to reach the element inside the
    // list. Changing a copy would leave the model as it was.
    Model->ChangeValue("Notes.1.Name", "amended");
    Model->FieldAction<int>("Level", [](int level) { return level + 1; });
    Model->ChangeValue("Lead", nullptr);
    Model->ChangeValue("Grid[1][0]", 5);
    EXPECT_EQ(Model->Clues[0]->Name, "ticket");
    EXPECT_EQ(Model->Notes[1].Name, "amended");
    EXPECT_EQ(Model->Grid, (List<List<int>>{{1, 2}, {5, 4}}));
    EXPECT_EQ(Model->GetValue<int>("Grid[1][1]"), 4);
    EXPECT_EQ(Model->Level, 4);

    EXPECT_THROW(Model->GetValue("Clues.5.Count"), ArgumentOutOfRangeException);
    EXPECT_THROW(Model->GetValue("Level[0]"), InvalidCastException);
    // Lead was set to null above, so the path breaks off before Name. The other cases are an index
    // beyond the two clues, an index into a number and a text for a number.
    EXPECT_THROW(Model->GetValue("Lead.Name"), InvalidOperationException);
    EXPECT_THROW(Model->ChangeValue("Level", "four"), InvalidCastException);
    Model->ReadsFail = true;
    // The failure names the type and the member and carries the message of the inner exception
    // along.
    EXPECT_EQ(Testing::FailureOf([&] { Model->GetValue("Reads"); }),
              "Getting value for BindingTests.Dossier field Reads failed. Inner exception messages: \n- jammed\n");
    EXPECT_EQ(ViewModelWrapper<Shared<Clue>>(New<Clue>("pin")).GetValue<std::string>("Item.Name"), "pin");
}

TEST_F(BindingTest, ControlsFollowTheViewModelAndLetItGoWithTheScreen) {
    BindLive(R"(<Label with="MviValue" fieldName="Title"/>
                <Label with="MviValue" fieldName="Level" query="Double"/>
                <Label with="MviValue" query="Shout"/>
                <Label with="MviValue" fieldName="Lead.Name"/>
                <Panel with="MviNestedObject" fieldName="Lead"><Label with="MviValue" fieldName="Name"/></Panel>
                <Label with="MviValue" fieldName="Title" active="false"/>
                <Panel with="MviDoNotBindMarker"><Label with="MviValue" fieldName="Title" text="own"/></Panel>
                <Image name="Seal"><MviColor fieldName="Ink"/><MviGraphicVisibility fieldName="Solved"/></Image>
                <Button name="Close" with="MviInteractable" fieldName="Solved"/>
                <Panel name="Bar" with="Slider MviSlider" fieldName="Progress"/>)");
    // Seven labels are declared but six texts are expected: the inactive one is missing. The label
    // under the marker keeps its own text, and the level of 3 comes back doubled from the query.
    EXPECT_THAT(Texts(), ElementsAre("Fog", "6", "Fog!", "Ada", "Ada", "own"));
    EXPECT_EQ(Ui.Get<Image>("Seal")->GetColor(), Color::Red);
    EXPECT_FALSE(Ui.Get<Image>("Seal")->IsEnabled() || Ui.Get<Button>("Close")->Interactable());
    EXPECT_EQ(Ui.Get<Slider>("Bar")->Value(), 0.25f);

    Model->Title = "Rain", Model->Level = 5, Model->Solved = true, Model->Lead = New<Witness>("Bo");
    // Lead is now another object. The label with the path Lead.Name stays with the witness it was
    // bound to and still shows Ada, while the nested object passes the new witness on and shows
    // Bo.
    EXPECT_THAT(NextTexts(), ElementsAre("Rain", "10", "Rain!", "Ada", "Bo", "own"));
    EXPECT_TRUE(Ui.Get<Image>("Seal")->IsEnabled() && Ui.Get<Button>("Close")->Interactable());

    Root->Destroy();
    Headless.RunFrames(2);
    EXPECT_EQ(Model->Watcher.WatchCount() + Model->Watcher.CheckCallbackCount(), 0);
    // The test holds the last reference to the model. A binding that kept one would hold the model
    // alive after its screen.
    EXPECT_EQ(Model.Pointer().use_count(), 1);
}

TEST_F(BindingTest, EditsReachTheViewModel) {
    BindLive(R"(<Use template="TextField" name="Title" with="MviValue" fieldName="Title"/>
                <Use template="TextField" name="Search"><MviInputField action="search"/></Use>
                <Use template="Toggle" name="Solved" with="MviValue" fieldName="Solved"/>)");
    Ui.Type("Title", "Smoke");
    Ui.Type("Search", "glove");
    Ui.Tap("Solved");
    EXPECT_EQ(Model->Title, "Smoke");
    EXPECT_TRUE(Model->Solved);
    // The search field has an action and no field, so its text arrives as an event and the model's
    // members stay untouched. Title and Solved are written directly and send no event.
    EXPECT_THAT(Model->Events, ElementsAre("search glove"));
}

TEST_F(BindingTest, AFaultyBindingIsReportedAndLeavesTheOthersWorking) {
    BindLive(R"(<Label with="MviValue" fieldName="Lead.Age"/><Label with="MviValue" query="Broken"/>
                <Image with="MviColor" fieldName="Title"/><Label with="MviValue" fieldName="Level"/>
                <Column with="MviRepeater" fieldName="Clues"/>)");
    // The frame run here gives the faulty bindings another chance to fail. They show nothing, and
    // the level beside them still arrives.
    EXPECT_THAT(NextTexts(), ElementsAre("", "", "3"));
    EXPECT_TRUE(Logged.Mentions("(field Clues, path ) is null"));
    EXPECT_TRUE(Logged.Mentions("Unable to find member Lead.Age from BindingTests.Dossier"));
    // One entry although a further frame has passed, since the binding is disabled after its first
    // failure.
    EXPECT_EQ(Logged.Messages().Count([](const auto& line) { return line.find("Query 'Broken'") != line.npos; }), 1);
    EXPECT_TRUE(Logged.Mentions("and has been disabled. The exception is: no answer\n"));
    // The order is that of the markup: the missing member first, then the colour that was given a
    // text.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Member Age not found"), HasSubstr("text is no Engine.Color"),
                                          HasSubstr("MviColor")));
}

TEST_F(BindingTest, AGetterThatFailsOnTheWayToTheMemberFailsTheBind) {
    Model->ReadsFail = true;
    // Reads has to be called before Count can be looked up on its result. Its exception comes out
    // of the bind itself and is not logged as well, unlike a member that does not exist, which is
    // logged and skipped.
    EXPECT_THAT(Testing::FailureOf([&] { BindScreen(R"(<Label with="MviValue" fieldName="Reads.Count"/>)"); }),
                HasSubstr("Getting value for BindingTests.Dossier field Reads failed"));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(BindingTest, AScreenBoundToAnotherViewModelLetsGoOfTheFirst) {
    MviController& controller = BindScreen(R"(<Label with="MviValue" fieldName="Title"/>
                                              <Label with="MviValue" query="Shout"/>)");
    // The first model is kept alive on purpose, so that it can be changed and checked after the
    // screen has left it.
    const Shared<Dossier> first = std::exchange(Model, New<Dossier>());
    Model->Title = "Rain";
    controller.Bind(Model).WithIntervalUpdates(IntervalUpdateUnit::Frames, 1);
    EXPECT_EQ(first->Watcher.WatchCount() + first->Watcher.CheckCallbackCount(), 0);

    first->Title = "Dusk";
    // No controller drives this model any longer, so the pass is made by hand. A callback left
    // behind would put Dusk on the screen.
    first->Watcher.Check();
    EXPECT_THAT(NextTexts(), ElementsAre("Rain", "Rain!"));
    Root->DestroyNow();
    // Another pass after the screen is destroyed at once. A watch that still pointed to one of its
    // bindings would be called here.
    first->Watcher.Check();
}

TEST_F(BindingTest, ARepeaterOfATextShowsARowForEachCharacter) {
    // Characters are counted and not bytes: in UTF-8 these four take 1, 2, 1 and 4 bytes, and
    // splitting at each byte would give eight rows with broken text.
    Model->Title = "F\u00f6g\U0001F50D";
    BindLive(R"(<Row with="MviRepeater" fieldName="Title"><Label with="MviValue"/></Row>)");
    EXPECT_THAT(Texts(), ElementsAre("F", "\u00f6", "g", "\U0001F50D"));
    Model->Title = "Ox";
    EXPECT_THAT(NextTexts(), ElementsAre("O", "x"));
}

TEST_F(BindingTest, ARepeaterOfAMemberThatHoldsNoCollectionFailsWhereverItIsShown) {
    MviController& controller =
        BindScreen(R"(<Column with="MviRepeater" fieldName="Level"><Label with="MviValue"/></Column>)");
    controller.WithIntervalUpdates(IntervalUpdateUnit::Frames, 1);
    // The value has to differ, or the pass would have nothing to hand to the repeater and the
    // second error would not come.
    Model->Level = 4;
    Headless.RunFrame();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Item bound to MviRepeater must be IEnumerable"),
                                          HasSubstr("Binding update failed for /")));
    // The first bind, made with the screen, only logged the failure. Binding the controller again
    // lets it out as an exception.
    EXPECT_THROW(controller.Bind(Model), InvalidCastException);
    TakeErrors();
}

TEST_F(BindingTest, TheControllerChecksOnItsIntervalOrAfterCommandsAndRetriesAFailure) {
    Sample::Client client;
    client.Connect();
    MviController& controller = BindScreen(R"(<Label with="MviValue" fieldName="Reads"/>)");
    const auto checksIn = [&](double seconds) {
        // Set back to 0 so that the reads made by binding and by earlier calls do not count.
        Model->ReadCount = 0;
        return Headless.RunFor(seconds), Model->ReadCount;
    };
    // Without an interval of its own the controller checks about once a second, which makes three
    // checks in 2.5 s.
    EXPECT_EQ(checksIn(2.5), 3);
    controller.WithUpdatesAfterCommands(*client.Pipeline);
    // Updates after commands replace the interval, so time alone leads to no check.
    EXPECT_EQ(checksIn(2), 0);
    // Two commands in one frame ask for one check, and that one fails because the getter throws.
    client.Earn(1), client.Earn(2);
    Model->ReadsFail = true;
    Headless.RunFrame();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Binding update failed for /")));
    Model->ReadsFail = false;
    // The failed check is made up for once the getter works again, without a new command and only
    // once.
    EXPECT_EQ(checksIn(2), 1);
    EXPECT_THROW(controller.WithIntervalUpdates(IntervalUpdateUnit::Frames, 0), ArgumentException);
}

TEST_F(BindingTest, ARepeaterReusesRowsByPositionAndNests) {
    // The first clue has no marks, so the inner repeater of its row adds no label, while the
    // second row shows 7 and 8.
    Model->Clues[1]->Marks = {7, 8};
    BindLive(R"(<Column with="MviRepeater" fieldName="Clues" sendItemCreatedEvents="true">
                  <Row name="Clue">
                    <Label with="MviValue" fieldName="Name"/>
                    <Button name="Pick" size="50"><MviButton action="pick"/></Button>
                    <Row with="MviRepeater" fieldName="Marks"><Label with="MviValue"/></Row>
                  </Row></Column>)");
    EXPECT_THAT(NextTexts(), ElementsAre("key", "glove", "7", "8"));
    const Handle<Widget> first = Ui.Find("Clue (0)");

    Model->Clues.RemoveAt(0);
    // Rows belong to positions: the first one now shows the glove and the second one goes. Its
    // handle, taken above, must still lead to the same widget at the end.
    EXPECT_THAT(NextTexts(), ElementsAre("glove", "7", "8"));
    Model->Clues[0]->Marks.RemoveAt(0);
    Model->Clues.Add(New<Clue>("ash"));
    EXPECT_THAT(NextTexts(), ElementsAre("glove", "8", "ash"));
    EXPECT_EQ(Ui.Find("Clue (0)"), first);

    Ui.Tap("Clue (0)/Pick");
    // The third created event is for the row that 'ash' needed after the second had been removed.
    // The inner repeaters do not ask for such events and send none. The button passes the clue its
    // row shows now, not the one it was made for.
    EXPECT_THAT(Model->Events, ElementsAre("__repeaterItemCreated 0", "__repeaterItemCreated 1",
                                           "__repeaterItemCreated 1", "pick glove"));
}

TEST_F(BindingTest, ARepeaterWatchesOnlyItsLatestCollectionAndMayFillOverFrames) {
    Headless.AddFiles({{"ClueRow.template", R"(<Template><Label with="MviValue" fieldName="Name"/></Template>)"}});
    BindLive(R"(<Column name="List" with="MviRepeater" fieldName="Lead.Clues" repeatedItem="ClueRow"
                        asyncInstantiate="true" newInstancesPerFrame="2"/>)");
    const Shared<Witness> other = New<Witness>("Bo");
    const auto repeater = Ui.Get<MviRepeater>("List");
    const Value lead = other;
    // Gives the repeater the list of another witness while the model keeps its own, so from here
    // on the two differ.
    repeater->ChangeValue({}, lead.Read(lead.GetMember("Clues")));

    // Goes into the list that the repeater was first bound to. If that were still watched, a row
    // would appear.
    Model->Lead->Clues.Add(New<Clue>("stale"));
    EXPECT_THAT(NextTexts(), IsEmpty());
    for (const char* name : {"a", "b", "c", "d", "e"}) other->Clues.Add(New<Clue>(name));
    // Five items arrive at once and are made two per frame: two, four, then five.
    EXPECT_THAT(NextTexts(), ElementsAre("a", "b"));
    EXPECT_THAT(NextTexts(), ElementsAre("a", "b", "c", "d"));
    EXPECT_EQ(NextTexts().Count(), 5);

    repeater->Owner().DestroyNow();
    // Counts the watch on the list as well as those of the rows, so none of them may be left.
    EXPECT_EQ(Model->Watcher.WatchCount(), 0);
}

TEST_F(BindingTest, ATemplateValueIsCopiedAndBoundToTheContext) {
    Headless.AddFiles(
        {{"Stamp.template", R"(<Template><Panel><Label with="MviValue" fieldName="Title"/></Panel></Template>)"}});
    Model->Stamp = Resources::LoadTemplate("Stamp");
    BindLive(R"(<Panel with="MviInstantiate" fieldName="Stamp" nameOverride="Copy"/>)");
    const Handle<Widget> copy = Ui.Find("Copy");
    Model->Title = "Rain";
    // Binds the same model a second time. One text and a handle that still holds show that the
    // copy was kept, neither doubled nor made anew.
    Root->GetComponentInChildren<MviController>()->Bind(Model);
    EXPECT_THAT(NextTexts(), ElementsAre("Rain"));
    EXPECT_TRUE(copy);

    Model->Stamp = nullptr;
    // A null template takes the copy off the screen again.
    EXPECT_THAT(NextTexts(), IsEmpty());
}

TEST_F(BindingTest, TheLoaderMovesADialogIntoItsTargetOrSaysWhatIsWrong) {
    Headless.AddFiles({
        {"Good.scene",
         R"(<Scene><Canvas><Panel with="MviController"><Label with="MviValue" fieldName="Title"/></Panel></Canvas></Scene>)"},
        {"Twice.scene", "<Scene><Canvas/><Canvas/></Scene>"},
        {"Torn.scene", "<Scene><Canvas>"},
    });
    Root = Show("");
    bool completed = false;
    MviLoader::Bind("Good", Model, *Root->GetComponent<Widget>(), [&](MviController&) { completed = true; });
    // The scene loads over several frames, so the target stays empty at first and the callback
    // comes later.
    Headless.RunFrames(3);
    EXPECT_THAT(Texts(), ElementsAre("Fog"));
    // The dialog is moved and not copied: the target has one child, and the scene it came from is
    // unloaded.
    EXPECT_TRUE(completed && Root->ChildCount() == 1 && !Scenes::IsLoaded("Good"));

    // A dialog whose screen goes before it arrives, or in the frame in which it does, is not left over the game.
    for (const bool atOnce : {true, false}) {
        const Handle<SceneObject> gone = Show("");
        MviLoader::Bind("Good", Model, *gone->GetComponent<Widget>(), [](MviController&) { FAIL(); });
        // The first way removes the target before the scene can arrive, the second leaves the
        // removal to the frame. In both the callback must not run, as it would fail the test.
        atOnce ? gone->DestroyNow() : gone->Destroy();
        Headless.RunFrames(3);
        EXPECT_FALSE(Scenes::IsLoaded("Good")) << atOnce;
    }

    MviLoader::Bind("Twice", Model, *Root->GetComponent<Widget>());
    Headless.RunFrames(3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("may not have multiple Canvases")));

    MviLoader::Bind("Torn", Model, *Root->GetComponent<Widget>());
    Headless.RunFrames(3);
    // Looks for this one message among the errors, since the broken markup may be reported in
    // other words too.
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The dialog scene Torn could not be loaded")));
}

TEST_F(BindingTest, TheWatcherReadsEachMemberOnceAndReportsOnlyWhatDiffersAtAPass) {
    ObjectWatcher& watcher = Model->Watcher;
    List<std::string> heard;
    Listener first(heard, "first"), second(heard, "second");
    Value seenDuringChange;
    // Watches the member again from inside its own notification. That must neither upset the pass
    // nor enter the listener a second time.
    first.OnChange = [&] { seenDuringChange = watcher.Watch(Model.Get(), "Level", first); };
    EXPECT_EQ(watcher.Watch(Model.Get(), "Level", first), Value(3));
    watcher.Watch(Model.Get(), "Level", second);
    // Both listeners share one watch, so the member is read once per pass and reported to each of
    // them.
    EXPECT_EQ(watcher.WatchCount(), 1);
    EXPECT_EQ(watcher.WatcherCallbackCount(), 2);

    // A value that has returned to 3 by the next pass was never seen as changed, so only the later
    // step to 5 is reported.
    Model->Level = 4, Model->Level = 3;
    watcher.Check();
    Model->Level = 5;
    watcher.Check();
    EXPECT_THAT(heard, ElementsAre("first 3>5", "second 3>5"));
    // While the pass is still reporting, a new watch answers with the value last seen, 3, although
    // the member already holds 5.
    EXPECT_EQ(seenDuringChange, Value(3));

    const Value clue = Model->Clues[0];
    const Value marks = clue.Read(clue.GetMember("Marks"));
    // Filled after the value was taken. The reports below show that it stands for the list in the
    // clue and not for a copy of it as it was then, empty.
    Model->Clues[0]->Marks = {1, 2};
    Listener contents(heard, "contents");
    watcher.WatchContents(marks, contents);
    heard.clear();
    // Makes the change, runs one pass and empties the list, so each expectation sees the reports
    // of its own change alone.
    const auto passAfter = [&](auto change) { return change(), watcher.Check(), std::exchange(heard, {}); };
    // Writing a 2 over a 2 is no change. The swap below keeps the count but changes the order, so
    // counting the elements would not be enough.
    EXPECT_THAT(passAfter([&] { Model->Clues[0]->Marks[1] = 2; }), IsEmpty());
    EXPECT_THAT(passAfter([&] { Model->Clues[0]->Marks.Add(3); }), ElementsAre("contents >"));
    EXPECT_THAT(passAfter([&] { std::swap(Model->Clues[0]->Marks[0], Model->Clues[0]->Marks[2]); }),
                ElementsAre("contents >"));
    EXPECT_THAT(passAfter([&] { Model->Clues[0]->Marks.RemoveAt(0); }), ElementsAre("contents >"));

    EXPECT_THROW(watcher.Watch(Model.Get(), "Age", first), InvalidOperationException);
    EXPECT_THROW(watcher.Watch(nullptr, "Level", first), ArgumentNullException);
    // Title was never watched, and letting go of it must leave the other watches as they are.
    watcher.Unwatch(Model.Get(), "Title", first);
    watcher.Unwatch(Model.Get(), "Level", first);
    watcher.UnwatchContents(marks, contents);
    // The watch on Level remains as long as one listener is left, here the second.
    EXPECT_EQ(watcher.WatchCount(), 1);
    watcher.Unwatch(Model.Get(), "Level", second);
    EXPECT_EQ(watcher.WatchCount(), 0);
    EXPECT_EQ(watcher.Watch(Model.Get(), "Level", second), Value(5)) << "watched afresh";
    EXPECT_EQ(watcher.WatcherCallbackCount(), 1);
    // The listener ends with this test body, but the watcher belongs to the model in the fixture
    // and lives longer, so the watch has to end first.
    watcher.Unwatch(Model.Get(), "Level", second);
}

TEST_F(BindingTest, AChangeThroughTheViewModelReachesItsSubscribersAndRebindsThemToAnObject) {
    BindScreen(R"(<Panel name="Lead" with="ShownValues"><Label with="MviValue" fieldName="Name"/></Panel>
                  <Panel name="Level" with="ShownValues"><Label with="MviValue" fieldName="Name"/></Panel>)");
    const auto lead = Ui.Get<ShownValues>("Lead");
    const auto level = Ui.Get<ShownValues>("Level");
    Model->Subscribe("Lead", lead);
    // Subscribing twice with the same binding must count once, or the change of Lead below would
    // be shown twice.
    Model->Subscribe("Lead", lead);
    Model->Subscribe("Level", level);
    // Drops what the bindings were given on binding and subscribing, so that only the changes
    // below are compared.
    lead->Shown.clear(), level->Shown.clear();

    MviBindingBase::Log().SetLogLevel(LogLevel::Debug);
    Model->ChangeValue("Level", 9);
    Model->FieldAction<int>("Level", [](int value) { return value + 1; });
    EXPECT_FALSE(Logged.Mentions("GetValue Level")) << "only a typed read names its path";
    EXPECT_EQ(Model->GetValue<int>("Level"), 10);
    EXPECT_TRUE(Logged.Mentions("GetValue Level"));
    MviBindingBase::Log().SetLogLevel(LogLevel::Warn);
    // No frame has run in between, so changes made through the view model arrive at once. The
    // second step starts from the 9 that the first one wrote.
    EXPECT_THAT(level->Shown, ElementsAre("3>9 over ''", "9>10 over ''"));
    EXPECT_THAT(Texts(), ElementsAre("", ""));

    const Shared<Witness> before = Model->Lead, after = New<Witness>("Cy");
    Model->ChangeValue("Lead", after);
    // The binding is told while the label below it is still empty, and the label is bound to the
    // new witness after that. The number given to the other binding has no name to show, so its
    // label stays empty.
    EXPECT_THAT(lead->Shown, ElementsAre(Format("{0}>{1} over ''", Value(before).ToString(), Value(after).ToString())));
    EXPECT_THAT(Texts(), ElementsAre("Cy", ""));

    // Nobody listens to this path, and nobody needs to.
    Model->ChangeValue("Title", "Dusk");
    Model->Unsubscribe(level);
    Model->ChangeValue("Level", 1);
    EXPECT_EQ(Model->Title, "Dusk");
    // Still the two entries from above: the change to 1 came after unsubscribing.
    EXPECT_EQ(level->Shown.Count(), 2);
}

}  // namespace BindingTests
