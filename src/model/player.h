// Who the player is: name and tag, the dress of the profile, and the one-off rewards taken.
#pragma once

#include <array>
#include <string>

namespace tapmoor {

/// The lasting nickname is the text of `nicknameInput2`.
struct Identity {
    /// The first run's language and nickname have been chosen.
    int checkLanguage = 0;
    /// The nickname as it stands in the ranking tag.
    std::string usernameString;
    /// Each 1 to 9, drawn once.
    std::array<int, 4> tagDigits{};
    /// The digits have been drawn.
    int check_randomNumber = 0;
    /// Follows the digits in the player's own creator code.
    std::string randomLetterRefferal;
};

/// Such as "3917".
std::string tagNumber(const Identity& identity);
/// The player's name on the leaderboards, such as "Ana#3917".
std::string rankingTag(const Identity& identity);

struct Cosmetics {
    /// The chosen avatar's flag is 1; avatar 1 is at index 0.
    std::array<int, 15> avatarA{};
    std::array<int, 5> wallpaperA{};
    int rainbowName = 0;
    bool rainbowNameAvailable = false;
};

struct Claims {
    /// The store page has been opened.
    int rateAppINT = 0;
    /// The other app's page has been opened.
    int checkIfDownload = 0;
    /// While it isn't 0, both the creator code and the one-time code are refused.
    int codeOneTimeChecker = 0;
};

}  // namespace tapmoor
