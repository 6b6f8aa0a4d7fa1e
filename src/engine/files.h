// Whole files, read and replaced safely. Failures are thrown as std::system_error, with the path in the message.
#pragma once

#include <filesystem>
#include <stdexcept>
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
/// ends, and deleting a file in the folder doesn't undo it: the lock is on the folder itself. In the browser, where
/// the page lets one tab at a time have the folder, it only makes sure that the folder can be written.
class FolderLock {
public:
    /// Makes the folder if need be. Throws std::runtime_error if it can't be written, or if another process holds it:
    /// the message then says that the folder "is in use by" `holder`, such as "another Tapmoor".
    FolderLock(const std::filesystem::path& folder, std::string_view holder);

private:
    OpenFile folder_;
    /// Also locked, for the older games that only know this file, and for file systems that lock no folder.
    OpenFile file_;
};

/// Something other than a file of the expected size lies where a file was to be read. The message says what it is.
class NotAFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string readFile(const std::filesystem::path& path);

/// Reads only a regular file of at most `limit` bytes, and throws NotAFile for a folder, a pipe, a device or a larger
/// file in its place. A pipe can't hold up the opening, nor an endless device the reading.
std::string readRegularFile(const std::filesystem::path& path, std::size_t limit);

/// Whatever happens meanwhile, a power cut included, the file holds either all of its old content or all of the new.
void replaceFile(const std::filesystem::path& path, std::string_view content);

}  // namespace tapmoor
