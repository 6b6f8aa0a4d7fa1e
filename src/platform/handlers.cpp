/*
 * Files handlers of many components in one shared table, under qualified names that must be
 * unique.
 */
#include "platform/handlers.h"

#include "platform/references.h"

namespace tapmoor {

void Handlers::add(std::string_view name, std::function<void()> handler) const {
    const auto [entry, added] = table_.emplace(qualified(component_, name), std::move(handler));
    // emplace has left the earlier handler in place.
    if (!added) throw SceneError("the handler \"" + entry->first + "\" is registered twice");
}

}  // namespace tapmoor
