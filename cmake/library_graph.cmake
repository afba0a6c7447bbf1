# Records the project's libraries as sl_library declares them, and checks the graph they form
# (cmake/check_library_graph.cmake says what is checked) at configure time and again at build
# time, when a source or header changes.
#
# A library's layer follows from its folder: engine/ is 0, tools/ and the battle (game/core and
# the folders it owns with it) are 1, the rest of game/ is 2. A library may depend on libraries
# of its own layer or lower, never higher.

set(SL_GRAPH_SCAN_ROOTS engine game)

# Called by sl_library with the library's name, owned folders (relative to the project) and
# declared dependencies.
function(sl_record_library name folders deps)
  set_property(GLOBAL APPEND PROPERTY SL_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY SL_LIB_${name}_FOLDERS ${folders})
  set_property(GLOBAL PROPERTY SL_LIB_${name}_DEPS ${deps})
  list(GET folders 0 _first)
  if(_first MATCHES "^engine/")
    set(_layer 0)
  elseif(_first MATCHES "^tools/" OR _first STREQUAL "game/core")
    set(_layer 1)
  else()
    set(_layer 2)
  endif()
  set_property(GLOBAL PROPERTY SL_LIB_${name}_LAYER ${_layer})
endfunction()

function(_sl_collect_targets dir out)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_sub IN LISTS _subdirs)
    _sl_collect_targets(${_sub} _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# Writes the manifest and runs the check; call once, at the end of the top CMakeLists.txt.
function(sl_check_library_graph)
  set(_manifest ${PROJECT_BINARY_DIR}/library_graph_manifest.cmake)
  get_property(_libraries GLOBAL PROPERTY SL_LIBRARIES)
  set(_text "set(SL_ROOT \"${PROJECT_SOURCE_DIR}\")\nset(SL_SCAN_ROOTS ${SL_GRAPH_SCAN_ROOTS})\n")
  string(APPEND _text "set(SL_LIBRARIES ${_libraries})\n")
  set(_watched "")
  foreach(_lib IN LISTS _libraries)
    get_property(_folders GLOBAL PROPERTY SL_LIB_${_lib}_FOLDERS)
    get_property(_deps GLOBAL PROPERTY SL_LIB_${_lib}_DEPS)
    get_property(_layer GLOBAL PROPERTY SL_LIB_${_lib}_LAYER)
    set(_own_deps "")
    foreach(_dep IN LISTS _deps)
      if(_dep IN_LIST _libraries)
        list(APPEND _own_deps ${_dep})
      endif()
    endforeach()
    string(APPEND _text "set(SL_LIB_${_lib}_FOLDERS ${_folders})\nset(SL_LIB_${_lib}_DEPS ${_own_deps})\n")
    string(APPEND _text "set(SL_LIB_${_lib}_LAYER ${_layer})\n")
    foreach(_folder IN LISTS _folders)
      file(GLOB _files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${_folder}/*.cpp ${PROJECT_SOURCE_DIR}/${_folder}/*.h)
      list(APPEND _watched ${_files})
    endforeach()
  endforeach()
  # Any .cpp appearing under a scanned folder re-runs the configure-time check.
  foreach(_root IN LISTS SL_GRAPH_SCAN_ROOTS)
    file(GLOB_RECURSE _all CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${_root}/*.cpp)
  endforeach()

  _sl_collect_targets(${PROJECT_SOURCE_DIR} _targets)
  set(_compiling "")
  foreach(_target IN LISTS _targets)
    get_target_property(_type ${_target} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY" OR _type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(_srcs ${_target} SOURCES)
    get_target_property(_srcdir ${_target} SOURCE_DIR)
    set(_scanned "")
    foreach(_src IN LISTS _srcs)
      if(_src MATCHES "^\\$<")
        continue()
      endif()
      if(NOT IS_ABSOLUTE ${_src})
        set(_src ${_srcdir}/${_src})
      endif()
      file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_src})
      foreach(_root IN LISTS SL_GRAPH_SCAN_ROOTS)
        if(_rel MATCHES "^${_root}/.*\\.cpp$")
          list(APPEND _scanned ${_rel})
        endif()
      endforeach()
    endforeach()
    if(_scanned)
      list(APPEND _compiling ${_target})
      string(APPEND _text "set(SL_TARGET_${_target}_SOURCES ${_scanned})\n")
    endif()
  endforeach()
  string(APPEND _text "set(SL_TARGETS ${_compiling})\n")
  file(WRITE ${_manifest} "${_text}")

  set(_script ${PROJECT_SOURCE_DIR}/cmake/check_library_graph.cmake)
  execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${_manifest} -P ${_script}
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    string(REGEX REPLACE "^.*(library graph:)" "\\1" _err "${_err}")
    message(FATAL_ERROR "${_err}")
  endif()

  # Again whenever a library's source or header changes (an include may have been added).
  set(_stamp ${PROJECT_BINARY_DIR}/library_graph.stamp)
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${_manifest} -P ${_script}
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    DEPENDS ${_script} ${_manifest} ${_watched}
    COMMENT "Checking the library graph" VERBATIM)
  add_custom_target(library_graph ALL DEPENDS ${_stamp})
endfunction()
