/*
 * Answers web requests for scores, promo codes, JSON records, a country and flags out of one
 * SQLite database and a few values held in memory. The constructor prepares the tables and draws
 * or rereads the access codes. After that answer() splits each target into segments, turns down
 * changes asked for by another site's page and hands the rest to the method for the first segment.
 * The free functions check names and records before these reach a statement. Only the database
 * changes after construction, and wherever two threads could compete for something, a single SQL
 * statement decides between them.
 */
#include "services/local_services.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <utility>

#include "engine/files.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tapmoor {
namespace {

using Json = nlohmann::ordered_json;

// These run at each start, so every one must do no harm when its table or trigger already exists.
// The trigger goes by SQLite's implicit rowid, which grows with each insertion: when row 1001 goes
// in, row 1 and any below it are deleted, so at most 1000 stay.
constexpr std::array kSchema{
    "CREATE TABLE IF NOT EXISTS codes (purpose TEXT PRIMARY KEY, code TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS scores (board INTEGER, name TEXT, score INTEGER NOT NULL, PRIMARY KEY (board, name))",
    "CREATE TABLE IF NOT EXISTS redeemed (code TEXT PRIMARY KEY)",
    "CREATE TABLE IF NOT EXISTS records (key TEXT PRIMARY KEY, json TEXT NOT NULL)",
    // Each player's record, by the order of its last write: the oldest gives way to a new one.
    "CREATE TABLE IF NOT EXISTS players (key TEXT PRIMARY KEY, json TEXT NOT NULL)",
    "CREATE TRIGGER IF NOT EXISTS fewest_players AFTER INSERT ON players BEGIN "
    "DELETE FROM players WHERE rowid <= new.rowid - 1000; END",
};

// The position here is also the board's index in boards_ and the number in the scores table.
// Another order would pair stored scores with another board's codes, since codes are stored by
// name and scores by number.
constexpr std::array<const char*, 3> kBoardNames{"A", "B", "C"};
// These 64 characters need no escaping in a URL's path. Each gives 6 bits, so 44 of them make 264.
constexpr std::string_view kWriteAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kWriteCodeLength = 44;
// With 16 characters each gives 4 bits, so 24 of them make 96.
constexpr std::string_view kReadAlphabet = "0123456789abcdef";
constexpr std::size_t kReadCodeLength = 24;
// Counted in bytes of UTF-8, not in characters.
constexpr std::size_t kLongestName = 256;
// Limits the rows in one reply; the table itself may hold more.
constexpr std::int64_t kLongestBoard = 1'000;
/// The game's longest is 113: "player-" and, in hexadecimal, a ranking tag of 17 characters of which 12, the nickname,
/// have four bytes each. There is room for a nickname of the 40 characters that its entry takes, should one get in.
constexpr std::size_t kLongestRecordName = 512;
/// Records other than the countries' and the players'.
constexpr std::int64_t kMostRecords = 1'000;
// The statement in record() binds these four one by one as ?5 to ?8, so another entry needs a
// placeholder and an argument there too.
constexpr std::array kCountryRecords{"Poland.json", "Germany.json", "Turkey.json", "Others.json"};
constexpr std::size_t kTagDigits = 4;
/// Longer than any country's name.
constexpr std::size_t kLongestCountryName = 256;

const HttpReply kDone{200, "OK"};
const HttpReply kWrongCode{403, "wrong code"};
const HttpReply kNotFound{404, "not found"};

// The body must be JSON text already: nothing is quoted or checked here.
HttpReply jsonReply(std::string body) {
    return {200, std::move(body), "application/json"};
}

// Takes both cases, as URL escapes may use either. A caller that accepts only one has to check
// that itself.
std::optional<int> hexDigit(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return std::nullopt;
}

/// Nothing if a "%" is not followed by two hexadecimal digits. A "+" is a space, as the game sends it.
std::optional<std::string> unescaped(std::string_view segment) {
    std::string text;
    for (std::size_t index = 0; index < segment.size(); ++index) {
        if (segment[index] == '+') {
            text += ' ';
        } else if (segment[index] != '%') {
            text += segment[index];
        } else {
            // The bounds are tested before each digit is read, so a target that ends in "%" or
            // "%4" gives nothing instead of reading past its end.
            const auto high = index + 1 < segment.size() ? hexDigit(segment[index + 1]) : std::nullopt;
            const auto low = index + 2 < segment.size() ? hexDigit(segment[index + 2]) : std::nullopt;
            if (!high || !low) return std::nullopt;
            // Each escape yields one byte, not one character: "%C5%82" becomes the bytes 197 and
            // 130, which together are one UTF-8 letter. Whether the bytes are valid UTF-8 is for
            // the callers to check.
            text += static_cast<char>(*high * 16 + *low);
            // Passes the two digits; the loop's own step passes the "%".
            index += 2;
        }
    }
    return text;
}

/// Splits first and unescapes afterwards, so that an escaped slash stays within its segment. Nothing if an escape is
/// malformed.
std::optional<std::vector<std::string>> segmentsOf(std::string_view target) {
    std::vector<std::string> segments;
    // The query is cut off first. A lone "/" left over ends the loop, so "/lb/" gives the same
    // single segment as "/lb", while a doubled slash inside gives an empty segment.
    for (target = target.substr(0, target.find('?')); target.size() > 1;) {
        // In "/lb/x" the next slash is at 3, so the segment is the 2 characters "lb". For the last
        // segment find() gives npos, and substr() shortens the huge length to what is left.
        const std::string_view segment = target.substr(1, target.find('/', 1) - 1);
        auto text = unescaped(segment);
        if (!text) return std::nullopt;
        segments.push_back(std::move(*text));
        // Goes by the length as sent, since the unescaped text may be shorter. The next segment's
        // slash stays in front for the next round.
        target.remove_prefix(1 + segment.size());
    }
    return segments;
}

/// A word of letters, digits, "-" and "_", then ".json": no path, quote or control character can get in.
bool isRecordName(std::string_view name) {
    constexpr std::string_view kEnding = ".json";
    if (!name.ends_with(kEnding)) return false;
    const std::string_view word = name.substr(0, name.size() - kEnding.size());
    const auto allowed = [](char each) {
        return (each >= 'A' && each <= 'Z') || (each >= 'a' && each <= 'z') || (each >= '0' && each <= '9') ||
               each == '-' || each == '_';
    };
    // The limit applies to the word without its ending. An empty word is refused explicitly,
    // because all_of is true for it.
    return !word.empty() && word.size() <= kLongestRecordName && std::ranges::all_of(word, allowed);
}

/// What the game reads back: a text and a count that fits its 32-bit integer, and nothing else.
bool isCountryRecord(const Json& record) {
    using Limits = std::numeric_limits<int>;
    // On a value that is no object, find() gives end(), so both lookups may come before the
    // is_object() test.
    const auto name = record.find("userName");
    const auto clicks = record.find("clicks");
    return record.is_object() && record.size() == 2 && name != record.end() && name->is_string() &&
           clicks != record.end() && clicks->is_number_integer() && clicks->get<double>() >= Limits::min() &&
           clicks->get<double>() <= Limits::max();
}

/// "player-" and a ranking tag in lower-case hexadecimal: a nickname, "#" and four digits.
bool isPlayerRecordName(std::string_view name) {
    constexpr std::string_view kStart = "player-";
    constexpr std::string_view kEnding = ".json";
    // No text can be part of both the start and the end, so a name that passes has at least 12
    // characters and the subtraction below can't wrap.
    if (!name.starts_with(kStart) || !name.ends_with(kEnding)) return false;
    const std::string_view hex = name.substr(kStart.size(), name.size() - kStart.size() - kEnding.size());
    const auto lowerHex = [](char each) { return (each >= '0' && each <= '9') || (each >= 'a' && each <= 'f'); };
    // This must come before the decoding, which takes digits in pairs and dereferences hexDigit()
    // without a test. Refusing upper case leaves each tag just one name, and so one row.
    if (hex.size() % 2 != 0 || !std::ranges::all_of(hex, lowerHex)) return false;
    std::string tag;
    for (std::size_t index = 0; index < hex.size(); index += 2) {
        tag += static_cast<char>(*hexDigit(hex[index]) * 16 + *hexDigit(hex[index + 1]));
    }
    const auto isDigit = [](char each) { return each >= '0' && each <= '9'; };
    // The size test keeps the index from wrapping. For "player-416e612330303037.json" the tag is
    // "Ana#0007": 8 bytes, with the "#" at index 8 - 4 - 1 = 3.
    return tag.size() > kTagDigits && tag[tag.size() - kTagDigits - 1] == '#' &&
           std::ranges::all_of(std::string_view(tag).substr(tag.size() - kTagDigits), isDigit) && validUtf8(tag) == tag;
}

/// What the game writes once it knows the player's country.
bool isPlayerRecord(const Json& record) {
    const auto country = record.find("country");
    return record.is_object() && record.size() == 1 && country != record.end() && country->is_string() &&
           country->get_ref<const std::string&>().size() <= kLongestCountryName;
}

/// A bar or a line break would let a name forge other entries of the pipe reply.
bool isAcceptableName(const std::string& name) {
    // The byte must be unsigned: where char is signed, the bytes of a non-ASCII letter would be
    // negative, count as less than a space and be refused.
    const auto forbidden = [](unsigned char byte) { return byte == '|' || byte < ' '; };
    return !name.empty() && name.size() <= kLongestName && std::ranges::none_of(name, forbidden) &&
           validUtf8(name) == name;
}

// Expects a country code, then "flat" and "64.png". A code without a picture gets the same 404 as
// a wrong path.
HttpReply flag(std::span<const std::string> path) {
    if (path.size() != 3 || path[1] != "flat" || path[2] != "64.png") return kNotFound;
    auto picture = flagOf(path[0]);
    return picture ? HttpReply{200, std::move(*picture), "image/png"} : kNotFound;
}

}  // namespace

