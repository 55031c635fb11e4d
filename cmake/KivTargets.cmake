# Every folder is one library built from all of its sources, so adding a
# class never means editing a list of files.

# kiv_library(<name> <STATIC|SHARED> [PIC] DEPENDS <targets...>)
function(kiv_library name kind)
  cmake_parse_arguments(ARG "PIC" "" "DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${ex}$")
  endforeach()
  set(cpp_files ${sources})
  list(FILTER cpp_files INCLUDE REGEX "\\.cpp$")
  if(NOT cpp_files)
    # A folder whose classes are still to come: only its include path.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(${name} ${kind} ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  if(ARG_PIC)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
endfunction()

# kiv_test_folder(<name> LABEL <label> [PG] [GUI] [OWN_MAIN] DEPENDS <targets...>)
# One GoogleTest executable per test folder; with OWN_MAIN the folder
# brings its main (its tests make their own application objects). With PG, the tests whose names
# hold "Pg" (the PostgreSQL instances of driver-parameterised tests) are
# labelled "pg" instead of the folder's label, so `ctest -LE pg` runs
# everything that needs no server.
function(kiv_test_folder name)
  cmake_parse_arguments(ARG "PG;GUI;OWN_MAIN" "LABEL" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  if(ARG_GUI)
    set(main kivtest_gui_main)
    set(env ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  else()
    set(main kivtest_core_main)
    set(env "")
  endif()
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE ${main})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} kivtestsupport
                        GTest::gtest GTest::gmock)
  if(ARG_PG)
    gtest_discover_tests(${name} TEST_FILTER "-*Pg*" TEST_LIST ${name}_plain
      DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS "${ARG_LABEL}" ${env})
    gtest_discover_tests(${name} TEST_FILTER "*Pg*" TEST_LIST ${name}_pg
      DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS pg ${env})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      PROPERTIES LABELS "${ARG_LABEL}" ${env})
  endif()
endfunction()
