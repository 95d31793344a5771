/*
 * Stored envelopes become live models here, and live models become envelopes again. Loading opens
 * the envelope, migrates it if needed, deserializes the payload and registers the model with all
 * its children. Registration also collects the dynamic references, which decide where a private
 * model can be attached and what is saved after the primary one. The primary model therefore has
 * to be loaded before the private ones.
 */
#include "service/host/ModelManager.h"

#include "core/Errors.h"
#include "core/text/Format.h"
#include "service/analytics/AnalyticsManager.h"
#include "service/commands/ILoggingService.h"
#include "service/commands/ModelCommandContext.h"
#include "service/host/ModelEnvelope.h"
#include "service/migration/ModelMigrationService.h"
#include "service/serialization/ISerializer.h"

// Registration, loading and saving. Running commands is in ModelManagerCommands.cpp.

namespace Lumo::Sdk {
namespace {

std::string CurrentDataVersion(const TypeInfo& type) {
    // A type without a known current version is stored under the default Version.
    return ModelMigrationService::GetCurrentModelVersion(type).value_or(Version{}).ToString();
}

std::string TypeAndVersion(const Model& model) {
    return Format("of type {0}, data version {1}", model.GetType().FullName(), CurrentDataVersion(model.GetType()));
}

}  // namespace

ModelManager::ModelManager(const ISerializer& serializer, PrimaryModelFactory createPrimary,
                           IContentManager& contentManager, Analytics::AnalyticsManager& analyticsManager,
                           IModelMigrationService* migrationService, Keep keep)
    : _serializer(serializer),
      _createPrimary(std::move(createPrimary)),
      _contentManager(contentManager),
      _analytics(analyticsManager),
      _migrationService(migrationService),
      _keep(keep) {}

ModelManager::~ModelManager() = default;

void ModelManager::SetPublicId(Guid publicId) {
    _context = std::make_unique<ModelCommandContext>(publicId, _contentManager, _analytics, *this, _serializer);
    // Analytics gets a bare pointer to the context, so it has to be set again whenever the context
    // is replaced.
    _analytics.Context = _context.get();
}

ModelCommandContext& ModelManager::Context() const {
    if (!_context) throw InvalidOperationException("The model host has no public id yet");
    return *_context;
}

void ModelManager::RegisterModel(const Shared<Model>& model) {
    // Id 0 means not yet numbered. The counter lives on the primary model: if it stands at 41, the
    // model gets 42. Both loaders set _primary before they register for this reason.
    if (model->RefId == 0) model->RefId = ++_primary->RunningRefId;
    // A new id gets an empty handle here, and the handle of an ended model is empty too. Only an
    // id whose model is still live is refused.
    Handle<Model>& entry = _models[model->RefId];
    if (entry)
        throw ArgumentException(Format("An item with the same key has already been added. Key: {0}", model->RefId));
    entry = model;
    if (_keep == Keep::EveryModel) _kept.Add(model);
    // Must follow the assignment above: a sweep would clear the entry while it is still empty, and
    // leave the reference to it dangling.
    ForgetEnded();
    for (const ModelRefBase& ref : model->GetDynamicRefs()) RegisterRef(ref);
    if (auto analyzable = model.As<Analytics::IAnalyzable>()) _analytics.RegisterAnalyzable(analyzable, nullptr);
    // Children come after their parent, so unnumbered ones get higher ids than an unnumbered
    // parent.
    for (const Shared<Model>& child : model->GetModels()) RegisterModel(child);
}

void ModelManager::Adopt(const Shared<Model>& model) {
    // An unnumbered model is not found under id 0, so it is registered and gets its id.
    if (!FindLive(model->RefId)) RegisterModel(model);
}

Shared<Model> ModelManager::FindLive(int64_t refId) const {
    const auto found = _models.find(refId);
    return found == _models.end() ? nullptr : Share(found->second.Get());
}

// Clearing only once the table has doubled keeps the cost of a registration constant.
void ModelManager::ForgetEnded() {
    if (_models.size() < _forgetAt) return;
    std::erase_if(_models, [](const auto& entry) { return !entry.second; });
    // With 200 entries left the next sweep comes at 400. With 100 left it comes at 256, since the
    // threshold does not fall below its first value.
    _forgetAt = std::max(c_firstForget, 2 * _models.size());
}

void ModelManager::RegisterRef(const ModelRefBase& ref) {
    _dynamicRefs.Add(ref.RefId(), ref);
}

std::optional<Bytes> ModelManager::LoadPrimaryModel(ByteView data, const TypeInfo& defaultType) {
    if (data.empty()) {
        _primary = _createPrimary();
        RegisterModel(_primary);
        // Nothing is stored yet for a new player, so the envelope is handed back for storing.
        return Envelope(*_primary);
    }
    Stored stored = ReadStored(data, &defaultType);
    // Set before registration, which numbers models from the primary model's counter.
    _primary = stored.Content.Cast<PrimaryModel>();
    RegisterModel(_primary);
    return std::move(stored.Migrated);
}

std::optional<Bytes> ModelManager::LoadPrivateModel(ByteView data) {
    Stored stored = ReadStored(data, nullptr);
    // A copy, because registering the model can add its own references to the map that this one
    // comes from.
    const ModelRefBase ref = _dynamicRefs.At(stored.Content->RefId);
    // Registered first, so that a second load of a model fails without replacing the live one.
    RegisterModel(stored.Content);
    ref.Attach(stored.Content);
    return std::move(stored.Migrated);
}

std::optional<Bytes> ModelManager::LoadModel(const std::optional<std::string>& id, ByteView data) {
    return id ? LoadPrivateModel(data) : LoadPrimaryModel(data);
}

ModelManager::Stored ModelManager::ReadStored(ByteView data, const TypeInfo* defaultType) const {
    ModelEnvelope envelope = ModelEnvelope::Load(data, defaultType);
    // A legacy payload has no type name in an envelope. Without a default type, or with only the
    // base PrimaryModel, the payload is deserialized once just to learn its actual type, which the
    // migration and a later save need. A more specific default is taken as given.
    if (envelope.IsLegacyData && (!envelope.ModelType || envelope.ModelType == &TypeOf<PrimaryModel>())) {
        envelope.ModelType = &_serializer.DeserializeWithType<Model>(envelope.Payload)->GetType();
    }
    // Works on the envelope itself, so it must come before the payload is deserialized for use.
    // The new envelope is returned only when something was migrated.
    const bool migrated = _migrationService && _migrationService->MigrateIfNeeded(envelope);
    return {_serializer.DeserializeWithType<Model>(envelope.Payload),
            migrated ? std::optional(envelope.Save()) : std::nullopt};
}

Bytes ModelManager::Envelope(const Model& model) const {
    const TypeInfo& type = model.GetType();
    return ModelEnvelope::Save(type, CurrentDataVersion(type), _serializer.SerializeWithType(model));
}

void ModelManager::SaveModels(ISaveContext& context) const {
    ILoggingService& log = context.LoggingService();
    // Serializes the model as it is now and stamps it with the current data version of its type,
    // not with the version it was loaded at.
    const auto save = [this](const Model& model, const std::function<void(ByteView)>& store) {
        const TypeInfo& type = model.GetType();
        ModelEnvelope::Save(type, CurrentDataVersion(type), _serializer.SerializeWithType(model), store);
    };
    save(*_primary, [&](ByteView envelope) { context.SaveModel(envelope); });
    log.Trace([&] { return "Saved primary model " + TypeAndVersion(*_primary); });
    for (const auto& [refId, ref] : _dynamicRefs) {
        const Shared<Model> model = ref.GetObject();
        // A reference without a loaded model is skipped, so nothing is written over what is stored
        // for it.
        if (!model) continue;
        // The id is the reference's number as decimal text, so the model under 42 is saved as
        // "42".
        save(*model, [&](ByteView envelope) { context.SaveModel(std::to_string(refId), envelope); });
        log.Trace([&] { return Format("Saved dynamic model {0} {1}", model->RefId, TypeAndVersion(*model)); });
    }
    log.Trace([] { return "SaveModels completed"; });
}

}  // namespace Lumo::Sdk
