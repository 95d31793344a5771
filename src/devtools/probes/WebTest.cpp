/*
 * Fetches a worksheet feed with a blocking request and turns missing settings or a failed response
 * into exceptions.
 */
#include "devtools/probes/WebTest.h"

#include "core/types/Describe.h"
#include "engine/net/HttpRequest.h"

namespace Velmora {

DESCRIBE(WebTest) {
    type.Base<Component>().FIELDS(ServiceAddress, DocumentKey);
}

std::string WebTest::Load() const {
    if (ServiceAddress.empty() || DocumentKey.empty())
        throw InvalidOperationException("The feed probe needs a service address and a document key");
    // The key is escaped because it becomes one segment of the path; the address goes in as it is.
    const Engine::HttpResponse response = Engine::HttpRequest::GetBlocking(
        Format("{0}/feeds/worksheets/{1}/public/full", ServiceAddress, Engine::EscapeUrl(DocumentKey)));
    if (!response.IsSuccess()) throw IOException(response.Error);
    return std::string(response.Text());
}

}  // namespace Velmora
