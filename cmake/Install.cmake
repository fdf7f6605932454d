# Installed like a Linux program: the executable in bin/, its shipped data (language files, the
# shipped plug-in file) in share/kehrwisch/, where the program looks beside ../share; a desktop
# entry and an icon for the desktop's menus. `cpack -G DEB` packs the same tree.
install(TARGETS kehrwisch RUNTIME DESTINATION bin)
install(FILES ${KW_LANGUAGE_FILES} data/KehrwischPlugIns.ini DESTINATION share/kehrwisch)
install(FILES data/kehrwisch.desktop DESTINATION share/applications)
install(FILES data/kehrwisch.svg DESTINATION share/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME kehrwisch)
set(CPACK_PACKAGE_VENDOR "Kehrwisch")
set(CPACK_PACKAGE_CONTACT "Kehrwisch <kehrwisch@kehrwisch.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Privacy cleaner for browser and Windows traces")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kehrwisch.example/")
# Debian's own packages of the libraries the program links, as dpkg-shlibdeps finds them;
# without it, the packages of Debian 12 by name.
find_program(KW_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KW_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6, libqt6gui6, libqt6core6, libsqlite3-0, libssl3, libstdc++6, libc6")
endif()
# Qt's own dialogs in German, and the opener of downloaded setups and folders.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wine")
include(CPack)
