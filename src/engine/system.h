// The small services that come straight from the operating system.
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>

#include "platform/services.h"

namespace tapmoor {

class SystemClock : public Clock {
public:
    Instant now() const override;
};

/// The same seed gives the same rolls. An empty range gives its lower end.
class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint64_t seed) : generator_(seed) {}

    int integer(int min, int max) override;
    float real(float min, float max) override;

private:
    std::mt19937_64 generator_;
};

/// Hands links to the desktop, without waiting for it. A page opens them in a new tab, as their pages on the web.
class SystemLinks : public Links {
public:
    void open(const std::string& url) override;
};

/// The page on the web of a store's or a social network's link for its app, which a browser can't open: market:// to
/// the store's page, instagram:// and facebook:// to the profile's. Any other address stays as it is.
std::string webPageOf(std::string_view url);

/// share/tapmoor beside the folder of the running program, in the build tree as after an install.
std::filesystem::path assetFolder();
/// tapmoor in the user's data folder. Throws std::runtime_error if the user has none.
std::filesystem::path defaultDataFolder();
/// Makes numbers use the user's decimal separator. The C locale stays as it is, for the sake of the file parsers.
void adoptLocaleDecimalSeparator();

}  // namespace tapmoor
