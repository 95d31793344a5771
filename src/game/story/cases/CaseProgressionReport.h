#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Label;
class ScrollView;
}  // namespace Engine

namespace Velmora {

namespace Model {
class CaseProgressionModel;
}

class TextTypeWriterEffect;

/// One paragraph of a case's report.
class CaseProgressionReportLine final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CaseProgressionReportLine>& type);

    void UpdateVisuals(std::string text, bool newLine);
    /// Types it out, unless this device has seen that line typed as the case's last.
    void TriggerTextApparitionAnimation(int32_t caseId, const std::string& lastLineId);

private:
    Handle<Engine::Label> _oldLineLabel;
    Handle<Engine::Label> _newLineLabel;
    Handle<TextTypeWriterEffect> _newLineWriterEffect;
};

/// A case's description, and all that has been found out since.
class CaseProgressionReport final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CaseProgressionReport>& type);

    void Show(const Model::CaseProgressionModel& caseToShow, bool showLastLineAnimation);

private:
    Handle<CaseProgressionReportLine> AddLine(std::string line, bool isNewLine) const;

    Handle<Engine::ScrollView> _scrollRect;
    Handle<Engine::SceneObject> _reportContainer;
    Handle<CaseProgressionReportLine> _reportLinePrefab;
};

}  // namespace Velmora