// Members are built in the order the class declares them, so the folder is locked before the
// database in it is opened. They are destroyed in reverse, so the database closes before the lock
// is released.
LocalServices::LocalServices(const std::filesystem::path& folder, Country country, std::vector<std::string> promoCodes)
    : folder_(folder),
      lock_(folder, "another tapmoor-services"),
      country_(std::move(country)),
      promoCodes_(std::move(promoCodes)),
      database_(folder / "services.sqlite") {
    for (const char* statement : kSchema) database_.run(statement);
    // Players' records that an earlier version kept among the others.
    for (const auto& row : database_.run("SELECT key, json FROM records WHERE key LIKE 'player-%'")) {
        // With exceptions off, unreadable JSON becomes a discarded value, which is no object and
        // so fails the check. Rows that fail either check stay where they are.
        if (!isPlayerRecordName(row[0]) || !isPlayerRecord(Json::parse(row[1], nullptr, false))) continue;
        // Copied first and deleted second: a stop between the two leaves the record in both
        // tables, and the next start repeats the move.
        database_.run("REPLACE INTO players VALUES (?, ?)", {row[0], row[1]});
        database_.run("DELETE FROM records WHERE key = ?", {row[0]});
    }
    for (std::size_t board = 0; board < boards_.size(); ++board) {
        boards_[board] = {code(fmt::format("write {}", kBoardNames[board]), kWriteAlphabet, kWriteCodeLength),
                          code(fmt::format("read {}", kBoardNames[board]), kReadAlphabet, kReadCodeLength)};
    }
    promoServiceCode_ = code("promo", kReadAlphabet, kReadCodeLength);
}

