/*
 * Builds a button for each table path and prints the chosen table's rows into one rich text.
 * OnOpen gathers the paths once; each button remembers its position in that list, which KepButton
 * turns back into a path before AddRow appends the rows one by one.
 */
#include "devtools/viewers/DebugKepValidationPopup.h"

#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "core/types/Json.h"
#include "devtools/TextButton.h"
#include "engine/text/RichText.h"
#include "game/shell/GameManager.h"
#include "game/ux/Popups.h"
#include "model/content/ContentTable.h"
#include "model/content/TableGroups.h"

namespace Velmora {
namespace {

// Scalars print in their own text form; every other shape is written as JSON.
std::string TextOf(const Boxed& cell) {
    if (const auto* scalar = cell.Form->As<ScalarShape>()) return scalar->Print(cell.Data.get());
    std::string json;
    Json::Write(json, *cell.Form, cell.Data.get());
    return json;
}

}  // namespace

DESCRIBE(DebugKepValidationPopup) {
    type.Base<AnimatedPopup>().REQUIRED_FIELDS(_kepButtonTemplate, _buttonHolder, _title, _body).HANDLERS(OnClickClose);
}

void DebugKepValidationPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    if (_buttonsInitialized) return;
    _kepsToLoad = {};
    for (const auto& group : {Model::RemainingTables(), Model::CreatePlayerTables(), Model::InitialTables()})
        _kepsToLoad.AddRange(group);
    // The buttons capture positions, so the list must not be reordered once they exist.
    for (int32_t i = 0; i < _kepsToLoad.Count(); ++i) {
        const std::string& path = _kepsToLoad[i];
        // The label drops the path up to its first slash; without one, npos + 1 wraps to 0 and the
        // whole path is shown.
        AddTextButton(_kepButtonTemplate, *_buttonHolder, path.substr(path.find('/') + 1),
                      Bind(this, [this, i] { KepButton(i); }));
    }
    _buttonsInitialized = true;
}

void DebugKepValidationPopup::KepButton(int32_t sheetIndex) {
    const std::string& path = _kepsToLoad[sheetIndex];
    Console::Log("Showing " + path);
    _title->SetText(path);
    _body->SetText("");
    for (const auto& row : Game().Content().GetContent<Model::IContentTable>(path)->Rows()) AddRow(*row);
}

/// A row's id in bold, then a line for each column. What was shown stays when a column cannot be read.
void DebugKepValidationPopup::AddRow(const Model::IKepItem& row) {
    const Instance instance = InstanceOf(row);
    // Ids and cell values are escaped, so that markup in the data shows as text and only the bold
    // tag here takes effect.
    std::string block = Format("<b>[{0}]</b>\n", Engine::EscapeRichText(std::string(row.Id)));
    for (const MemberInfo& column : instance.Type->Members())
        block += Format("\t{0}: {1}\n", column.Name, Engine::EscapeRichText(TextOf(column.Get(instance.Address))));
    _body->SetText(_body->Text() + block);
    _body->SetText(_body->Text() + "\n\n");
}

void DebugKepValidationPopup::OnClickClose() {
    Popups().Close<DebugKepValidationPopup>();
}

}  // namespace Velmora
