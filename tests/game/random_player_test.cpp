// A player who does anything at all. TAPMOOR_RANDOM_SEED and TAPMOOR_RANDOM_MOVES make a different or a longer run.
#include <cstdlib>
#include <random>

#include "support/game_test.h"
#include "support/saves.h"

namespace tapmoor {
namespace {

// An unset variable gives the fallback. A set one goes through atoi, which turns text without a
// leading number into 0, and with 0 moves the loop below makes none.
int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value == nullptr ? fallback : std::atoi(value);
}

// nameOf uses these values as indexes into its list of names, so both must keep the same order.
enum class Save { Empty, Affluent, Complete, Damaged };

// Each choice, from the button to the length of a frame, is drawn from dice_, so in one build a
// seed repeats its choices as long as the game answers alike, and a draw added anywhere shifts
// those that follow it.
class RandomPlayer : public GameTest, public testing::WithParamInterface<Save> {
protected:
    // Gives 0 to count - 1. A count of 0 would divide by zero, so the callers rule out an empty
    // list first.
    int upTo(int count) { return static_cast<int>(dice_() % count); }
    Vec2 anywhere() { return Vec2(upTo(1600), upTo(2700)) - Vec2(800, 1350); }
    // The result refers into the choices. One taken from a temporary array lasts only to the end
    // of the full expression, so it has to be used within the same call.
    template <class Choices>
    const auto& anyOf(const Choices& choices) {
        return choices[upTo(static_cast<int>(std::size(choices)))];
    }

    void makeMove() {
        const int kind = upTo(200);
        // With an advert on show, 120 kinds in 200 end it: 90 surely as Finished, 30 with one of
        // the values 0 to 2. The rest go on to the moves below, so kind 125 still presses a
        // button.
        if (runtime().adverts().showing() && kind < 120) {
            endAdvert(kind < 90 ? AdvertResult::Finished : static_cast<AdvertResult>(upTo(3)));
        } else if (kind < 130) {
            pressAnything();
        } else if (kind < 150) {
            touch({anywhere(), anywhere(), anywhere()});
        } else if (kind < 165) {
            useAnotherFinger();
        } else if (kind < 175) {
            typeAnything();
        } else if (kind < 195) {
            frames(10 + upTo(30), anyOf(std::array{kFrameSeconds, 0.1F, 1.0F / 3}));
        } else if (kind < 199) {
            runtime().renderer().draw(painter_);
        } else if (upTo(3) == 0) {
            // Kind 199 gets here one time in three, so a restart comes about once in 600 moves, or
            // five times in the default 3000.
            restart(anyOf(std::array{0.0, 90.0, 4e4, 3e6, -5e5}));
        }
        frames(upTo(4), anyOf(std::array{0.0F, kFrameSeconds, kFrameSeconds, 0.05F, 1.0F / 3}));
    }

    /// It favours what it has pressed the least, which takes it into every corner.
    void pressAnything() {
        const std::vector<ReachableButton> reachable = buttons();
        if (reachable.empty()) return;
        // Four random looks keep the least pressed: counts of 5, 2, 2 and 0 end with the 0, and
        // among equals the first stays. Buttons are told apart by their handlers, and one not met
        // before counts as 0.
        const ReachableButton* chosen = &anyOf(reachable);
        for (int look = 0; look < 3; ++look) {
            const ReachableButton& other = anyOf(reachable);
            if (presses_[other.handlers] < presses_[chosen->handlers]) chosen = &other;
        }
        const bool erases = std::ranges::count(chosen->handlers, "saver.deleteSaver") > 0;
        // Only a run that began empty may erase its save; the others would lose what they are
        // meant to play with. The refused press isn't counted either.
        if (erases && GetParam() != Save::Empty) return;
        ++presses_[chosen->handlers];
        touch({chosen->reach.point});
    }

    /// This one stays down across other moves.
    void useAnotherFinger() {
        constexpr Touches::FingerId kOther = 7;
        const std::vector<ReachableButton> reachable = buttons();
        if (upTo(2) == 0) {
            otherFinger_ = reachable.empty() || upTo(3) == 0 ? anywhere() : anyOf(reachable).reach.point;
            runtime().touches().down(kOther, otherFinger_);
        } else {
            runtime().touches().up(kOther, upTo(2) == 0 ? otherFinger_ : anywhere());
        }
    }

