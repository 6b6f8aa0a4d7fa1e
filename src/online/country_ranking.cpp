/*
 * Keeps one click total for each group of countries and shows all four in shortened form. A press
 * counts toward the group that the country label names at that moment and asks its total to write.
 * The frame step lets each total read its record, and a good read calls back to redraw the labels.
 * Taps therefore appear with the next read, not at once.
 */
#include "online/country_ranking.h"

#include <fmt/core.h>

#include <limits>

namespace tapmoor {
namespace {

constexpr int kThousand = 1'000;
constexpr int kMillion = 1'000'000;

struct GroupRow {
    /// The detected country that counts for this group; any that no row names counts for the others.
    std::string_view country;
    std::string_view path;
    std::string_view label;
    /// Above this the label keeps its last text.
    int largestShown = std::numeric_limits<int>::max();
};

constexpr EnumArray<CountryGroup, GroupRow> kGroups{
    GroupRow{"Poland", "Poland.json", "Localization.polishClicks", 999'999'999},
    GroupRow{"Germany", "Germany.json", "Localization.germanyClicks"},
    GroupRow{"", "Others.json", "Localization.otherClicks"},
    GroupRow{"Turkey", "Turkey.json", "Localization.turkeyClicks"},
};

CountryGroup groupOf(std::string_view country) {
    for (const CountryGroup group : kAll<CountryGroup>) {
        if (kGroups[group].country == country) return group;
    }
    return CountryGroup::Others;
}

std::string addressOf(CountryGroup group, const Settings& settings) {
    return settings.databaseURL.empty() ? "" : fmt::format("{}{}", settings.databaseURL, kGroups[group].path);
}

/// Only whole units are shown: 1,999 is 1.00K.
void showCount(Label& label, int count) {
    if (count < kThousand) return label.print(count);
    // The integer division drops the remainder before two decimals are added: 999,999 shows as
    // 999.00K and 1,999,999 as 1.00M.
    const int units = count / (count < kMillion ? kThousand : kMillion);
    label.print(fixed(static_cast<double>(units), 2), count < kMillion ? "K" : "M");
}

}  // namespace

CountryRanking::CountryRanking(const TapGate& gate, const References& scene, const Handlers& handlers,
                               Services& services)
    : gate_(gate),
      textCountry_(scene.label("Localization.textCountry")),
      labels_(mapEnum<CountryGroup>([&](CountryGroup group) { return &scene.label(kGroups[group].label); })),
      totals_(mapEnum<CountryGroup>([&](CountryGroup group) {
          // The callback holds `this`, so the ranking must stay at one address as long as its
          // totals live.
          return CountryTotal(addressOf(group, services.settings), services.web, textCountry_,
                              [this] { UpdateScore(); });
      })) {
    handlers.add("Localization.countryRanking", [this] { countryRanking(); });
}

void CountryRanking::RetrieveFromDatabase(float dt) {
    for (CountryTotal& total : totals_) total.update(dt);
}

void CountryRanking::countryRanking() {
    CountryTotal& total = totals_[groupOf(textCountry_.text())];
    // With the gate closed the press adds nothing, but it still asks for a write.
    if (gate_.open()) total.countTap();
    total.write();
}

void CountryRanking::UpdateScore() {
    for (const CountryGroup group : kAll<CountryGroup>) {
        // When another group's read arrives first, a total not read yet shows 1 plus this run's
        // taps.
        const int clicks = totals_[group].clicks();
        if (clicks <= kGroups[group].largestShown) showCount(*labels_[group], clicks);
    }
}

}  // namespace tapmoor
