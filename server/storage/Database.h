#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace google::protobuf {
class MessageLite;
}

namespace server {

// The result rows of one query. Only one of the same SQL text may be open at a time.
class Rows {
public:
    explicit Rows(sqlite3_stmt* statement) : statement(statement) {}
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    ~Rows();

    bool next();

    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    void parse(int column, google::protobuf::MessageLite& message) const;

private:
    sqlite3_stmt* statement;
};

// A SQLite file. Values reach it only as bound parameters ?1, ?2, ...; a message is bound as its wire form. Every
// failure throws std::runtime_error. One thread at a time.
class Database {
public:
    enum class Access { ReadWrite, ReadOnly };
    explicit Database(const std::filesystem::path& file, Access access = Access::ReadWrite);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Several statements, without parameters.
    void runScript(const char* sql);

    template <class... Values>
    Rows query(const std::string& sql, const Values&... values)
    {
        sqlite3_stmt* statement = prepare(sql);
        [[maybe_unused]] int index = 0;
        (bind(statement, ++index, values), ...);
        return Rows(statement);
    }

    template <class... Values>
    void run(const std::string& sql, const Values&... values)
    {
        query(sql, values...).next();
    }

    // The first column of the first row; 0 without one.
    template <class... Values>
    std::int64_t integer(const std::string& sql, const Values&... values)
    {
        Rows rows = query(sql, values...);
        return rows.next() ? rows.integer(0) : 0;
    }

    // Parses the first column of the first row; false without one.
    template <class... Values>
    bool load(google::protobuf::MessageLite& message, const std::string& sql, const Values&... values)
    {
        Rows rows = query(sql, values...);
        if (!rows.next())
            return false;
        rows.parse(0, message);
        return true;
    }

    // On disk when it returns; undone when `work` throws.
    void transaction(const std::function<void()>& work);

    // One statement run for each of many rows, as a bulk insert does, without looking it up or copying its texts
    // each time.
    class Statement {
    public:
        explicit Statement(sqlite3_stmt* statement) : statement(statement) {}

        // Binds the values after those bound since the last run, as for a statement of several rows.
        template <class... Values>
        void bind(const Values&... values)
        {
            (bindInPlace(statement, ++bound, values), ...);
        }

        template <class... Values>
        void run(const Values&... values)
        {
            bind(values...);
            bound = 0;
            Rows(statement).next();
        }

    private:
        sqlite3_stmt* statement;
        int bound = 0;
    };
    // Texts are bound where they stand: each must outlive the run that it is given to.
    Statement statement(const std::string& sql) { return Statement(prepare(sql)); }

private:
    sqlite3_stmt* prepare(const std::string& sql);

    template <class Value>
    static void bindInPlace(sqlite3_stmt* statement, int index, const Value& value)
    {
        if constexpr (std::is_convertible_v<const Value&, std::string_view>)
            bindText(statement, index, value, false);
        else
            bind(statement, index, value);
    }

    static void bind(sqlite3_stmt* statement, int index, int value) { bind(statement, index, std::int64_t{value}); }
    static void bind(sqlite3_stmt* statement, int index, std::int64_t value);
    static void bind(sqlite3_stmt* statement, int index, double value);
    static void bind(sqlite3_stmt* statement, int index, std::string_view value) { bindText(statement, index, value); }
    static void bindText(sqlite3_stmt* statement, int index, std::string_view value, bool copied = true);
    static void bind(sqlite3_stmt* statement, int index, const google::protobuf::MessageLite& value);

    sqlite3* connection = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements;
};

} // namespace server
