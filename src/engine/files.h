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

/// Keeps a data folder for one program at a time, for as long as it lives. The lock goes with the process, however it
/// ends.
class FolderLock {
public:
    /// Makes the folder if need be. Throws std::runtime_error if it can't be written, or if another process holds it:
    /// the message then says that the folder "is in use by" `holder`, such as "another Tapmoor".
    FolderLock(const std::filesystem::path& folder, std::string_view holder);

private:
    OpenFile file_;
};

std::string readFile(const std::filesystem::path& path);

/// Whatever happens meanwhile, a power cut included, the file holds either all of its old content or all of the new.
void replaceFile(const std::filesystem::path& path, std::string_view content);

}  // namespace tapmoor
