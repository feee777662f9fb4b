# Where the installed app lives, in the standard places below the prefix: the launcher
# norvel-iptv in bin, the program it starts (and nothing else) in a folder of its own,
# the deployment settings with the app's other read-only data. The programs find these
# relative to themselves, so the same build works installed under any prefix.
include_guard(GLOBAL)
include(GNUInstallDirs)

# Names the desktop entry, the icons and the AppStream component alike.
set(NORVEL_APP_ID tv.norvel.IptvPro)
set(NORVEL_PACKAGE_NAME norvel-iptv-pro)
# Qt names an X11 window's class after the application (main.cpp: "norvel-iptv-pro"); the
# desktop entry says so, for desktops that match windows to entries by it.
set(NORVEL_WM_CLASS norvel-iptv-pro)
set(NORVEL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/${NORVEL_PACKAGE_NAME})
set(NORVEL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/${NORVEL_PACKAGE_NAME})
set(NORVEL_ENV_FILE_NAME deployment.env)

# From the launcher to the program, and from the program to its settings.
file(RELATIVE_PATH NORVEL_LAUNCHER_TO_PROGRAM_DIR /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${NORVEL_PROGRAM_DIR})
file(RELATIVE_PATH NORVEL_PROGRAM_TO_ENV_FILE /prefix/${NORVEL_PROGRAM_DIR}
     /prefix/${NORVEL_DATA_DIR}/${NORVEL_ENV_FILE_NAME})
