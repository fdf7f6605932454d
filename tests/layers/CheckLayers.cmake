# Fails when a source file under ROOT includes a header of a layer above its own, or of a
# neighbour on the same level (a folder cycle in the making). Run: cmake -DROOT=src -P this.
# With -DLINKS=file (written by cmake/LayerLinks.cmake: `set(links_<folder> "...")`, "/" as "_"),
# it also fails when a file includes a folder that its layer's library does not link.
#
# Lower rank = lower layer. A file may include its own folder and any folder of a lower rank.
cmake_minimum_required(VERSION 3.25)

set(rank_text 0)
set(rank_platform 1)
set(rank_session 2)
set(rank_config 3)
set(rank_deletion 4)
set(rank_languages 4)
set(rank_cleaners 5)         # the seam, the step interpreter and helpers the cleaners share
set(rank_cleaner 6)          # each cleaners/<name> folder
set(rank_plugins 6)
set(rank_ownfolders 6)
set(rank_update 6)
set(rank_wiring 7)           # the standard cleaners, built in one place
set(rank_run 7)              # a neighbour of wiring/: neither includes the other
set(rank_ui 8)
set(rank_main 9)             # main.cpp, the composition root

# The layer of a path relative to the source root: its first folder, "cleaners/<name>" for a
# cleaner's folder, "main" for a file at the root. Empty when the path names no folder.
function(layer_of path out)
  string(REPLACE "/" ";" parts "${path}")
  list(LENGTH parts count)
  list(GET parts 0 first)
  if(count EQUAL 1)
    set(layer "")
  elseif(first STREQUAL "cleaners" AND count GREATER 2)
    list(GET parts 1 second)
    set(layer "cleaners/${second}")
  else()
    set(layer "${first}")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

function(rank_of layer out)
  if(layer MATCHES "^cleaners/")
    set(${out} ${rank_cleaner} PARENT_SCOPE)
  elseif(DEFINED rank_${layer})
    set(${out} ${rank_${layer}} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

if(DEFINED LINKS)
  include("${LINKS}")
endif()

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
set(failures 0)
foreach(source ${sources})
  layer_of("${source}" layer)
  if(layer STREQUAL "")
    set(layer main)
  endif()
  rank_of("${layer}" rank)
  if(rank STREQUAL "")
    message(SEND_ERROR "${source}: folder ${layer} has no layer; give it one in ${CMAKE_CURRENT_LIST_FILE}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
    layer_of("${header}" target)
    if(target STREQUAL "" OR target STREQUAL layer)
      continue()
    endif()
    rank_of("${target}" target_rank)
    if(target_rank STREQUAL "" OR NOT target_rank LESS rank)
      message(SEND_ERROR "${source}: includes ${header}, which is not below ${layer}")
      math(EXPR failures "${failures} + 1")
      continue()
    endif()
    string(REPLACE "/" "_" links_name "links_${layer}")
    if(DEFINED ${links_name} AND NOT target IN_LIST ${links_name})
      message(SEND_ERROR
        "${source}: includes ${header}, whose library ${layer} does not link ${target}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) against the layers")
endif()
