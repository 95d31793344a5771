/*
 * Loads scenes, templates, themes and data assets from markup text and checks the objects,
 * references and error messages that result. The types at the top are described and registered so
 * that markup can name them, and the fixture adds the theme, templates and texts that the tests
 * share. Most tests load a piece of markup and look at the objects by path; the last two feed in
 * mistakes, one through loading and one through Markup::CheckAll.
 */
#include <gmock/gmock.h>

#include "core/types/Describe.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/markup/Loading.h"
#include "engine/assets/markup/Vocabulary.h"
#include "engine/scene/AuthoredHandlers.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scenes.h"
#include "support/core/Failure.h"
#include "support/engine/HeadlessEngine.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using Testing::FailureOf;
using testing::HasSubstr;

// The values are bits, so names can be joined: "brass|glass" gives 1 | 2 = 3.
enum class Trim { Plain = 0, Brass = 1, Glass = 2 };
ENUM_NAMES(Trim, Plain, Brass, Glass);

struct Plaque : Component {
    std::string Text;
    int Size = 10;
    Color Tint;
    Trim Finish = Trim::Plain;

    static void Describe(TypeBuilder<Plaque>& type) { type.Base<Component>().FIELDS(Text, Size, Tint, Finish); }
};

struct Chime : Component {
    std::string Tune;

    static void Describe(TypeBuilder<Chime>& type) {
        // Marks Tune, the field just added, for the value check "tune" further down. Loading does
        // not run that check, CheckAll does.
        type.Base<Component>().FIELDS(Tune).AnnotateMember(CheckedAs{"tune"});
    }
};

// Pulling passes no value and flipping passes a bool. Either way the lever itself goes into
// Invoke, which is how a handler like Pulled can take it as its argument.
struct Lever : Component {
    AuthoredHandlers<> OnPull;
    AuthoredHandlers<bool> OnFlip;

    static void Describe(TypeBuilder<Lever>& type) { type.Base<Component>().FIELDS(OnPull, OnFlip); }
};

// A plain value, not a component, for use inside other types. Height must be written in a list
// entry although it has a default here.
struct Shelf {
    int Height = 1;
    Handle<Plaque> Sign;

    static void Describe(TypeBuilder<Shelf>& type) { type.REQUIRED_FIELDS(Height).FIELDS(Sign); }
};

// Has one field for each way of filling a reference: single, list, nested in a struct, in a list
// of structs, and an asset. Markup writes the fields without the underscore, so title sets _title.
// The handlers differ in their argument: none, a number, a bool, the lever that was pulled, or a
// Plaque, which no lever can supply.
struct Kiosk : Component {
    Handle<Plaque> _title;
    Handle<SceneObject> _door;
    List<Handle<Plaque>> _signs;
    List<Shelf> Shelves;
    Shelf Counter;
    Shared<TextAsset> Notice;
    List<std::string> Heard;

    void Close() { Heard.Add("close"); }
    void Pick(int number) { Heard.Add("pick " + std::to_string(number)); }
    void Light(bool on) { Heard.Add(on ? "on" : "off"); }
    void Polished(Handle<Plaque> sign) { Heard.Add(sign->Text); }
    void Pulled(Handle<Lever> lever) { Heard.Add(lever->Owner().Name()); }

    static void Describe(TypeBuilder<Kiosk>& type) {
        type.Base<Component>().REQUIRED_FIELDS(_title).FIELDS(_door, _signs, Shelves, Counter, Notice);
        type.HANDLERS(Close, Pick, Light, Pulled, Polished);
    }
};

struct Catalogue : DataAsset {
    int Pages = 7;
    List<Vec2> Corners;
    OrderedMap<std::string, Color> Inks;
    List<Shelf> Shelves;
    int LoadedWith = 0;

