/*
 * Checks how an amount becomes the text of a label: the unit, the decimals, the suffix, and when
 * the old text stays.
 */
#include "model/amount.h"

#include <gtest/gtest.h>

#include <limits>

namespace tapmoor {
namespace {

// The amount keeps its own type on the way to showAmount, which matters for float. The label
// starts with a text, so "kept" in the result means that it was not touched.
template <class Real>
std::string shown(Real amount, const AmountChain& chain) {
    SceneObject object("label", nullptr);
    Label& label = object.add<Label>();
    label.setText("kept");
    showAmount(label, amount, chain);
    return label.text();
}

TEST(Amount, FollowsTheChainOfItsLabel) {
    constexpr AmountChain kCoins{.from = 1e4, .below = SmallAmount::Rounded};
    constexpr AmountChain kPerClick{.from = 1e5, .below = SmallAmount::Plain, .highest = Unit::T, .suffix = "/click"};
    constexpr AmountChain kPrice{.highest = Unit::B, .decimals = {0, 1, 1}};
    constexpr AmountChain kAlwaysWithUnit{.from = -std::numeric_limits<double>::infinity()};
    const struct {
        double amount;
        AmountChain chain;
        std::string_view text;
    } cases[] = {
        {9'999.6, kCoins, "10000"},
        {10'000, kCoins, "10.00K"},
        {1e6, kCoins, "1.00M"},
        {2.5e18, kCoins, "2500.00Q"},
        {76'256, kPerClick, "76256/click"},
        {176'256, kPerClick, "176.26K/click"},
        {999, kPrice, "kept"},
        {100'000, kPrice, "100K"},
        {1.8e12, kPrice, "1800.0B"},
        {500, kAlwaysWithUnit, "0.50K"},
        {std::numeric_limits<double>::quiet_NaN(), kCoins, "kept"},
    };
    // For example 176'256 / 1000 is 176.256, shown as 176.26K. 1.8e12 stops at B and gives
    // 1800.0B.
    for (const auto& row : cases) EXPECT_EQ(shown(row.amount, row.chain), row.text);
}

TEST(Amount, AFloatIsComparedWithFloatBounds) {
    // The float nearest to 10^12 lies below it.
    EXPECT_EQ(shown(1e12F, {}), "1.00T");
    // Widened to double the value is 999'999'995'904, below the bound for T, and rounds to
    // 1000.00B.
    EXPECT_EQ(shown(double{1e12F}, {}), "1000.00B");
}

}  // namespace
}  // namespace tapmoor
