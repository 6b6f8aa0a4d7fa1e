// What a player pays in a real window: the game's processor time against that of a bare program that presents a
// frame 60 times a second in a window of the same size, both running side by side on the same display.
//
// It needs an X display of at least 2700 by 2400 pixels, such as
//     xvfb-run -s "-screen 0 2700x2400x24" build/bin/tapmoor-benchmarks --benchmark_filter=WhatAPlayerPays
// TAPMOOR_RENDER_DRIVER picks the renderer of both (software unless it says otherwise).
#include <fmt/core.h>
#include <fmt/ranges.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <thread>

#include "session.h"

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX leaves it to the program

namespace tapmoor {
namespace {

using namespace std::chrono_literals;

constexpr auto kSettling = 4s;
constexpr auto kMeasured = 20s;
/// Long enough for any screen's opening animations.
constexpr auto kBetweenPresses = 1500ms;
constexpr int kTapsASecond = 10;
/// From a press to the stretch that is measured.
constexpr auto kLead = 500ms;

std::filesystem::path programFolder() {
    return assetFolder().parent_path().parent_path() / "bin";
}

/// Runs a command of the shell and gives what it printed, less the last line break.
std::string output(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    std::array<char, 256> chunk{};
    while (pipe && std::fgets(chunk.data(), chunk.size(), pipe.get()) != nullptr) text += chunk.data();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

/// A program of ours, started with a few more variables of the environment, and ended with SIGTERM.
class Process {
public:
    Process(const std::vector<std::string>& arguments, const std::vector<std::string>& variables) {
        std::vector<std::string> environment(variables);
        for (char** variable = environ; *variable != nullptr; ++variable) environment.emplace_back(*variable);
        const auto pointers = [](std::vector<std::string>& strings) {
            std::vector<char*> list;
            list.reserve(strings.size() + 1);
            for (std::string& string : strings) list.push_back(string.data());
            list.push_back(nullptr);
            return list;
        };
        std::vector<std::string> argv(arguments);
        if (posix_spawn(&id_, argv.front().c_str(), nullptr, nullptr, pointers(argv).data(),
                        pointers(environment).data()) != 0) {
            throw std::runtime_error("cannot start " + argv.front());
        }
    }
    ~Process() {
        kill(id_, SIGTERM);
        waitpid(id_, nullptr, 0);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t id() const { return id_; }

    /// User and system time of all its threads so far.
    double cpuSeconds() const {
        std::ifstream stat(fmt::format("/proc/{}/stat", id_));
        std::string field;
        // The name, the second field, holds no blank in ours.
        for (int skipped = 0; skipped < 13; ++skipped) stat >> field;
        double user = 0;
        double system = 0;
        stat >> user >> system;
        return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    double peakMegabytes() const {
        std::ifstream status(fmt::format("/proc/{}/status", id_));
        std::string word;
        while (status >> word && word != "VmHWM:") {
        }
        double kilobytes = 0;
        status >> kilobytes;
        return kilobytes / 1024;
    }

private:
    pid_t id_ = 0;
};

/// The window of that title, once it is mapped, put at `corner` with that size.
std::string placeWindow(const std::string& title, Pixels corner, Pixels size) {
    std::string window = output(fmt::format("xdotool search --sync --onlyvisible --name '^{}$' | head -1", title));
    output(fmt::format("xdotool windowmove {0} {1} {2} windowsize {0} {3} {4}", window, corner.x, corner.y, size.x,
                       size.y));
    return window;
}

/// One thing a player does in a benchmark: a press, if any, and a pause, of which a stretch may be measured.
struct Step {
    std::string press;
    std::chrono::milliseconds pause = kBetweenPresses;
    /// From half a second after the press.
    std::chrono::milliseconds measured{0};
    /// The box is tapped meanwhile.
    bool tapping = false;
};
struct Scenario {
    std::vector<Step> steps;
    /// Each run starts the game afresh, on a copy of the same save.
    int runs = 1;
};

/// Processor time over the measured stretches of one or more runs.
struct Spent {
    double seconds = 0;
    double game = 0;
    double bare = 0;
    double peakMegabytes = 0;
};

/// A copy of the save, for a game that changes it.
std::filesystem::path copyOf(const std::filesystem::path& data, const std::string& name) {
    std::filesystem::path copy = data.parent_path() / name;
    std::filesystem::remove_all(copy);
    std::filesystem::copy(data, copy, std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy / "lock");
    return copy;
}

/// Where a press falls, and how long to wait for its button before it.
struct Press {
    Vec2 point;
    std::chrono::milliseconds wait;
};

/// Finds where each press falls by playing a copy of the same save headless, with the same pauses, so that a real
/// finger (xdotool's) hits the same buttons. A button that comes late is waited for.
std::vector<Press> pressesOf(const Scenario& scenario, const std::filesystem::path& data) {
    const auto framesOf = [](std::chrono::milliseconds pause) { return static_cast<int>(pause / 1ms) * 60 / 1000; };
    HeadlessPlayer player({.data = copyOf(data, "probe")});
    player.start();
    player.frames(framesOf(kSettling));
    constexpr int kPatience = 60 * 30;
    std::vector<Press> presses;
    for (const Step& step : scenario.steps) {
        if (!step.press.empty()) {
            for (int frame = 0; frame <= kPatience; ++frame) {
                const std::vector<HeadlessPlayer::ReachableButton> buttons = player.buttons();
                const auto button = std::ranges::find_if(buttons, [&](const auto& candidate) {
                    return std::ranges::find(candidate.handlers, step.press) != candidate.handlers.end();
                });
                if (button != buttons.end()) {
                    presses.push_back({button->reach.point, std::chrono::milliseconds(frame * 1000 / 60)});
                    break;
                }
                if (frame == kPatience) {
                    std::string reachable;
                    for (const auto& button : buttons)
                        reachable += " " + fmt::format("{}", fmt::join(button.handlers, ","));
                    throw std::runtime_error(fmt::format("no finger can reach {} after {} presses; only{}", step.press,
                                                         presses.size(), reachable));
                }
                player.frames();
            }
            player.press(step.press);
        }
        player.frames(framesOf(step.pause));
    }
    player.stop();
    return presses;
}

/// Plays the scenario once in a real window, beside the bare loop.
void play(const Scenario& scenario, const std::vector<Press>& presses, const std::filesystem::path& data, Pixels size,
          const std::string& driver, Spent& spent) {
    const std::vector<std::string> variables{"SDL_RENDER_DRIVER=" + driver, "SDL_AUDIODRIVER=dummy"};
    const Process game({(programFolder() / "tapmoor").string(), "--data", data.string()}, variables);
    const Process bare(
        {(programFolder() / "tapmoor-bare-loop").string(), std::to_string(size.x), std::to_string(size.y), driver},
        variables);
    const std::string window = placeWindow("Tapmoor", Pixels(0), size);
    placeWindow("Bare loop", Pixels(size.x + 10, 0), size);
    std::this_thread::sleep_for(kSettling);

    const Transform toWindow = canvasToWindow(Vec2(size));
    const auto click = [&](Vec2 canvasPoint, int times) {
        const Pixels at(toWindow(canvasPoint));
        return fmt::format("xdotool mousemove --window {} {} {} click --repeat {} --delay {} 1", window, at.x, at.y,
                           times, 1000 / kTapsASecond);
    };
    auto press = presses.begin();
    for (const Step& step : scenario.steps) {
        if (!step.press.empty()) std::this_thread::sleep_for(press->wait);
        const auto pressed = std::chrono::steady_clock::now();
        if (!step.press.empty()) output(click((press++)->point, 1));
        if (step.measured.count() > 0) {
            std::this_thread::sleep_until(pressed + kLead);
            std::unique_ptr<FILE, int (*)(FILE*)> tapper(nullptr, pclose);
            if (step.tapping) {
                const auto taps = kTapsASecond * step.measured / 1s;
                tapper.reset(popen(click(Vec2(0, 0), static_cast<int>(taps)).c_str(), "r"));
            }
            const double gameBefore = game.cpuSeconds();
            const double bareBefore = bare.cpuSeconds();
            const auto begun = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(step.measured);
            spent.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
            spent.game += game.cpuSeconds() - gameBefore;
            spent.bare += bare.cpuSeconds() - bareBefore;
        }
        std::this_thread::sleep_until(pressed + step.pause);
    }
    spent.peakMegabytes = std::max(spent.peakMegabytes, game.peakMegabytes());
}

void WhatAPlayerPays(benchmark::State& state, const Scenario& scenario) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("there is no display");
        return;
    }
    const Pixels size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const char* wanted = std::getenv("TAPMOOR_RENDER_DRIVER");
    const std::string driver = wanted != nullptr ? wanted : "software";

    const ScratchFolder folder;
    const std::filesystem::path data = folder / "data";
    {
        // A returning player's save.
        HeadlessPlayer player({.data = data});
        saveEverything(player.prefs());
        player.start();
        player.frames(60);
        player.stop();
    }
    const std::vector<Press> presses = pressesOf(scenario, data);

    for ([[maybe_unused]] auto iteration : state) {
        Spent spent;
        for (int run = 0; run < scenario.runs; ++run) play(scenario, presses, copyOf(data, "run"), size, driver, spent);
        const double gameShare = spent.game / spent.seconds;
        const double bareShare = spent.bare / spent.seconds;
        state.SetIterationTime(spent.seconds);
        state.counters["game_%_of_a_core"] = gameShare * 100;
        state.counters["bare_%_of_a_core"] = bareShare * 100;
        state.counters["times_the_bare_loop"] = bareShare > 0 ? gameShare / bareShare : 0;
        state.counters["game_peak_MB"] = spent.peakMegabytes;
    }
}

const Scenario kIdle{{{.pause = kMeasured + kLead, .measured = kMeasured}}};
const Scenario kStillScreen{{{.press = "CanvasManager.settingsClicked"}, kIdle.steps.front()}};
const Scenario kTapping{{{.pause = kMeasured + kLead, .measured = kMeasured, .tapping = true}}};
/// A duel is over within seconds, so the game is started twice, and Marvix fights the middle robot ten seconds each
/// time.
const Scenario kDuel{
    {{.press = "CanvasManager.DuelsClicked"},
     {.press = "CanvasManager.choose1Clicked"},
     {.press = "clickBox.selectMarvix"},
     {.press = "CanvasManager.clickMiddleBoss", .pause = kMeasured / 2 + kLead, .measured = kMeasured / 2}},
    2};

void sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({540, 960})->Args({1316, 2340})->ArgNames({"w", "h"});
    benchmark->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
}

BENCHMARK_CAPTURE(WhatAPlayerPays, IdleStartScreen, kIdle)->Apply(sizes);
BENCHMARK_CAPTURE(WhatAPlayerPays, StillScreen, kStillScreen)->Apply(sizes);
BENCHMARK_CAPTURE(WhatAPlayerPays, TappingTenASecond, kTapping)->Apply(sizes);
BENCHMARK_CAPTURE(WhatAPlayerPays, Duel, kDuel)->Apply(sizes);

}  // namespace
}  // namespace tapmoor
