/*
 * Sends messages to one stderr logger, built on first use. Errors also go to a single replaceable
 * listener once they are logged, and since logFailure passes through logError, the listener hears
 * of exceptions caught by guarded too.
 */
#include "platform/log.h"

#include <spdlog/cfg/env.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace tapmoor {
namespace {

std::function<void(std::string_view)> errorListener;

spdlog::logger& logger() {
    // Never destroyed: a background thread may still log while the program ends.
    static const auto* const shared = [] {
        spdlog::cfg::load_env_levels();
        return new std::shared_ptr(spdlog::stderr_color_mt("tapmoor"));
    }();
    return **shared;
}

}  // namespace

void logDebug(std::string_view message) {
    logger().debug(message);
}

void logWarning(std::string_view message) {
    logger().warn(message);
}

void logError(std::string_view message) {
    logger().error(message);
    // Calling an empty std::function would throw std::bad_function_call, so having no listener is
    // checked first.
    if (errorListener) errorListener(message);
}

void setErrorListener(std::function<void(std::string_view)> listener) {
    errorListener = std::move(listener);
}

void logFailure(std::string_view routine, const std::exception& failure) {
    logError(fmt::format("{} failed: {}", routine, failure.what()));
}

}  // namespace tapmoor
