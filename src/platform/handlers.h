// Where features register the handlers that the scene binds to its buttons.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tapmoor {

/// Every handler, by its "Component.handler" name.
using HandlerTable = std::map<std::string, std::function<void()>, std::less<>>;

/// Registers the handlers of one component: `add("boxClicked", ...)` makes "clickBox.boxClicked". A name with a dot in
/// it is taken whole.
class Handlers {
public:
    Handlers(HandlerTable& table, std::string component) : table_(table), component_(std::move(component)) {}

    Handlers of(std::string component) const { return {table_, std::move(component)}; }
    /// Throws SceneError if the name is taken.
    void add(std::string_view name, std::function<void()> handler) const;

private:
    HandlerTable& table_;
    std::string component_;
};

}  // namespace tapmoor
