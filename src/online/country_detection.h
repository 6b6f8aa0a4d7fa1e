// The player's country, found once from the network address, and its flag.
#pragma once

#include "model/player.h"
#include "online/localization.h"
#include "online/records.h"
#include "platform/references.h"
#include "platform/services.h"

namespace tapmoor {

class CountryDetection {
public:
    CountryDetection(Localization& localization, const Identity& identity, const References& scene, Services& services);

    /// Asks for the country unless it is known. A detection that fails waits for the next start.
    void DetectCountry();
    /// Fetches the flag once the country is known, until it has loaded.
    void DownloadImage(float dt);

private:
    void adopt(const country2& detected);

    Localization& localization_;
    const Identity& identity_;
    const Settings& settings_;
    Web& web_;
    Label& textCountry_;
    Label& countryShortcuts_;
    RawImage& YourRawImage_;

    /// False while a request is pending, and once the flag has loaded.
    bool flagWanted_;
    float untilFlagRetry_ = 0;
};

}  // namespace tapmoor
