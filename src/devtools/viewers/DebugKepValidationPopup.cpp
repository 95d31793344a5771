#include "devtools/viewers/DebugKepValidationPopup.h"

#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "core/types/Json.h"
#include "devtools/TextButton.h"
#include "engine/text/RichText.h"
#include "game/shell/GameManager.h"
#include "model/content/ContentTable.h"
#include "model/content/TableGroups.h"

namespace Velmora {
namespace {

std::string TextOf(const Boxed& cell) {
    if (const auto* scalar = cell.Form->As<ScalarShape>()) return scalar->Print(cell.Data.get());
    std::string json;
    Json::Write(json, *cell.Form, cell.Data.get());
    return json;
}

std::string BlockOf(const Model::IKepItem& row) {
    const Instance instance = InstanceOf(row);
    std::string block = Format("<b>[{0}]</b>\n", Engine::EscapeRichText(std::string(row.Id)));
    for (const MemberInfo& column : instance.Type->Members())
        block += Format("\t{0}: {1}\n", column.Name, Engine::EscapeRichText(TextOf(column.Get(instance.Address))));
    return block + "\n\n";
}

}  // namespace

DESCRIBE(DebugKepValidationPopup) {
    type.Base<AnimatedPopup>().REQUIRED_FIELDS(_kepButtonTemplate, _buttonHolder, _title, _body);
}

void DebugKepValidationPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    if (_buttonHolder->ChildCount() > 0) return;
    for (const auto& group : {Model::RemainingTables(), Model::CreatePlayerTables(), Model::InitialTables()}) {
        for (const std::string& path : group) {
            AddTextButton(_kepButtonTemplate, *_buttonHolder, path.substr(path.find('/') + 1),
                          Bind(this, [this, path] { ShowSheet(path); }));
        }
    }
}

void DebugKepValidationPopup::ShowSheet(const std::string& path) {
    Console::Log("Showing " + path);
    _title->SetText(path);
    // A table that is not loaded throws, and must not leave the last one's rows under its name.
    _body->SetText("");
    std::string body;
    for (const auto& row : Game().Content().GetContent<Model::IContentTable>(path)->Rows()) body += BlockOf(*row);
    _body->SetText(std::move(body));
}

}  // namespace Velmora
