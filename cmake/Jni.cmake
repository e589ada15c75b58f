# The game as a library for a Java app, and its test inside a real JVM. A JVM cannot load sanitized code.
if(DUNEWILD_SANITIZERS)
    return()
endif()
find_package(Java REQUIRED COMPONENTS Development)
include(UseJava)
file(REAL_PATH ${Java_JAVAC_EXECUTABLE} javac)
cmake_path(GET javac PARENT_PATH jdk_programs)
cmake_path(GET jdk_programs PARENT_PATH JAVA_HOME)
find_package(JNI REQUIRED COMPONENTS JVM)

file(GLOB jni_sources CONFIGURE_DEPENDS Classes/platform/jni/*.cpp)
add_library(jni_host OBJECT ${jni_sources})
target_link_libraries(jni_host PUBLIC JNI::JNI)
dunewild_own_code(jni_host)

add_library(dunewild-jni SHARED)
target_link_libraries(dunewild-jni PRIVATE jni_host app)
target_link_options(dunewild-jni PRIVATE LINKER:--no-undefined)

# The same objects with the tests beside them, which Java loads and then runs.
add_library(test_jni SHARED tests/jni/JniTest.cpp)
target_link_libraries(test_jni PRIVATE jni_host test_support)
target_link_options(test_jni PRIVATE LINKER:--no-undefined)
dunewild_own_code(test_jni)
set_target_properties(test_jni PROPERTIES LIBRARY_OUTPUT_DIRECTORY tests)
add_dependencies(code dunewild-jni test_jni)

file(GLOB_RECURSE java_sources CONFIGURE_DEPENDS tests/jni/java/*.java)
set(CMAKE_JAVA_COMPILE_FLAGS -encoding UTF-8 -Xlint:all -Werror)
add_jar(test_jni_app ${java_sources} OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests)
get_target_property(app_jar test_jni_app JAR_FILE)

set(launch ${jdk_programs}/java -Xcheck:jni ${CMAKE_SOURCE_DIR}/tests/jni/Launcher.java ${app_jar})
add_test(NAME Jni.Bridge COMMAND ${launch} $<TARGET_FILE:test_jni> runTests)
add_test(NAME Jni.LibraryExportsEveryEntry COMMAND ${launch} $<TARGET_FILE:dunewild-jni> callEveryEntry)
# The checker only prints what it finds.
set_tests_properties(Jni.Bridge Jni.LibraryExportsEveryEntry PROPERTIES
                     LABELS jni TIMEOUT 300 FAIL_REGULAR_EXPRESSION "WARNING in native method;WARNING: JNI;FATAL ERROR")
