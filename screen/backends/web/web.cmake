# The program in a web page, built with Emscripten (tools/web-build.sh): the browser backend and
# incline-lab.js / incline-lab.wasm, with the rest of the site beside them in
# ${CMAKE_BINARY_DIR}/site (docs/web.md).
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/screen/backends/web/*.cpp)
add_library(backend_web STATIC ${WEB_SOURCES})
target_link_libraries(backend_web PUBLIC screen_core)

# Built for size (-Oz), the facade too, so that the one-file page stays small on a school drive
# (the window's native build keeps -O3). Link-time optimisation drops what the page never calls
# (docs/web.md, "Sizes").
# The whole program's classes are known at the link (-fwhole-program-vtables with hidden
# visibility), so a call through an interface with one implementation in the page, as the
# facade's calls of the browser backend, becomes a direct call: smaller, and the unwinding code
# that lets the key loops sleep (ASYNCIFY below) then goes only where a sleep can come from,
# instead of into every function that calls through an interface.
foreach(target lab_texts lab_report screen_core lab_shared ${SCREEN_LIBRARIES} lab_program backend_web)
  target_compile_options(${target} PRIVATE -Oz -mbulk-memory -flto -fwhole-program-vtables -fvisibility=hidden)
endforeach()
# Nothing in the page throws: the browser backend never ends the program by an exception (the
# program loop's catch, in lab_program, is for the window and the replay runner), and the C++
# library's own throws (a string past its size) are program faults that nothing catches. Built
# without exceptions, those become aborts (the page says the program failed) and the page
# carries no exception objects.
# Nor does it ask a class its type at run time (no typeid, no dynamic_cast): without run-time
# type information the classes' tables carry no type descriptions.
foreach(target lab_texts lab_report screen_core lab_shared ${SCREEN_LIBRARIES} backend_web)
  target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti)
endforeach()

set(WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# Only a key poll or a pause sleeps (WebBackend::Sleep, lab_sleep); the unwinding code that lets
# them sleep (ASYNCIFY) goes into every function that may be on the stack then. Emscripten's
# analysis follows direct calls exactly but takes every call through a pointer as one that may
# sleep. These call only through pointers that never reach a sleep:
# - the files: DataFile, the storage file system and its key-value store, and the unique_ptr that
#   own them, down to the backend's destructor. Reading and saving ZAVELIN.DAT is synchronous in
#   the browser;
# - the cell editor's cell text and what a cell shows (getters of the table's grid), and the print
#   that notes what it puts on a table's cells (through the grid's getters);
# - the entry points through which the page's JavaScript calls back into the program (the key
#   and pointer handlers, the leave question's and the made report's callbacks, which the
#   backend holds as std::function<bool ()> and <void ()>, and the runtime's callbacks): they
#   never sleep, the program is asleep when they run. The tables' key hooks are std::functions
#   of another type, and the error table's End does sleep: they stay instrumented.
# A key loop that calls its key handlers through pointers (shared::TableKeyLoop) stays
# instrumented, as does main. tools/web-test.sh checks that none of these reaches a sleep by
# direct calls (incline-lab-sleepers below, web/check-sleepers.mjs).
set(WEB_ASYNCIFY_REMOVE
  "screen::DataFile::*" "screen::StorageFileSystem::*" "std::__2::unique_ptr<screen::*>::*"
  "screen::WebBackend::~WebBackend*" "screen::WebBackend::ShowReport*"
  "shared::CellEditor::CursorText*" "shared::CellEditor::CursorShown*" "shared::PrintOverCells*"
  "std::__2::function<bool ()>::*" "std::__2::function<void ()>::*"
  "std::__2::__function::__value_func<bool ()>::*" "std::__2::__function::__value_func<void ()>::*"
  "std::__2::__function::__func<*bool ()>::*" "std::__2::__function::__func<*void ()>::*"
  "std::__2::__function::__base<bool ()>::*" "std::__2::__function::__base<void ()>::*"
  lab_leaving_loses_work lab_report_made
  "dynCall_*")
list(JOIN WEB_ASYNCIFY_REMOVE "','" WEB_ASYNCIFY_REMOVE_JOINED)
string(REPLACE ";" "\n" WEB_ASYNCIFY_REMOVE_LINES "${WEB_ASYNCIFY_REMOVE}")
file(WRITE ${CMAKE_BINARY_DIR}/asyncify-remove.txt "${WEB_ASYNCIFY_REMOVE_LINES}\n")

set(WEB_COMPILE_OPTIONS -Oz -mbulk-memory -fno-exceptions -fno-rtti -flto -fwhole-program-vtables -fvisibility=hidden)
set(WEB_LINK_OPTIONS
  -Oz
  -mbulk-memory
  -flto
  -fwhole-program-vtables
  -fno-exceptions
  # ASYNCIFY lets the key loops and pauses sleep in the browser; one more round of Binaryen's
  # size optimisation after its unwinding code is added shrinks that code too. A function with
  # one caller is inlined only when it is small: otherwise every screen goes into main, and the
  # browser, which compiles a function when it is first called, compiles them all before the
  # first picture. Functions of up to four instructions are always inlined (two by default):
  # 800 compressed bytes fewer, and fewer calls (docs/web.md, "Start and rest").
  -sASYNCIFY
  -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=100,--always-inline-max-function-size=4,-Oz
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  # A small allocator (the program allocates little, and seldom) and no emulated file system
  # (the data file lives in localStorage).
  -sMALLOC=emmalloc
  -sFILESYSTEM=0
  -sENVIRONMENT=web
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  # The page loads the .wasm itself: the loader reads only what web/index.html sets on Module.
  # Its texts go through the browser's TextDecoder, and nothing reads errno from the JavaScript
  # side.
  "-sINCOMING_MODULE_JS_API=['print','printErr','onAbort','instantiateWasm']"
  -sTEXTDECODER=2
  -sSUPPORT_ERRNO=0
  # The PNG writer of the picture that Ctrl+S saves.
  --pre-js ${CMAKE_SOURCE_DIR}/web/report-png.js)

add_executable(incline-lab-web ${CMAKE_SOURCE_DIR}/programs/web_main.cpp)
target_link_libraries(incline-lab-web PRIVATE lab_screens backend_web)
set_target_properties(incline-lab-web PROPERTIES
  OUTPUT_NAME incline-lab
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE_DIR})
target_compile_options(incline-lab-web PRIVATE ${WEB_COMPILE_OPTIONS})
target_link_options(incline-lab-web PRIVATE ${WEB_LINK_OPTIONS}
  "-sASYNCIFY_REMOVE=['${WEB_ASYNCIFY_REMOVE_JOINED}']")
set_property(TARGET incline-lab-web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/report-png.js)

# The same program linked with every call through a pointer taken as one that cannot sleep, and
# Emscripten's account of what it instruments: the functions that reach a sleep by direct calls
# (tools/web-test.sh builds it and checks them against WEB_ASYNCIFY_REMOVE). Not part of the site.
add_executable(incline-lab-sleepers EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/programs/web_main.cpp)
target_link_libraries(incline-lab-sleepers PRIVATE lab_screens backend_web)
set_target_properties(incline-lab-sleepers PROPERTIES
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/sleepers)
target_compile_options(incline-lab-sleepers PRIVATE ${WEB_COMPILE_OPTIONS})
target_link_options(incline-lab-sleepers PRIVATE ${WEB_LINK_OPTIONS}
  -sASYNCIFY_IGNORE_INDIRECT -sASYNCIFY_ADVISE)

# The rest of the site: the page, its manifest, icons and service worker, and the one-file form
# incline-lab.html with the script and the WebAssembly inside (web/build-site.mjs). The icons
# are drawn by the program on the host (tools/web-build.sh makes them).
set(INCLINE_WEB_ICONS "" CACHE PATH "Folder with icon-192.png and icon-512.png (tools/web-build.sh)")
if(NOT EXISTS "${INCLINE_WEB_ICONS}/icon-192.png" OR NOT EXISTS "${INCLINE_WEB_ICONS}/icon-512.png")
  message(FATAL_ERROR "Set INCLINE_WEB_ICONS to a folder with the page's icons (see docs/web.md)")
endif()
set(INCLINE_PAGETEXTS "" CACHE FILEPATH "pagetexts built for the host (tools/web-build.sh does it)")
if(NOT EXISTS "${INCLINE_PAGETEXTS}")
  message(FATAL_ERROR "Set INCLINE_PAGETEXTS to a host-built pagetexts (see docs/web.md)")
endif()
# The page's own texts of every language, written from the same catalogues as the program's.
set(WEB_PAGE_TEXTS ${CMAKE_BINARY_DIR}/generated/page-texts.js)
add_custom_command(
  OUTPUT ${WEB_PAGE_TEXTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${INCLINE_PAGETEXTS} ${WEB_PAGE_TEXTS}
  DEPENDS ${INCLINE_PAGETEXTS}
  COMMENT "Writing the page's texts")
find_program(INCLINE_NODE NAMES node nodejs REQUIRED)
set(WEB_SITE_FILES index.html incline-lab.html service-worker.js incline-lab.webmanifest
                   icons/icon-192.png icons/icon-512.png)
list(TRANSFORM WEB_SITE_FILES PREPEND ${WEB_SITE_DIR}/)
add_custom_command(
  OUTPUT ${WEB_SITE_FILES}
  COMMAND ${INCLINE_NODE} ${CMAKE_SOURCE_DIR}/web/build-site.mjs ${CMAKE_SOURCE_DIR}/web
          ${INCLINE_WEB_ICONS} ${WEB_SITE_DIR} ${WEB_PAGE_TEXTS}
  DEPENDS incline-lab-web
          ${WEB_PAGE_TEXTS}
          ${CMAKE_SOURCE_DIR}/web/build-site.mjs
          ${CMAKE_SOURCE_DIR}/web/index.html
          ${CMAKE_SOURCE_DIR}/web/service-worker.js
          ${CMAKE_SOURCE_DIR}/web/incline-lab.webmanifest
          ${INCLINE_WEB_ICONS}/icon-192.png
          ${INCLINE_WEB_ICONS}/icon-512.png
  COMMENT "Putting the page together: the served files and the one-file incline-lab.html")
add_custom_target(web_page ALL DEPENDS ${WEB_SITE_FILES})
