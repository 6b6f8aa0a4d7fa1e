// The headless player's line protocol: one JSON object in, one out. docs/driver.md lists the ops.
#pragma once

#include "drive/player.h"

namespace tapmoor {

/// Never throws: what goes wrong is answered as {"ok": false, "error": "…"}.
std::string answer(HeadlessPlayer& player, std::string_view request);

}  // namespace tapmoor
