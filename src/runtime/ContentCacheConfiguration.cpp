/*
 * Names the stored fields of the cache limits; an entry must give both its content type and its
 * item count.
 */
#include "runtime/ContentCacheConfiguration.h"

#include "core/types/Describe.h"

namespace Kestrix::Sdk {

DESCRIBE(ContentCacheConfiguration::ContentTypeConfiguration) {
    type.REQUIRED_FIELDS(ContentType, MaxCacheItems);
}

DESCRIBE(ContentCacheConfiguration) {
    type.Base<AssetHolder>().FIELDS(ContentTypes);
}

}  // namespace Kestrix::Sdk
