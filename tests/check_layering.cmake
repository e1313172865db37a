# The layers and which folders each may include, from the bottom up:
#   report/            the lab report's content and writers: only report/
#   screen/            the facade: screen/ and report/ (backends: the same and their own
#                      libraries)
#   shared/            the session, screen identifiers and shared routines: report/, screen/,
#                      shared/
#   one folder a screen (menu info description measurements errors results help saver):
#                      report/, screen/, shared/ and its own folder; never another screen
#   app/               the loop over screen identifiers: anything below it
#   programs/          the mains
# Only the backends may include SDL or Emscripten headers.
set(screens menu info description measurements errors results help saver)
set(layers report screen shared ${screens} app)
set(bad "")

function(check_file file folder allowed)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "[<\"](SDL|emscripten)" AND NOT file MATCHES "/screen/backends/")
      set(bad "${bad}\n  ${file}: window-system header outside the backends" PARENT_SCOPE)
    endif()
    if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
      set(target ${CMAKE_MATCH_1})
      list(FIND layers ${target} is_layer)
      if(is_layer GREATER -1)
        list(FIND allowed ${target} ok)
        if(ok EQUAL -1)
          set(bad "${bad}\n  ${file}: ${folder}/ may not include ${target}/" PARENT_SCOPE)
        endif()
      endif()
    endif()
  endforeach()
endfunction()

foreach(folder ${layers} programs)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  if(folder STREQUAL "report")
    set(allowed report)
  elseif(folder STREQUAL "screen")
    set(allowed report screen)
  elseif(folder STREQUAL "shared")
    set(allowed report screen shared)
  elseif(folder STREQUAL "app" OR folder STREQUAL "programs")
    set(allowed ${layers})
  else()
    set(allowed report screen shared ${folder})
  endif()
  foreach(f ${files})
    check_file(${f} ${folder} "${allowed}")
  endforeach()
endforeach()

# Outside the layers (tests, tools, fuzzing, benchmarks) only the window-system rule holds.
file(GLOB_RECURSE others ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp
     ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/fuzz/*.cpp ${SOURCE_DIR}/bench/*.cpp)
foreach(f ${others})
  if(f MATCHES "/tests/sdl/")
    continue()
  endif()
  check_file(${f} other "${layers}")
endforeach()

if(bad)
  message(FATAL_ERROR "Layering broken:${bad}")
endif()
