/*
 * Turns an ".animator" markup file into an AnimatorController. A first pass over the root's
 * children gathers the parameters and the state names; a second reads the states and transitions,
 * which refer to both. So a transition may lead to a state that stands later in the file.
 * Transitions store a position in the name list, which must therefore keep the same order as the
 * controller's states.
 */
#include <algorithm>

#include "core/SortBy.h"
#include "core/text/Strings.h"
#include "core/types/TypeInfo.h"
#include "engine/animation/Animator.h"
#include "engine/animation/files/ClipFile.h"
#include "engine/assets/AssetLoader.h"

namespace Engine::AnimationFiles {
namespace {

using Controller = AnimatorController;

// Abstract types are passed over, so naming one fails in the same way as an unknown name.
const TypeInfo* BehaviourNamed(const std::string& name) {
    for (const TypeInfo* type : Types::All()) {
        if (type->Name() == name && type->Is<StateBehaviour>() && !type->IsAbstract()) return type;
    }
    throw FormatException("no state behaviour is named " + name);
}

// One reader serves one file: Read adds to the controller that the reader was made with, so a
// second call would add everything again.
class AnimatorReader {
public:
    explicit AnimatorReader(const AssetFile& file) : _root(ReadRoot(file)) {}

    Shared<Controller> Read() {
        Expect(_root, {"clips", "fade"}, {"Bool", "Int", "Float", "Trigger", "State", "AnyState"});
        for (const Element& child : _root.Children) {
            if (child.Name == "State") _stateNames.push_back(child.Require("name").Value);
            // Expect has already refused unknown kinds, so whatever is no state here is one of the
            // four kinds of parameter.
            if (child.Name != "State" && child.Name != "AnyState")
                _controller->Parameters.push_back(ReadParameter(child));
        }
        if (_stateNames.empty()) throw Markup::Error(_root.Where, "an animator needs a state");

        for (const Element& child : _root.Children) {
            // ReadState throws plain FormatExceptions that carry no place, so it runs inside
            // Markup::At with the child's position.
            if (child.Name == "State")
                _controller->States.push_back(Markup::At(child.Where, [&] { return ReadState(child); }));
            if (child.Name != "AnyState") continue;
            Expect(child, {}, {"To"});
            AddTransitions(child, _controller->FromAnyState);
        }
        return _controller;
    }

private:
    static Controller::Parameter ReadParameter(const Element& element) {
        Expect(element, {"name", "default"});
        // A Bool's default is written as true or false and kept as 1 or 0. The other kinds take a
        // number, or 0 when it is left out.
        const double initial = element.Name == "Bool" ? Flag(element, "default") : Number(element, "default", 0);
        return {element.Require("name").Value, initial, element.Name == "Trigger"};
    }

    const Controller::Parameter& ParameterNamed(std::string_view name) const {
        const auto found = std::ranges::find(_controller->Parameters, ParameterId(name), &Controller::Parameter::Id);
        if (found == _controller->Parameters.end()) throw FormatException("no parameter is named " + std::string(name));
        return *found;
    }

    std::optional<ParameterId> ParameterIn(const Element& element, std::string_view attribute) const {
        // Leaving the attribute out means no parameter; once it is there, it has to name a
        // declared one.
        if (!element.Find(attribute)) return {};
        return ParameterNamed(Text(element, attribute)).Id;
    }

    Controller::State ReadState(const Element& element) const {
        // The length, the loop and the Track, Active and Event children are for InlineClip, which
        // reads them from this same element when the state has neither a Motion nor a clip.
        Expect(element, {"name", "clip", "length", "loop", "speed", "speedBy", "offsetBy", "blendBy", "behaviours"},
               {"To", "Motion", "Track", "Active", "Event"});
        Controller::State state{.Name = Text(element, "name"),
                                .Motions = ReadMotions(element),
                                .Speed = Number(element, "speed", 1),
                                .BlendParameter = ParameterIn(element, "blendBy"),
                                .SpeedParameter = ParameterIn(element, "speedBy"),
                                .OffsetParameter = ParameterIn(element, "offsetBy")};
        if (state.Speed <= 0) throw FormatException("a state's speed is above 0");
        for (const std::string& name : Markup::Words(Text(element, "behaviours")))
            state.Behaviours.push_back(BehaviourNamed(name));
        AddTransitions(element, state.Transitions);
        return state;
    }

