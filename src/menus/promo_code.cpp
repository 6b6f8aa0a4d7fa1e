/*
 * Redeems a one-time code through a web service and reports each step in a coloured, animated
 * message. RedeemCode checks what it can locally, WebService sends the request, receive splits the
 * reply at its bars, and pay hands over the case. The saved codeOneTimeChecker is the lock: it is
 * tested before the request and again before paying.
 */
#include "menus/promo_code.h"

#include "menus/creator_code.h"
#include "model/counter.h"
#include "platform/log.h"

namespace tapmoor {
namespace {

/// A code with this value is the last that a player may use.
constexpr std::string_view kLockingValue = "test";

constexpr Text kChecking{"Checking...", "Sprawdzanie...", "Проверка..."};
constexpr Text kPaid{"You got a Legendary Case!", "Otrzymałeś Legendarną Skrzynkę!", "Вы получили Legendary Case!"};
constexpr Text kAlreadyUsed{"You have already used a code", "Kod został już wykorzystany", "Вы уже использовали код"};
constexpr Text kUnavailable{"Codes can't be checked right now", "Nie można teraz sprawdzić kodu",
                            "Сейчас не удаётся проверить код"};

constexpr Color kGood{0.25F, 0.88F, 0.56F, 1};
constexpr Color kBad{1, 0.55F, 0.62F, 1};

}  // namespace

talvickPromoCode::talvickPromoCode(clickBox& box, const Settings& settings, Web& web, const References& scene,
                                   const Handlers& handlers)
    : box_(box),
      web_(web),
      talvickWebserviceURL_(settings.promoURL),
      publicCode_(settings.promoCode),
      inputOneTime_(scene.input("inputOneTime")),
      message_(scene.label("talvickPromoCode.message")),
      messageAnimator_(scene.animator("talvickPromoCode.message")),
      prize_(scene.animator("talvickPromoCode.prize")) {
    handlers.add("talvickPromoCode.RedeemCode", [this] { RedeemCode(); });
}

void talvickPromoCode::RedeemCode() {
    status_.value.clear();
    status_.error.clear();
    // The order of the checks decides the message: a player who is locked out reads that a code
    // was already used, even with the field empty.
    const std::string& code = inputOneTime_.text();
    if (publicCode_.empty()) {
        logError("You forgot to set the public code variable");
        tell(kUnavailable, kBad);
    } else if (box_.claims.codeOneTimeChecker != 0) {
        // Tested against anything but 0, so an unexpected saved value locks as well.
        tell(kAlreadyUsed, kBad);
    } else if (code.empty() || isDotSegment(code)) {
        tell(kInvalidCode, kBad);
    } else if (talvickWebserviceURL_.empty()) {
        tell(kUnavailable, kBad);
    } else {
        // No slash is put between the address and the public code, so the address setting has to
        // end with its own.
        WebService(talvickWebserviceURL_ + publicCode_ + "/redeem/" + escapePathSegment(code));
    }
}

void talvickPromoCode::WebService(const std::string& url) {
    // Set before the request goes out, so a reply delivered from within get would not have its
    // state overwritten.
    status_.state = State::WaitingForResponse;
    tell(kChecking, kWhite);
    // The callback captures this, so the object must outlive the request.
    web_.get(url, [this](const WebReply& reply) { receive(reply); });
}

void talvickPromoCode::receive(const WebReply& reply) {
    if (!reply.ok()) status_.state = State::ERROR;
    const std::string_view body = reply.body;
    const std::size_t bar = body.find('|');
    if (!reply.ok() || bar == std::string_view::npos) {
        tell(kUnavailable, kBad);
        return;
    }

    const std::string_view verdict = body.substr(0, bar);
    const std::string_view rest = body.substr(bar + 1);
    // Fields after the second are dropped. "OK|test|x" gives the verdict OK and the detail test;
    // "OK|test" gives the same, since a missing bar makes substr take all that is left.
    const std::string_view detail = rest.substr(0, rest.find('|'));
    if (verdict == "OK") {
        status_.state = State::OK;
        status_.value = detail;
        pay();
    } else if (verdict == "ERROR") {
        status_.state = State::ERROR;
        status_.error = detail;
        tell(kInvalidCode, kBad);
    } else {
        tell(kUnavailable, kBad);
    }
}

void talvickPromoCode::pay() {
    // The lock may have closed while the request was under way.
    if (box_.claims.codeOneTimeChecker == 0) {
        addTo(box_.wallet.caseLegendary, 1);
        prize_.replay("won");
        tell(kPaid, kGood);
    } else {
        tell(kAlreadyUsed, kBad);
    }
    // Compared with the value in the reply, not with what was typed. It comes after the payment,
    // so the locking code still earns its own case.
    if (status_.value == kLockingValue) box_.claims.codeOneTimeChecker = 1;
}

void talvickPromoCode::tell(const Text& message, Color color) {
    showText(message_, message, box_.language);
    message_.setColor(color);
    messageAnimator_.replay("tell");
}

}  // namespace tapmoor
