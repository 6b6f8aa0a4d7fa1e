// Large amounts as labels show them: 10.00K, 1.8B.
#pragma once

#include <optional>
#include <string_view>

#include "model/enum_array.h"
#include "platform/widgets.h"

namespace tapmoor {

enum class Unit { K, M, B, T, Q, First = K, Last = Q };

/// What a label does with an amount below its first threshold.
enum class SmallAmount { KeepText, Rounded, Plain };

/// Each kind of label has a chain of its own.
struct AmountChain {
    /// The first amount that is given a unit, which is K at least.
    double from = 1e3;
    SmallAmount below = SmallAmount::KeepText;
    Unit highest = Unit::Q;
    EnumArray<Unit, int> decimals{2, 2, 2, 2, 2};
    /// Follows the amount, with or without a unit.
    std::string_view suffix;
};

inline constexpr AmountChain kCoinsChain{.from = 1e4, .below = SmallAmount::Rounded};

struct AmountText {
    NumberText number;
    /// Nothing below the first threshold.
    std::optional<Unit> unit;

    std::string_view letter() const;
};

/// Nothing if the label is to keep its text. A float is compared, divided and printed as a float.
std::optional<AmountText> formatAmount(double amount, const AmountChain& chain);
std::optional<AmountText> formatAmount(float amount, const AmountChain& chain);

template <std::floating_point Real>
void showAmount(Label& label, Real amount, const AmountChain& chain) {
    if (const auto text = formatAmount(amount, chain)) label.print(text->number, text->letter(), chain.suffix);
}

}  // namespace tapmoor