    // LoadedWith is not described, so markup cannot set it. It shows how many shelves were there
    // when this was called.
    void OnLoaded() override { LoadedWith = Shelves.Count(); }
    static void Describe(TypeBuilder<Catalogue>& type) { type.Base<DataAsset>().FIELDS(Pages, Corners, Inks, Shelves); }
};

REGISTER_TYPE(Plaque);
REGISTER_TYPE(Chime);
REGISTER_TYPE(Lever);
REGISTER_TYPE(Shelf);
REGISTER_TYPE(Kiosk);
REGISTER_TYPE(Catalogue);

// A Sign has a Plaque in any case, and a Chime just when an attribute such as tune asks for one.
const SceneElement s_sign{"Sign", {"Plaque"}, {"Chime"}};
// Reports a bad name by throwing; the message becomes the text of the problem in the list that
// CheckAll returns.
const ValueCheck s_tunes{"tune", [](const std::string& name) {
                             if (name != "Bell") throw KeyNotFoundException("no tune " + name);
                         }};

class MarkupTest : public Testing::EngineTest {
protected:
    // Two entries go wrong on purpose, the style Circle and the template Loop, which both refer to
    // themselves. That surfaces when they are used, so the other tests can share these files.
    // Booth wires Shut to Close, a handler it does not have itself: whoever uses the template has
    // to add a Kiosk.
    MarkupTest() {
        Headless.AddFiles({
            {"Layers.txt", "Street\nIndoors"},
            {"texts/Hours.txt", "nine to five"},
            {"Test.theme", R"(<Theme>
                <Constants brass="#D9A648"/>
                <Style name="Sign" size="30"/>
                <Style name="Loud" size="56" tint="@brass/0.5"/>
                <Style name="Grand" style="Loud" finish="brass|glass"/>
                <Style name="Exit" caption="Way out"><Edit name="Caption" size="5"/></Style>
                <Style name="Circle" style="Circle"/>
            </Theme>)"},
            {"parts/Handle.template", R"(<Template>
                <Param name="caption"/><Param name="knob" default="true"/>
                <Object with="Lever">
                    <Sign name="Caption" text="$caption"/>
                    <Object name="Knob" if="$knob"/>
                </Object>
            </Template>)"},
            {"parts/Booth.template", R"(<Template abstract="true">
                <Object layer="Street">
                    <Sign name="Title" text="Booth"/>
                    <Object name="Inside" slot="true"/>
                    <Use template="Handle" name="Shut" onPull="Close"/>
                </Object>
            </Template>)"},
            {"parts/Loop.template", R"(<Template abstract="true"><Object><Use template="Loop"/></Object></Template>)"},
        });
    }

    // The path must lead to an object with a Plaque, as neither step is checked.
    static Plaque& SignAt(const Handle<SceneObject>& root, std::string_view path) {
        return *root->FindChild(path)->GetComponent<Plaque>();
    }

    // Hands over the lever as the sender, as a real pull would.
    static void Pull(const Handle<SceneObject>& object) {
        const Handle<Lever> lever = object->GetComponent<Lever>();
        lever->OnPull.Invoke(*lever);
    }
};

