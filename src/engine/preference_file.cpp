#include "engine/preference_file.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <utility>

#include "platform/log.h"

namespace tapmoor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kWritePause = 250ms;
/// The good copy is only for a file that the disk itself damages, so it may lag a little and spare the flash memory.
constexpr auto kCopyPause = 5s;

const fs::path& writableFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error && ::access(folder.c_str(), W_OK | X_OK) != 0) error.assign(errno, std::generic_category());
    if (error) throw std::system_error(error, "cannot write to the data folder " + folder.string());
    return folder;
}

/// Moves a damaged file to a name of its own, where someone may still rescue it.
void setAside(const fs::path& file) {
    fs::path aside;
    for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
        aside = fmt::format("{}.damaged-{}", file.string(), number);
    }
    fs::rename(file, aside);
    logWarning(fmt::format("{} is damaged and was set aside as {}", file.string(), aside.filename().string()));
}

std::optional<PreferenceValues> readOrSetAside(const fs::path& file) {
    if (!fs::exists(file)) return std::nullopt;
    auto values = decodePreferences(readFile(file));
    if (!values) setAside(file);
    return values;
}

bool same(int stored, int given) {
    return stored == given;
}

bool same(float stored, float given) {
    return std::bit_cast<std::uint32_t>(stored) == std::bit_cast<std::uint32_t>(given);
}

bool same(std::string_view stored, std::string_view given) {
    return stored == given;
}

}  // namespace

PreferenceFile::PreferenceFile(const fs::path& folder)
    : file_(folder / "preferences.json"),
      goodCopy_(folder / "preferences.good.json"),
      lock_(writableFolder(folder) / "lock", O_RDWR | O_CREAT) {
    if (::flock(lock_.descriptor(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        throw std::runtime_error(fmt::format("the data folder {} is in use by another Tapmoor", folder.string()));
    }
    load();
    writer_ = std::thread([this] { keepWriting(); });
}

PreferenceFile::~PreferenceFile() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

void PreferenceFile::load() {
    if (auto values = readOrSetAside(file_)) {
        values_ = std::move(*values);
    } else if (auto copy = readOrSetAside(goodCopy_)) {
        logWarning("the last good copy of the preferences was loaded");
        values_ = std::move(*copy);
        valuesChanged_ = true;
        PreferenceFile::flush();
    }
}

template <class Stored>
const Stored* PreferenceFile::find(std::string_view key) const {
    const auto entry = values_.find(key);
    return entry == values_.end() ? nullptr : std::get_if<Stored>(&entry->second);
}

int PreferenceFile::getInt(std::string_view key, int fallback) const {
    const auto* value = find<int>(key);
    return value != nullptr ? *value : fallback;
}

float PreferenceFile::getFloat(std::string_view key, float fallback) const {
    const auto* value = find<float>(key);
    return value != nullptr ? *value : fallback;
}

std::string PreferenceFile::getString(std::string_view key, std::string_view fallback) const {
    const auto* value = find<std::string>(key);
    return value != nullptr ? *value : std::string(fallback);
}

template <class Stored, class Given>
void PreferenceFile::set(std::string_view key, Given value) {
    const auto entry = values_.find(key);
    if (entry == values_.end()) {
        values_.emplace(key, Stored(value));
        keysChanged_ = true;
    } else if (auto* stored = std::get_if<Stored>(&entry->second)) {
        if (same(*stored, value)) return;
        *stored = value;
    } else {
        entry->second.emplace<Stored>(value);
    }
    valuesChanged_ = true;
}

void PreferenceFile::setInt(std::string_view key, int value) {
    set<int>(key, value);
}

void PreferenceFile::setFloat(std::string_view key, float value) {
    set<float>(key, value);
}

void PreferenceFile::setString(std::string_view key, std::string_view value) {
    set<std::string>(key, value);
}

void PreferenceFile::eraseAll() {
    values_.clear();
    valuesChanged_ = keysChanged_ = true;
}

void PreferenceFile::flush() {
    if (!valuesChanged_) return;
    bool writerKnows = false;
    {
        const std::lock_guard lock(mutex_);
        if (keysChanged_) {
            snapshot_ = values_;
        } else {
            // Copying the values alone allocates nothing.
            auto target = snapshot_.begin();
            for (const auto& entry : values_) (target++)->second = entry.second;
        }
        writerKnows = std::exchange(unwritten_, true);
    }
    valuesChanged_ = keysChanged_ = false;
    if (!writerKnows) wake_.notify_one();
}

void PreferenceFile::keepWriting() {
    std::string content;
    bool copyLags = false;
    auto copyDue = std::chrono::steady_clock::now();

    std::unique_lock lock(mutex_);
    for (bool lastTry = false; !lastTry;) {
        wake_.wait(lock, [this] { return unwritten_ || closing_; });
        if (!unwritten_) break;
        lastTry = closing_;
        unwritten_ = false;
        const PreferenceValues values = snapshot_;
        lock.unlock();

        content = encodePreferences(values);
        const bool written = write(file_, content);
        copyLags = written;
        if (written) ++diskWrites_;
        if (const auto now = std::chrono::steady_clock::now(); written && now >= copyDue) {
            copyLags = !write(goodCopy_, content);
            copyDue = now + kCopyPause;
        }

        lock.lock();
        unwritten_ = unwritten_ || !written;
        wake_.wait_for(lock, kWritePause, [this] { return closing_; });
    }
    lock.unlock();
    if (copyLags) write(goodCopy_, content);
}

bool PreferenceFile::write(const fs::path& path, std::string_view content) {
    try {
        replaceFile(path, content);
        failing_ = false;
    } catch (const std::system_error& failure) {
        if (!failing_) logWarning(fmt::format("saving failed and will be tried again: {}", failure.what()));
        failing_ = true;
    }
    return !failing_;
}

}  // namespace tapmoor
