#pragma once

#include "core/Core.h"
#include "service/commands/Services.h"
#include "service/host/ModelStorage.h"

// What the pipeline needs of the device beyond the services that a command sees.

namespace Lumo::Sdk {

/// One file of a content reply: its bytes, or where to download them, or only the checksum of a cached copy.
struct ClientContentItem {
    Bytes Checksum;
    Optional<Bytes> Content;
    std::string Url;
};

class IClientContentService : public IContentService {
public:
    /// Gathers the items' bytes for `GetContent` and tells, at once or later, whether all could be had.
    virtual void LoadContent(Guid transactionId, const std::string& definitionType, const std::string& path,
                             List<ClientContentItem> items, Action<bool> onLoaded) = 0;

    /// Of the copies on the device, newest first.
    virtual List<Bytes> GetCachedChecksums(const std::string& definitionType, const std::string& path) = 0;

    /// Loads that wait for a download never call back.
    virtual void AbortRequests() = 0;
};

class IClientInboxService : public IInboxService {
public:
    virtual void StorePayload(Bytes payload) = 0;
};

class IClientSaveContext : public ISaveContext {
public:
    /// Stores all the models that `save` hands to `SaveModel`, or none of them. They may still be on their way to the
    /// disk when it returns.
    virtual void SaveTogether(const Action<>& save) = 0;
    /// Returns once every save before it is stored, or has failed, or once a short while has passed: a save that the
    /// disk does not take by then goes on, and is told as it lands.
    virtual void FinishSaving() = 0;
};

}  // namespace Lumo::Sdk
