# One library per source folder, one test executable per library.


# Nearly all of a unit's compile time is parsing the Qt headers, so each target's sources are
# compiled a few at a time in one unit. The units include the sources by their path below the
# source folder, which keeps them the same in every clone (and so in ccache). STN_UNITY=OFF
# compiles every file on its own. A file that leans on an include of a file before it in its
# unit compiles there; the sanitizer build takes the files in the other order
# (STN_UNITY_REVERSE), so such a file usually fails in one of the two builds.
option(STN_UNITY "Compile each target's sources a few at a time in one unit" ON)
option(STN_UNITY_REVERSE "Fill the units from the last source to the first" OFF)
set(STN_UNITY_BATCH 8 CACHE STRING "Sources in one unit")
# Sources that cannot share a unit: they define the same file-local names as a neighbour, or
# (helpwindow.cpp) are compiled with a definition of their own.
set(STN_UNITY_SKIP src/platform/gui/helpwindow.cpp src/platform/db/table.cpp src/utilities/zelregistry.cpp src/utilities/zelwininifile.cpp
    src/bingo/poolgenerator.cpp src/designers/tickets/pageselect.cpp
    tests/addressbook/manager_test.cpp tests/addressbook/pomergdlg_test.cpp tests/designers/bingo/bingoprint_test.cpp
    tests/designers/bingo/carddrawing_test.cpp tests/designers/common/designerprint_test.cpp
    tests/designers/common/keyboard_test.cpp tests/designers/common/picturedraw_test.cpp
    tests/designers/common/printcommand_test.cpp tests/designers/common/printedpictures_test.cpp
    tests/designers/common/testkind_test.cpp tests/designers/labels/labelmerge_test.cpp
    tests/imaging/dlgimages_test.cpp tests/layouts/layouts_test.cpp tests/merge/mergeselection_test.cpp
    tests/merge/mergetemplate_test.cpp tests/shell/backup_test.cpp tests/shell/interrupted_test.cpp
    tests/canvas/mouseedit_test.cpp tests/printing/kinddlg_test.cpp src/merge/addresscriteria.cpp
    tests/canvas/tcontrol_test.cpp tests/shell/dataupgrade_test.cpp tests/canvas/editaids_test.cpp)

function(stn_unity target)
  if(NOT STN_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  if(STN_UNITY_REVERSE)
    list(REVERSE sources)
  endif()
  set(unit "")
  set(count 0)
  set(index 0)
  set(batched "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}" NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${path}" NORMALIZE inside)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" NORMALIZE generated)
    if(NOT inside OR generated)
      continue()
    endif()
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE relative)
    if(relative IN_LIST STN_UNITY_SKIP)
      continue()
    endif()
    # A source that includes its own moc output stays a source of its own, where moc finds it.
    file(STRINGS "${path}" mocs REGEX "#include \"[^\"]*\\.moc\"")
    if(mocs)
      continue()
    endif()
    string(APPEND unit "#include \"${relative}\"\n")
    list(APPEND batched "${path}")
    math(EXPR count "${count} + 1")
    if(count EQUAL STN_UNITY_BATCH)
      file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp" CONTENT "${unit}")
      target_sources(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp")
      set(unit "")
      set(count 0)
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
  if(count GREATER 0)
    file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp" CONTENT "${unit}")
    target_sources(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp")
  endif()
  # The sources in a unit leave the target (another target of the folder may still compile them
  # alone); the headers stay, so moc still finds every class that needs it.
  get_target_property(sources ${target} SOURCES)
  set(kept "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}" NORMALIZE OUTPUT_VARIABLE path)
    if(NOT path IN_LIST batched)
      list(APPEND kept "${source}")
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
  # A file-local class used by a class of its own file reads, inside a unit, as one from a header.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# stn_library(NAME <name> [NO_WIDGETS] SOURCES ... DEPS ...)
# Makes the static library stn_<name>; its folder under src/ is on the include path of its users.
# A library below the windows says NO_WIDGETS: it sees Qt Core and Gui only, so a widget
# it names by mistake does not compile.
function(stn_library)
  cmake_parse_arguments(A "NO_WIDGETS" "NAME" "SOURCES;DEPS" ${ARGN})
  add_library(stn_${A_NAME} STATIC ${A_SOURCES})
  target_include_directories(stn_${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/platform)
  if(A_NO_WIDGETS)
    target_link_libraries(stn_${A_NAME} PUBLIC Qt6::Gui ${A_DEPS})
  else()
    target_link_libraries(stn_${A_NAME} PUBLIC Qt6::Widgets ${A_DEPS})
  endif()
  target_compile_options(stn_${A_NAME} PRIVATE -Wall -Wextra)
  stn_unity(stn_${A_NAME})
endfunction()

# Each test executable runs as a whole, its test cases one after the other in one process (or in
# SHARDS processes side by side, each taking every SHARDS-th case): starting Qt for every case
# cost more than most cases themselves, above all under the sanitizers. STN_TEST_EACH registers
# every case with ctest in a process of its own instead, to run one by name or to find a case
# that leans on what a neighbour left behind.
option(STN_TEST_EACH "Run every test case in a process of its own" OFF)

# stn_add_tests(<target> [PREFIX p] [SHARDS n] [TIMEOUT s] [ENVIRONMENT v=x ...])
function(stn_add_tests target)
  cmake_parse_arguments(A "" "PREFIX;SHARDS;TIMEOUT" "ENVIRONMENT" ${ARGN})
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  if(NOT A_ENVIRONMENT)
    set(A_ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if(STN_TEST_EACH)
    if(NOT A_TIMEOUT)
      set(A_TIMEOUT 300)
    endif()
    gtest_discover_tests(${target} TEST_PREFIX "${A_PREFIX}" DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "${A_ENVIRONMENT}" TIMEOUT ${A_TIMEOUT})
    return()
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 1200)
  endif()
  math(EXPR last "${A_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(name "${A_PREFIX}${target}")
    set(env ${A_ENVIRONMENT})
    if(A_SHARDS GREATER 1)
      math(EXPR part "${shard} + 1")
      string(APPEND name ".${part}of${A_SHARDS}")
      list(APPEND env "GTEST_TOTAL_SHARDS=${A_SHARDS}" "GTEST_SHARD_INDEX=${shard}")
    endif()
    add_test(NAME ${name} COMMAND ${target})
    # The sharded (longest) executables start first.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${A_TIMEOUT} COST ${A_SHARDS})
  endforeach()
endfunction()

# stn_test(NAME <name> [SHARDS n] SOURCES ... DEPS ...)
# Makes the GoogleTest executable test_<name>; every test runs under the offscreen platform.
function(stn_test)
  cmake_parse_arguments(A "" "NAME;SHARDS" "SOURCES;DEPS" ${ARGN})
  add_executable(test_${A_NAME} ${A_SOURCES})
  target_link_libraries(test_${A_NAME} PRIVATE stn_testsupport ${A_DEPS})
  target_compile_options(test_${A_NAME} PRIVATE -Wall -Wextra)
  set_target_properties(test_${A_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  stn_add_tests(test_${A_NAME} SHARDS "${A_SHARDS}")
  stn_unity(test_${A_NAME})
endfunction()