    std::vector<Controller::Motion> ReadMotions(const Element& state) const {
        std::vector<Controller::Motion> motions;
        for (const Element& child : state.Children) {
            if (child.Name != "Motion") continue;
            Expect(child, {"clip", "at"});
            // Without "at", a motion sits at the count of those before it, so three plain ones lie
            // at 0, 1 and 2. This needs the file's order, so sorting waits until all are read.
            motions.push_back({NamedClip(child, _root), Number(child, "at", float(motions.size()))});
        }
        SortBy(motions, &Controller::Motion::At);
        // The result is never empty: a state without motions gets a single one, from its named
        // clip or from its own children.
        if (motions.empty()) motions.push_back({state.Find("clip") ? NamedClip(state, _root) : InlineClip(state)});
        return motions;
    }

    void AddTransitions(const Element& from, std::vector<Controller::Transition>& transitions) const {
        for (const Element& child : from.Children) {
            if (child.Name == "To")
                transitions.push_back(Markup::At(child.Where, [&] { return ReadTransition(child); }));
        }
    }

    Controller::Transition ReadTransition(const Element& element) const {
        Expect(element, {"state", "when", "after", "fade"});
        const auto state = std::ranges::find(_stateNames, element.Require("state").Value);
        if (state == _stateNames.end()) throw FormatException("no state is named " + Text(element, "state"));

        // With the states Idle, Run and Jump, a transition to Run stores 1. When a name occurs
        // twice, the first one is taken.
        Controller::Transition transition{.To = std::size_t(state - _stateNames.begin())};
        for (const std::string& condition : Strings::Split(Text(element, "when"), ',')) {
            // Blank parts are dropped, so an empty "when" gives no conditions, and ReadCondition,
            // which looks at the first word, is not handed a blank text.
            if (!Strings::Trim(condition).empty()) transition.Conditions.push_back(ReadCondition(condition));
        }
        // The default hangs on the conditions and so must come after them: 1 when there are none,
        // otherwise 0.
        transition.After = Number(element, "after", transition.Conditions.empty() ? 1 : 0);
        // The transition's own fade comes first, then the root's, then 0.
        transition.Fade = Number(element, "fade", Number(_root, "fade", 0));
        return transition;
    }

    // "Name", "not Name", or "Name is|isnt|below|above number". A name may be of several words.
    Controller::Condition ReadCondition(const std::string& text) const {
        using enum Controller::Condition::Test;
        const std::vector<std::string> words = Markup::Words(text);
        const auto parameter = [&](std::size_t first, std::size_t end) {
            return ParameterNamed(Strings::Join(List<std::string>(&words[first], words.data() + end), " "));
        };
        const std::size_t count = words.size();
        // "Run Speed above 0.5" has four words and ends in a number, so the third is the test and
        // the first two, joined again, are the parameter's name.
        if (const Optional<float> value = count >= 3 ? Strings::TryParseFloat(words.back()) : Optional<float>()) {
            for (const auto& [word, test] :
                 {std::pair("is", Equal), {"isnt", NotEqual}, {"below", Less}, {"above", Greater}}) {
                if (words[count - 2] == word) return {parameter(0, count - 2), test, *value};
            }
            // A number at the end calls for a test word before it. "Attack Phase 2" is thus
            // refused, not looked up as a parameter of that name.
            throw FormatException("'" + text + "' is not a condition");
        }
        // Parameters are numbers, so "not Name" asks for exactly 0 and a bare "Name" for anything
        // else. A lone "not" is looked up as a name.
        if (count >= 2 && words[0] == "not") return {parameter(1, count), Equal, 0};
        return {parameter(0, count), NotEqual, 0};
    }

    const Element _root;
    const Shared<Controller> _controller = New<Controller>();
    std::vector<std::string> _stateNames;
};

const AssetLoader<Controller> c_animators{{".animator"},
                                          [](const AssetFile& file) { return AnimatorReader(file).Read(); }};

}  // namespace
}  // namespace Engine::AnimationFiles
