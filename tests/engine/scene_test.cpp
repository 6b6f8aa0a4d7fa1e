/*
 * Loads small scenes from strings, steps the player through frames of a given length and checks
 * what the nodes, labels and notes then hold. Three suites share one fixture under different
 * names, for reading the XML, for animation and for adverts and handlers. What the XML calls
 * T.name, the lookups here call name. The length of a frame is passed in seconds, so positions can
 * be worked out: 2 frames of 0.25 put a linear track 0:0 1:100 at 50.
 */
#include "engine/small_scene_test.h"

namespace tapmoor {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::ThrowsMessage;
using SceneFiles = SmallSceneTest;
using Animators = SmallSceneTest;
using LifeCycle = SmallSceneTest;

/// Elements inside one another, as deep as given.
std::string nested(int depth) {
    std::string xml;
    for (int level = 0; level < depth; ++level) xml += "<group>";
    for (int level = 0; level < depth; ++level) xml += "</group>";
    return xml;
}

TEST_F(SceneFiles, AMistakeStopsTheStartWithFileLineAndName) {
    const std::pair<std::string, const char*> mistakes[] = {
        {"<picture/>", "picture"},
        {"<Nothing/>", "Nothing"},
        {"<group colour='gold'/>", "colour"},
        {"<group x='12px'/>", "12px"},
        {"<group x='{i}'/>", "\"i\""},
        {"<image size='9' sprite='T.none'/>", "T.none"},
        {"<image size='9' src='none.svg'/>", "none.svg"},
        {"<image size='9' color='mauve'/>", "mauve"},
        {"<image/>", "w or h"},
        {"<button size='9' onPress='T.a T.none'/>", "T.none"},
        {"<Back onPress='T.none'/>", "T.none"},
        {"<button size='9' shows='T.none'/>", "T.none"},
        {"<audio ref='T.s' clip='T.none'/>", "T.none"},
        {"<rawImage ref='T.r' size='9'/><video target='T.r' clip='T.none'/>", "T.none"},
        {"<group ref='T.twice'/><group ref='T.twice'/>", "T.twice"},
        {"<sprite ref='T.loop'><use sprite='T.loop'/></sprite>", "T.loop"},
        {"<template name='Loop'><Loop/></template><Loop/>", "Loop"},
        {"<animator><state><track target='nobody' x='0:1'/></state></animator>", "nobody"},
        {"<animator><state><track x='1:0 0:1'/></state></animator>", "out of order"},
        {"<include file='none.xml'/>", "none.xml"},
        {"<group></panel>", "mismatch"},
        {nested(20'000), "nested deeper"},
    };
    for (const auto& mistake : mistakes) {
        EXPECT_THAT(
            [&] { load("\n\n" + mistake.first); },
            ThrowsMessage<SceneError>(AllOf(HasSubstr("small.xml:3"), HasSubstr(mistake.second), Not(HasSubstr("\n")))))
            << mistake.first.substr(0, 80);
    }

    load("<group ref='T.group'/>");
    // The ref exists but is a group, not a label, and the message names the C++ file that asked
    // for it.
    EXPECT_THAT([&] { scene().label("group"); },
                ThrowsMessage<SceneError>(AllOf(HasSubstr("scene_test.cpp:"), HasSubstr("T.group"))));
}

TEST_F(SceneFiles, TemplatesTakeParametersSpareAttributesAndChildren) {
    load(R"(<repeat var="i" from="1" to="2">
              <Row ref="T.row{i}" n="{i}" span="500-100" y="{i}*10"><group ref="T.inner{i}"/></Row>
            </repeat>
            <template name="Row" n="" span="0" extra="">
              <group x="{span}/2"><group x="{n}"><slot/></group><group if="{extra}" ref="T.extra"/></group>
            </template>)");
    // span is worked out before it is put in, so x is (500-100)/2 = 200; pasted as text it would
    // be 500-100/2 = 450. y is no parameter of Row and goes to the template's outer group, as 2*10
    // = 20. The slot's group then adds n = 2 for inner2.
    EXPECT_EQ(node("row2").anchoredPosition(), Vec2(200, 20));
    EXPECT_EQ(node("inner2").canvasPosition(), Vec2(202, 20));
    EXPECT_THROW(node("extra"), SceneError);
}

TEST_F(SceneFiles, WorldPositionsReadBackExactlyAndFollowTheParent) {
    // Under a parent at 33.3 with scale 0.7, converting a position there and back can round, but
    // these comparisons are exact.
    load("<group ref='T.outer' x='33.3' scale='0.7'><group ref='T.inner' world='167.1 321'/></group>");
    EXPECT_EQ(node("inner").position(), Vec3(167.1F, 321, 0));
    node("inner").setPosition({166.4F, 350.5F, 90});
    EXPECT_EQ(node("inner").position(), Vec3(166.4F, 350.5F, 90));

    // The parent keeps its x, so the child's world x must not change at all; y goes from 350.5 to
    // 349.5 and is compared with a tolerance.
    node("outer").setAnchoredPosition({33.3F, 256});
    EXPECT_EQ(node("inner").position().x, 166.4F);
    EXPECT_NEAR(node("inner").position().y, 349.5F, 1e-3);
}

TEST_F(SceneFiles, CaptionsFollowTheLanguageAndLabelsThatCodeWritesDoNot) {
    load(R"(<label ref="T.caption" w="9" h="9" text="one\ntwo" pl="raz"/><label ref="T.count" w="9" h="9" text="0"/>)");
    scene().label("count").print(7, "/", 9);
    scene().scene().setCaptionLanguage("pl");
    EXPECT_EQ(scene().label("caption").text(), "raz");
    // The label has no ru caption, so it returns to its text rather than staying in the last
    // language.
    scene().scene().setCaptionLanguage("ru");
    EXPECT_EQ(scene().label("caption").text(), "one\ntwo");
    EXPECT_EQ(scene().label("count").text(), "7/9");
}

// Track keys are time:value, in seconds. hold stays on its last key, once closes the panel as it
// ends, and loop starts over. The last state has two words for a name, and none alone finds it.
constexpr std::string_view kAnimated = R"(
    <panel ref="T.panel"><group ref="T.thing" name="thing"/></panel>
    <animator ref="T.animator">
      <state name="hold"><track target="thing" x="0:0 1:100" ease="linear"/></state>
      <state name="once" end="once" close="T.panel"><track target="thing" y="0:0 1:100" ease="linear"/></state>
      <state name="loop" end="loop"><track target="thing" rotation="0:0 1:100" ease="linear"/></state>
      <state name="a none"/>
    </animator>)";

TEST_F(Animators, AskingEveryFrameDoesNotRestartAndAnotherStatePutsThingsBack) {
    load(kAnimated);
    Animator& animator = scene().animator("animator");
    for (int frame = 0; frame < 6; ++frame) {
        // Six frames make 1.5 seconds. If stop and play began the state anew, the shift would
        // never pass 25; 100 shows that its time ran on.
        animator.stop();
        animator.play("hold");
        player().frames(1, 0.25F);
    }
    EXPECT_EQ(node("thing").pose.shift.x, 100);
    EXPECT_EQ(node("thing").anchoredPosition().x, 0);

    animator.play("loop");
    // 1.25 seconds wrap round to 0.25, so the rotation is 25; loop has no x track, so the shift
    // that hold left is undone.
    player().frames(5, 0.25F);
    EXPECT_EQ(node("thing").pose.shift.x, 0);
    EXPECT_EQ(node("thing").pose.rotation, 25);
    animator.play("none");
    EXPECT_EQ(node("thing").pose.rotation, 0);
    EXPECT_EQ(animator.state(), "none");

    animator.play("missing");
    EXPECT_THAT(player().takeEvents().errors, ElementsAre(AllOf(HasSubstr("T.animator"), HasSubstr("missing"))));
}

TEST_F(Animators, AOnceStateClosesItsPanelAndCanPlayAgain) {
    load(kAnimated);
    for (int round = 0; round < 2; ++round) {
        scene().panel("panel").show();
        scene().animator("animator").play("once");
        player().frames(2, 0.25F);
        EXPECT_EQ(node("thing").pose.shift.y, 50);
        EXPECT_TRUE(visible("panel"));
        // A single frame of 9 seconds jumps far past the end at 1 second, and must still close the
        // panel and put the thing back.
        player().frames(1, 9);
        EXPECT_EQ(node("thing").pose.shift.y, 0);
        EXPECT_FALSE(visible("panel"));
    }
}

TEST_F(Animators, AVideoPlaysFromItsStartEachTimeItIsEnabled) {
    load(R"(<rawImage ref="T.screen" size="500"/><video ref="T.player" target="T.screen" clip="T.film" enabled="false"/>
            <clip ref="T.film"><group ref="T.actor">
              <animator on="show"><state><track x="0:0 1:100" ease="linear"/></state></animator>
            </group></clip>)");
    for (int round = 0; round < 2; ++round) {
        scene().video("player").show();
        // Half a second gives 50 in both rounds; a clip that went on from where it stopped would
        // be further along in the second.
        player().frames(2, 0.25F);
        EXPECT_EQ(node("actor").pose.shift.x, 50);
        EXPECT_EQ(node("screen").children().size(), 1U);
        scene().video("player").hide();
        player().frames();
        EXPECT_THAT(node("screen").children(), IsEmpty());
    }
}

TEST_F(Animators, ParticlesComeAtTheirRateAndLeaveTheGamesDiceAlone) {
    load("<Sparkles ref='T.sparks' rate='10' life='5'/>");
    // Sets up one roll, which must still be there for the last line to take, so the sparks may not
    // use it.
    player().rolls(0, 1, {0.5F});
    auto& sparks = static_cast<Emitter&>(scene().particles("sparks"));
    // One second at a rate of 10 makes 10 sparks. The next second adds none, and with a life of 5
    // none has gone yet.
    player().frames(4, 0.25F);
    sparks.setEmitting(false);
    player().frames(4, 0.25F);
    EXPECT_EQ(sparks.particles().size(), 10U);
    EXPECT_EQ(services->random.real(0, 1), 0.5F);
}

TEST_F(LifeCycle, AnAdvertPausesFramesAndTimersAndPaysOnlyAtItsEnd) {
    load("<button size='400' onPress='T.a'/>");
    std::vector<AdvertResult> results;
    const auto note = [&](AdvertResult result) { results.push_back(result); };
    services->adverts.initialise("1234567");
    services->timers.after(1, [] { notes().emplace_back("timer"); });

    services->adverts.show("gem", note);
    // Fails because the first advert is still up, and leaves that one running.
    services->adverts.show("tickets", note);
    EXPECT_FALSE(player().canPress("T.a"));
    // 19 frames make 4.75 seconds; the one after brings it to 5, when the advert finishes.
    player().frames(19, 0.25F);
    EXPECT_THAT(results, ElementsAre(AdvertResult::Failed));
    player().frames(1, 0.25F);
    services->adverts.show("gem", note);
    player().press("Advert.close");
    EXPECT_THAT(results, ElementsAre(AdvertResult::Failed, AdvertResult::Finished, AdvertResult::Skipped));
    EXPECT_EQ(framesRun, 0);

    // The adverts took 5 seconds that the 1 second timer must not have counted: after 0.75 more it
    // is still waiting.
    player().frames(3, 0.25F);
    EXPECT_THAT(notes(), IsEmpty());
    player().frames(9, 0.25F);
    EXPECT_THAT(notes(), ElementsAre("timer"));
}

TEST_F(LifeCycle, AHandlerThatThrowsIsLoggedAndTheNextOneRuns) {
    load("<button size='400' onPress='T.throws T.b'/>");
    // Finds the button by its second handler, but the press runs both in order, the throwing one
    // first.
    player().press("T.b");
    player().stop();
    EXPECT_THAT(notes(), ElementsAre("b", "suspend"));
    EXPECT_THAT(player().takeEvents().errors, ElementsAre(AllOf(HasSubstr("T.throws"), HasSubstr("on purpose"))));
}

}  // namespace
}  // namespace tapmoor