    void typeAnything() {
        const std::array<std::string, 9> texts{
            "", "Ana", "ab1cd", "ßǆ😀éж", "\xFF\xC3", "../..?#|", "KeT+|+Marlo", " \n\t", std::string(5000, 'w')};
        for (const Placement& placed : runtime().touches().survey()) {
            if (auto* input = placed.node->find<TextInput>()) input->setText(anyOf(texts));
        }
    }

    void damageSave() {
        constexpr int kLargest = std::numeric_limits<int>::max();
        const PreferenceValues values = prefs().values();
        for (const auto& [key, value] : values) {
            // About one key in four is damaged, with a value of its own type. The two named here
            // stay as they are.
            if (upTo(4) != 0 || key == "checkLanguage" || key == "news22") continue;
            if (std::holds_alternative<int>(value))
                prefs().setInt(key, anyOf(std::array{-kLargest - 1, -1, 2, 99, kLargest}));
            if (std::holds_alternative<float>(value))
                prefs().setFloat(key, anyOf(std::array{-5.0F, 3e38F, NAN, INFINITY}));
            if (std::holds_alternative<std::string>(value)) prefs().setString(key, "-9223372036854775808\xFF");
        }
    }

    void expectNoDebts() {
        EXPECT_GE(savedFloat("coins2"), 0);
        for (const char* key : {"gems", "tickets2", "caseLegendary", "caseChromatic", "shardCaseInt", "ad"}) {
            EXPECT_GE(savedInt(key), 0) << key;
        }
    }

    /// Waits, fills in what is asked for and takes the way back where there is one, until the box can be tapped.
    bool findsTheBox() {
        const auto leadsBack = [](const ReachableButton& button) {
            return std::ranges::any_of(button.handlers, [](const std::string& handler) {
                return handler.find("Back") != std::string::npos || handler.find(".back") != std::string::npos;
            });
        };
        runtime().touches().cancelAll();
        for (int attempt = 0; attempt < 400; ++attempt) {
            for (const char* input : {"clickBox.nicknameInput", "clickBox.nicknameInput2"}) type(input, "Ana");
            frames(10, 0.1F);
            if (canPress("clickBox.boxClicked")) return true;
            const std::vector<ReachableButton> reachable = buttons();
            const auto back = std::ranges::find_if(reachable, leadsBack);
            // Attempts 3, 7, 11 and so on press something else even if there is a way back, so one
            // that changes nothing can't use up all 400.
            if (back != reachable.end() && attempt % 4 != 3) {
                touch({back->reach.point});
            } else {
                pressAnything();
            }
        }
        shot("trapped.png");
        return false;
    }

private:
    std::mt19937 dice_{static_cast<unsigned>(fromEnvironment("TAPMOOR_RANDOM_SEED", 1))};
    std::map<std::vector<std::string>, int> presses_;
    Vec2 otherFinger_{0};
    SoftwarePainter painter_{Pixels(90, 160)};
};

TEST_P(RandomPlayer, NeverBreaksTheGameNorGetsTrapped) {
    constexpr int kMovesBetweenChecks = 150;
    settings().promoCode = "offline";  // without one, redeeming a code is a logged error
    if (GetParam() == Save::Affluent) saveAffluence(prefs());
    if (GetParam() == Save::Complete || GetParam() == Save::Damaged) saveEverything(prefs());
    start();
    for (int move = 1, moves = fromEnvironment("TAPMOOR_RANDOM_MOVES", 3000); move <= moves; ++move) {
        makeMove();
        ASSERT_THAT(events().errors, testing::IsEmpty()) << "at move " << move;
        if (move % kMovesBetweenChecks != 0) continue;
        if (GetParam() == Save::Damaged) {
            // The damage is done while the game is stopped, so that start loads it, and to a save
            // filled afresh, so that it doesn't pile up. The first 150 moves still run on an
            // undamaged one. Debts aren't checked here because damageSave itself writes negative
            // amounts.
            stop();
            saveEverything(prefs());
            damageSave();
            start();
        } else {
            expectNoDebts();
            ASSERT_TRUE(findsTheBox()) << "after move " << move << "; see trapped.png";
        }
    }
}

std::string nameOf(const testing::TestParamInfo<Save>& run) {
    return std::array{"Empty", "Affluent", "Complete", "Damaged"}[static_cast<int>(run.param)];
}

INSTANTIATE_TEST_SUITE_P(From, RandomPlayer,
                         testing::Values(Save::Empty, Save::Affluent, Save::Complete, Save::Damaged), nameOf);

}  // namespace
}  // namespace tapmoor
