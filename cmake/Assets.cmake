# The asset build decides for itself what is stale, so it runs with every build.
add_custom_target(assets ALL
    COMMAND ${DUNEWILD_PYTHON} -B ${CMAKE_SOURCE_DIR}/tools/assets/build.py --source ${CMAKE_SOURCE_DIR}/assets
            --out ${CMAKE_BINARY_DIR}/assets --generated ${DUNEWILD_GENERATED}/python
    COMMENT "Building assets")
add_dependencies(assets engine_messages)