// Draws a new code on every call, but the insertion is ignored if the purpose has one already.
// Reading the row back then gives the stored code, so codes stay the same from one start to the
// next.
std::string LocalServices::code(const std::string& purpose, std::string_view alphabet, std::size_t length) {
    std::random_device entropy;
    // Both ends are included, hence the - 1. The alphabet must not be empty, or this would wrap to
    // a huge index.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string drawn(length, ' ');
    std::ranges::generate(drawn, [&] { return alphabet[pick(entropy)]; });
    database_.run("INSERT OR IGNORE INTO codes VALUES (?, ?)", {purpose, drawn});
    return database_.run("SELECT code FROM codes WHERE purpose = ?", {purpose}).at(0).at(0);
}

// The origin must come without a slash at its end. The paths added here have to match the first
// segments that answer() tells apart.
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
        // Indexing creates "boards" and each board's object on first use.
        file["boards"][kBoardNames[board]] = {{"privateCode", boards_[board].privateCode},
                                              {"publicCode", boards_[board].publicCode}};
    }
    auto path = folder_ / "settings.json";
    replaceFile(path, file.dump(2) + '\n');
    return path;
}

HttpReply LocalServices::answer(const HttpRequest& request) {
    // Kept in a local for the whole call, because path is a view into these strings.
    const auto unescapedSegments = segmentsOf(request.target);
    if (!unescapedSegments) return {400, "a malformed escape"};
    const std::vector<std::string>& segments = *unescapedSegments;
    if (segments.empty()) return kNotFound;
    const std::string& service = segments.front();
    const Path path = Path(segments).subspan(1);

    // Such a page may read what the game shows anyway, but a score, a code or a record is the game's own to change.
    const bool changes = service == "db" ? request.method != "GET"
                                         : service == "pc" || (service == "lb" && path.size() > 1 && path[1] != "pipe");
    // Stands ahead of every service, so a refused request changes nothing. The method alone can't
    // decide this, since scores and promo codes are changed by GET requests.
    if (request.fromOtherSite && changes) return {403, "only the game's own page may change this"};
    // Comes before the test for GET because records are also written, with PUT.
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
    // Only "pipe" is matched against the public codes, and any other action against the private
    // ones. A reader's code therefore can't add or delete, and gets 403 if it tries.
    const auto* const codes =
        std::ranges::find(boards_, path[0], action == "pipe" ? &BoardCodes::publicCode : &BoardCodes::privateCode);
    if (codes == boards_.end()) return kWrongCode;
    const std::int64_t board = codes - boards_.begin();

    if (action == "pipe" && path.size() == 2) return listScores(board);
    if (action == "add" && path.size() == 4) return addScore(board, path[2], path[3]);
    if (action == "delete" && path.size() == 3) {
        if (!isAcceptableName(path[2])) return {400, "bad name"};
        // Deleting a name that isn't on the board also answers OK.
        database_.run("DELETE FROM scores WHERE board = ? AND name = ?", {board, path[2]});
        return kDone;
    }
    return kNotFound;
}

