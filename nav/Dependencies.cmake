# What the navigation core links beyond the standard library: ERFA (time
# scales, precession-nutation, the stars' apparent places) and libnova
# (VSOP87 for the planets, ELP 2000-82B for the Moon), for the almanac.
# Both linked privately; libnova's headers as system headers.
pkg_check_modules(ERFA REQUIRED IMPORTED_TARGET erfa)
find_path(LIBNOVA_INCLUDE_DIR libnova/libnova.h REQUIRED)
find_library(LIBNOVA_LIBRARY nova REQUIRED)
target_include_directories(meridex_nav SYSTEM PRIVATE ${LIBNOVA_INCLUDE_DIR})
target_link_libraries(meridex_nav PRIVATE PkgConfig::ERFA ${LIBNOVA_LIBRARY})
