/*
 * Sends JSON requests to a player with a small scene, and checks the replies and what the requests
 * did. load sets the scene, then ask passes a request through answer and parses the reply. The
 * requests of a test act on one player, so an earlier one sets the state for the next.
 */
#include "drive/protocol.h"

#include <nlohmann/json.hpp>

#include "engine/small_scene_test.h"

namespace tapmoor {
namespace {

using Json = nlohmann::json;

class Protocol : public SmallSceneTest {
protected:
    Json ask(std::string_view request) { return Json::parse(answer(player(), request)); }
};

TEST_F(Protocol, DescribesWidgetsAndButtonsInItsOwnCoordinates) {
    load(
        R"(<PlainButton ref="T.button" x="256" y="-512" w="200" h="100" sprite="CanvasManager.agree" onPress="T.a T.b"/>
            <panel enabled="false"><label ref="T.label" name="caption" w="99" h="99" text="żółw" size="60"/></panel>)");
    // The area can be larger than the widget: 176 high against 100, both centred on y 768, since
    // 680 + 88 and 718 + 50 meet there. `touch` is that centre.
    EXPECT_EQ(
        ask(R"({"op":"buttons"})")["buttons"],
        R"([{"handlers":["T.a","T.b"],"x":876,"y":718,"w":200,"h":100,"area":[876,680,200,176],"touch":[976,768]}])"_json);
    ask(R"({"op":"touch","path":[[880,720]]})");
    ask(R"({"op":"press","handler":"T.b","times":2})");
    // One touch and two presses make three activations. Each runs both handlers, which makes six
    // notes, but clicks once.
    EXPECT_EQ(notes().size(), 6U);
    EXPECT_EQ(ask(R"({"op":"events"})")["sounds"], Json(3, "canvasClickAUDIO"));

    const Json button = ask(R"({"op":"get","ref":"T.button"})");
    EXPECT_EQ(button["sprite"], "agree");
    EXPECT_NEAR(button["x"], 168.1, 1e-4);
    EXPECT_NEAR(button["y"], 355.3, 1e-4);
    // The label itself is enabled, but the panel around it isn't, so it is not visible.
    const Json label = ask(R"({"op":"get","object":"caption"})");
    EXPECT_EQ(Json({label["text"], label["font"], label["size"], label["enabled"], label["visible"]}),
              Json({"żółw", "skirmFont", 60, true, false}));
    EXPECT_EQ(framesRun, 0);
}

TEST_F(Protocol, LoadedRollsTheStoreAndTheClockLastAcrossAStop) {
    load("");
    const Instant before = services->clock.now();
    ask(R"({"op":"rolls","min":1,"max":100,"values":[7,8],"then":9})");
    // Four frames of half a second move the clock on by 2 seconds. With the -62 sent while the
    // player is stopped, that makes the -60 below.
    ask(R"({"op":"frames","count":4,"dt":0.5})");
    ask(R"({"op":"stop"})");
    ask(R"({"op":"clock","seconds":-62})");
    ask(R"({"op":"prefs","int":{"level":3},"float":{"coins":0.5},"string":{"name":"Ana"}})");
    ask(R"({"op":"start"})");

    // The loaded 7 and 8 come first, then the 9 repeats.
    for (const int roll : {7, 8, 9, 9}) EXPECT_EQ(services->random.integer(1, 100), roll);
    EXPECT_EQ(services->clock.now() - before, std::chrono::seconds(-60));
    EXPECT_EQ(ask(R"({"op":"prefs"})"),
              R"({"ok":true,"int":{"level":3},"float":{"coins":0.5},"string":{"name":"Ana"}})"_json);
}

TEST_F(Protocol, BackSaysWhetherItPressedLeftOrDidNothing) {
    const std::pair<const char*, const char*> scenes[] = {
        {"<panel backLeaves='true'><Backdrop/><Back onPress='T.a'/></panel>", "pressed"},
        {"<panel backLeaves='true'><Backdrop/></panel>", "leaves"},
        {"<panel><Backdrop/></panel>", "nothing"},
    };
    for (const auto& [scene, done] : scenes) {
        load(scene);
        EXPECT_EQ(ask(R"({"op":"back"})")["back"], done) << scene;
        // The string_view compares the text, where two char pointers would compare addresses.
        EXPECT_EQ(notes().size(), std::string_view(done) == "pressed" ? 1U : 0U) << scene;
    }
}

TEST_F(Protocol, ABadRequestIsAnsweredWithAnError) {
    load("<button size='200' onPress='T.a'/><Veil/>");
    // The player already runs after load, so "start" is a bad request here, though it is accepted
    // after a stop.
    for (const char* request :
         {"{", "[]", R"({"op":"fly"})", R"({"op":"start"})", R"({"op":"press","handler":"T.a"})",
          R"({"op":"call","handler":"T.z"})", R"({"op":"get","ref":"T.z"})", R"({"op":"touch","path":[]})",
          R"({"op":"frames","dt":-1})", R"({"op":"advert","result":"finished"})",
          R"({"op":"shot","file":"/no/such/folder.png"})"}) {
        const Json reply = ask(request);
        EXPECT_EQ(reply["ok"], false) << request;
        // A missing error reads as an empty one, so it fails as well.
        EXPECT_NE(reply.value("error", ""), "") << request;
    }
}

}  // namespace
}  // namespace tapmoor
