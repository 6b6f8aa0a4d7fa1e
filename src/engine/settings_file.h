// The settings as a JSON file, in which every member is optional.
#pragma once

#include <filesystem>

#include "platform/settings.h"

namespace tapmoor {

/// Throws std::runtime_error with one line that names the cause. It quotes no value, since some are secret.
Settings loadSettings(const std::filesystem::path& file);

}  // namespace tapmoor
