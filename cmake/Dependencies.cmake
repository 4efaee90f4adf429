# zlib and gzstream from the system packages (zlib1g-dev, libgzstream-dev); gzstream
# ships a static library without a CMake package, so it is imported here.
# Included by the project build and by the stand-alone benchmark builds under bench/.
find_package(ZLIB REQUIRED)
find_path(GZSTREAM_INCLUDE_DIR gzstream.h REQUIRED)
find_library(GZSTREAM_LIBRARY NAMES libgzstream.a gzstream REQUIRED)
if(NOT TARGET gzstream::gzstream)
  add_library(gzstream::gzstream STATIC IMPORTED)
  set_target_properties(gzstream::gzstream PROPERTIES
    IMPORTED_LOCATION ${GZSTREAM_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${GZSTREAM_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
endif()
