# One static library per core subsystem (plus a sanitized twin for the tests),
# one per form subsystem, and one test program per subsystem and side. Each
# subsystem's sources are found by folder, so adding a file needs no edit here:
# src/<subsystem>/*.cpp is the core (no Qt), src/<subsystem>/forms/*.cpp are its
# forms (Qt); tests and benchmarks of forms sit in a forms/ folder likewise.

set(CONFIGURATOR_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
# The tests' own code is compiled without optimisation: it runs for moments,
# and optimising it took a third of the build's time. The code under test
# keeps the build's optimisation (the sanitized twin: -O1, with line tables).
set(CONFIGURATOR_TEST_CODE_FLAGS -O0)

# The command-line tests run in the C locale with UTF-8, whatever the
# machine's: they compare the system's English error texts ("No such file or
# directory"). (The core test programs never leave the C locale; the form
# tests' main sets it before Qt reads it.)
set(CONFIGURATOR_TEST_LOCALE "LC_ALL=C.UTF-8" "LANGUAGE=")
# A command-line test script exits with this when it cannot run here (it
# needs root, say); ctest then counts it as skipped, not passed.
set(CONFIGURATOR_SKIP_CODE 77)

# Headers most files of a kind of target include are parsed once per kind,
# not once per file: the first target of a kind precompiles them, the others
# reuse them (gtest's header alone took a second and a half in each of some
# 400 test files, Qt's as long in each form test). Kinds are targets compiled
# with the same flags. Only the test build's targets: with GCC 12, headers
# read from a precompiled header lose their system-header status, and the
# optimised libraries then report GCC's false warnings inside std::string.
set(CONFIGURATOR_STD_HEADERS <algorithm> <filesystem> <functional> <map> <memory> <optional> <string> <string_view>
    <vector>)
function(configurator_precompiled_headers target kind)
  get_property(owner GLOBAL PROPERTY CONFIGURATOR_PRECOMPILED_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY CONFIGURATOR_PRECOMPILED_${kind} ${target})
  endif()
endfunction()

function(configurator_add_part_library target sources)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  endif()
endfunction()

function(configurator_link_kind target out)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(${out} INTERFACE PARENT_SCOPE)
  else()
    set(${out} PUBLIC PARENT_SCOPE)
  endif()
endfunction()

# A core file (src/<subsystem>/*.{h,cpp}) that includes a Qt header or a
# form stops the configuration with the file's name: the core builds and
# is tested without Qt.
function(configurator_refuse_qt_in_core name)
  file(GLOB core_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp
                                         ${PROJECT_SOURCE_DIR}/src/${name}/*.h)
  foreach(file ${core_files})
    file(STRINGS ${file} qt_includes REGEX "^[ \t]*#[ \t]*include[ \t]*(<Q|<qt|\"[a-z_]+/forms/|\"ui/)")
    if(qt_includes)
      message(FATAL_ERROR "${file} is core code but includes Qt or a form: ${qt_includes}\n"
                          "Core files hold no Qt; Qt code goes to src/${name}/forms/.")
    endif()
  endforeach()
endfunction()

# configurator_core_part(NAME DEPENDENCIES...)
function(configurator_core_part name)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  configurator_refuse_qt_in_core(${name})
  configurator_add_part_library(core_${name} "${sources}")
  configurator_link_kind(core_${name} kind)
  foreach(dep ${ARGN})
    target_link_libraries(core_${name} ${kind} core_${dep})
  endforeach()
  if(CONFIGURATOR_WITH_TESTS AND CONFIGURATOR_WITH_SANITIZED_TESTS)
    configurator_add_part_library(core_${name}_san "${sources}")
    configurator_link_kind(core_${name}_san kind)
    if(kind STREQUAL "PUBLIC")
      target_compile_options(core_${name}_san PRIVATE ${CONFIGURATOR_SAN_FLAGS} -O1 -g1)
      configurator_precompiled_headers(core_${name}_san core_sanitized ${CONFIGURATOR_STD_HEADERS} <pugixml.hpp>)
    endif()
    foreach(dep ${ARGN})
      target_link_libraries(core_${name}_san ${kind} core_${dep}_san)
    endforeach()
  endif()
endfunction()

# core_crypto (and core_crypto_san): src/crypto, what needs OpenSSL, as
# objects compiled position-independent with hidden symbols, so that the
# same objects also make the Configurator's module libcs48210_crypto.so.
function(configurator_crypto_provider)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/crypto/*.cpp)
  configurator_refuse_qt_in_core(crypto)
  set(targets core_crypto)
  if(CONFIGURATOR_WITH_TESTS AND CONFIGURATOR_WITH_SANITIZED_TESTS)
    list(APPEND targets core_crypto_san)
  endif()
  foreach(target ${targets})
    add_library(${target} OBJECT ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC OpenSSL::Crypto)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden
                                               VISIBILITY_INLINES_HIDDEN ON)
  endforeach()
  if(TARGET core_crypto_san)
    target_compile_options(core_crypto_san PRIVATE ${CONFIGURATOR_SAN_FLAGS} -O1 -g1)
  endif()
endfunction()

# configurator_link_external(NAME TARGETS...): a core subsystem (and its
# sanitized twin) built on outside libraries.
function(configurator_link_external name)
  configurator_link_kind(core_${name} kind)
  target_link_libraries(core_${name} ${kind} ${ARGN})
  if(TARGET core_${name}_san)
    target_link_libraries(core_${name}_san ${kind} ${ARGN})
  endif()
endfunction()

function(configurator_ui_widgets)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/ui/*.cpp ${PROJECT_SOURCE_DIR}/src/ui/*.qrc)
  add_library(ui_widgets STATIC ${sources})
  target_include_directories(ui_widgets PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(ui_widgets PUBLIC Qt6::Widgets core_table_kit core_state core_localisation core_platform)
endfunction()

function(configurator_ui_part name)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/forms/*.cpp)
  configurator_add_part_library(ui_${name} "${sources}")
  configurator_link_kind(ui_${name} kind)
  target_link_libraries(ui_${name} ${kind} ui_widgets core_${name} Qt6::Widgets)
endfunction()

function(configurator_core_tests name)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(core_${name}_tests ${sources})
  target_include_directories(core_${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(core_${name}_tests PRIVATE ${CONFIGURATOR_TEST_CODE_FLAGS})
  configurator_precompiled_headers(core_${name}_tests tests <gtest/gtest.h>)
  target_link_libraries(core_${name}_tests PRIVATE core_${name} core_crypto GTest::gtest GTest::gtest_main)
  target_compile_definitions(core_${name}_tests PRIVATE CONFIGURATOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(core_${name}_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX "core.")
  if(CONFIGURATOR_WITH_SANITIZED_TESTS)
    add_executable(core_${name}_tests_san ${sources})
    target_include_directories(core_${name}_tests_san PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(core_${name}_tests_san PRIVATE ${CONFIGURATOR_SAN_FLAGS} ${CONFIGURATOR_TEST_CODE_FLAGS} -g1)
    configurator_precompiled_headers(core_${name}_tests_san tests_sanitized <gtest/gtest.h>)
    target_link_options(core_${name}_tests_san PRIVATE ${CONFIGURATOR_SAN_FLAGS})
    target_link_libraries(core_${name}_tests_san PRIVATE core_${name}_san core_crypto_san GTest::gtest GTest::gtest_main)
    target_compile_definitions(core_${name}_tests_san PRIVATE CONFIGURATOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(core_${name}_tests_san DISCOVERY_MODE PRE_TEST TEST_PREFIX "san."
      # One variable per property: the discovered tests' properties are
      # passed on as one list, which would cut "A=1;B=2" into two.
      PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1"
                 ENVIRONMENT_MODIFICATION "UBSAN_OPTIONS=set:print_stacktrace=1")
  endif()
endfunction()

function(configurator_ui_tests name)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${name}/forms/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(ui_${name}_tests ${sources} ${PROJECT_SOURCE_DIR}/tests/support/Qt_Test_Main.cpp)
  target_include_directories(ui_${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/${name})
  target_compile_options(ui_${name}_tests PRIVATE ${CONFIGURATOR_TEST_CODE_FLAGS})
  configurator_precompiled_headers(ui_${name}_tests form_tests <gtest/gtest.h> <QtWidgets/QtWidgets> <QtTest/QtTest>)
  target_link_libraries(ui_${name}_tests PRIVATE configurator_ui configurator_core core_crypto Qt6::Test GTest::gtest)
  target_compile_definitions(ui_${name}_tests PRIVATE CONFIGURATOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(ui_${name}_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX "ui."
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Tests of the command-line companion run the built program itself.
function(configurator_cli_tests)
  file(GLOB scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/cli/*.sh)
  foreach(script ${scripts})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME cli.${name} COMMAND bash ${script} $<TARGET_FILE:cs48210>)
    set_tests_properties(cli.${name} PROPERTIES ENVIRONMENT "${CONFIGURATOR_TEST_LOCALE}"
                                                SKIP_RETURN_CODE ${CONFIGURATOR_SKIP_CODE})
  endforeach()
endfunction()