TEST_F(MarkupTest, AttributesFindTheirComponentAndStylesYieldToThem) {
    const auto root = Headless.LoadMarkup(R"(
        <Object name="Root" position="1 2 3" rotation="0 90 0" scale="2" tag="Hall">
            <Sign name="Plain" text="me@home pays $$5" enabled="false"/>
            <Sign name="Styled" size="12" style="Grand" tune="Anything" active="false"/>
            <Object name="Twice"><Plaque Size="1"/><Plaque Size="2"/></Object>
        </Object>)");

    // Scaled to 0 0 2, turned by 90 degrees about y to 2 0 0, then moved by 1 2 3.
    EXPECT_TRUE(Approximately(root->TransformPoint({0, 0, 1}), {3, 2, 3}));
    EXPECT_EQ(Scenes::FindWithTag("Hall"), root);
    // An @ inside a text is no constant, and a doubled $ stands for a single one.
    EXPECT_EQ(SignAt(root, "Plain").Text, "me@home pays $5");
    // From the style with the element's own name, which replaces the default of 10.
    EXPECT_EQ(SignAt(root, "Plain").Size, 30);
    EXPECT_FALSE(SignAt(root, "Plain").IsEnabled());
    EXPECT_FALSE(SignAt(root, "Plain").GetComponent<Chime>());
    const Plaque& styled = SignAt(root, "Styled");
    // The attribute beats the 56 that Grand takes over from Loud, while the tint still comes
    // through that chain.
    EXPECT_EQ(styled.Size, 12);
    EXPECT_EQ(styled.Tint, Color::FromRgb(0xD9A648, 0.5f));
    EXPECT_EQ(int(styled.Finish), 3);
    EXPECT_EQ(styled.GetComponent<Chime>()->Tune, "Anything");
    EXPECT_FALSE(styled.Owner().IsActiveSelf());
    EXPECT_EQ(root->FindChild("Twice")->GetComponents<Plaque>()[1]->Size, 2);
}

TEST_F(MarkupTest, ATemplateTakesParametersChildrenAndEdits) {
    const auto root = Headless.LoadMarkup(R"(
        <Use template="Booth" layer="Indoors">
            <Kiosk title="#Title"/>
            <Edit name="Title" text="Tickets" layer="UI"/>
            <Remove name="Shut/Knob"/>
            <Use template="Handle" name="Out" style="Exit" knob="false"/>
            <Object name="First" before="Title"/>
            <Object name="Tassel" into="Shut"/>
        </Use>)");

    EXPECT_EQ(root->Name(), "Booth");
    // Put before Title, although it is written after the other children.
    EXPECT_EQ(root->Child(0).Name(), "First");
    EXPECT_EQ(root->GetComponent<Kiosk>()->_title->Text, "Tickets");
    // Out names no place, so it went into the slot Inside. Its style fills the template's caption
    // parameter and also edits the object within.
    EXPECT_EQ(SignAt(root, "Inside/Out/Caption").Text, "Way out");
    EXPECT_EQ(SignAt(root, "Inside/Out/Caption").Size, 5);
    // No caption was given and the parameter has no default, which leaves the text empty.
    EXPECT_EQ(SignAt(root, "Shut/Caption").Text, "");
    EXPECT_FALSE(root->FindDescendant("Knob"));
    // The layer given to the template replaces its own Street and reaches even an object added
    // from outside; Title keeps the UI of its edit.
    EXPECT_EQ(root->FindChild("Shut/Tassel")->Layer(), Layers::Get("Indoors"));
    EXPECT_EQ(root->FindChild("Title")->Layer(), Layers::UI);
}

TEST_F(MarkupTest, AReferenceMeansTheNearestObjectThatTheFileNames) {
    const auto root = Headless.LoadMarkup(R"(
        <Object>
            <Repeat each="Left Right" as="side">
                <Use template="Booth" name="$side">
                    <Kiosk wire="true" signs="#Row* #Shut/Caption" notice="Hours" counter.sign="#Row2">
                        <Shelves><Shelf Height="3" Sign="#Row1"/><Shelf Height="4" Sign="Handle#Caption"/></Shelves>
                    </Kiosk>
                    <Sign name="Title" text="$(side)most"/>
                    <Repeat count="2"><Sign name="Row$i" size="$i"/></Repeat>
                </Use>
            </Repeat>
        </Object>
        <Object name="Door"/>)");

    const Kiosk& kiosk = *root->FindChild("Right")->GetComponent<Kiosk>();
    // There are two Titles below this Kiosk, Booth's own and the one written in this markup.
    // Wiring by name picks the latter, and the one of its own round of the Repeat.
    EXPECT_EQ(kiosk._title->Text, "Rightmost");
    EXPECT_EQ(kiosk._door, Scenes::FindObject("Door"));
    // A star matches by the start of a name and a path leads into the template. The Right kiosk is
    // tested because one that looked from the top would find Left's rows first.
    EXPECT_THAT(kiosk._signs, ElementsAre(&SignAt(root, "Right/Inside/Row1"), &SignAt(root, "Right/Inside/Row2"),
                                          &SignAt(root, "Right/Shut/Caption")));
    EXPECT_EQ(kiosk.Counter.Sign, kiosk._signs[1]);
    EXPECT_EQ(kiosk.Shelves[0].Sign, kiosk._signs[0]);
    // A template's name before the # refers to an object of the template itself, not to a copy in
    // the scene.
    EXPECT_TRUE(kiosk.Shelves[1].Sign->Owner().IsTemplate());
    EXPECT_EQ(kiosk.Notice->Text, "nine to five");
}

