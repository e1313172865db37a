# Installing and packaging the window program: `cmake --install` puts the program, its desktop
# entry, icons, AppStream metainfo, manual pages, the class's settings file and the documents in
# place; `cpack -G DEB` and `cpack -G RPM` build incline-lab_VERSION_amd64.deb and
# incline-lab-VERSION-1.x86_64.rpm from the same install rules.
include(GNUInstallDirs)

# Who publishes the program. The project has no web address of its own: the packages carry no
# homepage, no screenshot address and no maintainer address until a publisher sets them.
# Placeholder addresses kept in an older build folder's cache are dropped.
foreach(var INCLINE_APP_ID INCLINE_HOMEPAGE INCLINE_SCREENSHOT_URL INCLINE_MAINTAINER
            INCLINE_LICENSE INCLINE_LICENSE_TEXT)
  if(DEFINED CACHE{${var}} AND "$CACHE{${var}}" MATCHES "example\\.org|org\\.example|proprietary|All rights")
    unset(${var} CACHE)
  endif()
endforeach()
set(INCLINE_APP_ID "org.inclinelab.InclineLab" CACHE STRING "AppStream component id (reverse DNS)")
set(INCLINE_HOMEPAGE "" CACHE STRING "The program's web page (none: the field is left out)")
set(INCLINE_SCREENSHOT_URL "" CACHE STRING
    "Where AppStream finds the screenshot tests/golden/results_six_rows.png (none: left out)")
set(INCLINE_DEVELOPER "Incline Lab developers" CACHE STRING "Developer name for AppStream")
# The maintainer is whoever builds the package, as Debian's own tools take it: DEBFULLNAME and
# DEBEMAIL (or EMAIL), else the builder's account on the building machine.
set(INCLINE_MAINTAINER "" CACHE STRING "Package maintainer: Name <address> (empty: the builder)")
if(INCLINE_MAINTAINER)
  set(INCLINE_PACKAGER "${INCLINE_MAINTAINER}")
else()
  set(builder_name "$ENV{DEBFULLNAME}")
  if(NOT builder_name)
    set(builder_name "Incline Lab developers")
  endif()
  set(builder_mail "$ENV{DEBEMAIL}")
  if(NOT builder_mail)
    set(builder_mail "$ENV{EMAIL}")
  endif()
  if(NOT builder_mail)
    set(builder_user "$ENV{USER}")
    if(NOT builder_user)
      execute_process(COMMAND id -un OUTPUT_VARIABLE builder_user OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
    cmake_host_system_information(RESULT builder_host QUERY FQDN)
    set(builder_mail "${builder_user}@${builder_host}")
  endif()
  set(INCLINE_PACKAGER "${builder_name} <${builder_mail}>")
endif()
set(INCLINE_COPYRIGHT "2026 Incline Lab developers" CACHE STRING "Copyright line of the program")
# The class's settings file: read by every pupil who has no ZAVELIN.DAT of their own.
set(INCLINE_CLASS_CONFIG_DIR "/etc/xdg/incline-lab" CACHE PATH
    "Where the packages put the class's settings file ZAVELIN.DAT")

set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${PACKAGING_OUT})

# --- The icon: drawn by the program's own code through the facade ------------------------------
set(ICON_SIZES 16 24 32 48 64 128 256)
add_executable(incline-lab-icon ${CMAKE_SOURCE_DIR}/packaging/icon_main.cpp)
target_link_libraries(incline-lab-icon PRIVATE lab_screens backend_headless indexed_png)
set(ICON_FILES)
foreach(size ${ICON_SIZES})
  list(APPEND ICON_FILES ${PACKAGING_OUT}/incline-lab-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${ICON_FILES}
  COMMAND incline-lab-icon ${PACKAGING_OUT}/incline-lab ${ICON_SIZES}
  DEPENDS incline-lab-icon
  COMMENT "Drawing the icon at ${ICON_SIZES} pixels")

# --- Texts: metainfo, copyright; compressed manual pages and changelog ------------------------
# A native package (version without a Debian revision) keeps its changelog as changelog.gz.
# The metainfo's homepage and screenshot appear only when there are addresses for them.
set(INCLINE_METAINFO_LINKS "")
if(INCLINE_HOMEPAGE)
  string(APPEND INCLINE_METAINFO_LINKS "  <url type=\"homepage\">${INCLINE_HOMEPAGE}</url>\n")
endif()
if(INCLINE_SCREENSHOT_URL)
  string(APPEND INCLINE_METAINFO_LINKS
         "  <screenshots>\n    <screenshot type=\"default\">\n"
         "      <caption>The results of six experiments</caption>\n"
         "      <image>${INCLINE_SCREENSHOT_URL}</image>\n    </screenshot>\n  </screenshots>\n")
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/incline-lab.metainfo.xml.in
               ${PACKAGING_OUT}/${INCLINE_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${PACKAGING_OUT}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${PACKAGING_OUT}/changelog @ONLY)
