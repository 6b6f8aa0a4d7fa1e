/*
 * Renders small XML scenes through a software painter and checks the pixels that come out. Each
 * draw loads a black backdrop followed by the test's own nodes, lets the test adjust the studio,
 * and then renders into the fixture's painter, whose picture is probed at canvas points or
 * compared with a copy of an earlier one. Where a sprite may be kept at half size, the tests bound
 * the difference rather than ask for equal pixels. Text is mostly laid out directly, to check its
 * lines, size and width.
 */
#include <fmt/core.h>

#include "engine/small_scene_test.h"
#include "support/kernels.h"

namespace tapmoor {
namespace {

using testing::ElementsAre;

// Colours are ARGB words with alpha in the top byte: 0xFFFFFF00 is opaque with red and green full,
// hence yellow.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kYellow = 0xFFFFFF00;

class Drawing : public SmallSceneTest {
protected:
    void SetUp() override { SKIP_WHERE_THE_KERNELS_CANNOT_RUN(); }

    /// `prepare` may set the studio up before the frame is drawn.
    void draw(std::string_view xml, const std::function<void(Studio&)>& prepare = {}) {
        // The backdrop comes before the test's nodes and so lies beneath them; wherever nothing
        // else is drawn, a probe reads kBlack.
        load(R"(<template name="Flat" color="#00f"><image><box fill="{color}" radius="0" stroke="0"/></image></template>
                <Flat color="#000000" bleed="true" opaque="true"/>)" +
             std::string(xml));
        if (prepare) prepare(player().runtime().renderer().studio());
        player().runtime().renderer().draw(painter_);
    }

    /// The window is twice as wide as the canvas needs.
    std::uint32_t at(Vec2 canvasPoint) const {
        const Pixels pixel(canvasToWindow(painter_.size())(canvasPoint));
        return painter_.picture().row(pixel.y)[pixel.x];
    }

    // This is the painter's own picture, which the next draw replaces, so a test that compares two
    // draws has to copy the first.
    const Bitmap& picture() const { return painter_.picture(); }

