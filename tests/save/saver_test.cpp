/*
 * Follows the game's stored values through first runs, saves, restarts, erasing, damaged files and
 * extreme amounts. Tests on the shared fixture fill the preferences, let the game run and read the
 * store back, with three tables of keys supplying the names and the first-run values. Tests on a
 * folder of their own write or replace preferences.json, run a headless player there and look at
 * the error output and at the file set aside. One test forks a child that holds the folder while
 * the parent tries to open it.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <csignal>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "support/game_test.h"
#include "support/not_files.h"

namespace tapmoor {
namespace {

using Keys = std::map<std::string, float>;
using testing::HasSubstr;

/// Reads "name name=value ...", where a name alone has the value 0.
Keys keys(const std::string& list) {
    Keys read;
    std::istringstream words(list);
    for (std::string word; words >> word;) {
        // Without a sign, find gives npos and substr then takes the whole word, so "gems" reads as
        // 0 and "level=1" as 1. A name listed twice ends up as one entry with the later value.
        const std::size_t sign = word.find('=');
        read[word.substr(0, sign)] = sign == std::string::npos ? 0 : std::stof(word.substr(sign + 1));
    }
    return read;
}

// Players' saves hold these keys, so none may change. Each is given with what a first run reads.
const Keys kInts = keys(
    "tickets2 gems caseLegendary=1 caseChromatic checkChromatic shardCaseInt levelfirst levelsecond levelthird "
    "marvix quibi dunro haggor bokra yuva ravik jexi korrin wistra skirmersamount trophy price vandrel2 fennick2 "
    "omira2 Vandrel fennick Omira Unlock1 Unlock2 qrv basic=1 qrvselect basicselect=1 nebb nebbSelected Pupko "
    "PupkoSelect BasicPupkoSelect=1 bambear bambearSelected Sovrin SovrinSelected BasicSovrinSelected=1 glamko "
    "glamkoSelected Fjorn FjornSelect BasicSelect=1 Ogrim OgrimSelected BasicOgrimSelected=1 zarel Dotwing "
    "DotwingSelected BasicDotwingSelected Moonfang MoonfangSelect BasicMoonfangSelect=1 cobbly cobblySelected "
    "buyeasy buymedium buyhard beatEX checkEasyCase checkMediumCase shardCase level=1 checkLVL9 vip randomtask=1 "
    "amount all 10k 50k 1MLN 2 4 7 hoursgame minutesgame ad=3 adWatched english=1 polish russia checkLanguage rate "
    "download rainbowName avatar1 avatar2 avatar3 avatar4 avatar5 avatar6 avatar7 avatar8 avatar9 avatar10 avatar11 "
    "avatar12 avatar13 avatar14 avatar15 wallpaper1 wallpaper2 wallpaper3 wallpaper4 wallpaper5 random1 random2 "
    "random3 random4 checkRandom oneTime offline news22 insta allbadges Detect sticker1 sticker2 sticker3 sticker4 "
    "sticker5 sticker6 sticker7 sticker8 chancedrop=10 ");
const Keys kFloats = keys(
    "coins2 perclick=1 first=1000 second=10000 third=100000 offlinePrice=1000000 pricetrophy12=1000000 "
    "pricetrophy=1000000 pricetrophy13=1500000 pricetrophy2=100000 pricetrophy3=1500000 pricetrophy4=2500000 "
    "minutesEasy=2 secondsEasy=60 minutesMedium=2 secondsMedium=60 shardCaseMinutes=2 shardCaseSeconds=60 minutes=9 "
    "seconds=59 exp maxValue=100 taskSlider2 secondsgame sound=0.5 volume=0.5 ");
// Just the names matter here; the zeros that keys() gives them are not used, and each test
// supplies the text it expects.
const Keys kStrings = keys("input input2 refferalLetter affilateText shortcut country rankingInput ");

// The fallbacks -1 and "absent" are values that no first run stores, so a key the game failed to
// write shows up as a mismatch instead of passing for a default.
class SaveStore : public GameTest {
protected:
    int storedInt(std::string_view key) { return prefs().getInt(key, -1); }
    float storedFloat(std::string_view key) { return prefs().getFloat(key, -1); }
    std::string storedString(std::string_view key) { return prefs().getString(key, "absent"); }
};

TEST_F(SaveStore, AFirstRunWritesEveryKeyWithItsDefault) {
    // The maps merge repeated names, so a key that is dropped or typed twice makes this total fall
    // short before any value is compared.
    ASSERT_EQ(kInts.size() + kFloats.size() + kStrings.size(), 164U);
    // These scripted rolls come back below as random1 to random4, and the next one as the price.
    rolls(1, 10, {3, 9, 1, 7});
    rolls(6, 8, {7});
    rolls(0, 24, {21});
    start();
    stop();

    Keys ints = keys("random1=3 random2=9 random3=1 random4=7 checkRandom=1 price=7 BasicDotwingSelected=1");
    // A map's insert leaves keys that are already there alone, so the values listed above win over
    // the table: random1 stays 3 and does not go back to 0.
    ints.insert(kInts.begin(), kInts.end());
    for (const auto& [key, value] : ints) EXPECT_EQ(storedInt(key), value) << key;
    for (const auto& [key, value] : kFloats) EXPECT_EQ(storedFloat(key), value) << key;
    for (const auto& [key, unused] : kStrings) EXPECT_EQ(storedString(key), key == "refferalLetter" ? "Y" : "") << key;
}

TEST_F(SaveStore, EveryKeyKeepsAValueOfItsOwn) {
    Keys ints = kInts;
    Keys floats = kFloats;
    // One counter runs on through both maps, so no two keys share a number and a value saved under
    // another key's name is noticed. The assignment inside each call also records the expected
    // value in the map: the first integer gets 101, and floats get thousandths.
    float next = 100;
    for (auto& [key, value] : ints) prefs().setInt(key, static_cast<int>(value = ++next));
    for (auto& [key, value] : floats) prefs().setFloat(key, value = ++next / 1000);
    for (const auto& [key, unused] : kStrings) prefs().setString(key, "Żółw " + key);
    rolls(6, 8, {6});
    start();
    // With the store emptied while the game runs, everything checked below must have been written
    // from the game's memory by the stop, and cannot be left over from the lines above.
    prefs().eraseAll();
    stop();

    // The start sets these: the price factor, and the basic look of each fighter who wears no skin.
    for (const auto& [key, value] : keys("price=6 basic=1 basicselect=1 BasicPupkoSelect=1 BasicSovrinSelected=1 "
                                         "BasicOgrimSelected=1 BasicDotwingSelected=1 BasicMoonfangSelect=1")) {
        ints[key] = value;
    }
    for (const auto& [key, value] : ints) EXPECT_EQ(storedInt(key), value) << key;
    for (const auto& [key, value] : floats) EXPECT_EQ(storedFloat(key), value) << key;
    for (const auto& [key, unused] : kStrings) EXPECT_EQ(storedString(key), "Żółw " + key);
}

TEST_F(SaveStore, WritesInBurstsAndOnceMoreOnQuitting) {
    // A power of two adds up without rounding error, so the frame in which a timer runs out is
    // exact: 16 frames make half a second.
    constexpr float kFrame = 1.0F / 32;
    prefs().setInt("checkLanguage", 1);
    start();
    std::vector<int> savingFrames;
    for (int frame = 1; frame <= 36; ++frame) {
        // The marker is put back before each frame. The game itself holds 0 gems, so a 0
        // afterwards means that this very frame saved.
        prefs().setInt("gems", -1);
        frames(1, kFrame);
        if (storedInt("gems") == 0) savingFrames.push_back(frame);
    }
    // The first burst starts at 16 / 32 = 0.5 seconds and lasts three frames; the second starts 18
    // frames after the first.
    EXPECT_THAT(savingFrames, testing::ElementsAre(16, 17, 18, 34, 35, 36));

    // Frame 36 ended a burst and no frame has run since, so the click has changed the game but not
    // yet the store. The save on stopping has to bring it there.
    tap("CanvasManager.newsClicked");
    EXPECT_EQ(storedInt("news22"), 0);
    stop();
    EXPECT_EQ(storedInt("news22"), 1);
}

TEST_F(SaveStore, LeavesTheTapValueAloneDuringTheDoubleBonus) {
    startWith({{"levelfirst", 2}});
    watchAdvert("x2Bonus");
    // The 1 is a marker. The second that follows is long enough for a regular burst, which must
    // leave the marker alone while the bonus lasts; after the longer wait the game's own 256
    // replaces it.
    prefs().setFloat("perclick", 1);
    wait(1);
    EXPECT_EQ(storedFloat("perclick"), 1);
    wait(30, 0.25F);
    EXPECT_EQ(storedFloat("perclick"), 256);
}

TEST_F(SaveStore, RestoresTheTaskProgressAndTheSkinsWorn) {
    startWith({{"Pupko", 1},
               {"PupkoSelect", 1},
               {"BasicPupkoSelect", 0},
               {"cobbly", 1},
               {"cobblySelected", 1},
               {"BasicMoonfangSelect", 0}},
              {{"taskSlider2", 640}});
    restart();
    EXPECT_EQ(savedFloat("taskSlider2"), 640);
    EXPECT_EQ(savedInt("PupkoSelect"), 1);
    EXPECT_EQ(savedInt("cobblySelected"), 1);
    // A fighter who wears a skin must not get the basic look back on starting. Where PupkoSelect
    // holds some other number, as in the test that gives every key its own value, this key returns
    // as 1.
    EXPECT_EQ(savedInt("BasicPupkoSelect"), 0);
}

TEST_F(SaveStore, ErasingAsksFirstAndThenStartsAFirstRun) {
    startWith({{"gems", 42}}, {{"coins2", 5000}});
    tap("CanvasManager.settingsClicked");
    EXPECT_FALSE(canPress("saver.deleteSaver"));
    // The first button merely opens the question and the second withdraws it, so the delete button
    // cannot be pressed before or after, and the gems stay.
    pressButton("saver.eraseButton");
    pressButton("saver.keepButton");
    EXPECT_FALSE(canPress("saver.deleteSaver"));
    EXPECT_EQ(savedInt("gems"), 42);

    pressButton("saver.eraseButton");
    tap("saver.deleteSaver");
    wait(1);
    EXPECT_TRUE(shown("CanvasManager.CanvasLanguage"));
    // Reading after a restart shows that the erased state also reached the store, and not just the
    // screen.
    restart();
    EXPECT_EQ(savedInt("gems"), 0);
    EXPECT_EQ(savedFloat("coins2"), 0);
}

TEST(SavedFile, AHandWrittenSaveKeepsItsNumbersAndWhatItLosesIsKeptAside) {
    const ScratchFolder folder;
    // 100.0 is a whole number and loads as the integer 100. The quoted "7" and "3" are texts, not
    // numbers, so tickets2 falls back to its default 0 and perclick to 1.
    const std::string saved = R"({
        "int": {"checkLanguage": 1, "news22": 1, "gems": 100.0, "tickets2": "7"},
        "float": {"coins2": 12345, "perclick": "3"},
        "string": {}
    })";
    std::ofstream(folder / "preferences.json") << saved;
    // The capture starts before the player exists, so that messages written while it loads the
    // file are caught too.
    testing::internal::CaptureStderr();
    {
        HeadlessPlayer player({.data = folder.path()});
        player.start();
        player.frames(2);
        EXPECT_EQ(References(player.runtime().stage(), "clickBox").label("gemsText").text(), "100");
        player.stop();
        EXPECT_EQ(player.prefs().getInt("gems", -1), 100);
        EXPECT_EQ(player.prefs().getFloat("coins2", -1), 12'345);
        EXPECT_EQ(player.prefs().getInt("tickets2", -1), 0);
        EXPECT_EQ(player.prefs().getFloat("perclick", -1), 1);
    }
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::AllOf(HasSubstr(R"("tickets2")"), HasSubstr(R"("perclick")")));
    // The file set aside must match the handwritten text exactly, because the two values that were
    // not loaded can be recovered from nowhere else.
    EXPECT_EQ(readFile(folder / "preferences.json.damaged-1"), saved);
}

TEST(SavedFile, AWholeNumberOfCoinsLoadsAsTheNearestFloatAndKeepsTheFile) {
    const ScratchFolder folder;
    std::ofstream(folder / "preferences.json")
        << R"({"int": {"checkLanguage": 1, "news22": 1}, "float": {"coins2": 123456789}, "string": {}})";
    testing::internal::CaptureStderr();
    {
        HeadlessPlayer player({.data = folder.path()});
        player.start();
        player.frames(40);
        player.stop();
        // Between 2^26 and 2^27 neighbouring floats are 8 apart, so 123456789 becomes 123456792.
        // That rounding must not count as a loss: nothing is reported and no file is set aside.
        EXPECT_EQ(player.prefs().getFloat("coins2", -1), 123'456'792);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(std::filesystem::exists(folder / "preferences.json.damaged-1"));
}

TEST(SavedFile, WhatIsNoFileIsSetAsideAndTheGameStartsFromTheGoodCopy) {
    for (const NotAFileCase& each : notFiles()) {
        SCOPED_TRACE(each.what);
        const ScratchFolder folder;
        {
            // This player lives in a scope of its own because a folder in use refuses a second
            // game; it has to be gone before the next one is made.
            HeadlessPlayer player({.data = folder.path()});
            player.prefs().setInt("checkLanguage", 1);
            player.prefs().setInt("news22", 1);
            player.prefs().setInt("gems", 4321);
            player.start();
            player.frames(2);
            player.stop();
        }
        // The name must be free before the case can put something else there. From then on the
        // 4321 gems can come from nothing but the good copy left by the first player.
        std::filesystem::remove(folder / "preferences.json");
        each.make(folder / "preferences.json");
        testing::internal::CaptureStderr();
        {
            HeadlessPlayer player({.data = folder.path()});
            player.start();
            player.frames(2);
            EXPECT_EQ(References(player.runtime().stage(), "clickBox").label("gemsText").text(), "4321");
        }
        EXPECT_THAT(testing::internal::GetCapturedStderr(),
                    HasSubstr(std::string(each.why) + ") and was set aside as preferences.json.damaged-1; the last "
                                                      "good copy was loaded"));
        EXPECT_TRUE(each.setAside(folder / "preferences.json.damaged-1"));
    }
}

TEST(SavedFile, ASecondGameOnTheFolderIsRefusedEvenWithTheLockFileDeleted) {
    const ScratchFolder folder;
    // The child sends one byte through this pipe when its game is running, so the parent does not
    // try the folder too early.
    std::array<int, 2> ready{};
    ASSERT_EQ(::pipe(ready.data()), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        try {
            HeadlessPlayer player({.data = folder.path()});
            player.start();
            player.frames(2);
            static_cast<void>(::write(ready[1], "!", 1));
            // The child must not return into the test program. It keeps its player alive until it
            // is killed, and if the start throws it leaves through _exit, which skips the parent's
            // exit handlers and buffered output.
            for (;;) ::pause();
        } catch (...) {
            ::_exit(1);
        }
    }
    ::close(ready[1]);
    char signal = 0;
    // With the parent's writing end closed, a child that dies early makes this read return 0
    // instead of blocking for ever.
    ASSERT_EQ(::read(ready[0], &signal, 1), 1) << "the first game did not start";
    // The name disappears while the child still runs, so the refusal must not depend on finding
    // the file.
    ASSERT_TRUE(std::filesystem::remove(folder / "lock"));
    EXPECT_THAT([&] { HeadlessPlayer second({.data = folder.path()}); },
                testing::ThrowsMessage<std::runtime_error>(
                    HasSubstr("the data folder " + folder.path().string() + " is in use by another Tapmoor")));
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    ::close(ready[0]);
    // SIGKILL lets no destructor run, so the hold on the folder has to end with the process
    // itself. Waiting for the child first makes sure that it is gone.
    HeadlessPlayer afterwards({.data = folder.path()});
    afterwards.start();
}

TEST_F(SaveStore, AnAmountThatIsNotFiniteReadsAsItsDefault) {
    const Keys amounts = keys(
        "coins2 perclick first second third offlinePrice pricetrophy12 pricetrophy pricetrophy13 "
        "pricetrophy2 pricetrophy3 pricetrophy4");
    // Each run starts from an erased store and returns the coins shown together with the amounts
    // saved, so one comparison covers both. A NaN that got through to the store would fail it as
    // well, being unequal even to itself.
    const auto saveAfterTwoTaps = [&](std::optional<float> stored) {
        if (running()) stop();
        prefs().eraseAll();
        prefs().setInt("checkLanguage", 1);
        prefs().setInt("news22", 1);
        if (stored) {
            for (const auto& [key, unused] : amounts) prefs().setFloat(key, *stored);
        }
        start();
        frames(2);
        tap("boxClicked", 2);
        const std::string coins = text("textCoins");
        stop();
        Keys saved;
        for (const auto& [key, unused] : amounts) saved[key] = storedFloat(key);
        return std::pair(coins, saved);
    };
    const auto absent = saveAfterTwoTaps(std::nullopt);
    // Pinning the reference run to a fixed text keeps the comparisons below from passing on two
    // equally wrong results.
    EXPECT_EQ(absent.first, "4");
    for (const float stored : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(saveAfterTwoTaps(stored), absent);
    }
}

// The fixture fails on any step that throws, and the sanitizers on any overflow.
TEST_F(SaveStore, PlaysOnWithAnyStoredValue) {
    using Int = std::numeric_limits<int>;
    using Float = std::numeric_limits<float>;
    const std::pair<int, float> extremes[] = {
        {Int::max(), Float::max()},
        {Int::min(), Float::lowest()},
        {-1, Float::quiet_NaN()},
        {2, Float::infinity()},
        {1, -1},
    };
    for (const auto& [whole, real] : extremes) {
        SCOPED_TRACE(whole);
        for (const auto& [key, unused] : kInts) prefs().setInt(key, whole);
        for (const auto& [key, unused] : kFloats) prefs().setFloat(key, real);
        // The first two bytes form no valid UTF-8, since \xc3 needs a continuation byte and the
        // emoji begins with a lead byte. The long tail tries the layout of texts.
        for (const auto& [key, unused] : kStrings) prefs().setString(key, "\xff\xc3😀" + std::string(5000, 'w'));
        start();
        // Four frames of 0.3 make 1.2 seconds, enough for a regular save to run with these values
        // too.
        frames(4, 0.3F);
        for (const char* handler :
             {"clickBox.boxClicked", "CanvasManager.upgradesBack", "CanvasManager.passBack",
              "CanvasManager.rankingClicked", "CanvasManager.showUsername", "clickBox.usernameNext2"}) {
            call(handler);
            frames(2);
        }
        stop();
        // The integer must come back as it was stored, without being clamped on the way through
        // the game.
        EXPECT_EQ(storedInt("chancedrop"), whole);
    }
}

}  // namespace
}  // namespace tapmoor
