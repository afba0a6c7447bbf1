# Checks the library graph described by a manifest (written at configure time by
# library_graph.cmake, or by hand for the tests):
#   SL_ROOT                 the source tree
#   SL_SCAN_ROOTS           top folders whose every .cpp must belong to a library (engine game)
#   SL_LIBRARIES            the project's libraries
#   SL_LIB_<lib>_FOLDERS    folders the library owns, relative to SL_ROOT
#   SL_LIB_<lib>_DEPS       the project libraries it declares
#   SL_LIB_<lib>_LAYER      engine 0, tools and the battle 1, the game's libraries on top 2
#   SL_TARGETS              every target that compiles sources
#   SL_TARGET_<t>_SOURCES   its sources, relative to SL_ROOT
#
# It fails, naming file and library, when
#   - a folder is owned by two libraries, or a library compiles a file outside its folders;
#   - a .cpp under a scanned folder is compiled by no target, by another target than the one
#     owning its folder, or by more than one;
#   - a source or header includes a header of a library its own library does not declare;
#   - a library declares one of a higher layer, or the declared dependencies form a cycle.
# Run as: cmake -DMANIFEST=<file> -P check_library_graph.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT MANIFEST)
  message(FATAL_ERROR "check_library_graph: MANIFEST is not set")
endif()
include(${MANIFEST})

set(_errors "")
macro(_fail text)
  list(APPEND _errors "${text}")
endmacro()

# Who owns each folder.
set(_owned_folders "")
foreach(lib IN LISTS SL_LIBRARIES)
  foreach(folder IN LISTS SL_LIB_${lib}_FOLDERS)
    string(MAKE_C_IDENTIFIER "${folder}" _key)
    if(DEFINED _owner_${_key})
      _fail("folder ${folder} is owned by both ${_owner_${_key}} and ${lib}")
    else()
      set(_owner_${_key} ${lib})
      list(APPEND _owned_folders ${folder})
    endif()
  endforeach()
endforeach()

function(_owner_of path out)
  get_filename_component(_dir "${path}" DIRECTORY)
  string(MAKE_C_IDENTIFIER "${_dir}" _key)
  if(DEFINED _owner_${_key})
    set(${out} ${_owner_${_key}} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Which targets compile each scanned source.
foreach(target IN LISTS SL_TARGETS)
  foreach(src IN LISTS SL_TARGET_${target}_SOURCES)
    string(MAKE_C_IDENTIFIER "${src}" _key)
    list(APPEND _compiled_by_${_key} ${target})
    _owner_of("${src}" _owner)
    if(NOT _owner STREQUAL target)
      if(_owner)
        _fail("${src} is compiled by ${target}, but only ${_owner}, which owns its folder, may compile it")
      elseif(target IN_LIST SL_LIBRARIES)
        list(JOIN SL_LIB_${target}_FOLDERS ", " _folders)
        _fail("${target} compiles ${src}, outside the folders it owns (${_folders})")
      endif()
    endif()
  endforeach()
endforeach()

foreach(root IN LISTS SL_SCAN_ROOTS)
  file(GLOB_RECURSE _sources RELATIVE ${SL_ROOT} ${SL_ROOT}/${root}/*.cpp)
  list(SORT _sources)
  foreach(src IN LISTS _sources)
    string(MAKE_C_IDENTIFIER "${src}" _key)
    _owner_of("${src}" _owner)
    if(NOT _owner)
      _fail("${src} lies in a folder no library owns, so nothing compiles it")
    elseif(NOT DEFINED _compiled_by_${_key})
      _fail("${src} is compiled by no target, though ${_owner} owns its folder")
    else()
      list(LENGTH _compiled_by_${_key} _n)
      if(_n GREATER 1)
        list(JOIN _compiled_by_${_key} ", " _by)
        _fail("${src} is compiled by ${_n} targets (${_by})")
      endif()
    endif()
  endforeach()
endforeach()

# Every project include of a library's files names itself or a declared dependency.
foreach(lib IN LISTS SL_LIBRARIES)
  foreach(folder IN LISTS SL_LIB_${lib}_FOLDERS)
    file(GLOB _files RELATIVE ${SL_ROOT} ${SL_ROOT}/${folder}/*.cpp ${SL_ROOT}/${folder}/*.h)
    list(SORT _files)
    foreach(file IN LISTS _files)
      file(STRINGS ${SL_ROOT}/${file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
      foreach(line IN LISTS _includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" _header "${line}")
        _owner_of("${_header}" _target)
        if(_target AND NOT _target STREQUAL lib AND NOT _target IN_LIST SL_LIB_${lib}_DEPS)
          _fail("${file} includes ${_header}, but ${lib} does not declare ${_target}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

# Declared dependencies point down or sideways, never up, and form no cycle.
foreach(lib IN LISTS SL_LIBRARIES)
  foreach(dep IN LISTS SL_LIB_${lib}_DEPS)
    if(NOT dep IN_LIST SL_LIBRARIES)
      _fail("${lib} declares ${dep}, which is no library of the project")
    elseif(SL_LIB_${dep}_LAYER GREATER SL_LIB_${lib}_LAYER)
      _fail("${lib} (layer ${SL_LIB_${lib}_LAYER}) depends on ${dep} (layer ${SL_LIB_${dep}_LAYER}), the wrong way")
    endif()
  endforeach()
endforeach()

# Depth-first search; a library met again while on the path closes a cycle.
set(_done "")
function(_visit lib path)
  if(lib IN_LIST path)
    list(APPEND path ${lib})
    list(JOIN path " -> " _chain)
    set(_cycle "${_chain}" PARENT_SCOPE)
    return()
  endif()
  if(lib IN_LIST _done)
    return()
  endif()
  list(APPEND path ${lib})
  foreach(dep IN LISTS SL_LIB_${lib}_DEPS)
    if(dep IN_LIST SL_LIBRARIES)
      _visit(${dep} "${path}")
      if(_cycle)
        set(_cycle "${_cycle}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  list(APPEND _done ${lib})
  set(_done "${_done}" PARENT_SCOPE)
endfunction()
foreach(lib IN LISTS SL_LIBRARIES)
  set(_cycle "")
  _visit(${lib} "")
  if(_cycle)
    _fail("the libraries depend on each other in a cycle: ${_cycle}")
    break()
  endif()
endforeach()

if(_errors)
  list(LENGTH _errors _n)
  list(JOIN _errors "\n  " _text)
  message(FATAL_ERROR "library graph: ${_n} problem(s):\n  ${_text}")
endif()
