// Arrays with an element for each member of an enum, and a way to walk over those members.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace tapmoor {

/// An enum takes part by naming its `First` and `Last` members. A `None` stands before `First` and has no element.
template <class Enum>
inline constexpr std::size_t kCount = static_cast<std::size_t>(Enum::Last) - static_cast<std::size_t>(Enum::First) + 1;

/// Counted from 0 at `First`.
template <class Enum>
constexpr std::size_t indexOf(Enum member) {
    return static_cast<std::size_t>(member) - static_cast<std::size_t>(Enum::First);
}

/// The member with that number, if there is one: the safe way from a stored int to an enum.
template <class Enum>
constexpr std::optional<Enum> numbered(int number) {
    if (number < static_cast<int>(Enum::First) || number > static_cast<int>(Enum::Last)) return std::nullopt;
    return static_cast<Enum>(number);
}

/// `for (Fighter fighter : kAll<Fighter>)`
template <class Enum>
inline constexpr auto kAll = [] {
    std::array<Enum, kCount<Enum>> members{};
    int number = static_cast<int>(Enum::First);
    for (Enum& member : members) member = static_cast<Enum>(number++);
    return members;
}();

/// Written like an array, in the enum's order: `EnumArray<Boss, Row> rows{Row{...}, Row{...}, ...}`. Indexing it with
/// `None` throws.
template <class Enum, class Value>
struct EnumArray {
    std::array<Value, kCount<Enum>> values;

    constexpr Value& operator[](Enum member) { return values.at(indexOf(member)); }
    constexpr const Value& operator[](Enum member) const { return values.at(indexOf(member)); }
    constexpr auto begin() { return values.begin(); }
    constexpr auto end() { return values.end(); }
    constexpr auto begin() const { return values.begin(); }
    constexpr auto end() const { return values.end(); }
};

/// The array of `make(member)`. Its elements may hold references, so this is how a family binds its widgets.
template <class Enum, class Make>
constexpr auto mapEnum(Make make) {
    return [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        return EnumArray<Enum, decltype(make(Enum::First))>{{{make(kAll<Enum>[Index])...}}};
    }
    (std::make_index_sequence<kCount<Enum>>{});
}

/// Likewise for the rows of a table: the array of `make(row)`.
template <class Row, std::size_t Size, class Make>
constexpr auto mapRows(const std::array<Row, Size>& rows, Make make) {
    return [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        return std::array<decltype(make(rows[0])), Size>{{make(rows[Index])...}};
    }
    (std::make_index_sequence<Size>{});
}

}  // namespace tapmoor
