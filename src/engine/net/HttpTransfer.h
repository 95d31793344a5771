#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"

namespace Engine {

/// A GET as the transfer thread sees it.
struct HttpTransfer {
    std::string Url;
    std::size_t MaxBodySize = 0;
    /// Called on the transfer thread, unless aborted.
    std::function<void(HttpResponse)> OnDone;
    std::atomic<float> Progress = 0;
    std::atomic<bool> Aborted = false;
};

/// Hands the transfer to the one thread that runs all of them.
void StartTransfer(std::shared_ptr<HttpTransfer> transfer);
void AbortTransfer(HttpTransfer& transfer);

}  // namespace Engine
