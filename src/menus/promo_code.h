// One-time codes: the promo service says whether a code is good, and each good one gives a legendary case.
#pragma once

#include "model/click_box.h"
#include "platform/handlers.h"
#include "platform/settings.h"
#include "platform/web.h"

namespace tapmoor {

class talvickPromoCode {
public:
    enum class State { None, WaitingForResponse, ERROR, OK };

    /// How the last request has fared.
    struct Status {
        State state = State::None;
        /// The second field of an OK reply.
        std::string value;
        /// The second field of an ERROR reply.
        std::string error;
    };

    talvickPromoCode(clickBox& box, const Settings& settings, Web& web, const References& scene,
                     const Handlers& handlers);

    const Status& status() const { return status_; }

private:
    void RedeemCode();
    void WebService(const std::string& url);
    void receive(const WebReply& reply);
    void pay();
    void tell(const Text& message, Color color);

    clickBox& box_;
    Web& web_;
    const std::string& talvickWebserviceURL_;
    const std::string& publicCode_;
    Status status_;
    const TextInput& inputOneTime_;
    Label& message_;
    Animator& messageAnimator_;
    Animator& prize_;
};

}  // namespace tapmoor
