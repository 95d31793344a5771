#pragma once

#include "core/Core.h"
#include "service/commands/Refusal.h"

namespace Velmora::Prompts {

/// A message with an OK button.
void Notify(std::string title, std::string text);
/// Explains why a command was not sent, with the texts `<TextKey>_TITLE` and `<TextKey>_TEXT` of its refusal.
void Refuse(const Lumo::Sdk::Refusal& refusal);
/// A question with the texts `<keyStem>_TITLE`, `<keyStem>_YES` and `<keyStem>_NO`. The answer comes late: `Bind` it.
void Ask(const std::string& keyStem, std::string text, Action<> onYes);
/// A question with the texts `<keyStem>_TITLE` and `<keyStem>_MESSAGE`, answered yes or no. The answer comes late.
void Confirm(const std::string& keyStem, Action<> onYes);

}  // namespace Velmora::Prompts
