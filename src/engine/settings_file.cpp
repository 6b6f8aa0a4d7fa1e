/*
 * Reads the settings file, parses it as JSON and copies each member into the field that a table
 * pairs with its name. The table also gives the form by which a text is checked and brought into
 * shape, while the boards, being nested, are read on their own path. An unknown name or a bad
 * value throws std::invalid_argument from deep inside, and loadSettings turns that into an error
 * that starts with the file's path.
 */
#include "engine/settings_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "platform/compat.h"

namespace tapmoor {
namespace {

using Json = nlohmann::json;

enum class Form {
    Text,
    /// Becomes one segment of an address as it stands.
    Code,
    /// An address to which the game adds "name".
    Folder,
    /// An address to which the game adds "/name".
    Site,
};

struct Member {
    std::string_view name;
    std::string Settings::*value;
    Form form;
};

constexpr std::array kMembers{
    Member{"webURL", &Settings::webURL, Form::Folder},
    Member{"promoURL", &Settings::promoURL, Form::Folder},
    Member{"promoCode", &Settings::promoCode, Form::Code},
    Member{"databaseURL", &Settings::databaseURL, Form::Folder},
    Member{"geolocationURL", &Settings::geolocationURL, Form::Site},
    Member{"flagURL", &Settings::flagURL, Form::Folder},
    Member{"gameID", &Settings::gameID, Form::Text},
    Member{"specialNickname", &Settings::specialNickname, Form::Text},
    Member{"gamePackage", &Settings::gamePackage, Form::Text},
    Member{"otherPackage", &Settings::otherPackage, Form::Text},
    Member{"socialAccount", &Settings::socialAccount, Form::Text},
    Member{"fanPage", &Settings::fanPage, Form::Text},
};

constexpr std::array<std::string_view, 3> kBoardNames{"A", "B", "C"};

[[noreturn]] void reject(const std::string& member, std::string_view problem) {
    // Dumping the name as JSON quotes and escapes it, so a line break in it can't split the
    // message.
    throw std::invalid_argument(fmt::format("{} {}", Json(member).dump(), problem));
}

const Json::object_t& readObject(const Json& value, const std::string& member) {
    if (!value.is_object()) reject(member, "must be an object");
    return value.get_ref<const Json::object_t&>();
}

std::string readText(const Json& value, const std::string& member, Form form) {
    if (!value.is_string()) reject(member, "must be a text");
    auto text = value.get<std::string>();
    // An empty text passes in every form and gets no slash added.
    if (text.empty() || form == Form::Text) return text;

    // As unsigned bytes, the parts of a UTF-8 letter lie above the blank; as signed ones they
    // could fall below it.
    const bool blank = compat::ranges::any_of(text, [](unsigned char byte) { return byte <= ' '; });
    if (form == Form::Code) {
        if (blank || text.find_first_of("/?#") != std::string::npos) reject(member, "may hold no blank, /, ? or #");
        return text;
    }
    if (text.ends_with('/')) text.pop_back();
    if (blank || !(text.starts_with("http://") || text.starts_with("https://"))) {
        reject(member, "must be an http or https address");
    }
    return form == Form::Folder ? text + '/' : text;
}

BoardCodes readBoard(const Json& board, const std::string& path) {
    BoardCodes codes;
    for (const auto& [name, value] : readObject(board, path)) {
        const std::string member = fmt::format("{}.{}", path, name);
        if (name != "privateCode" && name != "publicCode") reject(member, "is not a setting");
        (name == "privateCode" ? codes.privateCode : codes.publicCode) = readText(value, member, Form::Code);
    }
    return codes;
}

void readBoards(const Json& boards, Settings& settings) {
    for (const auto& [name, board] : readObject(boards, "boards")) {
        const auto* const known = compat::ranges::find(kBoardNames, name);
        if (known == kBoardNames.end()) reject("boards." + name, "is not a setting");
        // The place in kBoardNames is the place in settings.boards: "B" fills index 1.
        settings.boards.at(static_cast<std::size_t>(known - kBoardNames.begin())) = readBoard(board, "boards." + name);
    }
}

Settings readSettings(const Json& root) {
    // Checked first because items() also walks an array, with the indices as names.
    if (!root.is_object()) throw std::invalid_argument("the settings must be a JSON object");
    Settings settings;
    for (const auto& [name, value] : root.items()) {
        if (name == "boards") {
            readBoards(value, settings);
            continue;
        }
        const auto* const member = compat::ranges::find(kMembers, name, &Member::name);
        if (member == kMembers.end()) reject(name, "is not a setting");
        settings.*member->value = readText(value, name, member->form);
    }
    return settings;
}

}  // namespace

Settings loadSettings(const std::filesystem::path& file) {
    // Outside the try, so a failure to read keeps its own message.
    const std::string text = readFile(file);
    try {
        return readSettings(Json::parse(text));
    } catch (const Json::parse_error& error) {
        // The parser's own message quotes the text around the fault.
        const std::string_view before = std::string_view(text).substr(0, std::max<std::size_t>(error.byte, 1) - 1);
        throw std::runtime_error(fmt::format("{}:{}: the settings are not valid JSON", file.string(),
                                             1 + compat::ranges::count(before, '\n')));
    } catch (const Json::exception&) {
        // Must follow the parse_error handler, whose type derives from this one.
        throw std::runtime_error(fmt::format("{}: the settings are not valid JSON", file.string()));
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
}

}  // namespace tapmoor
