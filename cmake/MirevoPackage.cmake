# The Debian package: `cpack -G DEB` in the build folder. Library dependencies come from
# dpkg-shlibdeps, so they follow whatever the build linked against; Qt's image plugins (WebP,
# TIFF, and SVG for the window's icons) are loaded at run time, which no linker sees, so their
# packages are named by hand.
set(CPACK_PACKAGE_NAME mirevo)
set(CPACK_PACKAGE_VENDOR "The Mirevo developers")
set(CPACK_PACKAGE_CONTACT "The Mirevo developers <developers@mirevo.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Decorative pattern pictures from 64 pattern functions")
# Debian wants the long description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Mirevo makes decorative pattern pictures from 64 pattern functions
shaped by eighteen one-byte settings, with a live preview, bookmarks and
PNG, JPEG, WebP and TIFF export. A 47-character magic code gives a pattern
back exactly. The mirevo command renders pictures, tiles of pictures too
large for memory and settings animations (animated PNG and WebP, MP4 and
WebM) with no display.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://mirevo.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-image-formats-plugins, libqt6svg6")
# The bash completion uses bash-completion's helpers.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS bash-completion)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)

# Sanitizer builds link runtimes a package never should, so only plain builds are checked.
find_program(MIREVO_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(MIREVO_TESTS AND MIREVO_GUI AND MIREVO_DPKG_SHLIBDEPS AND NOT MIREVO_SANITIZE)
  enable_testing()
  add_test(NAME dist.package
           COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/package-check.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(dist.package PROPERTIES LABELS dist RUN_SERIAL TRUE FIXTURES_SETUP mirevo_deb)
  # Debian's checker reads the package dist.package has just built.
  find_program(MIREVO_LINTIAN lintian)
  if(MIREVO_LINTIAN)
    add_test(NAME dist.lintian
             COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/package-lint.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(dist.lintian PROPERTIES LABELS dist FIXTURES_REQUIRED mirevo_deb)
  endif()
endif()
