# Makes the till's program folder: the programs, the libraries of this build
# they load and the skin packages, hard-linked (copied where a link cannot be
# made) from the build's output folder, so that the running program's folder
# is this one and its database, logs and configuration land here.
#   cmake -DBIN=<build output> -DTILL=<program folder> -DPROGRAMS=<a,b,c> -P till_folder.cmake
foreach(var BIN TILL PROGRAMS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "till_folder.cmake: ${var} is not set")
  endif()
endforeach()

string(REPLACE "," ";" programs "${PROGRAMS}")
set(executables "")
foreach(program IN LISTS programs)
  list(APPEND executables ${BIN}/${program})
endforeach()
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${executables} DIRECTORIES ${BIN}
     RESOLVED_DEPENDENCIES_VAR resolved UNRESOLVED_DEPENDENCIES_VAR unresolved
     PRE_INCLUDE_REGEXES "^lib" POST_INCLUDE_REGEXES "^${BIN}/" POST_EXCLUDE_REGEXES ".*")
if(unresolved)
  message(FATAL_ERROR "till_folder.cmake: libraries not found: ${unresolved}")
endif()

function(place source target)
  file(CREATE_LINK ${source} ${target} RESULT failed COPY_ON_ERROR)
  if(failed)
    message(FATAL_ERROR "till_folder.cmake: ${source} cannot be placed: ${failed}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${TILL}/skin)
foreach(file IN LISTS executables resolved)
  get_filename_component(name ${file} NAME)
  place(${file} ${TILL}/${name})
endforeach()
file(GLOB packages ${BIN}/skin/*.db)
foreach(package IN LISTS packages)
  get_filename_component(name ${package} NAME)
  place(${package} ${TILL}/skin/${name})
endforeach()
