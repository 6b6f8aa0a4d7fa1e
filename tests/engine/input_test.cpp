/*
 * Loads small scenes, plays fingers, wheel, keys and the back button into them, and checks the
 * notes left by the pressed handlers. Most tests go through the player's helpers, such as touch,
 * drag and press; those about several fingers or a drag in progress send down, move and up
 * themselves and run frames in between. Node positions, slider values and text are read back from
 * the scene.
 */
#include "engine/small_scene_test.h"

namespace tapmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Input = SmallSceneTest;

TEST_F(Input, OnlyTheTopmostThingThatStopsTouchesIsHit) {
    const std::pair<const char*, bool> covers[] = {
        {"<image size='900' src='items/box.svg'/>", true},
        {"<button size='900' enabled='false' onPress='T.b'/>", true},
        {"<button size='900' active='false' onPress='T.b'/>", true},
        {"<panel enabled='false'><Veil/></panel>", true},
        {"<group size='10' x='300' clip='true'><button size='900' onPress='T.b'/></group>", true},
        {"<panel><Veil/></panel>", false},
        {"<button size='900' interactable='false' onPress='T.b'/>", false},
    };
    for (const auto& [cover, passes] : covers) {
        // The cover comes after the button and so lies over it. In the clipped case the upper
        // button would span the origin, but its group shows only x 295 to 305.
        load(std::string("<button size='400' onPress='T.a'/>") + cover);
        player().touch({{0, 0}});
        // Compares the whole list of notes, so it relies on each load starting with none.
        EXPECT_EQ(notes(), std::vector<std::string>(passes ? 1 : 0, "a")) << cover;
    }
}

// The theme's reach is 176: a button 100 across takes touches 38 beyond its picture, unless they land on something
// drawn over it, on a control under it, on another button's picture, or nearer to another button's picture.
TEST_F(Input, ASmallButtonTakesTouchesAroundItsPictureUnlessAnotherIsNearerOrOnTop) {
    // The pictures span x -50 to 50 and 100 to 200. With 38 added, the first takes touches up to
    // 88 from its centre, hence the probes at 87 and 89; the gap between the two is halved at 75.
    const std::string buttons = "<button size='100' onPress='T.a'/><button x='150' size='100' onPress='T.b'/>";
    const struct {
        const char* under;
        const char* over;
        Vec2 point;
        std::vector<std::string> pressed;
    } cases[] = {
        {"", "", {0, 0}, {"a"}},
        {"", "", {-87, 0}, {"a"}},
        {"", "", {0, 87}, {"a"}},
        {"", "", {-89, 0}, {}},
        {"", "", {0, -89}, {}},
        {"", "", {70, 0}, {"a"}},
        {"", "", {80, 0}, {"b"}},
        // Of two as near, the one on top.
        {"", "", {75, 0}, {"b"}},
        {"<image size='900' src='items/box.svg' blocks='true'/>", "", {-80, 0}, {"a"}},
        // A control beneath keeps its own touches, and a list those around the buttons in it.
        {"<DragSlider w='1140'/>", "", {-80, 0}, {}},
        {"<scroll size='900'><group>", "</group></scroll>", {-80, 0}, {"a"}},
        {"", "<image x='-80' size='20' src='items/box.svg' blocks='true'/>", {-80, 0}, {}},
        {"", "<panel><Veil/></panel>", {-80, 0}, {}},
    };
    for (const auto& [under, over, point, pressed] : cases) {
        load(std::string(under) + buttons + over);
        player().touch({point});
        EXPECT_EQ(notes(), pressed) << under << over << " at " << point.x << ", " << point.y;
    }

    // One that reaches farther never takes a touch off another's picture, and one that can't be pressed reaches
    // nowhere.
    load(
        "<button size='100' reach='400' onPress='T.a'/><button x='120' size='100' onPress='T.b'/>"
        "<button y='200' size='100' interactable='false' onPress='T.b'/>");
    // This is on the second button's picture, which begins at 70, though well within the 200 that
    // the first one reaches.
    player().touch({{75, 0}});
    // Only 10 from the button that can't be pressed, whose picture begins at y 150, yet the first
    // button takes it.
    player().touch({{0, 140}});
    // Beyond the first button's reach and just off the one that can't be pressed, so it leaves no
    // note.
    player().touch({{0, 260}});
    EXPECT_THAT(notes(), ElementsAre("b", "a"));
}

