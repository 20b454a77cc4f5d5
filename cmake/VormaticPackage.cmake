# `make package` (or `cpack` in the build folder): a Debian package that installs the programs under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vormatic)
set(CPACK_PACKAGE_VENDOR "Vormatic AT")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vormatic AT developers <developers@vormatic.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programmer of POS keyboard layouts")
# One string: separate strings would be joined into a CMake list, with semicolons.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Vormatic AT designs key layouts for programmable POS keyboards (a key matrix of up to 22 x 8 keys, "
    "four levels, on some models a magnetic-card reader), keeps them in layout files and templates, "
    "writes them into the keyboard and reads them back. The user interface is Russian.\n"
    "vormatic-cli does the same work from scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; the sound of a finished download needs the
# WAV player, Qt's own dialogs their Russian texts, and the desktop's caches their tools.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gstreamer1.0-plugins-good, qt6-translations-l10n, hicolor-icon-theme, shared-mime-info, desktop-file-utils")
# The menu, the file types and the icons are refreshed by the caches' own triggers on these folders.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