file(MAKE_DIRECTORY ${PACKAGING_OUT}/ru)
add_custom_command(
  OUTPUT ${PACKAGING_OUT}/incline-lab.1.gz ${PACKAGING_OUT}/ru/incline-lab.1.gz
         ${PACKAGING_OUT}/incline-lab-replay.1.gz ${PACKAGING_OUT}/changelog.gz
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/incline-lab.1 > ${PACKAGING_OUT}/incline-lab.1.gz
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/incline-lab-replay.1
          > ${PACKAGING_OUT}/incline-lab-replay.1.gz
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/incline-lab.ru.1
          > ${PACKAGING_OUT}/ru/incline-lab.1.gz
  COMMAND gzip -9n -c ${PACKAGING_OUT}/changelog > ${PACKAGING_OUT}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/incline-lab.1 ${CMAKE_SOURCE_DIR}/packaging/incline-lab.ru.1
          ${CMAKE_SOURCE_DIR}/packaging/incline-lab-replay.1 ${PACKAGING_OUT}/changelog
  COMMENT "Compressing the manual pages and the changelog")
add_custom_target(incline-lab-packaging-files ALL
                  DEPENDS ${ICON_FILES} ${PACKAGING_OUT}/incline-lab.1.gz
                          ${PACKAGING_OUT}/ru/incline-lab.1.gz
                          ${PACKAGING_OUT}/incline-lab-replay.1.gz ${PACKAGING_OUT}/changelog.gz)

# --- Install rules -----------------------------------------------------------------------------
# The window program and the replay runner, which plays key scripts without a window (checking a
# class file, a report made from a script).
install(TARGETS incline-lab incline-lab-replay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/incline-lab.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${ICON_SIZES})
  install(FILES ${PACKAGING_OUT}/incline-lab-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME incline-lab.png)
endforeach()
install(FILES ${PACKAGING_OUT}/${INCLINE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PACKAGING_OUT}/incline-lab.1.gz ${PACKAGING_OUT}/incline-lab-replay.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PACKAGING_OUT}/ru/incline-lab.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
# The class's values (.001, .0005, .01, .2) after a UTF-8 first line that names them in English
# and Russian (the program reads any first line as the header); a configuration file of the
# packages, so that a teacher's edits survive upgrades.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/ZAVELIN.DAT DESTINATION ${INCLINE_CLASS_CONFIG_DIR})
install(FILES ${PACKAGING_OUT}/copyright ${PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/incline-lab)

# --- The Debian and RPM packages -------------------------------------------------------------------
set(CPACK_GENERATOR DEB RPM)
set(CPACK_PACKAGE_NAME incline-lab)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_VENDOR "${INCLINE_DEVELOPER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school physics lab: the acceleration of a ball on a chute")
# The long description below the summary, the same in both packages.
set(INCLINE_DESCRIPTION
    "The pupil reads a description of the laboratory work with an animated
picture of the apparatus, types the measured times and distances of up to
six experiments into a table, sets the errors of the ruler and the
stopwatch, and gets every acceleration a = 2L/t^2, their mean and the
absolute error of the result. Once the results are computed, Ctrl+P
saves the lab report: an A4 page as PDF and the measurements as CSV, in
the documents folder. A keyboard-driven program in a window, in Russian
or English (--lang ru|en; the locale decides without it). The instrument
errors of a whole class are set once in /etc/xdg/incline-lab/ZAVELIN.DAT.
incline-lab-replay plays the program from a key script without a window:
for checking a class file or making a report from a script.")
set(CPACK_PACKAGE_CONTACT "${INCLINE_PACKAGER}")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The lab report's fonts are read from their files at run time; the libraries come by shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${INCLINE_PACKAGER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(INCLINE_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${INCLINE_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${INCLINE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
file(WRITE ${PACKAGING_OUT}/conffiles "${INCLINE_CLASS_CONFIG_DIR}/ZAVELIN.DAT\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PACKAGING_OUT}/conffiles)

set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_SPEC_MORE_DEFINE "%define _build_id_links none\n%define packager ${INCLINE_PACKAGER}")
set(CPACK_RPM_PACKAGE_LICENSE "MIT AND OFL-1.1")
set(CPACK_RPM_PACKAGE_GROUP "Applications/Education")
set(CPACK_RPM_PACKAGE_SUMMARY "School physics lab: the acceleration of a ball on a chute")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${INCLINE_DESCRIPTION}")
set(CPACK_RPM_PACKAGE_AUTOREQ ON)
set(CPACK_RPM_PACKAGE_AUTOPROV OFF)
if(INCLINE_HOMEPAGE)
  set(CPACK_RPM_PACKAGE_URL "${INCLINE_HOMEPAGE}")
endif()
set(CPACK_RPM_USER_FILELIST "%config(noreplace) ${INCLINE_CLASS_CONFIG_DIR}/ZAVELIN.DAT")
# The folders of the system that other packages own.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /etc/xdg /usr/share/applications /usr/share/icons /usr/share/icons/hicolor
    /usr/share/metainfo /usr/share/man /usr/share/man/man1 /usr/share/man/ru
    /usr/share/man/ru/man1)
foreach(size ${ICON_SIZES})
  list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
       /usr/share/icons/hicolor/${size}x${size} /usr/share/icons/hicolor/${size}x${size}/apps)
endforeach()
set(CPACK_RPM_CHANGELOG_FILE ${PACKAGING_OUT}/rpm-changelog)
file(WRITE ${PACKAGING_OUT}/rpm-changelog
     "* Thu Dec 24 2026 ${INCLINE_PACKAGER} - ${PROJECT_VERSION}-1\n"
     "- The first package: the program, its desktop entry, icons, AppStream metainfo,\n"
     "  manual pages and the class's settings file.\n")

set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