// Back presses the back button of the popup on top, through the same finger as a touch, so that it sounds the same.
TEST_F(Input, BackPressesTheTopmostReachableBackButtonOrLeavesFromAScreenMarkedSo) {
    const std::string screen = "<panel backLeaves='true'><Backdrop/><Back onPress='T.a'/></panel>";
    const std::string popup = "<panel><Veil/><Close x='300' onPress='T.b'/></panel>";
    const struct {
        std::string scene;
        Touches::Back done;
        std::vector<std::string> pressed;
    } cases[] = {
        {screen, Touches::Back::Pressed, {"a"}},
        {screen + popup, Touches::Back::Pressed, {"b"}},
        {screen + "<panel><Veil/></panel>", Touches::Back::Nothing, {}},
        {"<panel backLeaves='true'><Backdrop/></panel>", Touches::Back::Leaves, {}},
        {"<panel backLeaves='true'><Backdrop/><Back enabled='false' onPress='T.a'/></panel>",
         Touches::Back::Leaves,
         {}},
        {"<panel><Backdrop/></panel>", Touches::Back::Nothing, {}},
        // A back button that something covers can't be reached.
        {screen + "<image x='-595' y='header' size='300' src='items/box.svg' blocks='true'/>",
         Touches::Back::Leaves,
         {}},
    };
    for (const auto& [scene, done, pressed] : cases) {
        load(scene);
        // Discards whatever loading has queued, so that the sounds taken below come from the back
        // press alone.
        player().takeEvents();
        EXPECT_EQ(player().back(), done) << scene;
        EXPECT_EQ(notes(), pressed) << scene;
        const auto sounds = player().takeEvents().sounds;
        // One sound for each press, and none when back leaves or does nothing.
        EXPECT_EQ(sounds, std::vector<std::string>(pressed.size(), "backAudio")) << scene;
    }
}

TEST_F(Input, EachFingerClicksUnlessItLeavesOrTheButtonIsCoveredMeanwhile) {
    load(R"(<button size="400" onPress="T.a"/><button x="500" size="200" onPress="T.b" shows="T.popup"/>
            <panel ref="T.popup" enabled="false"><Veil/></panel>)");
    touches().down(1, {0, 0});
    touches().down(2, {195, 195});
    touches().down(3, {0, 0});
    player().frames(10);  // the button gives way, but not from under the second finger
    // The button spans 200 to each side. Fingers two and one are lifted over it and click, while
    // the third is lifted at y 300 and does not.
    touches().up(2, {195, 195});
    touches().up(1, {50, 50});
    touches().up(3, {0, 300});
    EXPECT_THAT(notes(), ElementsAre("a", "a"));

    touches().down(1, {0, 0});
    touches().down(2, {500, 0});
    // This click opens the popup, whose veil covers the first button before finger one is lifted,
    // so that finger no longer clicks.
    touches().up(2, {500, 0});
    touches().up(1, {0, 0});
    EXPECT_THAT(notes(), ElementsAre("a", "a", "b"));
}

TEST_F(Input, AScrollViewDragsRollsOnAndStopsExactlyAtItsRange) {
    load(R"(<scroll size="1000" range="345.9 360.4">
              <group ref="T.list" world="167 353.3"><button size="300" onPress="T.a"/><button y="1900" size="300" onPress="T.b"/></group>
            </scroll>)");
    touches().down(1, {0, 0});
    for (int step = 1; step <= 4; ++step) {
        touches().move(1, {0, -64 * step});
        player().frames();
    }
    touches().up(1, {0, -256});
    EXPECT_THAT(notes(), IsEmpty());
    // The drag of 256 moved the list by one world unit, from 353.3 to 354.3.
    EXPECT_NEAR(node("list").position().y, 354.3F, 1e-3);
    // No finger is down any more; the list moves on by itself.
    player().frames(20);
    EXPECT_GT(node("list").position().y, 355);

    // Far more than the range allows, so the list must stop at its lower end, exactly and not
    // merely close to it.
    touches().wheel({0, 0}, 100);
    EXPECT_EQ(node("list").position(), Vec3(167, 345.9F, 0));
    // A position set by code may lie outside the range, and the frames that follow must not pull
    // it back or touch its depth.
    node("list").setPosition({167, 340, 0.4F});
    player().frames(60);
    EXPECT_EQ(node("list").position(), Vec3(167, 340, 0.4F));

    // The button lies 1900 from the list's origin, more than the view's height, and pressing it
    // must still work.
    player().press("T.b");
    EXPECT_THAT(notes(), ElementsAre("b"));
}

