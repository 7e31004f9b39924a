# The Debian package of the install tree (cmake/Install.cmake):
#   cmake --build <build dir> --target package
# writes hesap-makinesi_<version>_<arch>.deb into the build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hesap-makinesi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Hesap Makinesi Team")
set(CPACK_PACKAGE_CONTACT "Hesap Makinesi Team <hesap-makinesi@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Turkish desktop calculator with base conversion")
set(CPACK_PACKAGE_DESCRIPTION
  "One window, one display and 47 keys with Turkish captions: the four\n\
operations, remainder and integer power, factorial, square, cube, square root,\n\
trigonometry in degrees, and conversion between bases 2, 8, 10 and 16.\n\
Arithmetic runs in 80-bit extended precision; results show 15 significant\n\
digits with the decimal separator of the user's locale.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends is worked out by dpkg-shlibdeps from the libraries the binary links
# (Qt 6 and libjpeg among them), so it follows whatever the build used.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# `package_source` packs the sources only, never a build tree inside them.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/\\\\.cache/")

include(CPack)
