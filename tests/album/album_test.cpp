/*
 * Plays the sticker album through the game's own screens: the fighters are owned from the start, a
 * page is opened and a sticker is dragged to a slot. The tests then check what is shown, saved and
 * heard. kAlbumPages names the objects of each page and gives the sticker's home and placed size.
 * Reading events also empties it, so a test can discard the sounds heard so far.
 */
#include "album/pages.h"
#include "support/game_test.h"

namespace tapmoor {
namespace {

using testing::Contains;
using testing::Not;

class AlbumTest : public GameTest {
protected:
    void openWithAllFighters() {
        startWith({{"dunro", 1},
                   {"marvix", 1},
                   {"quibi", 1},
                   {"haggor", 1},
                   {"bokra", 1},
                   {"yuva", 1},
                   {"jexi", 1},
                   {"wistra", 1}});
        tap("CanvasManager.albumClicked");
    }
    // Goes by way of the stickers button each time, whichever page was open before, and lets 0.3
    // seconds pass before the page is used.
    void turnTo(const AlbumPage& page) {
        tap("CanvasManager.stickersClicked");
        tap(qualified(page.slotComponent, page.pageSwitch));
        wait(0.3F);
    }
    // Two frames run after the drop, so that a caller can check its effects at once.
    void place(const AlbumPage& page) {
        drag(page.stickerObject, page.slotObject);
        frames(2);
    }
    bool stickerShown(const AlbumPage& page) { return shown(qualified(page.stickerComponent, "sticker1")); }
    bool atHome(const AlbumPage& page) { return object(page.stickerObject).position() == page.home; }

    // References into kAlbumPages and not copies, because tests tell pages apart by their
    // addresses.
    const AlbumPage& dunro = kAlbumPages[0];
    const AlbumPage& marvix = kAlbumPages[1];
    const AlbumPage& jexi = kAlbumPages[6];
    const AlbumPage& wistra = kAlbumPages[7];
};

TEST_F(AlbumTest, AllEightStickersAreDraggedInAndStayAfterARestart) {
    constexpr std::array kNames{"Dunro", "Marvix", "Quibi", "Haggor", "Bokra", "Yuva", "Jexi", "Wistra"};
    openWithAllFighters();
    for (std::size_t index = 0; index < kAlbumPages.size(); ++index) {
        const AlbumPage& page = kAlbumPages.at(index);
        SCOPED_TRACE(kNames.at(index));
        const std::string entry = qualified(page.stickerComponent, "textSticker1");
        turnTo(page);
        EXPECT_EQ(text(entry), "???");
        // Discards earlier sounds, so that the count below belongs to this sticker alone.
        events();
        place(page);
        EXPECT_THAT(events().sounds, Contains("stickeraudio").Times(1));
        EXPECT_EQ(text(entry), kNames.at(index));
        EXPECT_EQ(sprite(qualified(page.stickerComponent, "selectSticker1")), "yellowsticker1");
        // Saved stickers count from 1: page 0 is kept as sticker1.
        EXPECT_EQ(savedInt("sticker" + std::to_string(index + 1)), 1);
    }

    restart();
    tap("CanvasManager.albumClicked");
    EXPECT_TRUE(shown("nieWybrano"));
    for (const AlbumPage& page : kAlbumPages) {
        turnTo(page);
        // Once all are placed, a page shows its own sticker and hides the other seven.
        for (const AlbumPage& other : kAlbumPages) EXPECT_EQ(stickerShown(other), &other == &page);
        EXPECT_EQ(object(page.stickerObject).position(), object(page.slotObject).position());
        EXPECT_EQ(object(page.stickerObject).size(), page.placedSize);
        EXPECT_EQ(sprite(qualified(page.slotComponent, "backgroundDunroSticker")), "yellowBack");
        EXPECT_THROW(place(page), std::runtime_error) << "a placed sticker can't be picked up";
    }
    EXPECT_FALSE(shown("nieWybrano"));
    // Covers all that was heard since the last sticker was placed, the restart and the refused
    // drags included.
    EXPECT_THAT(events().sounds, Not(Contains("stickeraudio")));
}

TEST_F(AlbumTest, OnlyOwnedFightersHaveAStickerOnOffer) {
    startWith({{"marvix", 1}});
    tap("CanvasManager.albumClicked");
    turnTo(dunro);
    // Dunro's page is open, yet Marvix's sticker is the one on show: the offer follows the
    // fighters owned, not the page.
    for (const AlbumPage& page : kAlbumPages) EXPECT_EQ(stickerShown(page), &page == &marvix);
    EXPECT_THROW(place(dunro), std::runtime_error);
}

TEST_F(AlbumTest, AStickerLetGoAnywhereElseGoesHome) {
    openWithAllFighters();
    place(dunro);
    EXPECT_TRUE(atHome(dunro)) << "no page is open";

    turnTo(dunro);
    drag(marvix.stickerObject, dunro.slotObject);
    EXPECT_TRUE(atHome(marvix)) << "another fighter's page";
    drag(dunro.stickerObject, marvix.stickerObject);
    EXPECT_TRUE(atHome(dunro)) << "on another sticker";

    frames(2);
    EXPECT_EQ(savedInt("sticker1") + savedInt("sticker2"), 0);
    EXPECT_THAT(events().sounds, Not(Contains("stickeraudio")));
}

TEST_F(AlbumTest, TheOpenPagesStickerLiesOnTopOfASharedHome) {
    openWithAllFighters();
    // Both points are read before anything moves, as the touch below goes by position.
    const Vec2 home = object(jexi.stickerObject).canvasPosition();
    const Vec2 slot = object(jexi.slotObject).canvasPosition();
    turnTo(wistra);
    turnTo(jexi);
    // The other one is picked up where it peeps out, and goes back.
    drag(wistra.stickerObject, jexi.slotObject);
    wait(0.3F);
    // A touch by position takes whatever lies on top at the home, where a drag names its sticker.
    // That sticker7 is saved and Wistra's is at home shows that Jexi's was taken.
    touch({home, (home + slot) / 2.0F, slot});
    frames(2);
    EXPECT_EQ(savedInt("sticker7"), 1);
    EXPECT_TRUE(atHome(wistra));
}

TEST_F(AlbumTest, EveryDropOnAFilledSlotSparklesForTwoSecondsButOnlyTheFirstSounds) {
    openWithAllFighters();
    const ParticleSystem& sparkle = scene().particles("stickerParticle");
    turnTo(dunro);
    EXPECT_FALSE(sparkle.emitting());
    place(dunro);
    wait(1.8F);
    EXPECT_TRUE(sparkle.emitting());
    // 1.8 and 0.3 seconds make 2.1, just past the two.
    wait(0.3F);
    EXPECT_FALSE(sparkle.emitting());

    // Marvix's sticker doesn't belong here, but the slot is already filled, so the sparkle starts
    // again. The single sound is the one from Dunro's own drop.
    drag(marvix.stickerObject, dunro.slotObject);
    frames(2);
    EXPECT_TRUE(sparkle.emitting());
    EXPECT_THAT(events().sounds, Contains("stickeraudio").Times(1));
}

TEST_F(AlbumTest, TheBackButtonsLeadOutOneScreenAtATime) {
    openWithAllFighters();
    tap("CanvasManager.stickersClicked");
    tap("CanvasManager.stickersBack");
    EXPECT_TRUE(shown("CanvasManager.CanvasAlbum"));
    tap("CanvasManager.albumBack");
    EXPECT_TRUE(canPress("clickBox.boxClicked"));
}

}  // namespace
}  // namespace tapmoor