TEST_F(Input, ASliderFollowsTheFingerWithinItsRangeOnlyIfInteractable) {
    load("<DragSlider ref='T.volume' w='1140'/><Bar ref='T.bar' y='500' value='0.25'/>");
    player().touch({{0, 0}, {250, 600}});
    // The finger ends 600 below the slider, yet only its x counts. A value of 0.75 at 250 fits a
    // travel of 1000 about the centre, less than the control's width of 1140.
    EXPECT_FLOAT_EQ(scene().slider("volume").value(), 0.75F);
    player().touch({{0, 0}, {-3000, 0}});
    EXPECT_EQ(scene().slider("volume").value(), 0);
    player().touch({{300, 500}});
    // The bar is not interactable, so a touch on it leaves the value as loaded.
    EXPECT_EQ(scene().slider("bar").value(), 0.25F);
}

TEST_F(Input, ADropReachesItsTargetBeforeTheDragEnds) {
    load(R"(<group name="slot" x="400" size="300"><image size="100" blocks="true"/></group>
            <image name="sticker" size="200"/>)");
    // One object serves as both drag handler and drop target, so that a single list of notes shows
    // the order of the two calls.
    struct Sticker : DragHandler, DropTarget {
        explicit Sticker(SceneObject& dragged) : object(dragged) {}
        // The dragged sticker lies under the finger and would hide the slot from it, so it stops
        // taking input.
        void dragBegan() override { object.setBlocksInput(false); }
        void dragMoved(Vec2 delta) override { object.setAnchoredPosition(object.anchoredPosition() + delta); }
        void dragEnded() override { notes().emplace_back("end"); }
        void dropped(SceneObject& dragged) override { notes().push_back(dragged.name()); }
        SceneObject& object;
    } sticker(player().object("sticker"));
    sticker.object.setDragHandler(sticker);
    player().object("slot").setDropTarget(sticker);

    player().drag("sticker", "slot");
    EXPECT_THAT(notes(), ElementsAre("sticker", "end"));
    EXPECT_EQ(sticker.object.anchoredPosition(), Vec2(400, 0));
    // Nothing has turned the sticker's input back on, so it can't be picked up a second time.
    EXPECT_THROW(player().drag("sticker", "slot"), std::runtime_error);
}

TEST_F(Input, ATextFieldEditsByCharacters) {
    load("<Field ref='T.name' maxLength='5' onSubmit='T.a'/>");
    Stage& stage = player().runtime().stage();
    player().touch({{0, 0}});
    ASSERT_NE(stage.focus(), nullptr);
    TextField& field = *stage.focus();

    // The break is dropped, leaving three characters. Left puts the caret before the last, and
    // Backspace removes the whole emoji, not one of its bytes.
    field.insert("ж😀\nł");
    field.press(EditKey::Left);
    field.press(EditKey::Backspace);
    // Two characters remain of the five allowed, so three go in: the replacement for the invalid
    // byte, then a and b. The literal is split because the letters after \xFF would otherwise be
    // read as more hex digits.
    field.insert(
        "\xFF"
        "abcdef");
    EXPECT_EQ(field.text(), "ж\uFFFDabł");

    field.setText("x");  // code has cut the text short of the caret
    // The caret must first come back to the end of the shorter text; the second Backspace finds
    // nothing to remove and does no harm.
    field.press(EditKey::Backspace);
    field.press(EditKey::Backspace);
    EXPECT_EQ(field.text(), "");
    // Enter both submits and gives up the focus.
    field.press(EditKey::Enter);
    EXPECT_THAT(notes(), ElementsAre("a"));
    EXPECT_EQ(stage.focus(), nullptr);
}

}  // namespace
}  // namespace tapmoor
