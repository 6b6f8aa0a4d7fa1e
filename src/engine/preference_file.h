// The preferences, kept in the player's data folder by a background writer, with a last good copy beside them.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/files.h"
#include "engine/preference_format.h"
#include "platform/preferences.h"

namespace tapmoor {

class PreferenceFile : public Preferences {
public:
    /// Makes the folder if need be. Throws std::runtime_error if it can't be written or another game is using it.
    explicit PreferenceFile(const std::filesystem::path& folder);
    /// Waits until what was flushed is on disk.
    ~PreferenceFile() override;

    /// A float key reads any number as its nearest float; an int key reads a float only if it is a whole int. A key
    /// that holds anything else reads as the fallback, and the file that it came from is kept aside before the next
    /// flush can write over it.
    int getInt(std::string_view key, int fallback) const override;
    float getFloat(std::string_view key, float fallback) const override;
    std::string getString(std::string_view key, std::string_view fallback) const override;

    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;

    void eraseAll() override;
    void flush() override;

    const PreferenceValues& values() const { return values_; }
    /// How often the file has been written.
    std::size_t diskWrites() const { return diskWrites_; }

private:
    template <class Stored>
    const Stored* find(std::string_view key) const;
    /// Notes a key whose value suits no type that it was read as.
    void misfit(std::string_view key) const;
    void keepMisfitsAside();
    template <class Stored, class Given>
    void set(std::string_view key, Given value);

    void load();
    void keepWriting();
    bool write(const std::filesystem::path& path, std::string_view content);

    std::filesystem::path file_;
    std::filesystem::path goodCopy_;
    FolderLock lock_;

    PreferenceValues values_;
    /// The file that the values were loaded from, and the keys in it that held something of the wrong type.
    std::filesystem::path source_;
    mutable std::vector<std::string> misfits_;
    bool valuesChanged_ = false;
    bool keysChanged_ = true;

    /// Guards the three members below it. It is never held while the disk is busy.
    std::mutex mutex_;
    PreferenceValues snapshot_;
    bool unwritten_ = false;
    bool closing_ = false;

#ifdef __EMSCRIPTEN__
    void writeAtOnce();
    /// Asks the page to copy the folder into its persistent storage.
    static void keepInStorage();
    bool copyLags_ = false;
    std::chrono::steady_clock::time_point copyDue_;
#endif

    std::condition_variable wake_;
    std::atomic<std::size_t> diskWrites_ = 0;
    /// The writer's own: a disk that stays full is reported once.
    bool failing_ = false;
    std::thread writer_;
};

}  // namespace tapmoor
