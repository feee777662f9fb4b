# The Debian package of what this folder installs. Its dependencies are the packages the
# app needs at run time: what its programs link, found by dpkg-shlibdeps, and what it
# opens by name, which no linker sees.
file(READ ${CMAKE_SOURCE_DIR}/src/core/l10n/data/en.json english)
string(JSON summary GET "${english}" app_summary)
string(JSON text GET "${english}" app_description)
# Debian's control file wants lines of at most 80 columns; the text's own semicolons are
# kept out of the way of CMake's lists meanwhile.
string(REPLACE ";" "<semicolon>" text "${text}")
string(REPLACE " " ";" words "${text}")
set(description "")
set(line "")
foreach(word ${words})
  string(LENGTH "${line} ${word}" length)
  if(line STREQUAL "")
    set(line "${word}")
  elseif(length GREATER 79)
    string(APPEND description "${line}\n")
    set(line "${word}")
  else()
    string(APPEND line " ${word}")
  endif()
endforeach()
string(APPEND description "${line}")
string(REPLACE "<semicolon>" ";" description "${description}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${NORVEL_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Norvel)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${summary}")
set(CPACK_PACKAGE_DESCRIPTION "${description}")
# The name the home screen's update offer downloads (DOWNLOAD_URL/asset/download/Linux/...).
set(CPACK_PACKAGE_FILE_NAME NorvelIPTVPro-v${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Norvel IPTV Pro developers <packages@norvel-iptv-pro.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(runtime_packages
  # libmpv, opened with dlopen when the first player is made (src/mpv/mpv_library.h).
  libmpv2
  # The QML modules the views import, and the ones those import.
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtquick qml6-module-qtquick-window
  qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
  qml6-module-qtquick-shapes
  # Qt's window system plugins (X11; Wayland is recommended below), and the SVG image
  # plugin that draws the views' pictures.
  qt6-qpa-plugins libqt6svg6
  # The look's font, loaded from its file, and the fallbacks for every script of the 25
  # languages and of real playlists.
  fonts-roboto-unhinted fonts-noto-core fonts-noto-cjk
  # xdg-open hands the checked update to the desktop; HTTPS providers need the authorities.
  xdg-utils ca-certificates)
list(JOIN runtime_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
# For the tests that install it; before CPack, which reuses the file name variable.
set(NORVEL_DEBIAN_PACKAGE ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.deb PARENT_SCOPE)
include(CPack)
