#include "services/local_services.h"

#include <fmt/core.h>
#include <httplib.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <utility>

#include "engine/files.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tapmoor {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::array kSchema{
    "CREATE TABLE IF NOT EXISTS codes (purpose TEXT PRIMARY KEY, code TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS scores (board INTEGER, name TEXT, score INTEGER NOT NULL, PRIMARY KEY (board, name))",
    "CREATE TABLE IF NOT EXISTS redeemed (code TEXT PRIMARY KEY)",
    "CREATE TABLE IF NOT EXISTS records (key TEXT PRIMARY KEY, json TEXT NOT NULL)",
};

constexpr std::array<const char*, 3> kBoardNames{"A", "B", "C"};
constexpr std::string_view kWriteAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kWriteCodeLength = 44;
constexpr std::string_view kReadAlphabet = "0123456789abcdef";
constexpr std::size_t kReadCodeLength = 24;
constexpr std::size_t kLongestName = 256;
constexpr std::int64_t kLongestBoard = 1'000;

const HttpReply kDone{200, "OK"};
const HttpReply kWrongCode{403, "wrong code"};
const HttpReply kNotFound{404, "not found"};

HttpReply jsonReply(std::string body) {
    return {200, std::move(body), "application/json"};
}

std::filesystem::path databaseIn(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return folder / "services.sqlite";
}

/// Splits first and unescapes afterwards, so that an escaped slash stays within its segment.
std::vector<std::string> segmentsOf(std::string_view target) {
    std::vector<std::string> segments;
    for (target = target.substr(0, target.find('?')); target.size() > 1;) {
        const std::string segment(target.substr(1, target.find('/', 1) - 1));
        segments.push_back(httplib::detail::decode_url(segment, true));
        target.remove_prefix(1 + segment.size());
    }
    return segments;
}

/// A bar or a line break would let a name forge other entries of the pipe reply.
bool isAcceptableName(const std::string& name) {
    const auto forbidden = [](unsigned char byte) { return byte == '|' || byte < ' '; };
    return !name.empty() && name.size() <= kLongestName && std::ranges::none_of(name, forbidden) &&
           validUtf8(name) == name;
}

HttpReply flag(std::span<const std::string> path) {
    if (path.size() != 3 || path[1] != "flat" || path[2] != "64.png") return kNotFound;
    auto picture = flagOf(path[0]);
    return picture ? HttpReply{200, std::move(*picture), "image/png"} : kNotFound;
}

}  // namespace

LocalServices::LocalServices(const std::filesystem::path& folder, Country country, std::vector<std::string> promoCodes)
    : folder_(folder), country_(std::move(country)), promoCodes_(std::move(promoCodes)), database_(databaseIn(folder)) {
    for (const char* statement : kSchema) database_.run(statement);
    for (std::size_t board = 0; board < boards_.size(); ++board) {
        boards_[board] = {code(fmt::format("write {}", kBoardNames[board]), kWriteAlphabet, kWriteCodeLength),
                          code(fmt::format("read {}", kBoardNames[board]), kReadAlphabet, kReadCodeLength)};
    }
    promoServiceCode_ = code("promo", kReadAlphabet, kReadCodeLength);
}

std::string LocalServices::code(const std::string& purpose, std::string_view alphabet, std::size_t length) {
    std::random_device entropy;
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string drawn(length, ' ');
    std::ranges::generate(drawn, [&] { return alphabet[pick(entropy)]; });
    database_.run("INSERT OR IGNORE INTO codes VALUES (?, ?)", {purpose, drawn});
    return database_.run("SELECT code FROM codes WHERE purpose = ?", {purpose}).at(0).at(0);
}

Settings LocalServices::settings(const std::string& origin) const {
    return {.webURL = origin + "/lb/",
            .boards = boards_,
            .promoURL = origin + "/pc/",
            .promoCode = promoServiceCode_,
            .databaseURL = origin + "/db/",
            .geolocationURL = origin,
            .flagURL = origin + "/flags/"};
}

