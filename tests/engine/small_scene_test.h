// A fixture that plays a few lines of scene, on top of the real kit, with a game that only takes notes.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fstream>

#include "drive/player.h"
#include "support/scratch_folder.h"

namespace tapmoor {

class SmallSceneTest : public testing::Test {
protected:
    /// The scene's lines are those of "small.xml". Its buttons may use the handlers T.a, T.b and T.throws.
    void load(std::string_view xml) {
        player_.reset();
        notes().clear();
        if (!exists(folder_ / "scene")) {
            create_directory(folder_ / "scene");
            for (const char* shared : {"art", "audio"}) create_symlink(assetFolder() / shared, folder_ / shared);
            std::ofstream index(folder_ / "scene/scene.xml");
            index << "<scene>";
            for (const std::string file : {"theme.xml", "kit.xml", "common.xml", "small.xml", "advert.xml"}) {
                if (file != "small.xml") create_symlink(assetFolder() / "scene" / file, folder_ / "scene" / file);
                index << "<include file='" << file << "'/>";
            }
            index << "</scene>";
        }
        std::ofstream(folder_ / "scene/small.xml") << "<scene>" << xml << "</scene>";
        player_.emplace(HeadlessPlayer::Options{.data = folder_ / "data", .assets = folder_.path(), .game = make});
        player_->start();
    }

    HeadlessPlayer& player() { return *player_; }
    Touches& touches() { return player().runtime().touches(); }
    References scene() { return {player().runtime().stage(), "T"}; }
    Node& node(std::string_view name) { return static_cast<Node&>(scene().object(name)); }
    bool visible(std::string_view name) { return HeadlessPlayer::visible(player().reference(qualified("T", name))); }

    /// What the game was asked to do, in order.
    static std::vector<std::string>& notes() {
        static std::vector<std::string> taken;
        return taken;
    }
    static inline Services* services = nullptr;
    static inline int framesRun = 0;

private:
    struct NoteTaker : Gameplay {
        void start() override { framesRun = 0; }
        void update(float /*dt*/) override { ++framesRun; }
        void suspend() override { notes().emplace_back("suspend"); }
        void resume() override { notes().emplace_back("resume"); }
    };

    static std::unique_ptr<Gameplay> make(Scene& /*scene*/, HandlerTable& table, Services& engine) {
        services = &engine;
        const Handlers handlers(table, "T");
        for (const char* name : {"a", "b"}) handlers.add(name, [name] { notes().emplace_back(name); });
        handlers.add("throws", [] { throw std::runtime_error("on purpose"); });
        return std::make_unique<NoteTaker>();
    }

    ScratchFolder folder_;
    std::optional<HeadlessPlayer> player_;
};

}  // namespace tapmoor
