// tapmoor-services: the game's web services on this machine, for development and local play.

#include <fmt/core.h>
#include <sys/prctl.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>

#include "services/local_services.h"

namespace tapmoor {
namespace {

struct Options {
    std::string data;
    int port = 0;
    std::string host = "127.0.0.1";
    std::string country;
    std::vector<std::string> promoCodes;
    std::vector<std::string> pageOrigins;
    bool stopWithParent = false;
};

// Without a code the locale decides. An unknown code throws, which ends the program before it
// serves anything.
Country chosenCountry(const std::string& code) {
    if (code.empty()) return localeCountry();
    if (const auto country = findCountry(code)) return *country;
    throw std::runtime_error(fmt::format("there is no country with the code \"{}\"", code));
}

// Runs until a stop signal arrives. The services are built before the server, whose handler refers
// to them, and are destroyed after it.
void serve(const Options& options) {
    // Blocked before any thread exists, so that they all arrive at the sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stopSignals, signal);
    // A new thread inherits this mask. Without it, a signal would end the process at once and no
    // destructor would run.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // The signal is blocked like the others, so if the parent ends during the start-up it stays
    // pending until sigwait takes it.
    if (options.stopWithParent) prctl(PR_SET_PDEATHSIG, SIGTERM);

    LocalServices services(options.data, chosenCountry(options.country), options.promoCodes);
    const WebServer server([&](const HttpRequest& request) { return services.answer(request); },
                           {.port = options.port, .host = options.host, .pageOrigins = options.pageOrigins});
    // Has to follow the server's construction: with port 0, the real port is known only then.
    const auto settings = services.writeSettings(server.origin());
    fmt::print("Serving at {} with the settings in {}\n", server.origin(), settings.string());
    // Output to a pipe is buffered, so without this a program waiting for the line might not see
    // it.
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
}

int run(int argc, char** argv) {
    Options options;
    CLI::App app(
        "Stands in for Tapmoor's web services, on the loopback address unless told otherwise. Prints one line when it is "
        "ready.");
    app.set_version_flag("--version", "tapmoor-services " TAPMOOR_VERSION);
    app.add_option("--data", options.data, "The folder for its database and for the game's settings.json")
        ->required()
        ->type_name("DIR");
    app.add_option("--port", options.port, "The port to listen on; by default any free one")
        ->check(CLI::Range(0, UINT16_MAX));
    app.add_option("--host", options.host, "The address to listen on, such as 0.0.0.0 for every network")
        ->type_name("ADDRESS");
    app.add_option("--country", options.country, "The players' country, such as PL; by default the locale's")
        ->type_name("CODE");
    // One --promo may be followed by several codes, whereas --allow-origin below takes one value
    // each time.
    app.add_option("--promo", options.promoCodes, "Promo codes, each of which pays once")->type_name("CODE");
    app.add_option("--allow-origin", options.pageOrigins,
                   "A page, such as http://127.0.0.1:8000, that may call the services from a browser; it may be given "
                   "more than once. Pages of other origins may read but not write")
        ->type_name("ORIGIN")
        ->allow_extra_args(false);
    app.add_flag("--stop-with-parent", options.stopWithParent, "Stop when the process that started it ends");
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& helpOrVersion) {
        // CLI11 reports --help and --version as exceptions. This prints their text and gives
        // status 0; real parse errors go on to main().
        return app.exit(helpOrVersion);
    }
    serve(options);
    return 0;
}

}  // namespace
}  // namespace tapmoor

// Failures go to stderr with status 1, which leaves stdout to the line that says it is ready.
int main(int argc, char** argv) {
    try {
        return tapmoor::run(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tapmoor-services: %s\n", failure.what());
        return 1;
    }
}
