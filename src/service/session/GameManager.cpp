/*
 * Ties one player's content, models and analytics into a session and answers customer support from
 * them. The load calls pass stored bytes to the model host and return the rewritten form if there
 * is one. Support views and the search index are computed from the primary model, so it has to be
 * loaded first. A support command does not run here: it is resolved by type name, prepared by the
 * model host and sent to the inbox.
 */
#include "service/session/GameManager.h"

#include "core/Errors.h"
#include "core/text/Format.h"
#include "core/text/Strings.h"
#include "service/commands/ModelCommandContext.h"
#include "service/commands/Services.h"
#include "service/host/SharedModelManager.h"
#include "service/serialization/ISerializer.h"
#include "service/serialization/SdkTypeResolver.h"

namespace Lumo::Sdk {

// The model host takes references to ContentManager and AnalyticsManager, so both must stay
// declared before ModelManager in the class: members are built in the order of their declaration,
// not in the order written here.
GameManager::GameManager(const ISerializer& serializer, const std::vector<ContentDefinition>& contentDefinitions,
                         std::vector<SupportViewDefinition> supportViews, SupportSearchIndexDefinition searchIndex,
                         PrimaryModelFactory createPrimary, const CreateSessionContext& context,
                         IModelMigrationService* migrationService)
    : ContentManager(contentDefinitions),
      ModelManager(serializer, std::move(createPrimary), ContentManager, AnalyticsManager, migrationService,
                   Sdk::ModelManager::Keep::LiveModels),
      _serializer(serializer),
      _supportViews(std::move(supportViews)),
      _searchIndex(std::move(searchIndex)) {
    SetPublicId(context.PublicId);
}

LoadModelResult GameManager::LoadModel(const LoadModelDescription& description) {
    const auto& [id, type, data] = description;
    if (type != ModelType::Primary && type != ModelType::Private) {
        throw NotSupportedException(Format("Unable to load {0} type of model", type));
    }
    auto rewritten = type == ModelType::Primary ? LoadPrimaryModel(data) : ModelManager.LoadPrivateModel(data);
    // Without rewritten bytes the result is a copy of the input, so the caller gets the model's
    // bytes either way.
    return {rewritten ? std::move(*rewritten) : ToBytes(data)};
}

void GameManager::ExecuteCommand(ICommandExecutionContext&, int64_t, ByteView) {
    throw NotSupportedException("");
}

void GameManager::ConsumeContent(ICommandExecutionContext& context, Guid transactionId,
                                 const std::string& definitionType, const std::string& path) {
    const std::optional<Bytes> data = context.ContentService().GetContent(transactionId);
    if (!data) throw ArgumentNullException("data");
    ContentManager.ConsumeContent(*data, definitionType, path);
}

Shared<SharedModelManager> GameManager::CreateSharedModelManager() const {
    if (!Primary()) throw InvalidOperationException("The primary model is not loaded");
    return New<SharedModelManager>(_serializer, ModelManager.Context().PublicId, Primary());
}

std::vector<std::string> GameManager::SupportViews() const {
    std::vector<std::string> names;
    names.reserve(_supportViews.size());
    for (const SupportViewDefinition& definition : _supportViews) names.push_back(definition.Name);
    return names;
}

Bytes GameManager::BuildSupportView(std::string_view view) {
    // The first exact match wins, so a second definition of the same name is listed by
    // SupportViews but cannot be reached.
    for (const SupportViewDefinition& definition : _supportViews) {
        if (definition.Name == view) return definition.GetView(ContentManager, *Primary());
    }
    throw InvalidOperationException(Format("There is no support view {0}", view));
}

std::optional<Bytes> GameManager::BuildSupportSearchIndex(ByteView previousIndex) {
    if (!_searchIndex.GetParameters) return std::nullopt;
    using Index = OrderedMap<std::string, std::string>;
    Index index;
    // Two bytes hold no more than the empty object {}, which is treated as no index at all.
    if (previousIndex.size() > 2) {
        // Read as it is or not at all: a mended text would be handed back to support as if it had been stored so.
        if (!Strings::IsValidUtf8(AsText(previousIndex))) {
            throw ArgumentException("The previous search index is not valid UTF-8");
        }
        index = _serializer.DeserializeValue<Index>(previousIndex);
    }
    // The old index becomes the difference in place. With a=1, b=2 before and a=1, c=3 now, the
    // unchanged a is removed, c is set and b stays with its old value.
    for (const auto& [key, value] : _searchIndex.GetParameters(*Primary())) {
        if (const std::string* previous = index.Find(key); previous && *previous == value) {
            index.Remove(key);
        } else {
            index.Set(key, value);
        }
    }
    return _serializer.Serialize(index);
}

void GameManager::ExecuteSupportCommand(ISupportContext& context) {
    context.SupportService().Received(context.ActionId);
    try {
        if (context.CommandType == SupportCommandType::GameDefined) SendSupportCommand(context);
        // Stands inside the try, so an error in this report turns into a Failed one. A BlockPlayer
        // action comes straight here and sends nothing.
        context.SupportService().Consumed(context.ActionId);
    } catch (const std::exception& error) {
        context.SupportService().Failed(context.ActionId, error);
    }
}

void GameManager::SendSupportCommand(ISupportContext& context) {
    // The true rejects abstract types. Those, unknown names and types that are no TrustedCommand
    // all give null, and the exception below reaches support as a Failed report.
    const TypeInfo* type = SdkTypeResolver::Resolve<TrustedCommand>(context.Name, true);
    if (!type) throw Exception("Could not resolve support command type " + context.Name);
    const auto command = context.GetCommand(*type).Cast<SupportCommand>();
    context.InboxService().Send(InboxMessageType::TrustedCommand,
                                ModelManager.PrepareSupportCommand(*command, context.ActionId));
}

}  // namespace Lumo::Sdk
