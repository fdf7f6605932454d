# Fuzz targets of the parsers that read outside input (tests/fuzz/fuzz_<name>.cpp, seeds in
# tests/fuzz/corpus/<name>): clang's libFuzzer with the address and undefined-behaviour
# sanitizers. scripts/fuzz.sh configures a build of its own for them.
option(KEHRWISCH_FUZZ "Build the libFuzzer targets of the parsers (needs clang)" OFF)
if(NOT KEHRWISCH_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzz targets need clang: -DCMAKE_CXX_COMPILER=clang++")
endif()

set(KW_FUZZ_SANITIZERS address,undefined)
# The layers the targets link are instrumented too, so that libFuzzer sees their branches.
get_property(kw_targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
foreach(target ${kw_targets})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,${KW_FUZZ_SANITIZERS}
                                             -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  endif()
endforeach()

# The library a target reads through, where it is not the default's.
set(KW_FUZZ_LINKS_reply_header kehrwisch_update)
set(KW_FUZZ_LINKS_version_reply kehrwisch_update)
set(KW_FUZZ_LINKS_http_address kehrwisch_update)
set(KW_FUZZ_LINKS_index_dat kehrwisch_platform)
set(KW_FUZZ_LINKS_cookies4_dat kehrwisch_cleaner_opera)
set(KW_FUZZ_LINKS_own_flags kehrwisch_ownfolders)
set(KW_FUZZ_LINKS_xml_cut kehrwisch_cleaner_windows)
set(KW_FUZZ_LINKS_chromium_local_state kehrwisch_cleaner_chromium)
set(KW_FUZZ_LINKS_plugin_variables kehrwisch_plugins)
set(KW_FUZZ_LINKS_text_cut kehrwisch_cleaners)

file(GLOB KW_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
foreach(source ${KW_FUZZ_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "^fuzz_" "" short ${name})
  add_executable(${name} ${source})
  if(DEFINED KW_FUZZ_LINKS_${short})
    target_link_libraries(${name} PRIVATE ${KW_FUZZ_LINKS_${short}})
  else()
    target_link_libraries(${name} PRIVATE kehrwisch_cleaner_mozilla kehrwisch_languages)
  endif()
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,${KW_FUZZ_SANITIZERS}
                                         -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,${KW_FUZZ_SANITIZERS})
endforeach()
