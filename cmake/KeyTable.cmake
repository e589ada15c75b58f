# The 263 bytes that scramble saves, cached documents and the server connection. A build with other bytes cannot read
# what this one wrote.
string(CONCAT default_key_table
    "c603a1cff784fcc36c6661560dc19f14386874fa0377224d568a418d42e2bbed028e94117029228d36125a0c68ce1308a413743010"
    "f54283497049f7194e228f54060556073080e147b96d26dc4d6337f670c1acc4bf97cb034026e9907418264f14c5fb5590f54c0c3c"
    "2c2cb007b29fc166f46e58385d1eb338a2ac2724557d394dd1b1808d71eef23f59811a70aaeaf629066940e21dbb973fe6fbb69a35"
    "bb68e5500b99fcf9132273de82e8f2f7949a32901a957a3139be75e27d26ea3d722ab649f6fd4db1967041c4df181003a36dd6d26d"
    "4d11517b2fc7aa93904f83758a1ea41ff5170c8d3f85cce9838cd69e6ce6cbf0048580981fddfc8a1413b832b764eaf4b3c13e")
set(DUNEWILD_KEY_TABLE ${default_key_table} CACHE STRING "The scramble table, as 526 lower-case hexadecimal digits")
set_source_files_properties(Classes/engine/protobuf/KeyTable.cpp PROPERTIES
                            COMPILE_DEFINITIONS DUNEWILD_KEY_TABLE="${DUNEWILD_KEY_TABLE}")
