# trivanta_layer([SUBFOLDERS NAME...] [GENERATED FILE...] [LINKS TARGET...]), called by each
# layer's folder: its library, trivanta_FOLDER, from every .cpp of the folder and of the
# subfolders named (a new file needs no edit) and the generated files given, linking the
# given layers PUBLIC. It also hands the sources up as
# FOLDER_SOURCES (PC_SOURCES, ...) to the top CMakeLists.txt, for the web builds, which
# compile every layer into one program: there it makes no library, and returns from the
# folder's CMakeLists.txt (a macro runs in its caller's place).
macro(trivanta_layer)
  cmake_parse_arguments(LAYER "" "" "SUBFOLDERS;GENERATED;LINKS" ${ARGN})
  get_filename_component(LAYER_NAME ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  string(TOUPPER ${LAYER_NAME}_SOURCES LAYER_SOURCES_VARIABLE)
  set(LAYER_GLOBS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(subfolder ${LAYER_SUBFOLDERS})
    list(APPEND LAYER_GLOBS ${CMAKE_CURRENT_SOURCE_DIR}/${subfolder}/*.cpp)
  endforeach()
  file(GLOB ${LAYER_SOURCES_VARIABLE} CONFIGURE_DEPENDS ${LAYER_GLOBS})
  set(${LAYER_SOURCES_VARIABLE} ${${LAYER_SOURCES_VARIABLE}} PARENT_SCOPE)
  if(EMSCRIPTEN)
    return()
  endif()
  add_library(trivanta_${LAYER_NAME} STATIC ${LAYER_GENERATED} ${${LAYER_SOURCES_VARIABLE}})
  target_link_libraries(trivanta_${LAYER_NAME} PUBLIC ${LAYER_LINKS})
endmacro()
