/*
 * Holds the preferences in memory and saves them to a main file, with a good copy that follows at
 * longer intervals. load() takes the main file or else the copy, and tries to move damaged ones
 * aside. Getters and setters work on values_ alone; flush() copies the changes into snapshot_,
 * which a writer thread encodes and saves, or, under Emscripten, the call itself. The mutex guards
 * what the two threads share, snapshot_ and the flags unwritten_ and closing_, but not values_.
 * Changes reach the disk only through flush(), which the destructor doesn't call.
 */
#include "engine/preference_file.h"

#include <fmt/core.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <bit>
#include <chrono>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/compat.h"
#include "platform/log.h"

namespace tapmoor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kWritePause = 250ms;
/// The good copy is only for a file that the disk itself damages, so it may lag a little and spare the flash memory.
constexpr auto kCopyPause = 5s;

/// Far above any save, which holds some kilobytes: what is larger is no save, and reading it would hold up the start.
constexpr std::size_t kLargestSave = 16 << 20;

/// A name of its own for a damaged file, where someone may still rescue it.
fs::path asideName(const fs::path& file) {
    fs::path aside;
    // Asks for the status of the name itself, so that a dangling link also counts as taken. With
    // damaged-1 present, the result ends in damaged-2.
    for (int number = 1; aside.empty() || fs::exists(fs::symlink_status(aside)); ++number) {
        aside = fmt::format("{}.damaged-{}", file.string(), number);
    }
    return aside;
}

struct Loaded {
    std::optional<PreferenceValues> values;
    /// Why the file is damaged, and what became of it; empty if it was read, or isn't there.
    std::string damage;
};

Loaded readOrSetAside(const fs::path& file, std::vector<std::string>& misfits) {
    std::string why;
    try {
        if (auto values = decodePreferences(readRegularFile(file, kLargestSave), &misfits)) return {std::move(values)};
        why = "it holds no save";
    } catch (const NotAFile& failure) {
        why = failure.what();
    } catch (const std::system_error& failure) {
        // A missing file is normal at a first start: neither values nor damage come back, and
        // nothing is moved.
        if (failure.code() == std::errc::no_such_file_or_directory) return {};
        why = failure.code().message();
    }
    // A folder or a pipe moves aside as a file does.
    const fs::path aside = asideName(file);
    std::error_code error;
    fs::rename(file, aside, error);
    const std::string fate = error ? fmt::format("could not be set aside: {}", error.message())
                                   : fmt::format("was set aside as {}", aside.filename().string());
    return {std::nullopt, fmt::format("{} is damaged ({}) and {}", file.string(), why, fate)};
}

bool same(int stored, int given) {
    return stored == given;
}

bool same(float stored, float given) {
    // Comparing bits makes a stored NaN equal to itself, so setting it again causes no write,
    // while 0.0 and -0.0 differ and the change is kept.
    return compat::bit_cast<std::uint32_t>(stored) == compat::bit_cast<std::uint32_t>(given);
}

bool same(std::string_view stored, std::string_view given) {
    return stored == given;
}

}  // namespace

PreferenceFile::PreferenceFile(const fs::path& folder)
    : file_(folder / "preferences.json"),
      goodCopy_(folder / "preferences.good.json"),
      lock_(folder, "another Tapmoor") {
    load();
#ifdef __EMSCRIPTEN__
    keepInStorage();
#else
    writer_ = std::thread([this] { keepWriting(); });
#endif
}

