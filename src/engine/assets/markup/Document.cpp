/*
 * Parses XML text into a tree of elements that know their place in the file, and offers helpers to
 * look up attributes, split text into words and compare names. `Parse` makes a `Reader` for a
 * single use: it notes where the lines end, lets pugixml parse the buffer and copies the nodes out
 * recursively. The places share one file name, which outlives the reader. Bad input throws an
 * `Error` with the place where it was found.
 */
#include "engine/assets/markup/Document.h"

#include <algorithm>
#include <pugixml.hpp>

namespace Engine::Markup {
namespace {

constexpr int c_maxDepth = 100;

/// The parser works in place, so the address of a name tells its line.
class Reader {
public:
    Reader(std::string text, const std::string& fileName)
        : _text(std::move(text)), _file(std::make_shared<const std::string>(fileName)) {
        // This must come before the parse, which rewrites the buffer and can move or overwrite
        // line breaks.
        for (std::size_t i = 0; i < _text.size(); ++i) {
            if (_text[i] == '\n') _lineEnds.push_back(std::ptrdiff_t(i));
        }
    }

    Element ReadRoot() {
        pugi::xml_document document;
        // Naming UTF-8 keeps pugixml from converting the text into a buffer of its own; names
        // would then lie outside `_text` and give meaningless offsets.
        const auto result = document.load_buffer_inplace(
            _text.data(), _text.size(), pugi::parse_default | pugi::parse_trim_pcdata, pugi::encoding_utf8);
        if (!result) throw Error(PlaceAt(result.offset), result.description());
        const pugi::xml_node root = document.document_element();
        if (root.next_sibling())
            throw Error(PlaceAt(root.next_sibling().offset_debug()), "a file has one root element");
        return Read(root, 0);
    }

private:
    Place PlaceAt(std::ptrdiff_t offset) const {
        return {_file, int(std::ranges::lower_bound(_lineEnds, offset) - _lineEnds.begin()) + 1};
    }

    Element Read(pugi::xml_node node, int depth) const {
        Element element{node.name(), {}, {}, {}, PlaceAt(node.name() - _text.data())};
        // Bounds the recursion. The root has depth 0, so 101 levels pass and the next one throws.
        if (depth > c_maxDepth) throw Error(element.Where, "elements are nested too deeply");
        for (const pugi::xml_attribute attribute : node.attributes()) {
            Attribute read{attribute.name(), attribute.value(), PlaceAt(attribute.name() - _text.data())};
            // pugixml itself accepts repeated attributes.
            if (element.Find(read.Name)) throw Error(read.Where, "'" + read.Name + "' is given twice");
            element.Attributes.push_back(std::move(read));
        }
        for (const pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) {
                element.Children.push_back(Read(child, depth + 1));
            } else {
                // Text around child elements is joined, each piece already trimmed: "x <b/> y"
                // gives "xy".
                element.Text += child.value();
            }
        }
        return element;
    }

    std::string _text;
    std::shared_ptr<const std::string> _file;
    std::vector<std::ptrdiff_t> _lineEnds;
};

}  // namespace

std::string Place::ToString() const {
    return (File ? *File : "?") + ":" + std::to_string(Line);
}

const Attribute* Element::Find(std::string_view name) const {
    // Searching from the back lets the last of several equal names win.
    const auto found =
        std::find_if(Attributes.rbegin(), Attributes.rend(), [&](const Attribute& each) { return each.Name == name; });
    return found == Attributes.rend() ? nullptr : &*found;
}

const Attribute& Element::Require(std::string_view name) const {
    if (const Attribute* found = Find(name)) return *found;
    throw Error(Where, "<" + Name + "> needs the attribute '" + std::string(name) + "'");
}

Element Parse(std::string text, const std::string& fileName) {
    return Reader(std::move(text), fileName).ReadRoot();
}

std::vector<std::string> Words(std::string_view text) {
    constexpr std::string_view Space = " \t\r\n";
    std::vector<std::string> words;
    for (std::size_t start = text.find_first_not_of(Space); start != text.npos;) {
        // After the last word `end` is npos: `substr` stops at the end of the text, and the next
        // search finds nothing and ends the loop. Blank text gives no words.
        const std::size_t end = text.find_first_of(Space, start);
        words.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(Space, end);
    }
    return words;
}

// Ignores ASCII case and one leading underscore on either side: "_Speed" matches "speed", but
// "__speed" does not. Other characters must be equal byte for byte.
bool SameName(std::string_view a, std::string_view b) {
    if (a.starts_with('_')) a.remove_prefix(1);
    if (b.starts_with('_')) b.remove_prefix(1);
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

}  // namespace Engine::Markup
