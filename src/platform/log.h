// The debug log. Never give it a secret, or an address that holds one.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace tapmoor {

void logDebug(std::string_view message);
void logWarning(std::string_view message);
/// Something that should never happen. Tests fail on it.
void logError(std::string_view message);

/// Also hands each error to the listener, until another is set; an empty one ends that.
void setErrorListener(std::function<void(std::string_view)> listener);

void logFailure(std::string_view routine, const std::exception& failure);

/// Runs a routine; if it throws, that is logged and the game goes on.
template <class Routine>
void guarded(std::string_view name, Routine&& routine) {
    try {
        routine();
    } catch (const std::exception& failure) {
        logFailure(name, failure);
    }
}

}  // namespace tapmoor
