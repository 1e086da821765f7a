# The libraries the navigation core stands on, linked privately: ERFA for
# the time scales, precession-nutation, the Earth's position and the stars'
# apparent places; libnova for VSOP87 (the planets) and ELP 2000-82B (the
# Moon). libnova ships no pkg-config file.
pkg_check_modules(ERFA REQUIRED IMPORTED_TARGET erfa)
find_path(LIBNOVA_INCLUDE_DIR libnova/libnova.h REQUIRED)
find_library(LIBNOVA_LIBRARY nova REQUIRED)
target_include_directories(meridex_nav SYSTEM PRIVATE ${LIBNOVA_INCLUDE_DIR})
target_link_libraries(meridex_nav PRIVATE PkgConfig::ERFA ${LIBNOVA_LIBRARY})

# GeographicLib: the World Magnetic Model's spherical harmonics and the
# WGS84 ellipsoid's geodesics and rhumb lines.
pkg_check_modules(GEOGRAPHICLIB REQUIRED IMPORTED_TARGET geographiclib)
target_link_libraries(meridex_nav PRIVATE PkgConfig::GEOGRAPHICLIB)
