/*
 * Opens the database and loads what goes with it, either as the writer that prepares the file or
 * as a further connection to a file already prepared.
 */
#include "server/ServerState.h"

#include "server/storage/Tables.h"

namespace server {

namespace {

constexpr const char* kDatabaseFile = "server.sqlite";

std::filesystem::path databaseIn(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    return folder / kDatabaseFile;
}

} // namespace

// The members are initialised in the order of their declaration: options must come first, as the
// others read it, even now().
ServerState::ServerState(ServerOptions serverOptions, const std::function<void(ServerState&)>& stock)
    : options(std::move(serverOptions)), catalogue(options.assetsFolder), database(databaseIn(options.dataFolder)),
      random(static_cast<std::uint32_t>(now()))
{
    // Asked before kTables runs, after which no file would look new.
    const bool newFile = database.integer("SELECT count(*) FROM sqlite_schema") == 0;
    database.runScript(newFile ? kFirstFilling : kKeeping);
    database.transaction([this] {
        database.runScript(kTables);
        database.runScript(kBoardIndexes);
    });
    if (stock) {
        database.runScript(kStocking);
        database.transaction([&] { stock(*this); });
    }
    database.runScript(kKeeping);
}

ServerState::ServerState(const ServerState& writer, Database::Access access)
    : options(writer.options), catalogue(writer.catalogue), database(options.dataFolder / kDatabaseFile, access),
      random(static_cast<std::uint32_t>(now()))
{}

} // namespace server
