# One library per source folder, one test executable per library.

set(STN_PCH_CORE_HEADERS
  <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QDir> <QtCore/QFileInfo>
  <QtGui/QPainter> <QtGui/QImage>
  <vector> <string> <memory> <functional> <map>)
set(STN_PCH_HEADERS ${STN_PCH_CORE_HEADERS} <QtWidgets/QWidget> <QtWidgets/QDialog>)

# stn_library(NAME <name> [NO_WIDGETS] SOURCES ... DEPS ...)
# Makes the static library stn_<name>; its folder under src/ is on the include path of its users.
# A library below the windows says NO_WIDGETS: it sees Qt Core and Gui only, so a widget
# it names by mistake does not compile.
function(stn_library)
  cmake_parse_arguments(A "NO_WIDGETS" "NAME" "SOURCES;DEPS" ${ARGN})
  add_library(stn_${A_NAME} STATIC ${A_SOURCES})
  target_include_directories(stn_${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/platform)
  # Libraries of one kind see the same Qt modules, so one precompiled header fits all of them.
  if(A_NO_WIDGETS)
    target_link_libraries(stn_${A_NAME} PUBLIC Qt6::Gui ${A_DEPS})
    set(pch stn_pch_core)
  else()
    target_link_libraries(stn_${A_NAME} PUBLIC Qt6::Widgets ${A_DEPS})
    set(pch stn_pch)
  endif()
  target_compile_options(stn_${A_NAME} PRIVATE -Wall -Wextra)
  if(NOT STN_NO_PCH)
    target_precompile_headers(stn_${A_NAME} REUSE_FROM ${pch})
  endif()
endfunction()

# stn_test(NAME <name> SOURCES ... DEPS ...)
# Makes the GoogleTest executable test_<name>; every test runs under the offscreen platform.
function(stn_test)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(test_${A_NAME} ${A_SOURCES})
  target_link_libraries(test_${A_NAME} PRIVATE stn_testsupport ${A_DEPS})
  target_compile_options(test_${A_NAME} PRIVATE -Wall -Wextra)
  if(NOT STN_NO_PCH)
    target_precompile_headers(test_${A_NAME} REUSE_FROM stn_pch)
  endif()
  set_target_properties(test_${A_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(test_${A_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 300)
endfunction()
