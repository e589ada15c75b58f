#include "server/ServerState.h"

#include "server/storage/Tables.h"

namespace server {

namespace {

std::filesystem::path databaseIn(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    return folder / "server.sqlite";
}

} // namespace

ServerState::ServerState(ServerOptions serverOptions)
    : options(std::move(serverOptions)), catalogue(options.assetsFolder), database(databaseIn(options.dataFolder)),
      random(static_cast<std::uint32_t>(now()))
{
    database.runScript(kTables);
    database.runScript(kBoardIndexes);
}

} // namespace server
