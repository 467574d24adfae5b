# The Debian package, made in a build folder by `cpack -G DEB` (README: "Install and package").
# It holds what `cmake --install` installs, under /usr. The libraries come from dpkg-shlibdeps;
# Qt's Czech translations are a dependency of their own, since nothing links them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR Orvanta)
set(CPACK_PACKAGE_CONTACT Orvanta)
set(CPACK_PACKAGE_HOMEPAGE_URL ${VELMORA_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue of your music albums, films and books")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmora keeps a household's music albums, films and books in one catalogue: records with
covers, media, tracks, cast and chapters, a wish list and a bin, a lending register with fees
and an address book with birthday reminders. Its user interface is Czech.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# The program's own window on a Wayland desktop; without it Qt takes XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
