/*
 * Lets a scene object be tapped as evidence. A press swaps the shader on its meshes; the release
 * swaps it back and, if a press came first, collects the item. Collecting reports through one
 * stored callback at once, then opens a dialogue whose end is reported through the other. Init has
 * to come before the first tap, because Collect uses the template and both callbacks without
 * checking them.
 */
#include "game/story/evidence/SpecialEvidenceItem.h"

#include "core/types/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/story/dialogue/DialoguePopup.h"
#include "game/ux/Popups.h"
#include "game/ux/UXHelpers.h"

namespace Velmora {

using namespace Engine;

namespace {

constexpr const char* c_indicatorShaderName = "Velmora/Environment/Special/Specular Indicator";
constexpr const char* c_buttonDownShaderName = "Velmora/Environment/Special/Specular IndicatorOnClick";
constexpr const char* c_collectSoundEvent = "Common/UI/UI_CollectObject";

}  // namespace

DESCRIBE(SpecialEvidenceNode) {
    type.Base<Component>().FIELDS(NodeId);
}

DESCRIBE(SpecialEvidenceItem) {
    type.Base<Component>();
}

void SpecialEvidenceItem::OnCreate() {
    ChangeMaterialShaders(c_indicatorShaderName);
}

void SpecialEvidenceItem::Init(int32_t narrationId, Handle<SceneObject> sourceTemplate,
                               Action<SpecialEvidenceItem&> onDialogDone, Action<> onCollected) {
    _narrationId = narrationId;
    _sourceTemplate = sourceTemplate;
    _onDialogDone = std::move(onDialogDone);
    _onCollected = std::move(onCollected);

    const auto sphere = GetComponent<SphereCollider>();
    const auto mesh = GetComponent<MeshRenderer>();
    // The callbacks are stored before this exit, so an item without a sphere or a mesh renderer
    // keeps its collider as laid out and can still report.
    if (!sphere || !mesh) return;
    const Bounds bounds = mesh->LocalBounds();
    sphere->Center = bounds.Center();
    sphere->Radius = glm::length(bounds.Center() + bounds.Extents());
}

void SpecialEvidenceItem::OnPointerDown() {
    _mouseDown = true;
    ChangeMaterialShaders(c_buttonDownShaderName);
}

void SpecialEvidenceItem::OnColliderReleased() {
    ChangeMaterialShaders(c_indicatorShaderName);
    // The flag is cleared before collecting, so a release without a press of its own collects
    // nothing.
    if (std::exchange(_mouseDown, false)) Collect();
}

void SpecialEvidenceItem::Collect() {
    _onCollected();
    // Without its collider the item takes no second tap. The object itself has to live on, since
    // the dialogue's routine and its final callback belong to it.
    GetComponent<Collider>()->SetEnabled(false);
    UXHelpers::PlaySound(c_collectSoundEvent);
    StartRoutine(OpenInTurn<DialoguePopup>(OpenFlags::Additive,
                                           Bind(this,
                                                [this](DialoguePopup& dialogue) {
                                                    dialogue.Init(_narrationId, *_sourceTemplate,
                                                                  Bind(this, [this] { _onDialogDone(*this); }));
                                                }),
                                           std::make_shared<bool>(false)));
}

void SpecialEvidenceItem::ChangeMaterialShaders(std::string_view shaderName) const {
    for (const auto& mesh : GetComponentsInChildren<MeshRenderer>()) {
        // A renderer without materials gets a new one, so that the loop below has something to put
        // the shader on.
        if (mesh->SharedMaterials().empty()) mesh->SetMaterials({New<Material>()});
        for (const auto& material : mesh->Materials()) material->Shader = Shader::Get(shaderName);
    }
}

}  // namespace Velmora
