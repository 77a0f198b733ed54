# One static library per area. The business core of an area links Qt Core
# only; its windows live in a second library that may link Qt Widgets.
function(cubalia_core_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core)
endfunction()

function(cubalia_ui_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Widgets)
endfunction()

# A test program of one area, run headless and labelled for ctest -L.
function(cubalia_test name label)
  add_executable(${name} ${ARGN} ${CMAKE_SOURCE_DIR}/tests/support/IdiomaPruebas.cpp)
  target_link_libraries(${name} PRIVATE cubalia_test_support Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS "${label}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FIREBIRD=${CUBALIA_FBROOT};CUBALIA_TEST_TMP=${CMAKE_BINARY_DIR}/testtmp"
    FIXTURES_REQUIRED template_db)
endfunction()
