// A stand-in for the game's five web services: leaderboards, promo codes, JSON database, geolocation and flags.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/files.h"
#include "platform/settings.h"
#include "services/countries.h"
#include "services/database.h"
#include "services/web_server.h"

namespace tapmoor {

class LocalServices {
public:
    /// Keeps its data in the folder, and draws its codes on its first start there. Each promo code pays once. Throws
    /// std::runtime_error if another instance has the folder.
    LocalServices(const std::filesystem::path& folder, Country country, std::vector<std::string> promoCodes);

    /// May be called on several threads at once.
    HttpReply answer(const HttpRequest& request);

    /// What a game needs to reach these services at that origin.
    Settings settings(const std::string& origin) const;
    /// Writes the same as settings.json in the folder, for its owner's eyes only, and gives its path.
    std::filesystem::path writeSettings(const std::string& origin) const;

private:
    /// The unescaped segments that follow a service's own.
    using Path = std::span<const std::string>;

    std::string code(const std::string& purpose, std::string_view alphabet, std::size_t length);

    HttpReply leaderboard(Path path);
    HttpReply addScore(std::int64_t board, const std::string& name, const std::string& scoreText);
    HttpReply listScores(std::int64_t board);
    HttpReply redeem(Path path);
    HttpReply record(const HttpRequest& request, Path path);

    std::filesystem::path folder_;
    FolderLock lock_;
    Country country_;
    std::vector<std::string> promoCodes_;
    Database database_;
    decltype(Settings::boards) boards_;
    std::string promoServiceCode_;
};

}  // namespace tapmoor
