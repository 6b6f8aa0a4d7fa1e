// What differs between one publisher's copy of the game and another's. A service with no address is offline.
#pragma once

#include <array>
#include <string>

namespace tapmoor {

struct BoardCodes {
    std::string privateCode;
    std::string publicCode;
};

struct Settings {
    std::string webURL;
    /// Boards A, B and C.
    std::array<BoardCodes, 3> boards;
    std::string promoURL;
    std::string promoCode;
    std::string databaseURL;
    std::string geolocationURL;
    std::string flagURL;

    std::string gameID = "1234567";
    std::string specialNickname = "KeT+|+Marlo";
    std::string gamePackage = "org.tapmoor.game";
    std::string otherPackage = "org.tapmoor.pebblerun";
    std::string socialAccount = "tapmoor";
    std::string fanPage = "tapmoor";
};

}  // namespace tapmoor