PreferenceFile::~PreferenceFile() {
#ifdef __EMSCRIPTEN__
    if (copyLags_) write(goodCopy_, encodePreferences(snapshot_));
    return;
#endif
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so the writer can't miss it between testing its condition and
        // falling asleep. It then makes one last try at what is unwritten.
        closing_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

void PreferenceFile::load() {
    Loaded loaded = readOrSetAside(file_, misfits_);
    if (loaded.values) {
        values_ = std::move(*loaded.values);
        source_ = file_;
        return;
    }
    misfits_.clear();
    Loaded copy = readOrSetAside(goodCopy_, misfits_);
    if (copy.values) {
        values_ = std::move(*copy.values);
        source_ = goodCopy_;
        // The main file is missing or unusable, so the values count as changed and flush() writes
        // it anew.
        valuesChanged_ = true;
        PreferenceFile::flush();
    }
    const char* const fallback = copy.values ? "the last good copy was loaded" : "the game starts afresh";
    if (!loaded.damage.empty()) logWarning(fmt::format("{}; {}", loaded.damage, fallback));
    if (!copy.damage.empty()) logWarning(copy.damage);
    if (loaded.damage.empty() && copy.values) logWarning("the last good copy of the preferences was loaded");
}

template <class Stored>
const Stored* PreferenceFile::find(std::string_view key) const {
    const auto entry = values_.find(key);
    if (entry == values_.end()) return nullptr;
    const auto* value = std::get_if<Stored>(&entry->second);
    // A key that is missing is no misfit; only a value of another type is noted, and the getter
    // then returns its fallback.
    if (value == nullptr) misfit(key);
    return value;
}

void PreferenceFile::misfit(std::string_view key) const {
    // Noted once however often it is read, so repeated reads don't lengthen the list.
    if (compat::ranges::find(misfits_, key) == misfits_.end()) misfits_.emplace_back(key);
}

int PreferenceFile::getInt(std::string_view key, int fallback) const {
    const auto entry = values_.find(key);
    if (const auto* real = entry == values_.end() ? nullptr : std::get_if<float>(&entry->second)) {
        // A float that exactInt() can turn into an int is served as one; any other falls through
        // to find(), which notes it as a misfit.
        if (const auto exact = exactInt(*real)) return *exact;
    }
    const auto* value = find<int>(key);
    return value != nullptr ? *value : fallback;
}

float PreferenceFile::getFloat(std::string_view key, float fallback) const {
    const auto entry = values_.find(key);
    if (const auto* whole = entry == values_.end() ? nullptr : std::get_if<int>(&entry->second)) {
        // Whole numbers serve as floats without being misfits. Above 2^24 they may round: 16777217
        // reads as 16777216.
        return static_cast<float>(*whole);
    }
    const auto* value = find<float>(key);
    return value != nullptr ? *value : fallback;
}

std::string PreferenceFile::getString(std::string_view key, std::string_view fallback) const {
    const auto* value = find<std::string>(key);
    return value != nullptr ? *value : std::string(fallback);
}

void PreferenceFile::keepMisfitsAside() {
    std::string keys;
    // Emptied here, so the same finding isn't reported and copied again at each flush.
    for (const std::string& key : std::exchange(misfits_, {})) {
        keys += fmt::format("{}\"{}\"", keys.empty() ? "" : ", ", key);
    }
    const std::string problem = fmt::format("{} held values of the wrong type for {}, which read as their defaults",
                                            source_.filename().string(), keys);
    if (source_.empty()) return logWarning(problem);
    try {
        // A copy, since the writer may be replacing the file meanwhile. Whichever version it copies holds the misfits.
        const fs::path aside = asideName(source_);
        fs::copy_file(source_, aside);
        logWarning(fmt::format("{}; it was kept aside as {}", problem, aside.filename().string()));
    } catch (const fs::filesystem_error& failure) {
        logWarning(fmt::format("{}, and it could not be kept aside: {}", problem, failure.what()));
    }
}

template <class Stored, class Given>
void PreferenceFile::set(std::string_view key, Given value) {
    const auto entry = values_.find(key);
    if (entry == values_.end()) {
        values_.emplace(key, Stored(value));
        // A new key changes the map's shape, so the next flush() must copy it whole.
        keysChanged_ = true;
    } else if (auto* stored = std::get_if<Stored>(&entry->second)) {
        if (same(*stored, value)) return;
        *stored = value;
    } else {
        // Replaces a value of another type in place; the keys stay the same, so keysChanged_ isn't
        // set.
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
#ifdef __EMSCRIPTEN__
    // A write that failed is tried again at the next flush.
    if (!valuesChanged_ && !unwritten_) return;
#else
    if (!valuesChanged_) return;
#endif
    // Comes before the new snapshot is handed over, while the file can still hold the values that
    // didn't fit.
    if (!misfits_.empty()) keepMisfitsAside();
    bool writerKnows = false;
    {
        const std::lock_guard lock(mutex_);
        if (keysChanged_) {
            snapshot_ = values_;
        } else {
            // Copying the values alone allocates nothing.
            auto target = snapshot_.begin();
            // Pairs the entries by position, so both maps must hold the same keys in the same
            // order.
            for (const auto& entry : values_) (target++)->second = entry.second;
        }
        // If it was already set, the writer has yet to take the earlier snapshot and will find
        // this one in its place, so no wake-up is needed.
        writerKnows = std::exchange(unwritten_, true);
    }
    valuesChanged_ = keysChanged_ = false;
#ifdef __EMSCRIPTEN__
    static_cast<void>(writerKnows);
    writeAtOnce();
#else
    if (!writerKnows) wake_.notify_one();
#endif
}

#ifdef __EMSCRIPTEN__
// With no thread to spare, the file is written here: into memory, which the page then copies to its storage.
void PreferenceFile::writeAtOnce() {
    unwritten_ = false;
    const std::string content = encodePreferences(snapshot_);
    const bool written = write(file_, content);
    // Stays set through a failed write, until the good copy has caught up.
    copyLags_ = copyLags_ || written;
    if (written) ++diskWrites_;
    if (const auto now = std::chrono::steady_clock::now(); written && now >= copyDue_) {
        copyLags_ = !write(goodCopy_, content);
        copyDue_ = now + kCopyPause;
    }
    unwritten_ = !written;
    if (written) keepInStorage();
}

void PreferenceFile::keepInStorage() {
    // clang-format off
    EM_ASM({ if (Module.tapmoorPage) Module.tapmoorPage.store(); });
    // clang-format on
}
#endif

void PreferenceFile::keepWriting() {
    std::string content;
    bool copyLags = false;
    auto copyDue = std::chrono::steady_clock::now();

    std::unique_lock lock(mutex_);
    for (bool lastTry = false; !lastTry;) {
        wake_.wait(lock, [this] { return unwritten_ || closing_; });
        if (!unwritten_) break;
        // Read before the write: once closing has begun, this round is the last, even if it fails.
        lastTry = closing_;
        unwritten_ = false;
        // A copy, so that flush() can go on changing snapshot_ while this thread encodes and
        // writes unlocked.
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
        // Keeps at least 250 ms between writes, as the condition heeds only closing_; flushes in
        // the meantime merge into one snapshot.
        wake_.wait_for(lock, kWritePause, [this] { return closing_; });
    }
    lock.unlock();
    // Brings the good copy up to date if it is still behind, as when the last write fell within
    // the five-second pause.
    if (copyLags) write(goodCopy_, content);
}

bool PreferenceFile::write(const fs::path& path, std::string_view content) {
    try {
        replaceFile(path, content);
        failing_ = false;
    } catch (const std::system_error& failure) {
        // Only the first of a run of failures is logged, and a success ends the run. Both files
        // share the flag.
        if (!failing_) logWarning(fmt::format("saving failed and will be tried again: {}", failure.what()));
        failing_ = true;
    }
    return !failing_;
}

}  // namespace tapmoor
