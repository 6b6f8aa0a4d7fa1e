// Whole files, read and replaced safely. Failures are thrown as std::system_error, with the path in the message.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tapmoor {

/// An open file descriptor, closed with its owner and never passed on to another program.
class OpenFile {
public:
    /// `flags` are those of open(2). A file that is created can be read by its owner only.
    OpenFile(const std::filesystem::path& path, int flags);
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

std::string readFile(const std::filesystem::path& path);

/// Whatever happens meanwhile, a power cut included, the file holds either all of its old content or all of the new.
void replaceFile(const std::filesystem::path& path, std::string_view content);

}  // namespace tapmoor
