/*
 * Opens one SQLite connection and runs statements on it, giving their rows as strings. `run` holds
 * the mutex from preparing a statement to its last row, so threads can't mix their steps, and the
 * message that `expect` reads belongs to the call that failed.
 */
#include "services/database.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>

#include "engine/files.h"

namespace tapmoor {
namespace {

constexpr int kBusyMilliseconds = 2'000;

int bind(sqlite3_stmt* statement, int place, const Database::Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return sqlite3_bind_int64(statement, place, *number);
    const auto text = std::get<std::string_view>(value);
    // The null destructor tells SQLite not to copy the text, so it must outlive the statement's
    // steps. An empty view may have a null pointer, which would bind NULL instead of an empty
    // text.
    return sqlite3_bind_text(statement, place, text.empty() ? "" : text.data(), static_cast<int>(text.size()), nullptr);
}

Database::Row currentRow(sqlite3_stmt* statement) {
    Database::Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const unsigned char* const text = sqlite3_column_text(statement, column);
        // A NULL column has a null pointer and no bytes, and becomes an empty string.
        row.emplace_back(text, text + sqlite3_column_bytes(statement, column));
    }
    return row;
}

}  // namespace

Database::Database(const std::filesystem::path& file) : name_(file.string()), connection_(nullptr, sqlite3_close) {
    if (!std::filesystem::exists(file)) const OpenFile created(file, O_WRONLY | O_CREAT);
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(file.c_str(), &connection);
    // SQLite may give a connection even when opening fails; owned before the check, it gets
    // closed.
    connection_.reset(connection);
    expect(result, SQLITE_OK);
    sqlite3_busy_timeout(connection, kBusyMilliseconds);
    // Every tap is a write, which should not wait for the disk.
    run("PRAGMA journal_mode = WAL");
    run("PRAGMA synchronous = NORMAL");
}

std::vector<Database::Row> Database::run(const char* statement, std::initializer_list<Value> values) {
    const std::lock_guard lock(mutex_);
    sqlite3_stmt* prepared = nullptr;
    expect(sqlite3_prepare_v2(connection_.get(), statement, -1, &prepared, nullptr), SQLITE_OK);
    // Declared after the lock, so the statement is finalized before another thread gets its turn.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(prepared, sqlite3_finalize);

    int place = 0;
    for (const Value& value : values) expect(bind(prepared, ++place, value), SQLITE_OK);

    std::vector<Row> rows;
    int result = sqlite3_step(prepared);
    for (; result == SQLITE_ROW; result = sqlite3_step(prepared)) rows.push_back(currentRow(prepared));
    expect(result, SQLITE_DONE);
    return rows;
}

void Database::expect(int result, int wanted) const {
    if (result != wanted) throw std::runtime_error(fmt::format("{}: {}", name_, sqlite3_errmsg(connection_.get())));
}

}  // namespace tapmoor
