// An SQLite database whose statements take their values as bound parameters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace tapmoor {

/// It may be used from several threads, which take turns on its one connection. Failures are thrown as
/// std::runtime_error.
class Database {
public:
    using Value = std::variant<std::int64_t, std::string_view>;
    using Row = std::vector<std::string>;

    /// A new file can be read by its owner only.
    explicit Database(const std::filesystem::path& file);

    /// Runs one statement, with a value for each "?", and gives its rows as texts.
    std::vector<Row> run(const char* statement, std::initializer_list<Value> values = {});

private:
    void expect(int result, int wanted) const;

    std::string name_;
    std::mutex mutex_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
};

}  // namespace tapmoor
