// tapmoor-drive: plays the game without a window, by JSON lines on standard input.
#include <CLI/CLI.hpp>
#include <iostream>
#include <random>

#include "drive/protocol.h"
#include "engine/settings_file.h"

int main(int argc, char** argv) {
    using namespace tapmoor;
    try {
        CLI::App options("Plays Tapmoor without a window, by one JSON object a line.", "tapmoor-drive");
        std::string data;
        std::string settings;
        // Drawn at random unless --seed replaces it, so two plain runs differ.
        std::uint64_t seed = std::random_device{}();
        bool decimalComma = false;
        options.add_option("--data", data, "Keep the save in this folder")->type_name("DIR")->required();
        options.add_option("--settings", settings, "Read the settings from this file")->type_name("FILE");
        options.add_option("--seed", seed, "Make the game's rolls repeatable");
        options.add_flag("--decimal-comma", decimalComma, "Write 1,25 for 1.25");
        // A request for help arrives as an exception too. Caught here, it prints its text and
        // exits with success; bad options pass on to the outer handler, which returns 1.
        try {
            options.parse(argc, argv);
        } catch (const CLI::Success& request) {
            return options.exit(request);
        }

        if (decimalComma) setDecimalSeparator(',');
        HeadlessPlayer player({data, settings.empty() ? Settings{} : loadSettings(settings), seed});
        // Blank lines, including a lone carriage return, get no answer. Each answer is flushed, or
        // a program that waits for it through a pipe before sending its next line would wait
        // forever.
        for (std::string line; std::getline(std::cin, line);) {
            if (line.find_first_not_of(" \t\r") != std::string::npos) std::cout << answer(player, line) << std::endl;
        }
        return 0;
    } catch (const std::exception& failure) {
        // Failures go to standard error, which keeps standard output to answers alone.
        std::cerr << "tapmoor-drive: " << failure.what() << '\n';
        return 1;
    }
}
