#pragma once

#include "core/Core.h"

namespace Velmora::Prompts {

/// A message with an OK button.
void Notify(std::string title, std::string text);
/// Explains a refusal with the texts `<keyStem>_TITLE` and `<keyStem>_TEXT`.
void Refuse(const std::string& keyStem);
/// A question with the texts `<keyStem>_TITLE`, `<keyStem>_YES` and `<keyStem>_NO`. The answer comes late: `Bind` it.
void Ask(const std::string& keyStem, std::string text, Action<> onYes);
/// A question with the texts `<keyStem>_TITLE` and `<keyStem>_MESSAGE`, answered yes or no. The answer comes late.
void Confirm(const std::string& keyStem, Action<> onYes);

}  // namespace Velmora::Prompts
