// The store pages of this game and of our other one, each of which pays gems for the first visit.
#pragma once

#include "model/click_box.h"
#include "platform/handlers.h"
#include "platform/services.h"

namespace tapmoor {

class StoreLinks {
public:
    StoreLinks(clickBox& box, Services& services, const Handlers& handlers);

private:
    void openStorePage(const std::string& package);
    void payOnce(int& taken, int gems);

    clickBox& box_;
    Links& links_;
};

}  // namespace tapmoor