std::filesystem::path LocalServices::writeSettings(const std::string& origin) const {
    const Settings values = settings(origin);
    Json file{{"webURL", values.webURL},
              {"promoURL", values.promoURL},
              {"promoCode", values.promoCode},
              {"databaseURL", values.databaseURL},
              {"geolocationURL", values.geolocationURL},
              {"flagURL", values.flagURL}};
    for (std::size_t board = 0; board < boards_.size(); ++board) {
        file["boards"][kBoardNames[board]] = {{"privateCode", boards_[board].privateCode},
                                              {"publicCode", boards_[board].publicCode}};
    }
    auto path = folder_ / "settings.json";
    replaceFile(path, file.dump(2) + '\n');
    return path;
}

HttpReply LocalServices::answer(const HttpRequest& request) {
    const std::vector<std::string> segments = segmentsOf(request.target);
    if (segments.empty()) return kNotFound;
    const std::string& service = segments.front();
    const Path path = Path(segments).subspan(1);

    if (service == "db") return record(request, path);
    if (request.method != "GET") return {405, "only GET is served here"};
    if (service == "lb") return leaderboard(path);
    if (service == "pc") return redeem(path);
    if (service == "flags") return flag(path);
    if (service == "json" && path.empty()) {
        return jsonReply(Json{{"country", country_.name}, {"countryCode", country_.code}}.dump());
    }
    return kNotFound;
}

HttpReply LocalServices::leaderboard(Path path) {
    if (path.size() < 2) return kNotFound;
    const std::string& action = path[1];
    const auto* const codes =
        std::ranges::find(boards_, path[0], action == "pipe" ? &BoardCodes::publicCode : &BoardCodes::privateCode);
    if (codes == boards_.end()) return kWrongCode;
    const std::int64_t board = codes - boards_.begin();

    if (action == "pipe" && path.size() == 2) return listScores(board);
    if (action == "add" && path.size() == 4) return addScore(board, path[2], path[3]);
    if (action == "delete" && path.size() == 3) {
        if (!isAcceptableName(path[2])) return {400, "bad name"};
        database_.run("DELETE FROM scores WHERE board = ? AND name = ?", {board, path[2]});
        return kDone;
    }
    return kNotFound;
}

HttpReply LocalServices::addScore(std::int64_t board, const std::string& name, const std::string& scoreText) {
    if (!isAcceptableName(name)) return {400, "bad name"};
    const auto score = parseInteger(scoreText);
    if (!score || !std::in_range<int>(*score)) return {400, "bad score"};
    database_.run("INSERT INTO scores VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET score = max(score, excluded.score)",
                  {board, name, *score});
    return kDone;
}

HttpReply LocalServices::listScores(std::int64_t board) {
    HttpReply reply;
    const char* const best = "SELECT name, score FROM scores WHERE board = ? ORDER BY score DESC, rowid LIMIT ?";
    for (const auto& row : database_.run(best, {board, kLongestBoard})) {
        reply.body += fmt::format("{}|{}\n", row[0], row[1]);
    }
    return reply;
}

HttpReply LocalServices::redeem(Path path) {
    if (path.size() != 3 || path[1] != "redeem") return kNotFound;
    if (path[0] != promoServiceCode_) return kWrongCode;
    const std::string& entered = path[2];
    if (std::ranges::find(promoCodes_, entered) == promoCodes_.end()) return {200, "ERROR|Unknown code"};
    if (database_.run("INSERT OR IGNORE INTO redeemed VALUES (?) RETURNING code", {entered}).empty()) {
        return {200, "ERROR|Code already used"};
    }
    return {200, "OK|" + entered};
}

HttpReply LocalServices::record(const HttpRequest& request, Path path) {
    if (path.size() != 1 || !path[0].ends_with(".json")) return kNotFound;
    if (request.method != "PUT") {
        const auto rows = database_.run("SELECT json FROM records WHERE key = ?", {path[0]});
        return jsonReply(rows.empty() ? "null" : rows[0][0]);
    }
    if (!Json::parse(request.body, nullptr, false).is_object()) return {400, "the body is no JSON object"};
    database_.run("INSERT OR REPLACE INTO records VALUES (?, ?)", {path[0], request.body});
    return jsonReply(request.body);
}

}  // namespace tapmoor