HttpReply LocalServices::addScore(std::int64_t board, const std::string& name, const std::string& scoreText) {
    if (!isAcceptableName(name)) return {400, "bad name"};
    const auto score = parseInteger(scoreText);
    // The score must fit an int: 2147483647 is taken, 2147483648 is refused.
    if (!score || !std::in_range<int>(*score)) return {400, "bad score"};
    // Keeps a player's best: with 120 stored, a 90 leaves 120 and a 150 replaces it. The answer is
    // OK either way. An update keeps the row's rowid, which listScores() uses to order ties.
    database_.run("INSERT INTO scores VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET score = max(score, excluded.score)",
                  {board, name, *score});
    return kDone;
}

HttpReply LocalServices::listScores(std::int64_t board) {
    HttpReply reply;
    const char* const best = "SELECT name, score FROM scores WHERE board = ? ORDER BY score DESC, rowid LIMIT ?";
    // Of two equal scores, the name that joined the board first comes first. A board without
    // scores gives an empty body with status 200.
    for (const auto& row : database_.run(best, {board, kLongestBoard})) {
        reply.body += fmt::format("{}|{}\n", row[0], row[1]);
    }
    return reply;
}

HttpReply LocalServices::redeem(Path path) {
    if (path.size() != 3 || path[1] != "redeem") return kNotFound;
    if (path[0] != promoServiceCode_) return kWrongCode;
    const std::string& entered = path[2];
    // Tested before the insertion, so that only codes given at the start get into the redeemed
    // table.
    if (std::ranges::find(promoCodes_, entered) == promoCodes_.end()) return {200, "ERROR|Unknown code"};
    // A row comes back only if the code was inserted just now, so of two requests at once only one
    // is paid. The table outlives the process: a code given again at the next start is still used
    // up.
    if (database_.run("INSERT OR IGNORE INTO redeemed VALUES (?) RETURNING code", {entered}).empty()) {
        return {200, "ERROR|Code already used"};
    }
    return {200, "OK|" + entered};
}

