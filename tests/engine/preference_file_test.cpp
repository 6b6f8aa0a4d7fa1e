/*
 * Opens stores on a scratch folder and checks what a later store, or the raw file, shows after
 * ordinary use, damage, failed writes and kills. A folder in use is refused to a second store, so
 * most tests keep a store in a block or helper of its own and let it go before the next one reads
 * back. Damage is written straight into preferences.json while no store is open, and some tests
 * capture stderr to see what was said of it.
 */
#include "engine/preference_file.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <limits>

#include "support/not_files.h"
#include "support/scratch_folder.h"

namespace tapmoor {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

class PreferenceFileTest : public testing::Test {
protected:
    // The store is gone on return, which frees the folder for the next one; a write the disk
    // refused does not throw here.
    void saveGems(int gems) {
        PreferenceFile store(folder.path());
        store.setInt("gems", gems);
        store.flush();
    }
    int loadGems() { return PreferenceFile(folder.path()).getInt("gems", -1); }

    /// The new file is written under this name, so this is a disk with no room.
    void fillDisk() { fs::create_symlink("/dev/full", folder / "preferences.json.new"); }

    ScratchFolder folder;
    fs::path file = folder / "preferences.json";
};

// Polls each millisecond without a time limit, so ask only for a count the store is bound to
// reach.
void awaitWrites(const PreferenceFile& store, std::size_t count) {
    while (store.diskWrites() < count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST_F(PreferenceFileTest, EveryValueReadsBackExactly) {
    using Limits = std::numeric_limits<float>;
    PreferenceValues written;
    {
        PreferenceFile store(folder.path());
        for (const float value : {0.1F, 16'777'216.0F, Limits::max(), Limits::denorm_min(), -Limits::infinity()}) {
            store.setFloat("float" + std::to_string(store.values().size()), value);
        }
        store.setInt("int", std::numeric_limits<int>::min());
        store.setString("text", "Zażółć \"😀\"\n");
        // The length is given because a plain C string would end at the zero byte; \xff is not
        // valid UTF-8.
        store.setString("bytes", std::string_view("a\xff\0b", 4));
        written = store.values();
        // NaN equals nothing, itself included, so it goes in after the copy was taken, and the
        // superset match allows for the extra key.
        store.setFloat("nan", Limits::quiet_NaN());
        store.flush();
    }
    const PreferenceFile store(folder.path());
    EXPECT_THAT(store.values(), testing::IsSupersetOf(written));
    EXPECT_TRUE(std::isnan(store.getFloat("nan", 0)));
}

TEST_F(PreferenceFileTest, AKeyOfAnotherTypeReadsAsItsDefault) {
    // The temporary stream closes with the statement, before the store opens. Of the four entries
    // only gems is left: 1e99 fits neither an int nor a float.
    std::ofstream(file) << R"({"int": {"gems": 5, "level": "x", "all": 1e99}, "float": {"coins": 1e99}, "string": {}})";
    const PreferenceFile store(folder.path());
    EXPECT_EQ(store.getInt("gems", 0), 5);
    EXPECT_EQ(store.getFloat("gems", 2), 5);
    EXPECT_EQ(store.getString("gems", "none"), "none");
    EXPECT_EQ(store.values().size(), 1U);
}

TEST_F(PreferenceFileTest, ANumberOfTheOtherKindReadsAsItsValueAndAnyOtherMisfitIsKeptAside) {
    struct Case {
        std::string file;
        int gems;
        float coins;
        std::vector<std::string> misfits;
    };
    // A key that is absent reads as the loop's -1 without being a misfit. Floats near 123456789
    // lie 8 apart, so it becomes 123456792; 1e39 is past the largest float, about 3.4e38, and is a
    // misfit.
    const std::vector<Case> cases{
        {R"({"int": {"gems": 100.0, "coins2": 10000000}, "float": {}, "string": {}})", 100, 1e7F, {}},
        {R"({"int": {}, "float": {"gems": 100, "coins2": 1e7}, "string": {}})", 100, 1e7F, {}},
        {R"({"int": {"gems": 2147483647.0}, "float": {"coins2": -16777216}, "string": {}})", 2147483647, -16777216, {}},
        {R"({"int": {"gems": "100"}, "float": {"coins2": "10000000"}, "string": {}})", -1, -1, {"gems", "coins2"}},
        // A float key takes any number, as its nearest float; an int key only a whole number within its range.
        {R"({"int": {"gems": 100.5, "coins2": 16777217}, "float": {}, "string": {}})", -1, 16777216, {"gems"}},
        {R"({"int": {}, "float": {"gems": 123456789, "coins2": 123456789}, "string": {}})", 123456789, 123456792, {}},
        {R"({"int": {"gems": 3000000000, "coins2": 3000000001}, "float": {}, "string": {}})", -1, 3e9F, {"gems"}},
        {R"({"int": {}, "float": {"coins2": 18446744073709551615}, "string": {}})", -1, 0x1p64F, {}},
        {R"({"int": {"gems": 3e9}, "float": {"coins2": 1e39}, "string": {"level": 4}})", -1, -1, {"gems", "coins2"}},
        {R"({"int": {"gems": true}, "float": {"coins2": [1]}, "string": {}})", -1, -1, {"gems", "coins2"}},
        {R"({"int": {"x": null}, "float": {"gems": 0.5}, "string": {"coins2": "7"}})", -1, -1, {"gems", "coins2"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.file);
        // Emptied so that the numbering of files kept aside starts at 1 again and no copy from the
        // case before can load.
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        std::ofstream(file) << each.file;
        testing::internal::CaptureStderr();
        {
            // What the game does: it reads each key, then writes them all back.
            PreferenceFile store(folder.path());
            const int gems = store.getInt("gems", -1);
            const float coins = store.getFloat("coins2", -1);
            EXPECT_EQ(gems, each.gems);
            EXPECT_EQ(coins, each.coins);
            store.setInt("gems", gems);
            store.setFloat("coins2", coins);
            store.flush();
        }
        const std::string log = testing::internal::GetCapturedStderr();
        const fs::path aside = file.string() + ".damaged-1";
        if (each.misfits.empty()) {
            EXPECT_FALSE(fs::exists(aside));
            EXPECT_EQ(log, "");
        } else {
            EXPECT_EQ(readFile(aside), each.file);
            for (const std::string& key : each.misfits) EXPECT_THAT(log, HasSubstr('"' + key + '"'));
            EXPECT_THAT(log, HasSubstr("kept aside as preferences.json.damaged-1"));
        }
        // The default is now -2, so a misfit has to show the -1 written over it, and a key that
        // was not saved would be told apart.
        EXPECT_EQ(PreferenceFile(folder.path()).getInt("gems", -2), each.gems);
    }
}

TEST_F(PreferenceFileTest, ABurstOfFlushesEndsWithTheNewestOnDisk) {
    {
        PreferenceFile store(folder.path());
        store.setInt("erased", 1);
        store.flush();
        store.eraseAll();
        for (int gems = 1; gems <= 1000; ++gems) {
            store.setInt("gems", gems);
            store.flush();
        }
        // Never flushed, so closing the store must not save it: 1000 is expected, not 0.
        store.setInt("gems", 0);
    }
    EXPECT_EQ(PreferenceFile(folder.path()).values(), (PreferenceValues{{"gems", 1000}}));
}

TEST_F(PreferenceFileTest, ADamagedFileIsSetAsideAndTheGoodCopyLoads) {
    saveGems(7);
    // The first is a good save cut off after 20 bytes; the last two are valid JSON and still count
    // as damage.
    const std::vector<std::string> damages{readFile(file).substr(0, 20), "", "\x01\xfe garbage", "[]", "{}"};
    for (const std::string& damage : damages) {
        std::ofstream(file) << damage;
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadGems(), 7);
        EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("set aside"));
    }
    for (std::size_t index = 0; index < damages.size(); ++index) {
        EXPECT_EQ(readFile(file.string() + ".damaged-" + std::to_string(index + 1)), damages[index]);
    }
}

TEST_F(PreferenceFileTest, WhatIsNoFileOfASavesSizeIsSetAsideAndTheGoodCopyLoads) {
    for (const NotAFileCase& each : notFiles()) {
        SCOPED_TRACE(each.what);
        fs::remove_all(folder.path());
        saveGems(7);
        fs::remove(file);
        each.make(file);
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadGems(), 7);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::ranges::count(log, '\n'), 1) << log;
        EXPECT_THAT(log, HasSubstr(file.string() + " is damaged (" + each.why +
                                   ") and was set aside as preferences.json.damaged-1; the last good copy was loaded"));
        EXPECT_TRUE(each.setAside(file.string() + ".damaged-1"));
        // The good copy must also be back under the usual name, not just in memory.
        EXPECT_EQ(decodePreferences(readFile(file)), (PreferenceValues{{"gems", 7}}));
    }
}

