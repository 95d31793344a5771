/*
 * Builds the report anew on each showing: the case's description comes first, followed by a
 * paragraph for each key of its report. The last paragraph goes to the line's second label, the
 * one with the typewriter effect, and the others to the plain one. The line last typed for a case
 * is kept in the preferences, so showing the same report again leaves it still.
 */
#include "game/story/cases/CaseProgressionReport.h"

#include "core/types/Describe.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/graphics/Label.h"
#include "game/ux/Localization.h"
#include "game/ux/effects/TextTypeWriterEffect.h"
#include "model/missions/cases/CaseProgressionModel.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(CaseProgressionReportLine) {
    type.Base<Component>().REQUIRED_FIELDS(_oldLineLabel, _newLineLabel, _newLineWriterEffect);
}

void CaseProgressionReportLine::UpdateVisuals(std::string text, bool newLine) {
    _oldLineLabel->Owner().SetActive(!newLine);
    _newLineLabel->Owner().SetActive(newLine);
    (newLine ? _newLineLabel : _oldLineLabel)->SetText(std::move(text));
}

void CaseProgressionReportLine::TriggerTextApparitionAnimation(int32_t caseId, const std::string& lastLineId) {
    // The key holds one line per case, as Last_Seen_Text_Id_For_Case_3 for case 3. It is written
    // before the effect starts, so typing that is cut short is not repeated.
    const std::string key = Format("Last_Seen_Text_Id_For_Case_{0}", caseId);
    if (Preferences::GetString(key) == lastLineId) return;
    Preferences::SetString(key, lastLineId);
    _newLineWriterEffect->StartEffect(true);
}

DESCRIBE(CaseProgressionReport) {
    type.Base<Component>().REQUIRED_FIELDS(_scrollRect, _reportContainer, _reportLinePrefab);
}

void CaseProgressionReport::Show(const Model::CaseProgressionModel& caseToShow, bool showLastLineAnimation) {
    // At once, as the scroll view measures what it holds below.
    while (_reportContainer->ChildCount() > 0) _reportContainer->Child(0).DestroyNow();

    // Each paragraph ends in a blank line, which parts it from the next.
    const List<std::string>& keys = caseToShow.Report;
    // With no keys the description is itself the newest paragraph. With two, it and the key at 0
    // are old and the key at 1 is new.
    auto newest = AddLine(Texts().GetCaseFileDescription(caseToShow.CaseId) + "\n\n", keys.empty());
    for (int i = 0; i < keys.Count(); ++i) newest = AddLine(Texts().GetText(keys[i]) + "\n\n", i + 1 == keys.Count());

    // Devices have stored the case's number for its description.
    const std::string lastLineId = keys.empty() ? Format("{0}", caseToShow.CaseId) : keys.back();
    // Without the animation nothing is stored, so the line can still be typed out on a later
    // showing.
    if (showLastLineAnimation) newest->TriggerTextApparitionAnimation(caseToShow.CaseId, lastLineId);
    _scrollRect->SetVerticalPosition(0);
}

Handle<CaseProgressionReportLine> CaseProgressionReport::AddLine(std::string line, bool isNewLine) const {
    const auto paragraph = Instantiate(_reportLinePrefab, _reportContainer.Get());
    paragraph->UpdateVisuals(std::move(line), isNewLine);
    return paragraph;
}

}  // namespace Velmora
