# Sources of a folder tree, picked up without listing each file.
function(vm_glob_sources out dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.h)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# One test program per folder under tests/: tests/<layer>/<area>/*.cpp becomes
# test_<layer>_<area>. Widget tests (layer "ui") get a QApplication main.
function(vm_add_test_folder layer area)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/${area})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT files)
    return()
  endif()
  set(name test_${layer}_${area})
  add_executable(${name} ${files})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
  target_compile_definitions(${name} PRIVATE
    VM_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    VM_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VM_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  if(layer STREQUAL "core")
    target_link_libraries(${name} PRIVATE vm_core GTest::gtest GTest::gmock GTest::gtest_main)
  elseif(layer STREQUAL "platform" OR layer STREQUAL "cli")
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE vm_platform vm_core GTest::gtest GTest::gmock vm_test_qtcore_main)
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE vm_ui vm_platform vm_core Qt6::Test GTest::gtest GTest::gmock vm_test_qt_main)
  endif()
  if(layer STREQUAL "cli")
    target_link_libraries(${name} PRIVATE vm_cli_support)
    add_dependencies(${name} vormatic-cli)
  endif()
  add_dependencies(${name} vm_data)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
