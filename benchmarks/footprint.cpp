// What the game asks of the machine: time to start, memory, disk writes and web requests.
#include <fmt/core.h>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "services/local_services.h"
#include "session.h"

namespace tapmoor {
namespace {

/// A figure of /proc/PID/status, such as "VmHWM:", the peak of resident memory.
double megabytes(std::string_view figure, std::string_view process = "self") {
    // The file is read word by word, so the figure must include its colon to match. A line reading
    // "VmRSS: 20480 kB" gives 20. When the process is gone or the figure is missing, the reads
    // fail and the result is 0.
    std::ifstream status(fmt::format("/proc/{}/status", process));
    std::string word;
    while (status >> word && word != figure) {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

/// The real program, on the display if there is one.
void StartToFirstFrame(benchmark::State& state) {
    const ScratchFolder folder;
    // The shell prints its own process number and then becomes the game through exec, which keeps
    // that number. The first line of output therefore names the process to measure and to stop.
    const std::string command = fmt::format(
        "[ -n \"$DISPLAY\" ] || export SDL_VIDEODRIVER=dummy; echo $$; "
        "SPDLOG_LEVEL=debug SDL_RENDER_DRIVER=software exec '{}/../bin/tapmoor' --data '{}' 2>&1",
        assetFolder().parent_path().string(), folder.path().string());
    for ([[maybe_unused]] auto iteration : state) {
        // Held outside the timed part, because pclose waits for the program to exit and that wait
        // must not count as starting time.
        std::unique_ptr<FILE, int (*)(FILE*)> output(nullptr, pclose);
        std::array<char, 512> line{};
        const auto nextLine = [&] { return std::fgets(line.data(), line.size(), output.get()) != nullptr; };
        int process = 0;
        bool shown = false;
        state.SetIterationTime(secondsFor([&] {
            output.reset(popen(command.c_str(), "r"));
            // Text that is no number gives 0, which skips the wait below and ends in the error.
            if (output && nextLine()) process = std::atoi(line.data());
            while (process > 0 && !shown && nextLine())
                shown = std::string_view(line.data()).ends_with("first frame\n");
        }));
        if (!shown) {
            state.SkipWithError("the game did not start");
            return;
        }
        // Read while the game still runs, since its entry in /proc goes with it. Each iteration
        // overwrites the counter, so the last start is the one reported.
        state.counters["resident_MB"] = megabytes("VmRSS:", std::to_string(process));
        // Has to come before the iteration ends, where pclose would otherwise wait on a game that
        // is still running.
        kill(process, SIGTERM);
    }
}
BENCHMARK(StartToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

/// Every screen, then an hour of virtual play: tapping, a look into the menus each minute, and four drawings a second.
void Memory(benchmark::State& state) {
    std::ofstream("/proc/self/clear_refs") << 5;  // forgets the peak of earlier benchmarks
    for ([[maybe_unused]] auto iteration : state) {
        Session session;
        HeadlessPlayer& player = session.player;
        // A step is 15 frames, a quarter of a second at 60 a second, followed by one drawing.
        const auto playFor = [&](int quarterSeconds, bool tapping) {
            for (int step = 0; step < quarterSeconds; ++step) {
                if (tapping) pressWhenReady(player, "clickBox.boxClicked");
                player.frames(15);
                session.draw();
            }
            player.takeEvents();
        };
        player.rolls(0, 100, {}, 50);
        takeTheTour(player, [&](const std::string& /*screen*/) { playFor(4, false); });
        // The peak only rises, so the tour's share has to be read before the hour of play begins.
        state.counters["peak_after_tour_MB"] = megabytes("VmHWM:");
        for (int minute = 1; minute <= 60; ++minute) {
            // 220 steps are 55 seconds of tapping, and the 20 in the settings are the other 5 of
            // the minute.
            playFor(220, true);
            player.press("CanvasManager.settingsClicked");
            playFor(20, false);
            player.press("CanvasManager.settingsBack");
            // Resident memory at this moment, not the peak, so that growth between minutes 20, 40
            // and 60 can be seen.
            if (minute % 20 == 0) state.counters[fmt::format("at_{}_min_MB", minute)] = megabytes("VmRSS:");
        }
        state.counters["peak_MB"] = megabytes("VmHWM:");
    }
}
BENCHMARK(Memory)->Iterations(1)->Unit(benchmark::kSecond);

/// Every screen in a real window, the whole process measured: its peak of resident memory, and where on the walk it
/// held the most. It needs a display, such as xvfb-run -s "-screen 0 1400x2400x24".
void MemoryAfterEveryScreen(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("there is no display");
        return;
    }
    // Errors join the normal output, so a failing walk leaves its message in the last line, which
    // is reported below.
    const std::string command =
        fmt::format("SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy '{}/../bin/tapmoor-tour-window' {} {} 2>&1",
                    assetFolder().parent_path().string(), state.range(0), state.range(1));
    for ([[maybe_unused]] auto iteration : state) {
        std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
        std::array<char, 512> line{};
        double peak = 0;
        double fullest = 0;
        std::string fullestScreen;
        std::string last;
        while (output && std::fgets(line.data(), line.size(), output.get()) != nullptr) {
            last = line.data();
            std::istringstream fields(last);
            std::string screen;
            double resident = 0;
            // A line whose second word is no number leaves 0 here and so can't become the fullest
            // screen.
            fields >> screen >> resident;
            if (screen == "peak") {
                peak = resident;
            } else if (resident > fullest) {
                fullest = resident;
                fullestScreen = screen;
            }
        }
        // Still 0 when no line starting with "peak" came.
        if (peak == 0) {
            state.SkipWithError(("the walk did not end: " + last).c_str());
            return;
        }
        state.counters["peak_MB"] = peak;
        state.counters["fullest_screen_MB"] = fullest;
        state.SetLabel("fullest at " + fullestScreen);
    }
}
BENCHMARK(MemoryAfterEveryScreen)
    ->Args({1316, 2340})
    ->Args({540, 960})
    ->ArgNames({"w", "h"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// An idle game in real time, against the local services.
void IdleTraffic(benchmark::State& state) {
    constexpr int kSeconds = 12;
    Session session;
    HeadlessPlayer& player = session.player;
    LocalServices services(session.folder / "services", Country{"Poland", "PL"}, {});
    // The handler refers to the services, which are declared earlier and so outlive the server.
    const WebServer server([&](const HttpRequest& request) { return services.answer(request); });
    player.settings() = services.settings(server.origin());
    session.startRich();
    player.settle();

    // Counted from here, so that what starting the game writes and requests stays out of the
    // rates.
    const std::size_t writesBefore = player.prefs().diskWrites();
    const std::uint64_t requestsBefore = player.runtime().web().requestsSent();
    for ([[maybe_unused]] auto iteration : state) {
        auto due = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kSeconds * 60; ++frame) {
            player.frames();
            // The due time advances by a fixed 16,666 microseconds, not from the present, so a
            // late frame is made up by shorter sleeps and the 720 frames still take about 12
            // seconds.
            std::this_thread::sleep_until(due += std::chrono::microseconds(1'000'000 / 60));
        }
    }
    state.counters["disk_writes_a_second"] = static_cast<double>(player.prefs().diskWrites() - writesBefore) / kSeconds;
    state.counters["requests_a_second"] =
        static_cast<double>(player.runtime().web().requestsSent() - requestsBefore) / kSeconds;
}
// The rates divide by the seconds of a single pass, so a second iteration would double them.
BENCHMARK(IdleTraffic)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tapmoor
