// The key-value store that holds everything the player owns.
#pragma once

#include <string>
#include <string_view>

namespace tapmoor {

/// A key that is absent, or holds another type, reads as the fallback; a number of the other kind reads as the number
/// that it is exactly. Setting a key that exists doesn't allocate.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual int getInt(std::string_view key, int fallback) const = 0;
    virtual float getFloat(std::string_view key, float fallback) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback) const = 0;

    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    virtual void eraseAll() = 0;
    /// Sends the values on their way to storage, without waiting for it.
    virtual void flush() = 0;
};

}  // namespace tapmoor
