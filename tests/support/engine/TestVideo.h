#pragma once

#include <string>

namespace Testing {

/// One second of video at ten pictures a second, cropped to 30 x 28: red above, and below a grey that brightens with
/// each picture. The bytes of an .ogv file.
std::string EncodeVideo();

}  // namespace Testing
