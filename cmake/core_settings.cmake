# What every build of the core library shares, the app's (GCC) and the fuzz targets'
# (clang, fuzz/): the language, the compiler settings and the libraries the core links.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Network Concurrent)
find_package(QCoro6 REQUIRED COMPONENTS Core Network)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(SIMDJSON REQUIRED IMPORTED_TARGET simdjson)
pkg_check_modules(ISAL REQUIRED IMPORTED_TARGET libisal)

qt_standard_project_setup()
qcoro_enable_coroutines()

# copyWith changes are given by designated initializers that leave the rest unset.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
# Signals are raised with Q_EMIT; `emit` is the state machines' own operation.
add_compile_definitions(QT_NO_EMIT)
