// Things that can lie where a save file should: each would hang, flood or block a plain read.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tapmoor {

struct NotAFileCase {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    /// What the log says of it.
    const char* why;
    /// Holds for what was set aside, which is the same thing.
    std::function<bool(const std::filesystem::path&)> setAside;
};

inline std::vector<NotAFileCase> notFiles() {
    namespace fs = std::filesystem;
    return {
        {"a pipe with no writer",
         [](const fs::path& path) {
             if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make a pipe");
         },
         "it is a pipe, not a file", [](const fs::path& path) { return fs::is_fifo(path); }},
        {"a link to an endless device", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); },
         "it is a device, not a file", [](const fs::path& path) { return fs::read_symlink(path) == "/dev/zero"; }},
        {"a file of 2 GiB, with nothing written in it",
         [](const fs::path& path) {
             std::ofstream(path) << "{";
             fs::resize_file(path, std::uintmax_t{2} << 30);
         },
         "it holds 2147483648, more than the 16777216 bytes that it may hold",
         [](const fs::path& path) { return fs::file_size(path) == std::uintmax_t{2} << 30; }},
        {"a folder", [](const fs::path& path) { fs::create_directories(path / "inside"); },
         "it is a folder, not a file", [](const fs::path& path) { return fs::is_directory(path / "inside"); }},
    };
}

}  // namespace tapmoor
