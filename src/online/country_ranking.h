// Clicks by country: each tap counts for the player's group of countries, and the four totals are shown.
#pragma once

#include "model/economy.h"
#include "model/enum_array.h"
#include "online/country_total.h"
#include "platform/handlers.h"
#include "platform/references.h"
#include "platform/services.h"

namespace tapmoor {

enum class CountryGroup { Poland, Germany, Others, Turkey, First = Poland, Last = Turkey };

class CountryRanking {
public:
    CountryRanking(const TapGate& gate, const References& scene, const Handlers& handlers, Services& services);
    CountryRanking(const CountryRanking&) = delete;
    CountryRanking& operator=(const CountryRanking&) = delete;

    void RetrieveFromDatabase(float dt);

private:
    void countryRanking();
    void UpdateScore();

    const TapGate& gate_;
    const Label& textCountry_;
    EnumArray<CountryGroup, Label*> labels_;
    EnumArray<CountryGroup, CountryTotal> totals_;
};

}  // namespace tapmoor
