/*
 * Picks the unit for an amount by the rules of its chain, divides by the size of that unit and
 * formats the quotient with the decimals set for it.
 */
#include "model/amount.h"

#include <cmath>

namespace tapmoor {
namespace {

constexpr EnumArray<Unit, double> kUnitSizes{1e3, 1e6, 1e9, 1e12, 1e15};
constexpr EnumArray<Unit, std::string_view> kUnitLetters{"K", "M", "B", "T", "Q"};

template <class Real>
std::optional<AmountText> format(Real amount, const AmountChain& chain) {
    // NaN fails every comparison, so without this line it would pass the threshold test and come
    // out with a K.
    if (std::isnan(amount)) return std::nullopt;
    if (amount < static_cast<Real>(chain.from)) {
        if (chain.below == SmallAmount::KeepText) return std::nullopt;
        return AmountText{chain.below == SmallAmount::Rounded ? fixed(amount, 0) : plain(amount), std::nullopt};
    }
    // The sizes rise, so the last match is the largest unit that fits: 1,800,000 gives 1.80 and M.
    Unit unit = Unit::K;
    for (const Unit larger : kAll<Unit>) {
        if (larger <= chain.highest && amount >= static_cast<Real>(kUnitSizes[larger])) unit = larger;
    }
    return AmountText{fixed(amount / static_cast<Real>(kUnitSizes[unit]), chain.decimals[unit]), unit};
}

}  // namespace

std::string_view AmountText::letter() const {
    return unit ? kUnitLetters[*unit] : std::string_view{};
}

std::optional<AmountText> formatAmount(double amount, const AmountChain& chain) {
    return format(amount, chain);
}

std::optional<AmountText> formatAmount(float amount, const AmountChain& chain) {
    return format(amount, chain);
}

}  // namespace tapmoor
