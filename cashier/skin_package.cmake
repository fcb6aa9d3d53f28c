# pelk_add_skin_package(<target> OUTPUT <package> SOURCE_DIR <folder> TOOL <packer> [TOOL_TARGET <t>])
# Packs every *.xml and *.png under the folder into the package, again whenever
# one of them (or the packer) changes, and not otherwise. A new or removed
# source is seen at the next configure, which the glob asks for by itself.
function(pelk_add_skin_package target)
  cmake_parse_arguments(P "" "OUTPUT;SOURCE_DIR;TOOL;TOOL_TARGET" "" ${ARGN})
  file(GLOB_RECURSE parts CONFIGURE_DEPENDS RELATIVE ${P_SOURCE_DIR} ${P_SOURCE_DIR}/*.xml ${P_SOURCE_DIR}/*.png)
  list(SORT parts)
  set(sources)
  foreach(part ${parts})
    list(APPEND sources ${P_SOURCE_DIR}/${part})
  endforeach()
  get_filename_component(folder ${P_OUTPUT} DIRECTORY)
  add_custom_command(OUTPUT ${P_OUTPUT}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                     COMMAND ${P_TOOL} ${P_OUTPUT} ${P_SOURCE_DIR} ${parts}
                     DEPENDS ${sources} ${P_TOOL_TARGET}
                     COMMENT "Packing the skin ${P_OUTPUT}"
                     VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${P_OUTPUT})
endfunction()
