/*
 * Turns sheets that hold many drawings into one SVG text per drawing. Cutter first reads every
 * sheet, unrolling repeats and noting each id, and only then cuts, so a drawing can use paints and
 * parts from any sheet. Each result gets its size from the drawing or its sheet, the sheet's mount
 * around it, and copies of whatever it refers to. Mistakes are thrown as FormatException with the
 * path concerned.
 */
#include "art/Sheets.h"

#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string_view>

#include "core/Errors.h"
#include "core/text/Format.h"

namespace Art {
namespace {

using Node = pugi::xml_node;

/// The id that an attribute points at, as `href="#Id"` or `url(#Id)`; empty for any other.
std::string TargetOf(pugi::xml_attribute attribute) {
    const std::string value = attribute.value();
    // "url(#Glow)" has its bracket at 9, so 9 - 5 = 4 letters are taken from position 5: "Glow".
    if (value.starts_with("url(#")) return value.substr(5, value.find(')') - 5);
    // The name matters here, since a value such as fill="#fff" also starts with "#" but is a
    // colour.
    return attribute.name() == std::string_view("href") && value.starts_with('#') ? value.substr(1) : "";
}

/// Each copy lies within the one before, so the steps add up.
void UnrollRepeats(Node sheet) {
    // Takes a repeat with no other inside it, so the copied parts never contain one. Each round
    // thus removes exactly one, and the loop ends.
    while (Node repeat = sheet.select_node(".//repeat[not(.//repeat)]").node()) {
        Node copy = repeat.parent().insert_child_before("g", repeat);
        for (int i = 0; i < repeat.attribute("count").as_int(); ++i) {
            // The first copy has no transform. With a step of translate(10) and a count of 3, the
            // copies lie at 0, 10 and 20.
            if (i > 0) (copy = copy.append_child("g")).append_attribute("transform") = repeat.attribute("step").value();
            for (const Node part : repeat.children()) copy.append_copy(part);
        }
        repeat.parent().remove_child(repeat);
    }
}

class Cutter {
public:
    void Read(const std::string& path, const std::string& text) {
        // The document has to stay in the map, because the nodes kept in _parts point into it.
        pugi::xml_document& sheet = _sheets[path];
        if (const pugi::xml_parse_result result = sheet.load_string(text.c_str()); !result)
            throw FormatException(path + ": " + result.description() + " at byte " + std::to_string(result.offset));
        // Must come before the ids are gathered, since it removes nodes. It also copies ids, so an
        // id inside a repeat of two or more is reported as taken.
        UnrollRepeats(sheet);
        for (const pugi::xpath_node& found : sheet.select_nodes("//*[@id]")) {
            const std::string id = found.node().attribute("id").value();
            if (!_parts.emplace(id, found.node()).second)
                throw FormatException(Format("{0}: the id '{1}' is taken", path, id));
        }
    }

    Documents CutAll() {
        // All sheets get their paints before the first cut, because a cut may copy parts from a
        // sheet that comes later.
        for (const auto& [path, sheet] : _sheets) ApplyPaints(sheet, path);
        Documents drawings;
        for (const auto& [folder, sheet] : _sheets) {
            for (const Node drawing : sheet.document_element().children()) {
                const std::string name = drawing.attribute("name").as_string(drawing.attribute("id").value());
                // Children with neither a name nor an id are not drawings of their own.
                if (name.empty()) continue;
                const std::string path = Format("{0}/{1}", folder, name);
                if (!drawings.emplace(path, Cut(drawing, path)).second) throw FormatException(path + " is drawn twice");
            }
        }
        return drawings;
    }

private:
    std::string Cut(Node drawing, const std::string& path) const {
        const Node sheet = drawing.parent();
        pugi::xml_document file;
        Node root = file.append_child("svg");
        root.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
        for (const char* name : {"width", "height", "viewBox", "color"}) {
            // The drawing's own value wins over the one its sheet gives to all.
            const pugi::xml_attribute given = drawing.attribute(name) ? drawing.attribute(name) : sheet.attribute(name);
            if (given) root.append_copy(given);
        }
        Mount(drawing, root);
        std::set<std::string> included;
        // Runs after the mount is in place, so that what the mount refers to is included too.
        IncludeParts(root, root.prepend_child("defs"), included, path);

        std::ostringstream text;
        file.save(text);
        return text.str();
    }

    /// Puts the drawing in the slot of its sheet's mount, if there is one.
    static void Mount(Node drawing, Node root) {
        for (const Node part : drawing.parent().child("mount").children()) root.append_copy(part);
        Node slot = root.select_node(".//slot").node();
        if (slot) slot.set_name("g");
        // Without a slot the drawing goes after the mount's parts and so is painted over them.
        Node copy = (slot ? slot : root).append_copy(drawing);
        for (const char* name : {"id", "width", "height", "viewBox"}) copy.remove_attribute(name);
    }

    /// A class stands for the attributes of the `<paint>` with that id.
    void ApplyPaints(Node sheet, const std::string& path) const {
        for (const pugi::xpath_node& found : sheet.select_nodes("//*[@class]")) {
            Node node = found.node();
            // The whole class value is taken as one id; a list of classes is not split.
            for (const pugi::xml_attribute attribute : Part(node.attribute("class").value(), path).attributes()) {
                // What the node sets for itself is kept, so a paint only fills in the rest.
                if (attribute.name() != std::string_view("id") && !node.attribute(attribute.name()))
                    node.append_copy(attribute);
            }
        }
    }

    Node Part(const std::string& id, const std::string& user) const {
        if (!_parts.contains(id)) throw FormatException(user + ": nothing has the id '" + id + "'");
        return _parts.at(id);
    }

    void IncludeParts(Node user, Node defs, std::set<std::string>& included, const std::string& path) const {
        for (const pugi::xpath_node& found : user.select_nodes("descendant-or-self::*/@*")) {
            const std::string id = TargetOf(found.attribute());
            // The id is noted before its part is followed, so a part used twice is copied once and
            // parts that refer to each other do not recurse for ever.
            if (id.empty() || !included.insert(id).second) continue;
            IncludeParts(defs.append_copy(Part(id, path)), defs, included, path);
        }
    }

    std::map<std::string, pugi::xml_document> _sheets;
    std::map<std::string, Node> _parts;
};

}  // namespace

Documents CutSheets(const Documents& sheets) {
    Cutter cutter;
    for (const auto& [path, text] : sheets) cutter.Read(path, text);
    return cutter.CutAll();
}

}  // namespace Art
