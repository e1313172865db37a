# Fails when a file outside screen/backends/ includes SDL or Emscripten headers.
file(GLOB_RECURSE files ${SOURCE_DIR}/screen/*.h ${SOURCE_DIR}/screen/*.cpp
     ${SOURCE_DIR}/app/* ${SOURCE_DIR}/menu/* ${SOURCE_DIR}/info/* ${SOURCE_DIR}/description/*
     ${SOURCE_DIR}/measurements/* ${SOURCE_DIR}/errors/* ${SOURCE_DIR}/results/*
     ${SOURCE_DIR}/help/*)
set(bad "")
foreach(f ${files})
  if(f MATCHES "/screen/backends/")
    continue()
  endif()
  file(STRINGS ${f} hits REGEX "#[ \t]*include[ \t]*[<\"](SDL|emscripten)")
  if(hits)
    list(APPEND bad ${f})
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "Window-system headers outside the backends: ${bad}")
endif()
