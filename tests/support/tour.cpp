/*
 * Walks the whole game through a HeadlessPlayer by pressing buttons and running frames until the
 * expected panel opens or closes. Each stage leaves the game where the next one begins, so their
 * order matters. The stages are built from open(), leave() and visit(), which rest on
 * pressWhenReady() for the touch and on waitUntil() for the outcome. Each wait is bounded, so a
 * stuck screen ends the walk with an exception instead of hanging it.
 */
#include "support/tour.h"

#include <cctype>

#include "support/saves.h"

namespace tapmoor {
namespace {

// 12,000 frames, which is 200 seconds of play at 60 frames a second. The limit is counted in
// frames, so a slow machine doesn't shorten it.
constexpr int kPatienceInFrames = 60 * 200;
/// Long enough for the slowest popup to let itself be closed.
constexpr int kFramesToLinger = 200;

// Holds references only, so the player and the callback must outlive it.
class Tour {
public:
    Tour(HeadlessPlayer& player, const std::function<void(const std::string&)>& arrived)
        : player_(player), arrived_(arrived) {}

    // Being able to press the box again shows that the last stage closed what it opened and that
    // nothing still covers the main view.
    void take() {
        arrive();
        visitMenus();
        visitFighters();
        visitCases();
        visitProfile();
        visitDuels();
        if (!player_.canPress("clickBox.boxClicked")) throw std::runtime_error("the tour did not end at the box");
    }

private:
    // The save is written while the player is stopped, so the game finds it when it starts. The
    // zeros must follow saveEverything(), which would overwrite them with ones.
    void arrive() {
        saveEverything(player_.prefs());
        // Still to come: the first run, the news and the last badge.
        for (const char* key : {"checkLanguage", "news22", "2"}) player_.prefs().setInt(key, 0);
        player_.prefs().setInt("amount", 12);
        player_.start();
        see("CanvasLanguage");
        open("nextLanguage", "CanvasUsername");
        leave("clickBox.usernameNext", "CanvasUsername");
        waitUntil("CanvasLanguage", false);

        // The clock moves while the game is stopped, so the second start finds that 4,000 seconds,
        // a little over an hour, have passed. That gives the offline earnings something to show,
        // after the news.
        player_.stop();
        player_.moveClock(4000);
        player_.start();
        see("CanvasNews");
        leave("newsClicked", "CanvasNews");
        see("CanvasOffline");
        leave("clickBox.earnOffline", "CanvasOffline");
        see("CanvasStart");
    }

    void visitMenus() {
        open("upgradesClicked", "CanvasUpgrades");
        waitUntil("CanvasStart", false);
        open("shardsClicked", "CanvasShards");
        visit("vandrelShardClicked", "CanvasVandrelShard", "vandrelShardBack");
        visit("fennickShardClicked", "CanvasFennickShard", "fennickShardBack");
        visit("omiraShardClicked", "CanvasOmiraShard", "omiraShardBack");
        leave("shardsBack", "CanvasShards");
        leave("upgradesBack", "CanvasUpgrades");
        // This popup comes by itself once the upgrades are closed, so it is awaited with see() and
        // has no opener. The same goes for CanvasAllBadges after the badge is dismissed.
        see("CanvasShowBadge");
        leave("clickBackgroundBadge", "CanvasShowBadge");
        visit("badgeClicked", "CanvasBadge", "badgeWroc");
        see("CanvasAllBadges");
        leave("clickedCompleted", "CanvasAllBadges");

        open("settingsClicked", "CanvasSettings");
        visit("clickContent", "contentPolicy", "contentBack");
        leave("settingsBack", "CanvasSettings");
        visit("rankingClicked", "CanvasRanking", "rankingBack");
        open("albumClicked", "CanvasAlbum");
        visit("stickersClicked", "CanvasStickers", "stickersBack");
        leave("albumBack", "CanvasAlbum");
    }

    // Each tab is opened from the one before, with no closing between them. The fighters' names
    // give the rest: "Marvix" is opened by "marvixClicked", shown on "CanvasMarvix" and closed by
    // "marvixBack".
    void visitFighters() {
        struct Tab {
            const char* handler;
            const char* list;
            std::vector<std::string> fighters;
        };
        const Tab tabs[] = {
            {"skirmersClicked", "CanvasSkirmers", {"Marvix", "Quibi", "Dunro", "Haggor", "Jexi"}},
            {"rareChoose", "CanvasSkirmersRare", {"Bokra"}},
            {"epicChoose", "CanvasSkirmersEpic", {"Yuva"}},
            {"legendaryChoose", "CanvasSkirmersLegendary", {"Ravik", "Korrin"}},
            {"mythicSkirmers", "CanvasSkirmersMythic", {"Vandrel", "Fennick", "Omira"}},
            {"chromaticChoose", "CanvasChromatic", {"Wistra"}},
        };
        for (const Tab& tab : tabs) {
            open(tab.handler, tab.list);
            for (const std::string& fighter : tab.fighters) {
                // tolower() returns an int, and without the cast it could not be joined to the
                // string.
                const std::string lower = static_cast<char>(std::tolower(fighter.front())) + fighter.substr(1);
                visit(lower + "Clicked", "Canvas" + fighter, lower + "Back");
            }
        }
        // One press closes whichever lists are still open, so each of them is checked, not just
        // the last.
        press("upgradesBack");
        for (const Tab& tab : tabs) waitUntil(tab.list, false);
    }

