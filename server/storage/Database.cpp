/*
 * Wraps one SQLite connection. A SQL text is compiled at its first use and kept until the Database
 * is destroyed; a query binds its values to that statement and returns Rows, which step through it
 * and reset it when they go. Result codes from SQLite pass through one check that turns errors
 * into exceptions naming the file.
 */
#include "server/storage/Database.h"

#include <google/protobuf/message_lite.h>
#include <sqlite3.h>

#include <stdexcept>

namespace server {

namespace {

// How long a statement waits for another connection's lock before it fails.
constexpr int kBusyTimeoutMs = 2000;

// Names the file, since a server's folder may hold the wrong one or none that it can open.
[[noreturn]] void fail(const std::string& file, const char* reason)
{
    throw std::runtime_error("database " + file + ": " + reason);
}

std::string fileOf(sqlite3* connection)
{
    const char* file = connection ? sqlite3_db_filename(connection, "main") : nullptr;
    return file ? file : "";
}

void check(int result, sqlite3* connection)
{
    // A step reports a row or the end of the rows by codes of their own, which are no errors.
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
        fail(fileOf(connection), sqlite3_errstr(result));
}

} // namespace

Rows::~Rows()
{
    // Only a reset, as the statement belongs to the Database's cache. Without it, the next query
    // of the same text could not bind its values.
    sqlite3_reset(statement);
}

bool Rows::next()
{
    const int result = sqlite3_step(statement);
    check(result, sqlite3_db_handle(statement));
    return result == SQLITE_ROW;
}

std::int64_t Rows::integer(int column) const
{
    return sqlite3_column_int64(statement, column);
}

double Rows::real(int column) const
{
    return sqlite3_column_double(statement, column);
}

std::string Rows::text(int column) const
{
    // Read as bytes, so that messages with zeros in them survive whole. A NULL or empty column has
    // no bytes and gives the empty text. The copy stays valid after the next step.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return {bytes, bytes + sqlite3_column_bytes(statement, column)};
}

void Rows::parse(int column, google::protobuf::MessageLite& message) const
{
    // Accepts a message that lacks required fields, just as bind writes one.
    message.ParsePartialFromString(text(column));
}

Database::Database(const std::filesystem::path& file, Access access)
{
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (const int result = sqlite3_open_v2(file.c_str(), &connection, flags, nullptr); result != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and the destructor does
        // not run after a constructor throws, so it is closed here.
        sqlite3_close(connection);
        fail(file.string(), sqlite3_errstr(result));
    }
    sqlite3_busy_timeout(connection, kBusyTimeoutMs);
}

Database::~Database()
{
    // Statements go first: sqlite3_close refuses a connection that still has any.
    for (const auto& [sql, statement] : statements)
        sqlite3_finalize(statement);
    sqlite3_close(connection);
}

void Database::runScript(const char* sql)
{
    check(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), connection);
}

void Database::transaction(const std::function<void()>& work)
{
    // Outside the try, so that a BEGIN refused inside a running transaction does not roll that one
    // back here.
    run("BEGIN");
    try {
        work();
        // Inside the try, so that a failed commit is rolled back as well.
        run("COMMIT");
    } catch (...) {
        // Its result is ignored on purpose: an exception from here would replace the one that
        // tells what went wrong.
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

sqlite3_stmt* Database::prepare(const std::string& sql)
{
    // A reference into the cache, so preparing fills the entry itself. After a failure it stays
    // null, and the next call tries again. Since entries are not dropped, changing values belong
    // in parameters rather than in the text.
    sqlite3_stmt*& statement = statements[sql];
    if (!statement && sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        fail(fileOf(connection), sqlite3_errmsg(connection));
    return statement;
}

void Database::bind(sqlite3_stmt* statement, int index, std::int64_t value)
{
    check(sqlite3_bind_int64(statement, index, value), sqlite3_db_handle(statement));
}

void Database::bind(sqlite3_stmt* statement, int index, double value)
{
    check(sqlite3_bind_double(statement, index, value), sqlite3_db_handle(statement));
}

void Database::bindText(sqlite3_stmt* statement, int index, std::string_view value, bool copied)
{
    // Either SQLite copies the text, or it reads the caller's memory when the statement runs,
    // which spares bulk inserts the copy.
    check(sqlite3_bind_text64(statement, index, value.data(), value.size(), copied ? SQLITE_TRANSIENT : SQLITE_STATIC,
                              SQLITE_UTF8),
          sqlite3_db_handle(statement));
}

void Database::bind(sqlite3_stmt* statement, int index, const google::protobuf::MessageLite& value)
{
    const std::string bytes = value.SerializePartialAsString();
    // Must be copied, since `bytes` is gone before the statement runs.
    check(sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT),
          sqlite3_db_handle(statement));
}

} // namespace server
