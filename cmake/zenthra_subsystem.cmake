# zenthra_subsystem(): one static library per subsystem folder, with its layers below declared.
#
#   zenthra_subsystem(NAME [FOLDER dir] [DEPENDS layer...] [LIBS target...])
#
# Sources are FOLDER/*.cpp (default src/NAME), without the Qt code in ui/ subfolders. A layer
# sees only the headers of itself and of the layers it depends on (directly or through
# another layer): its include directory is a folder in the build tree holding one link per
# visible subsystem folder, so an #include "upper/x.h" against the layers fails to compile.
# Core layers join the aggregate INTERFACE target zenthra_core.

define_property(GLOBAL PROPERTY ZENTHRA_LAYERS
  BRIEF_DOCS "Every core layer, lowest first" FULL_DOCS "Set by zenthra_subsystem()")

# The subsystem folders (below src/) whose headers `layer` sees.
function(zenthra_layer_folders layer out)
  get_property(folders GLOBAL PROPERTY ZENTHRA_LAYER_FOLDERS_${layer})
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

function(zenthra_subsystem name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "DEPENDS;LIBS")
  if(NOT arg_FOLDER)
    set(arg_FOLDER ${CMAKE_SOURCE_DIR}/src/${name})
  endif()
  file(RELATIVE_PATH own_folder ${CMAKE_SOURCE_DIR}/src ${arg_FOLDER})
  string(REGEX REPLACE "/.*" "" own_folder "${own_folder}")

  set(folders ${own_folder})
  foreach(dep ${arg_DEPENDS})
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "zenthra_subsystem(${name}): layer ${dep} is not defined before it")
    endif()
    zenthra_layer_folders(${dep} dep_folders)
    list(APPEND folders ${dep_folders})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set_property(GLOBAL PROPERTY ZENTHRA_LAYER_FOLDERS_${name} ${folders})

  # The layer's view of src/: one link per visible subsystem folder.
  set(view ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  foreach(folder ${folders})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
  endforeach()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_FOLDER}/*.cpp)
  if(NOT name MATCHES "ui$")
    list(FILTER sources EXCLUDE REGEX "/ui/")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${view}>)
  target_link_libraries(${name} PUBLIC ${arg_DEPENDS} ${arg_LIBS})
  if(NOT arg_LIBS MATCHES "Qt")
    target_link_libraries(zenthra_core INTERFACE ${name})
    set_property(GLOBAL APPEND PROPERTY ZENTHRA_LAYERS ${name})
  endif()
endfunction()
