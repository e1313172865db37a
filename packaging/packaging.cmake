# Installing and packaging the window program: `cmake --install` puts the program, its desktop
# entry, icons, AppStream metainfo, manual page and Debian documents in place; `cpack` (or the
# target `package`) builds incline-lab_VERSION_amd64.deb from the same install rules.
include(GNUInstallDirs)

# Who publishes the program: set these when building a package for distribution.
set(INCLINE_APP_ID "org.example.inclinelab" CACHE STRING "AppStream component id (reverse DNS)")
set(INCLINE_HOMEPAGE "https://example.org/incline-lab" CACHE STRING "The program's web page")
set(INCLINE_SCREENSHOT_URL "${INCLINE_HOMEPAGE}/results.png"
    CACHE STRING "Where AppStream finds the screenshot (tests/golden/results_six_rows.png)")
set(INCLINE_DEVELOPER "Incline Lab developers" CACHE STRING "Developer name for AppStream")
set(INCLINE_MAINTAINER "Incline Lab developers <incline-lab@example.org>"
    CACHE STRING "Debian maintainer: Name <address>")
set(INCLINE_COPYRIGHT "2026 Incline Lab developers" CACHE STRING "Copyright line of the program")
set(INCLINE_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence of the program")
set(INCLINE_LICENSE_TEXT "All rights reserved; the publisher states the terms of use."
    CACHE STRING "Licence text (or a pointer to it) for the Debian copyright file")

set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${PACKAGING_OUT})

# --- The icon: drawn by the program's own code through the facade ------------------------------
set(ICON_SIZES 48 128 256)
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

# --- Texts: metainfo, copyright; compressed manual page and changelog -------------------------
# A native package (version without a Debian revision) keeps its changelog as changelog.gz.
configure_file(${CMAKE_SOURCE_DIR}/packaging/incline-lab.metainfo.xml.in
               ${PACKAGING_OUT}/${INCLINE_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${PACKAGING_OUT}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${PACKAGING_OUT}/changelog @ONLY)
add_custom_command(
  OUTPUT ${PACKAGING_OUT}/incline-lab.1.gz ${PACKAGING_OUT}/changelog.gz
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/incline-lab.1 > ${PACKAGING_OUT}/incline-lab.1.gz
  COMMAND gzip -9n -c ${PACKAGING_OUT}/changelog > ${PACKAGING_OUT}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/incline-lab.1 ${PACKAGING_OUT}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(incline-lab-packaging-files ALL
                  DEPENDS ${ICON_FILES} ${PACKAGING_OUT}/incline-lab.1.gz
                          ${PACKAGING_OUT}/changelog.gz)

# --- Install rules -----------------------------------------------------------------------------
install(TARGETS incline-lab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/incline-lab.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${ICON_SIZES})
  install(FILES ${PACKAGING_OUT}/incline-lab-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME incline-lab.png)
endforeach()
install(FILES ${PACKAGING_OUT}/${INCLINE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PACKAGING_OUT}/incline-lab.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PACKAGING_OUT}/copyright ${PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/incline-lab)

# --- The Debian package --------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME incline-lab)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school physics lab: the acceleration of a ball on a chute")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The lab report's fonts are read from their files at run time; the libraries come by shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${INCLINE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${INCLINE_HOMEPAGE}")
# The summary above is the synopsis line; this is the long description below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The pupil reads a description of the laboratory work with an animated
picture of the apparatus, types the measured times and distances of up to
six experiments into a table, sets the errors of the ruler and the
stopwatch, and gets every acceleration a = 2L/t^2, their mean and the
absolute error of the result. A keyboard-driven program in a window;
its texts are Russian.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
