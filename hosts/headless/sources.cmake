# The harness's sources both of its builds take: every file here but main() and the two
# writers that need libpng and giflib; the web build takes png_writer_plain.cpp and
# gif_writer_unavailable.cpp in their place. Sets HEADLESS_SOURCES.
file(GLOB HEADLESS_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
foreach(name main png_writer png_writer_plain gif_writer gif_writer_unavailable)
  list(REMOVE_ITEM HEADLESS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
endforeach()
