find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Protobuf REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(box2d REQUIRED)
pkg_check_modules(EnginePackages REQUIRED IMPORTED_TARGET
                  sdl2 SDL2_image SDL2_ttf glesv2 openal vorbisfile pugixml uuid libcurl)
pkg_check_modules(muparser REQUIRED IMPORTED_TARGET muparser)

add_library(engine_dependencies INTERFACE)
target_link_libraries(engine_dependencies INTERFACE
                      PkgConfig::EnginePackages box2d::box2d protobuf::libprotobuf nlohmann_json::nlohmann_json)
target_compile_definitions(engine_dependencies INTERFACE GLM_FORCE_CTOR_INIT)

add_library(game_dependencies INTERFACE)
target_link_libraries(game_dependencies INTERFACE engine schema PkgConfig::muparser)
