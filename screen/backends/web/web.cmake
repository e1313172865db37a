# The program in a web page, built with Emscripten (tools/web-build.sh): the browser backend and
# incline-lab.js / incline-lab.wasm, with the page beside them in ${CMAKE_BINARY_DIR}/site.
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/screen/backends/web/*.cpp)
add_library(backend_web STATIC ${WEB_SOURCES})
target_link_libraries(backend_web PUBLIC screen_core)

set(WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site)
add_executable(incline-lab-web ${CMAKE_SOURCE_DIR}/programs/web_main.cpp)
target_link_libraries(incline-lab-web PRIVATE lab_screens backend_web)
set_target_properties(incline-lab-web PROPERTIES
  OUTPUT_NAME incline-lab
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE_DIR})
# ASYNCIFY lets the key loops and pauses sleep in the browser; the page loads the .js itself.
target_link_options(incline-lab-web PRIVATE
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']")

add_custom_command(
  OUTPUT ${WEB_SITE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${WEB_SITE_DIR}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html
  COMMENT "Copying the page")
add_custom_target(web_page ALL DEPENDS ${WEB_SITE_DIR}/index.html)