TEST_F(MarkupTest, HandlersGetTheirArgumentAndFollowACopy) {
    // The raw string needs the delimiter X because the markup contains a bracket followed by a
    // quote, which would end it early.
    const auto original = Headless.LoadMarkup(R"X(
        <Use template="Booth">
            <Kiosk wire="true"><Shelves><Shelf Height="1" Sign="#Title"/></Shelves></Kiosk>
            <Use template="Handle" name="Red" onPull="Kiosk.Pick(2); Pulled; #Title.SetActive(false)" onFlip="Light"/>
        </Use>)X");
    // Copied before anything is pulled, so that whatever the original hears or changes afterwards
    // could only come from a handler still pointing back at it.
    const auto copy = Instantiate(original);

    Pull(copy->FindChild("Shut"));
    Pull(copy->FindDescendant("Red"));
    const auto lever = copy->FindDescendant("Red")->GetComponent<Lever>();
    lever->OnFlip.Invoke(*lever, true);

    // Red runs its three calls in the order written: the 2 is fixed in the markup, and Pulled gets
    // the lever and notes its owner's name. Light gets the bool passed to Invoke.
    EXPECT_THAT(copy->GetComponent<Kiosk>()->Heard, ElementsAre("close", "pick 2", "Red", "on"));
    EXPECT_EQ(copy->GetComponent<Kiosk>()->Shelves[0].Sign, &SignAt(copy, "Title"));
    EXPECT_FALSE(copy->FindChild("Title")->IsActiveSelf());
    EXPECT_TRUE(original->FindChild("Title")->IsActiveSelf());
    EXPECT_TRUE(original->GetComponent<Kiosk>()->Heard.empty());
}

