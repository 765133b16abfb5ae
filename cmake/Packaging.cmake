# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built in the build directory with `cpack -G DEB`. It
# holds what `cmake --install` puts under /usr (see app/ and data/CMakeLists.txt).
set(CPACK_PACKAGE_NAME bavelorin)
set(CPACK_PACKAGE_VENDOR "Bavelorin")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "inequality exercise: show the solutions on a number line")
set(CPACK_PACKAGE_DESCRIPTION
    "Bavelorin is a French exercise for pupils. An inequality such as x >= 23 or
-7 > x is given, and the pupil shows its solutions on a number line, in
three judged stages: where zero lies, which part of the line holds the
solutions, and which bracket closes the interval.")
set(CPACK_PACKAGE_CONTACT "Bavelorin developers <maintainers@users.noreply.c-seed-c547cd90.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps computes the shared libraries' packages (the C and C++
# run time, Qt 6). The window also asks for two fonts: Comic Neue stands in
# for Comic Sans MS, Liberation Serif for Times New Roman. On a Wayland
# session Qt's Wayland plugin spares the detour through XWayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
