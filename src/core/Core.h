#pragma once

// The vocabulary that nearly every header needs. Descriptions, JSON, files and logging are included by those who use
// them.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Arithmetic.h"
#include "core/Errors.h"
#include "core/Event.h"
#include "core/Guid.h"
#include "core/List.h"
#include "core/Object.h"
#include "core/Optional.h"
#include "core/OrderedMap.h"
#include "core/Shared.h"
#include "core/text/Format.h"
#include "core/text/OptionalText.h"
#include "core/types/Enums.h"

inline namespace Core {

template <class T>
class TypeBuilder;

}  // namespace Core