    void visitCases() {
        open("caseClicked", "CanvasCase");
        visit("legendaryCaseClicked", "CanvasChooseCard", "backLegendaryCase");
        visit("caseChromatic", "CanvasCaseChromatic", "caseChromaticBack");
        leave("backCase", "CanvasCase");
        visit("shopClicked", "CanvasShop", "shopBack");
    }

    void visitProfile() {
        open("profileClicked", "CanvasProfile");
        visit("showUsername", "CanvasUsername2", "clickBox.usernameNext2");
        visit("avatarClicked", "CanvasAvatar", "avatarBack");
        visit("backgroundClicked", "CanvasBackground", "backBackground");
        visit("passClicked", "CanvasBattle", "passBack");
        visit("codeClicked", "CanvasCode", "codeBack");
        visit("hallOfGloryClicked", "CanvasGlory", "hallOfGloryBack");
        leave("profileBack", "CanvasProfile");
    }

    void visitDuels() {
        open("DuelsClicked", "CanvasDuels");
        visit("choose2Clicked", "CanvasChoose2", "choose2Back");
        // Choosing a fighter is what closes this screen. The choice also matters later: the walk
        // needs the next fight to be lost, since only a defeat brings up the offer to revive.
        visit("choose1Clicked", "CanvasChoose1", "clickBox.selectYuva");
        open("clickExtremeBoss", "fightMiddleBoos");  // Yuva alone is no match for it
        see("CanvasADMORE");
        leave("reviveBack", "CanvasADMORE");
        leave("nextExtremeFight", "fightMiddleBoos");
        waitUntil("CanvasDuels", false);

        // Pressed rather than opened, because CanvasDuels has been reported once already and
        // `arrived` should not hear of it twice.
        press("DuelsClicked");
        visit("skirmFightChoose", "CanvasSkirmFightChoose", "qvq.startBattle");
        see("CanvasSkirmFight");
        leave("qvq.nextButtonClicked", "CanvasSkirmFight");
    }

    void press(std::string_view handler) { pressWhenReady(player_, qualified("CanvasManager", handler)); }

    // Runs at least one frame, even if the panel is already as wanted, so that a press just made
    // has a chance to take effect. After 12,000 frames without success it throws, naming the
    // screen.
    void waitUntil(std::string_view screen, bool shown) {
        const Widget& panel = *player_.reference(qualified("CanvasManager", screen)).widget;
        for (int frame = 0; frame == 0 || panel.enabled() != shown; ++frame) {
            if (frame == kPatienceInFrames) {
                throw std::runtime_error(std::string(screen) + (shown ? " does not open" : " does not close"));
            }
            player_.frames();
        }
    }

    // The callback comes before the lingering, so it sees the screen in its first frame, before
    // any opening animation has gone on. The 200 frames then let the closing button become usable.
    void see(std::string_view screen) {
        waitUntil(screen, true);
        arrived_(qualified("CanvasManager", screen));
        player_.frames(kFramesToLinger);
    }

    void open(std::string_view handler, std::string_view screen) {
        press(handler);
        see(screen);
    }

    void leave(std::string_view handler, std::string_view screen) {
        press(handler);
        waitUntil(screen, false);
    }

    void visit(std::string_view opener, std::string_view screen, std::string_view closer) {
        open(opener, screen);
        leave(closer, screen);
    }

    HeadlessPlayer& player_;
    const std::function<void(const std::string&)>& arrived_;
};

}  // namespace

// Looks every tenth frame, since searching for a button costs more than running a frame needs, and
// runs none if the button is ready at once. When patience runs out it presses all the same, and
// press() throws an error that names the handler.
void pressWhenReady(HeadlessPlayer& player, std::string_view handler) {
    constexpr int kStride = 10;
    for (int frame = 0; frame < kPatienceInFrames && !player.canPress(handler); frame += kStride)
        player.frames(kStride);
    player.press(handler);
}

void takeTheTour(HeadlessPlayer& player, const std::function<void(const std::string& screen)>& arrived) {
    Tour(player, arrived).take();
}

}  // namespace tapmoor