    // Font and typesetter come from the loaded scene, so a test must load one first, if only an
    // empty one.
    Typesetter::Layout layOut(std::string_view text, Vec2 box, float smallest = 0) {
        const TextStyle style{.font = &scene().font("clickBox.skirmFont"), .size = 100, .smallest = smallest};
        return player().runtime().renderer().studio().typesetter().layOut(text, style, box);
    }

private:
    SoftwarePainter painter_{Pixels(720, 640)};
};

TEST_F(Drawing, TheBackdropFillsTheMarginAndAllElseStaysOnTheCanvas) {
    // The box reaches 2000 to either side, far past the canvas, whose edge lies between the probes
    // at 700 and 760.
    draw("<Flat color='#0000ff' w='4000' h='400'/>");
    EXPECT_EQ(at({700, 0}), kBlue);
    EXPECT_EQ(at({760, 0}), kBlack);
    EXPECT_EQ(at({1400, 1200}), kBlack);
}

TEST_F(Drawing, TurnsTintsFadesAndClips) {
    // Unturned, the first Flat spans x 200 to 600. A quarter turn takes its point (560, 0) to (0,
    // 560), which must be blue, and leaves (400, 0) bare.
    draw(R"(<group rotation="90"><Flat color="#0000ff" x="400" w="400" h="100"/></group>
            <image y="-500" size="200" color="#ffff00"><box fill="white" stroke="0"/></image>
            <group x="-500" size="100" clip="true" alpha="0.5"><Flat color="#0000ff" size="400"/></group>)");
    EXPECT_EQ(at({0, 560}), kBlue);
    EXPECT_EQ(at({400, 0}), kBlack);
    EXPECT_EQ(at({0, -500}), kYellow);
    // Blue at half alpha over black is 255 * 0.5 = 127.5, give or take rounding.
    EXPECT_NEAR(at({-500, 0}) & 0xFF, 128, 2);
    // The clipping group spans y -50 to 50, while the Flat in it would reach 200, so only the clip
    // keeps this point black.
    EXPECT_EQ(at({-500, 100}), kBlack);
}

TEST_F(Drawing, ASlicedDrawingKeepsItsEndsAndABarFillsToItsValue) {
    draw(R"(<image w="1400" h="256"><art src="items/coin.svg" slice="127" ramp="#ffff00 #ffff00"/></image>
            <sprite ref="T.fill"><box fill="#0000ff" stroke="0"/></sprite>
            <slider y="600" w="1000" h="100" value="0.3" fill="T.fill"/>)");
    // The image spans x -700 to 700 and y -128 to 128. The first point is 250 in from the left
    // edge; the second is 40 in and 28 from the lower edge, in the corner the rounded end leaves
    // bare.
    EXPECT_EQ(at({-450, 90}), kYellow);
    EXPECT_EQ(at({-660, 100}), kBlack);
    // The bar runs from -500 to 500, so a value of 0.3 fills it up to -200, and the probes stand
    // 30 to either side of that.
    EXPECT_EQ(at({-230, 600}), kBlue);
    EXPECT_EQ(at({-170, 600}), kBlack);
}

TEST_F(Drawing, ASoftDrawingTurnedOrScaledIsLaidFromHalfItsSizeAndLooksAsIfWhole) {
    // The same flare turned, scaled or tumbling, once as a sprite of its own and once beside a layer that leaves it
    // whole.
    for (const char* place : {R"(rotation="30")", R"(rotation="-70" scale="0.7")"}) {
        SCOPED_TRACE(place);
        const auto scene = [&](const char* beside) {
            return fmt::format(R"(<image size="1200" {}><art src="fx/rays.svg" tint="#ffe040/0.75"/>{}</image>)", place,
                               beside);
        };
        draw(scene(""));
        const Bitmap halved = picture();
        // The added box has no alpha and changes no pixel; it only makes the sprite one of several
        // layers.
        draw(scene(R"(<box fill="#ffffff/0" stroke="0"/>)"));
        const Bitmap& whole = picture();
        int most = 0;
        int shown = 0;
        std::int64_t total = 0;
        for (int y = 0; y < whole.size().y; ++y) {
            for (int x = 0; x < whole.size().x; ++x) {
                const std::uint32_t one = halved.row(y)[x];
                const std::uint32_t other = whole.row(y)[x];
                shown += other != kBlack;
                for (int shift = 0; shift < 24; shift += 8) {
                    // The subtraction is unsigned and may wrap, but the cast restores the sign: 3
                    // - 5 becomes -2, and so 2 apart.
                    const int apart = std::abs(static_cast<int>((one >> shift & 0xFF) - (other >> shift & 0xFF)));
                    most = std::max(most, apart);
                    total += apart;
                }
            }
        }
        // Guards the comparison against two empty pictures, which would agree without proving
        // anything.
        EXPECT_GT(shown, 20'000);
        // Enlarged once rather than twice, its sharpest edges, where the rays meet, differ a little. Off by a pixel,
        // they would differ by about 90, and the rays by about 20 on average.
        EXPECT_GT(most, 0);
        EXPECT_LT(most, 64);
        // The total adds up three channels, so 5 per shown pixel is under 2 per channel.
        EXPECT_LT(static_cast<double>(total) / shown, 5);
    }
}

TEST_F(Drawing, ASpriteDroppedToMakeRoomIsMadeAgainWhenItComesBack) {
    // One bare box, and one of two layers that is composed.
    draw(R"(<image ref="T.bare" size="100"><box fill="#0000ff" stroke="0"/></image>
            <image ref="T.composed" size="100"><box fill="#ffff00" stroke="0"/><box fill="#0000ff" size="50" stroke="0"/></image>)");
    constexpr std::size_t kPlenty = 64U << 20U;
    Studio& studio = player().runtime().renderer().studio();
    for (const char* name : {"bare", "composed"}) {
        SCOPED_TRACE(name);
        const auto& sprite = *static_cast<const LayeredSprite*>(static_cast<const Image*>(node(name).face)->sprite());
        // Plays one frame in the order the studio is used here: order, fill, fetch, end. The
        // sprite is returned as a bitmap of its own, since ending the frame may drop the studio's.
        const auto frame = [&](bool shown) -> std::optional<Bitmap> {
            std::optional<Bitmap> made;
            if (shown) {
                studio.order(sprite, Vec2(100), 2);
                studio.fillOrders(kPlenty);
                made = studio.sprite(sprite, Vec2(100), 2);
            }
            // Nothing is left room for.
            studio.endFrame(shown ? kPlenty : 0);
            return made;
        };
        const std::optional<Bitmap> first = frame(true);
        frame(true);
        // These frames neither order the sprite nor leave room for it, so the last one has to make
        // it anew.
        frame(false);
        frame(false);
        const std::optional<Bitmap> again = frame(true);
        // A size of 100 at scale 2 makes 200 pixels. This is an assertion because the loop below
        // reads 200 pixels of each row it visits.
        ASSERT_EQ(again->size(), Pixels(200));
        for (int y = 0; y < 200; y += 7) {
            EXPECT_TRUE(std::equal(again->row(y), again->row(y) + 200, first->row(y))) << "row " << y;
        }
    }
}

TEST_F(Drawing, ASoftLayerAmongOthersMayBeKeptAtHalfItsSizeAndLooksAsIfWhole) {
    // A card: the backdrop, and a box over part of it.
    constexpr Vec2 kCard{900, 1200};
    const std::string card = fmt::format(R"(<image w="{}" h="{}"><art src="kit/backdrop.svg"/>
                                                <box fill="#ffc928" stroke="0" w="300" h="200"/></image>)",
                                         kCard.x, kCard.y);
    std::optional<Bitmap> whole;
    std::size_t wholeBytes = 0;
    // The whole drawing goes first, because its picture and byte count are what the halved one is
    // measured against.
    for (const bool halve : {false, true}) {
        draw(card, [halve](Studio& studio) { studio.halveSoftLayers(halve); });
        const std::size_t bytes = player().runtime().renderer().studio().bytes();
        if (!halve) {
            whole = picture();
            wholeBytes = bytes;
            continue;
        }
        // Most of the bytes were the backdrop's drawing, kept now at about a quarter of them.
        EXPECT_LT(bytes, wholeBytes * 3 / 4);
        const Transform toWindow = canvasToWindow(picture().size());
        // Enlarged as it is laid, rather than first on a picture of its own, it comes out the same.
        const Pixels from(toWindow(-kCard / 2.0F));
        const Pixels to(toWindow(kCard / 2.0F));
        int most = 0;
        std::int64_t total = 0;
        for (int y = from.y; y < to.y; ++y) {
            for (int x = from.x; x < to.x; ++x) {
                for (int shift = 0; shift < 24; shift += 8) {
                    const int apart = std::abs(
                        static_cast<int>((picture().row(y)[x] >> shift & 0xFF) - (whole->row(y)[x] >> shift & 0xFF)));
                    most = std::max(most, apart);
                    total += apart;
                }
            }
        }
        EXPECT_LT(most, 16);
        // Here the mean is taken over the whole card, and is again a sum of three channels.
        EXPECT_LT(static_cast<double>(total) / ((to.x - from.x) * (to.y - from.y)), 1);
        // The centre lies in the opaque box; (0, 500) is outside the box but still on the card, so
        // the backdrop itself must show there.
        EXPECT_EQ(at({0, 0}), 0xFFFFC928);
        EXPECT_NE(at({0, 500}), kBlack);
    }
}

TEST_F(Drawing, TextWrapsAtBlanksKeepsBreaksAndShrinksToFit) {
    load("");
    // The run of blanks disappears where the line wraps, the empty line between two breaks stays,
    // and the final break with a blank after it adds no line.
    EXPECT_THAT(layOut("Hooray!                       You won\n\nagain\n ", {700, 900}).lines,
                ElementsAre("Hooray!", "You won", "", "again"));

    const Typesetter::Layout shrunk = layOut("Unbreakable", {400, 900});
    EXPECT_LT(shrunk.size, 100);
    // Between 380 and 400: the word shrinks until it fits and not much further.
    EXPECT_NEAR(shrunk.width, 390, 10);
    EXPECT_FALSE(shrunk.overflows);
}

TEST_F(Drawing, ATextWithASmallestSizeEndsInAnEllipsisWhereItStillDoesNotFit) {
    load("");
    const Typesetter::Layout name = layOut("Wilhelmina Augustine", {400, 60}, 42);
    // An assertion, since the next check reads the first line.
    ASSERT_THAT(name.lines, ElementsAre(testing::StartsWith("Wilhelmina")));
    EXPECT_THAT(name.lines[0], testing::EndsWith("\u2026"));
    EXPECT_GE(name.size, 42);
    EXPECT_LE(name.width, 400);
    // Text cut short with an ellipsis counts as fitting.
    EXPECT_FALSE(name.overflows);

    EXPECT_THAT(layOut("Wilhelmina Augustine", {2000, 60}, 42).lines, ElementsAre("Wilhelmina Augustine"));
    // With room for two lines, only the last one carries the ellipsis.
    EXPECT_THAT(layOut("one two three four five six seven eight nine ten", {400, 130}, 42).lines,
                ElementsAre(testing::Not(testing::EndsWith("\u2026")), testing::EndsWith("\u2026")));
}

TEST_F(Drawing, AnEndlessOrBrokenTextStaysInItsBox) {
    // The two bytes at the end are not valid UTF-8: 0xFF never occurs in it, and 0xC3 lacks the
    // byte that should follow.
    draw("<label w='400' h='100' text='" + std::string(100'000, 'W') + "\xFF\xC3'/>");
    // The label ends at x 200, so the scan starts 20 beyond it.
    for (float x = 220; x < 700; x += 4) ASSERT_EQ(at({x, 0}), kBlack);
    EXPECT_TRUE(layOut(std::string(100'000, 'W'), {400, 100}).overflows);
}

}  // namespace
}  // namespace tapmoor
