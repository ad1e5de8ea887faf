# The layers of the program and what each may include.
#
# Every layer is an object library (components register themselves with the
# template registry from static initialisers, so no object may be dropped the
# way a static archive would drop it). runner_layer records each layer's
# folder and the layers it depends on; the layer check, run before anything
# compiles, refuses a file that includes a header of a layer its own layer
# does not depend on directly. The README's layer diagram is drawn from the
# same record.

set(RUNNER_LAYER_MANIFEST ${CMAKE_BINARY_DIR}/layers.json)
set(RUNNER_LAYER_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/check_layers.py)

# runner_layer(<name> DIR <folder> [DEPS <layer>...] [PRIVATE_DEPS <layer>...]
#              [LIBS <library>...] [PRIVATE_LIBS <library>...] [EXCLUDE <file>...]
#              [EXCLUDE_DIRS <subfolder>...] [OWN_PCH])
# DEPS are the layers its headers include; PRIVATE_DEPS those only its sources
# include. LIBS and PRIVATE_LIBS are third-party libraries. OWN_PCH: a library's
# flags define macros the shared precompiled header was not made with, so the
# layer compiles the same headers once for itself. EXCLUDE_DIRS: subfolders
# that are layers of their own (game/ui/screens under game/ui).
function(runner_layer name)
  cmake_parse_arguments(L "OWN_PCH" "DIR" "DEPS;PRIVATE_DEPS;LIBS;PRIVATE_LIBS;EXCLUDE;EXCLUDE_DIRS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${L_DIR}/*.cpp)
  foreach(excluded ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${L_DIR}/${excluded})
  endforeach()
  foreach(excluded ${L_EXCLUDE_DIRS})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${L_DIR}/${excluded}/")
  endforeach()
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PUBLIC runner_base ${L_DEPS} ${L_LIBS} PRIVATE ${L_PRIVATE_DEPS} ${L_PRIVATE_LIBS})
  if(L_OWN_PCH)
    target_precompile_headers(${name} PRIVATE ${RUNNER_PCH_HEADERS})
  else()
    target_precompile_headers(${name} REUSE_FROM runner_pch)
  endif()
  add_dependencies(${name} layer_check)
  set_property(GLOBAL APPEND PROPERTY RUNNER_LAYERS ${name})
  set_property(GLOBAL PROPERTY RUNNER_LAYER_DIR_${name} ${L_DIR})
  set_property(GLOBAL PROPERTY RUNNER_LAYER_DEPS_${name} ${L_DEPS})
  set_property(GLOBAL PROPERTY RUNNER_LAYER_PRIVATE_DEPS_${name} ${L_PRIVATE_DEPS})
endfunction()

# runner_layer_group(<name> <layer>...): one name for several layers (engine).
# Depending on the group is depending on each of them.
function(runner_layer_group name)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARGN})
  set_property(GLOBAL APPEND PROPERTY RUNNER_LAYERS ${name})
  set_property(GLOBAL PROPERTY RUNNER_LAYER_DIR_${name} "")
  set_property(GLOBAL PROPERTY RUNNER_LAYER_DEPS_${name} ${ARGN})
  set_property(GLOBAL PROPERTY RUNNER_LAYER_PRIVATE_DEPS_${name} "")
endfunction()

# Links every layer's objects into a program. Object files reach a program
# only from object libraries it links directly, so a program names them all.
function(runner_link_layers target)
  get_property(layers GLOBAL PROPERTY RUNNER_LAYERS)
  foreach(layer ${layers})
    get_property(dir GLOBAL PROPERTY RUNNER_LAYER_DIR_${layer})
    if(dir AND NOT layer STREQUAL "app")
      target_link_libraries(${target} PRIVATE ${layer})
    endif()
  endforeach()
endfunction()

# Writes the manifest the check and the diagram read; call after every layer.
function(runner_write_layer_manifest)
  get_property(layers GLOBAL PROPERTY RUNNER_LAYERS)
  set(entries "")
  foreach(layer ${layers})
    get_property(dir GLOBAL PROPERTY RUNNER_LAYER_DIR_${layer})
    get_property(deps GLOBAL PROPERTY RUNNER_LAYER_DEPS_${layer})
    get_property(private GLOBAL PROPERTY RUNNER_LAYER_PRIVATE_DEPS_${layer})
    list(TRANSFORM deps REPLACE "(.+)" "\"\\1\"")
    list(TRANSFORM private REPLACE "(.+)" "\"\\1\"")
    list(JOIN deps ", " deps)
    list(JOIN private ", " private)
    list(APPEND entries "  {\"name\": \"${layer}\", \"dir\": \"${dir}\", \"deps\": [${deps}], \"private_deps\": [${private}]}")
  endforeach()
  list(JOIN entries ",\n" body)
  file(CONFIGURE OUTPUT ${RUNNER_LAYER_MANIFEST} CONTENT "[\n${body}\n]\n")
endfunction()
