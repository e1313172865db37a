# The program's layers and what each may include: read by CMakeLists.txt (one library per screen
# folder) and by tests/check_layering.cmake (the CTest that enforces them).
#
# A layer is a list of folders. A file may include files of its own folder and of the folders
# of the layers named after USES, nothing else of the tree; two folders of one layer never
# include each other (no screen includes another, no backend another). A folder written as
# `dir/*` stands for each folder inside `dir` that no earlier layer names. Includes are written
# from the top of the tree, never with `..`.
#
# A new module or screen is one line here, in its place from the bottom up; a folder with
# sources that no layer and no line of INCLINE_OUTSIDE_DIRS names fails the check.

set(INCLINE_LAYERS "")
macro(incline_layer name)
  cmake_parse_arguments(_incline_layer "" "" "DIRS;USES" ${ARGN})
  list(APPEND INCLINE_LAYERS ${name})
  set(INCLINE_LAYER_${name}_DIRS ${_incline_layer_DIRS})
  set(INCLINE_LAYER_${name}_USES ${_incline_layer_USES})
endmacro()

# The screens, one folder each.
set(INCLINE_SCREEN_DIRS menu info description measurements errors results help saver)

# Every text the program shows: the catalogue's form, then one catalogue a language.
incline_layer(texts    DIRS texts)
# Decimal texts of numbers and their values back, exactly, and arithmetic in the extended
# format's precision, by the program's own integer code.
incline_layer(numbers  DIRS numbers)
incline_layer(languages DIRS texts/lang     USES texts)
# The facade: display, keyboard, sound, clock, the data file, and the finished documents it
# hands on (screen/document.h); no window system, no backend, nothing of what a document says.
incline_layer(facade   DIRS screen          USES texts numbers)
# The indexed-PNG writer the backends and the tools share.
incline_layer(png      DIRS screen/png      USES facade)
# Files on a real disk or in memory: the data file, and the output files that every writer of
# the programs creates the one safe way.
incline_layer(files    DIRS screen/backends/files USES texts facade)
# What presents the frames and delivers keys, time and storage; only the mains pick one.
incline_layer(backends DIRS screen/backends/* USES texts facade png files)
# The lab report's content and its writers (CSV, HTML and SVG, PDF), and the reading of its CSV
# back into a table: made from the results' numbers in a catalogue's texts; it knows nothing of
# the display. The results screen turns a report into the facade's documents.
incline_layer(report   DIRS report          USES texts numbers)
# The session, the screen identifiers and the routines several screens use.
incline_layer(shared   DIRS shared          USES texts report facade)
incline_layer(screens  DIRS ${INCLINE_SCREEN_DIRS} USES texts numbers report facade shared)
# The one loop over screen identifiers: the only code that knows every screen.
incline_layer(app      DIRS app             USES texts report facade shared screens)
# The mains: a backend and the program.
incline_layer(programs DIRS programs        USES texts report facade png files backends shared
                                                 screens app)

# Folders that never include another, whatever a change to the layers above would allow, as
# FOLDER:OTHER: the display and its backends carry finished documents (screen/document.h),
# never the report they are written from.
set(INCLINE_NEVER_INCLUDES screen:report)

# Outside the program: they may include any layer; only backends and the window tests may
# include the window system's headers.
set(INCLINE_OUTSIDE_DIRS tests tools fuzz bench packaging web)
set(INCLINE_WINDOW_SYSTEM_DIRS screen/backends tests/sdl)