TEST_F(PreferenceFileTest, AFullDiskLeavesThePreviousFileAndTheWriteIsTriedAgain) {
    saveGems(1);
    const std::string before = readFile(file);
    fillDisk();
    EXPECT_THROW(replaceFile(file, "{}"), std::system_error);
    EXPECT_EQ(readFile(file), before);

    // create_symlink throws where the name is taken, so this also shows that the failed write
    // removed the link.
    fillDisk();
    PreferenceFile store(folder.path());
    store.setInt("gems", 2);
    store.flush();
    // Waits with the store still open, so an attempt made while it runs has to succeed, not one
    // made on closing.
    awaitWrites(store, 1);
    EXPECT_EQ(decodePreferences(readFile(file)), (PreferenceValues{{"gems", 2}}));
}

TEST_F(PreferenceFileTest, ADiskThatStaysBrokenDoesNotHoldUpTheEnd) {
    saveGems(1);
    // A folder under this name cannot be opened for writing, so 2 never gets to disk, yet the
    // store must still close.
    fs::create_directory(folder / "preferences.json.new");
    saveGems(2);
    EXPECT_EQ(loadGems(), 1);
}

TEST_F(PreferenceFileTest, AKillAtAnyMomentLeavesAWholeSave) {
    saveGems(0);
    for (int round = 0; round < 25; ++round) {
        const int before = loadGems();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Never leaves the loop, so the child cannot run on into the rest of the test. Its
            // numbers start above `before`, so a lower one afterwards means a lost save.
            for (int gems = before + 1;; ++gems) saveGems(gems);
        }
        // Waits from 0 to 16.8 milliseconds, so that the kills fall at different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(700 * round));
        kill(child, SIGKILL);
        // Until the child has ended it may still hold the folder, and loadGems would be refused.
        waitpid(child, nullptr, 0);
        // Decodes the file itself, since loadGems could hide a torn one by loading the good copy.
        ASSERT_TRUE(decodePreferences(readFile(file)));
        ASSERT_GE(loadGems(), before);
    }
}

TEST_F(PreferenceFileTest, RefusesAFolderThatIsInUseOrUnwritable) {
    const PreferenceFile first(folder.path());
    EXPECT_THAT([&] { PreferenceFile second(folder.path()); }, ThrowsMessage<std::runtime_error>(HasSubstr("in use")));
    // /dev/null is no folder, so nothing can be made below it, whatever rights the test runs with.
    EXPECT_THAT([] { PreferenceFile store("/dev/null/saves"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("cannot write to the data folder /dev/null/saves")));
}

}  // namespace
}  // namespace tapmoor
