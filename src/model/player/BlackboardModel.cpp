/*
 * Lists the blackboard's keyed maps and its settled fixes for the type description.
 */
#include "model/player/BlackboardModel.h"

#include "core/types/Describe.h"

namespace Velmora::Model {

DESCRIBE(BlackboardModel) {
    type.Base<Model>().FIELDS(LongValues, BoolValues, FixedPointValues, StringValues, CompletedFixes);
}

}  // namespace Velmora::Model
