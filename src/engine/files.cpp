#include "engine/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tapmoor {
namespace {

[[noreturn]] void fail(const char* action, const std::filesystem::path& path) {
    const int cause = errno;
    throw std::system_error(cause, std::generic_category(), std::string("cannot ") + action + " " + path.string());
}

void writeAndSync(const std::filesystem::path& path, std::string_view content) {
    const OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
    while (!content.empty()) {
        const ssize_t count = ::write(file.descriptor(), content.data(), content.size());
        if (count < 0 && errno != EINTR) fail("write", path);
        if (count > 0) content.remove_prefix(static_cast<std::size_t>(count));
    }
    if (::fsync(file.descriptor()) != 0) fail("write", path);
}

const std::filesystem::path& writableFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && ::access(folder.c_str(), W_OK | X_OK) != 0) error.assign(errno, std::generic_category());
    if (error) throw std::system_error(error, "cannot write to the data folder " + folder.string());
    return folder;
}

/// False if another process holds it. A file system that locks nothing is no reason to refuse.
bool lockedOrFree(const OpenFile& file) {
#ifdef __EMSCRIPTEN__
    // The page keeps the game to one tab, and would hold a second one back before it got here.
    static_cast<void>(file);
    return true;
#else
    return ::flock(file.descriptor(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
#endif
}

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something other than a file";
}

}  // namespace

OpenFile::OpenFile(const std::filesystem::path& path, int flags)
    : descriptor_(::open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
    if (descriptor_ < 0) fail((flags & O_ACCMODE) == O_RDONLY ? "read" : "write", path);
}

OpenFile::~OpenFile() {
    ::close(descriptor_);
}

// The lock file alone would not do: deleted under a running game, it leaves the next one free to make a new file and
// lock that. Nothing done to the folder's content can undo a lock on the folder itself.
FolderLock::FolderLock(const std::filesystem::path& folder, std::string_view holder)
    : folder_(writableFolder(folder), O_RDONLY | O_DIRECTORY), file_(folder / "lock", O_RDWR | O_CREAT) {
    if (!lockedOrFree(folder_) || !lockedOrFree(file_)) {
        throw std::runtime_error("the data folder " + folder.string() + " is in use by " + std::string(holder));
    }
}

std::string readFile(const std::filesystem::path& path) {
    const OpenFile file(path, O_RDONLY);
    std::string content;
    std::array<char, 16384> block{};
    while (const ssize_t count = ::read(file.descriptor(), block.data(), block.size())) {
        if (count < 0 && errno != EINTR) fail("read", path);
        if (count > 0) content.append(block.data(), static_cast<std::size_t>(count));
    }
    return content;
}

std::string readRegularFile(const std::filesystem::path& path, std::size_t limit) {
    // What lies there is asked of what was opened, not of the name, which may meanwhile lead elsewhere.
    const OpenFile file(path, O_RDONLY | O_NONBLOCK);
    struct stat status {};
    if (::fstat(file.descriptor(), &status) != 0) fail("read", path);
    if (!S_ISREG(status.st_mode)) throw NotAFile("it is " + kindOf(status.st_mode) + ", not a file");
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    const std::string most = std::to_string(limit) + " bytes that it may hold";
    if (size > limit) throw NotAFile("it holds " + std::to_string(size) + ", more than the " + most);
    std::string content;
    content.reserve(size);
    std::array<char, 16384> block{};
    while (const ssize_t count = ::read(file.descriptor(), block.data(), block.size())) {
        if (count < 0 && errno != EINTR) fail("read", path);
        if (count > 0) content.append(block.data(), static_cast<std::size_t>(count));
        if (content.size() > limit) throw NotAFile("it grew, as it was read, past the " + most);
    }
    return content;
}

void replaceFile(const std::filesystem::path& path, std::string_view content) {
    const std::filesystem::path temporary = path.string() + ".new";
    try {
        writeAndSync(temporary, content);
        if (::rename(temporary.c_str(), path.c_str()) != 0) fail("replace", path);
    } catch (const std::system_error&) {
        ::unlink(temporary.c_str());
        throw;
    }
    // The new name is only durable once its folder is. Some file systems can't sync a folder, which is no failure.
    ::fsync(OpenFile(std::filesystem::absolute(path).parent_path(), O_RDONLY).descriptor());
}

}  // namespace tapmoor