HttpReply LocalServices::record(const HttpRequest& request, Path path) {
    if (path.size() != 1) return kNotFound;
    const std::string& name = path[0];
    if (!isRecordName(name)) return {400, "a record's name is a word of letters, digits, - and _, then .json"};
    const bool country = std::ranges::find(kCountryRecords, name) != kCountryRecords.end();
    const bool player = isPlayerRecordName(name);
    if (request.method != "PUT") {
        const auto rows = database_.run(
            player ? "SELECT json FROM players WHERE key = ?" : "SELECT json FROM records WHERE key = ?", {name});
        // A missing record is the JSON value null with status 200, not a 404.
        return jsonReply(rows.empty() ? "null" : rows[0][0]);
    }
    // Parsed only to be checked; what gets stored and sent back is the body exactly as it came.
    const Json record = Json::parse(request.body, nullptr, false);
    if (!record.is_object()) return {400, "the body is no JSON object"};
    if (country && !isCountryRecord(record)) {
        return {400, R"(a country's record is {"userName": text, "clicks": a whole number})"};
    }
    if (player && !isPlayerRecord(record)) return {400, R"(a player's record is {"country": text})"};

    // The game's own records are always taken, whatever else has been stored: the four countries' and each player's,
    // which keep to a number of their own.
    if (player) {
        // REPLACE removes the old row and inserts a new one with a higher rowid, which makes this
        // player the latest. A plain UPDATE would leave the row at its old age.
        database_.run("REPLACE INTO players VALUES (?, ?)", {name, request.body});
        return jsonReply(request.body);
    }
    // One statement, so that two writers at once can't both take the last place.
    const char* const store =
        "INSERT INTO records SELECT ?1, ?2 WHERE ?4 OR EXISTS (SELECT 1 FROM records WHERE key = ?1) OR "
        "(SELECT count(*) FROM records WHERE key NOT IN (?5, ?6, ?7, ?8)) < ?3 "
        "ON CONFLICT DO UPDATE SET json = excluded.json RETURNING key";
    // The row is stored if it is a country's (?4 is 1), if its key exists already, or if fewer
    // than 1000 other records are there. With 999 a new key becomes the thousandth; the next new
    // one is not inserted, so no row comes back and the reply is 507.
    if (database_
            .run(store, {name, request.body, kMostRecords, std::int64_t{country}, kCountryRecords[0],
                         kCountryRecords[1], kCountryRecords[2], kCountryRecords[3]})
            .empty()) {
        return {507, fmt::format("there are {} records already", kMostRecords)};
    }
    return jsonReply(request.body);
}

}  // namespace tapmoor
