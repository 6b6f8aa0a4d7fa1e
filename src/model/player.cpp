/*
 * Joins the tag digits in array order, with nothing between them, and sets them behind the
 * nickname.
 */
#include "model/player.h"

namespace tapmoor {

std::string tagNumber(const Identity& identity) {
    std::string number;
    for (const int digit : identity.tagDigits) number += std::to_string(digit);
    return number;
}

std::string rankingTag(const Identity& identity) {
    return identity.usernameString + "#" + tagNumber(identity);
}

}  // namespace tapmoor
