/*
 * Answers the game's requests for time, chance, links, folders and number format from the system
 * and the standard library. Links take one of two ways: a web build rewrites them for the browser,
 * a desktop build hands them unchanged to another program. The folder functions throw when they
 * find no folder, while a missing locale is merely logged.
 */
#include "engine/system.h"

#include <SDL_filesystem.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <thread>

#include "platform/log.h"
#include "platform/numbers.h"
#include "platform/web.h"

namespace tapmoor {
namespace {

/// SDL_OpenURL runs the same program, but can't tell whether any app took the address.
bool openOnDesktop(std::string url) {
    std::string program = "xdg-open";
    const std::array<char*, 3> arguments{program.data(), url.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) return false;
    int status = 0;
    // A signal can interrupt the wait, which then has to be taken up again. Waiting also keeps the
    // ended child from staying behind as a zombie.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return status == 0;
}

std::filesystem::path folderNamedBy(const char* variable) {
    const char* const value = std::getenv(variable);
    // An unset, empty or relative value gives an empty path, which callers take as none.
    return value != nullptr && value[0] == '/' ? value : "";
}

}  // namespace

Instant SystemClock::now() const {
    return std::chrono::floor<Instant::duration>(std::chrono::system_clock::now());
}

int SeededRandom::integer(int min, int max) {
    // The upper end is left out: integer(1, 7) rolls 1 to 6. An empty range doesn't advance the
    // generator.
    return min < max ? std::uniform_int_distribution(min, max - 1)(generator_) : min;
}

float SeededRandom::real(float min, float max) {
    // Whole steps, because the standard real distribution never gives its upper end.
    constexpr int kSteps = 1 << 24;
    // The + 1 makes kSteps itself a possible roll, so both ends can come up. For 0 to 10, a roll
    // of half the steps gives 5.
    return min < max ? std::lerp(min, max, static_cast<float>(integer(0, kSteps + 1)) / kSteps) : min;
}

std::string webPageOf(std::string_view url) {
    constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kPages{{
        {"market://details?id=", "https://play.google.com/store/apps/details?id="},
        {"instagram://user?username=", "https://www.instagram.com/"},
        {"facebook://", "https://www.facebook.com/"},
    }};
    for (const auto& [app, web] : kPages) {
        if (!url.starts_with(app)) continue;
        const std::string name = escapePathSegment(url.substr(app.size()));
        // A dot segment would be resolved as a step within the path, so the name is dropped.
        return std::string(web) + (isDotSegment(name) ? "" : name);
    }
    return std::string(url);
}

void SystemLinks::open(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // In a new tab, so that the game stays where it was.
    // clang-format off
    EM_ASM({ Module.tapmoorPage.openLink(UTF8ToString($0)); }, webPageOf(url).c_str());
    // clang-format on
    return;
#endif
    // The thread holds its own copy of the address, since it may outlive this call while it waits
    // for the program.
    std::thread([url] {
        if (!openOnDesktop(url)) logWarning("no app opens " + url);
    }).detach();
}

std::filesystem::path assetFolder() {
    const std::unique_ptr<char, decltype(&SDL_free)> programFolder(SDL_GetBasePath(), SDL_free);
    if (!programFolder) throw std::runtime_error("cannot find the folder that the program lies in");
    // From /opt/game/bin/ this gives /opt/game/share/tapmoor, worked out on the text alone without
    // following symbolic links.
    return (std::filesystem::path(programFolder.get()) / "../share/tapmoor").lexically_normal();
}

std::filesystem::path defaultDataFolder() {
    if (const auto data = folderNamedBy("XDG_DATA_HOME"); !data.empty()) return data / "tapmoor";
    if (const auto home = folderNamedBy("HOME"); !home.empty()) return home / ".local/share/tapmoor";
    throw std::runtime_error("there is no home folder to save in; name a folder with --data");
}

void adoptLocaleDecimalSeparator() {
    try {
        // Building this locale object leaves the global one unchanged; it throws if the named
        // locale isn't installed.
        setDecimalSeparator(std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point());
    } catch (const std::runtime_error&) {
        logDebug("the user's locale is not installed, so numbers keep the decimal point");
    }
}

}  // namespace tapmoor
