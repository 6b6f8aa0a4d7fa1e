/*
 * Checks the settings screen: language flags, volume sliders and the time played. The language
 * test taps one flag after another in a single session, so a step starts from what the step before
 * it left. The slider test drags with a finger and restarts to prove that the value was saved,
 * while the time test starts afresh for each row.
 */
#include "support/game_test.h"

namespace tapmoor {
namespace {

using SettingsScreen = GameTest;

TEST_F(SettingsScreen, TheFlagsSwitchTextsPicturesAndFonts) {
    // The order of the rows matters: the Russian step expects ratePolish because the Polish step
    // ran just before it. With 5 badges of 13 the share is 38.46, shown as 38%.
    const struct {
        const char *handler, *flag, *title, *badges, *shop, *rate, *font;
    } steps[] = {
        {"polishSelect", "polishImage2", "Ustawienia", "Odznaki (5 / 13) [38%]", "shopPL", "ratePolish", "skirmFont"},
        // A picture without a Russian version stays as it was.
        {"russiaSelect", "russiaImage2", "настройки", "бейджи (5 / 13) [38%]", "russiaShop", "ratePolish",
         "russiaFont"},
        {"englishSelect", "englishImage2", "Settings", "Badges (5 / 13) [38%]", "shopENG", "rateEnglish", "skirmFont"},
    };
    startWith({{"amount", 5}});
    tap("CanvasManager.settingsClicked");
    for (const auto& step : steps) {
        SCOPED_TRACE(step.handler);
        tap(step.handler);
        EXPECT_EQ(text("settingsText"), step.title);
        EXPECT_EQ(text("badgesText"), step.badges);
        EXPECT_EQ(sprite("shopButton"), step.shop);
        EXPECT_EQ(sprite("rateGame"), step.rate);
        EXPECT_EQ(scene().label("settingsText").font(), &scene().font(step.font));
        EXPECT_EQ(scene().object("acceptLanguage2").position(), scene().object(step.flag).position());
    }
}

TEST_F(SettingsScreen, TheSlidersSetTheVolumesAndAreSaved) {
    startWith({}, {{"sound", 0.25F}});
    EXPECT_THAT(events().sounds, testing::Contains("backgroundMusic"));
    tap("CanvasManager.settingsClicked");
    wait(0.5F);
    // Turns the slider's world position into touch coordinates, which are counted in pixels from
    // the centre with y pointing the other way.
    const Vec2 knob = (Vec2(scene().object("volumeSlider").position()) - kWorldCentre) * Vec2(1, -1) * kPixelsPerUnit;
    // Drags left in two moves, far enough to run past the slider's end, so the volume stops at 0.
    touch({knob, knob + Vec2(-300, 0), knob + Vec2(-700, 0)});
    restart();
    EXPECT_EQ(text("volumeText"), "0%");
    EXPECT_EQ(scene().audio("backgroundMusic").volume(), 0);
    EXPECT_EQ(text("soundText"), "25%");
    EXPECT_EQ(scene().audio("winorlose").volume(), 0.25F);
}

TEST_F(SettingsScreen, ShowsTheTimePlayed) {
    const struct {
        int hours, minutes;
        float seconds;
        const char* text;
    } times[] = {
        {0, 0, 5, "00:05"},    {0, 9, 9.6F, "09:10"},      {0, 12, 59.6F, "12:60"},
        {3, 4, 30, "3:04:30"}, {0, 59, 59.99F, "1:00:00"},
    };
    for (const auto& time : times) {
        startWith({{"hoursgame", time.hours}, {"minutesgame", time.minutes}}, {{"secondsgame", time.seconds}});
        EXPECT_EQ(text("timeSpentText"), time.text);
    }
}

}  // namespace
}  // namespace tapmoor