TEST_F(MarkupTest, ADataAssetKeepsDefaultsAndIsToldWhenLoaded) {
    Headless.AddFiles({{"settings/Spring.asset", R"(
        <Catalogue corners="0 0; 4 2">
            <Inks><Ink key="gold" value="@brass"/><Ink key="night">black</Ink></Inks>
            <Shelves><Repeat count="3"><Sign Height="$i"/></Repeat></Shelves>
        </Catalogue>)"}});

    const auto catalogue = Resources::Load<Catalogue>("Spring");
    EXPECT_EQ(catalogue->Pages, 7);
    EXPECT_THAT(catalogue->Corners, ElementsAre(Vec2(0, 0), Vec2(4, 2)));
    // An entry's value may be an attribute or the text of its element; this one is the text.
    EXPECT_EQ(catalogue->Inks.EntryAt(1).second, Color::Black);
    // All three shelves were in place before OnLoaded ran. Their elements are called Sign, but the
    // list's type decides what they become.
    EXPECT_EQ(catalogue->LoadedWith, 3);
    // The short name and the path, asked for by different types, lead to the same loaded asset.
    EXPECT_EQ(Resources::Load<DataAsset>("settings/Spring"), catalogue);
}

TEST_F(MarkupTest, EveryMistakeIsReportedWithItsFileAndLine) {
    // Pairs of markup and a part of the message it must cause. The first message lacks its initial
    // letter so that either case will match. Gone is removed by the same markup that refers to it,
    // so references have to be resolved after removals.
    const std::pair<const char*, const char*> cases[] = {
        {"<Sign", "rror parsing"},
        {"<Sign size='1' size='2'/>", "'size' is given twice"},
        {"<Plaqe/>", "'Plaqe' is no component"},
        {"<Sign sise='1'/>", "no field of Plaque"},
        {"<Plaque sise='1'/>", "Plaque has no field 'sise'"},
        {"<Sign size='big'/>", "big"},
        {"<Sign tint='#12345'/>", "is not a colour"},
        {"<Sign finish='Tin'/>", "none of Plain, Brass, Glass"},
        {"<Sign style='Quiet'/>", "no style 'Quiet'"},
        {"<Sign tint='@tin'/>", "no constant 'tin'"},
        {"<Sign text='$who'/>", "no parameter 'who'"},
        {"<Sign layer='Roof'/>", "no layer 'Roof'"},
        {"<Sign>words</Sign>", "holds no text"},
        {"<Kiosk/>", "needs '_title'"},
        {"<Kiosk title='#Gone'/><Sign name='Gone'/><Remove name='Gone'/>", "needs '_title'"},
        {"<Kiosk title='#Nobody'/>", "no object 'Nobody'"},
        {"<Kiosk title='#A'/><Object name='A'/>", "has no Plaque"},
        {"<Kiosk title='#A'/><Sign name='A'/><Sign name='A'/>", "may be"},
        {"<Kiosk notice='Menu'/>", "no TextAsset 'Menu'"},
        {"<Kiosk><Shelves><Shelf/></Shelves></Kiosk>", "Shelf needs 'Height'"},
        {"<Lever onPull='Kiosk.Close'/>", "no handler 'Kiosk.Close'"},
        {"<Kiosk/><Lever onPull='Pick'/>", "needs an argument"},
        {"<Kiosk/><Lever onPull='Polished'/>", "needs an argument"},
        {"<Kiosk/><Lever onPull='Close(1)'/>", "takes no argument"},
        {"<Use template='Shed'/>", "no Template 'Shed'"},
        {"<Use template='Handle'><Edit name='Lid'/></Use>", "no object 'Lid'"},
    };
    for (const auto& [markup, problem] : cases) {
        const std::string failure = FailureOf([&] { Headless.LoadMarkup(Format("<Object>\n\n{0}</Object>", markup)); });
        EXPECT_THAT(failure, HasSubstr(".scene:3: ")) << markup;
        EXPECT_THAT(failure, HasSubstr(problem)) << markup;
    }
    EXPECT_THAT(FailureOf([&] { Headless.LoadMarkup("<Use template='Loop'/>"); }), HasSubstr("uses itself"));
    EXPECT_THAT(FailureOf([&] { Headless.LoadMarkup("<Sign style='Circle'/>"); }), HasSubstr("in a circle"));
    // Inactive objects count as well: a load that fails must leave nothing behind, however far it
    // got.
    EXPECT_TRUE(Scenes::FindComponents<Component>(Inactive::Include).empty());
}

TEST_F(MarkupTest, TheCheckListsEachProblemOnceAndRunsValueChecks) {
    Headless.AddFiles({
        {"Good.scene", "<Scene><Sign tune='Bell'/></Scene>"},
        {"Hall.scene", "<Scene><Use template='Worn'/>\n<Sign size='1'\n tune='Horn'/></Scene>"},
        {"Worn.template", "<Template>\n<Sign colour='1'/></Template>"},
        {"Odd.asset", "<Ledger/>"},
    });

    EXPECT_THAT(Markup::CheckAll(), ElementsAre(HasSubstr("Worn.template:2: 'colour'"), "Hall.scene:3: no tune Horn",
                                                HasSubstr("Odd.asset:1: ")));
}

}  // namespace
}  // namespace Engine
