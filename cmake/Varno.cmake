# Build helpers shared by every folder.

macro(varno_dependencies)
  find_package(PkgConfig REQUIRED)
  find_package(Threads REQUIRED)
  find_package(ZLIB REQUIRED)
  pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
  # JPEG 2000 pictures are read and written by the JP2 plug-in through OpenJPEG.
  pkg_check_modules(OPENJP2 REQUIRED IMPORTED_TARGET libopenjp2)
  find_package(CURL REQUIRED)
  set(wxWidgets_CONFIG_OPTIONS --toolkit=gtk3)
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS gl html adv core net xml base)
  find_package(OpenGL REQUIRED)

  add_compile_options(-Wall -Wextra -Wno-unused-parameter)
  # Deleting a type the unit sees only declared skips its destructor: never only a warning.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Werror=delete-incomplete>)
  if(VARNO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
  if(VARNO_FUZZ)
    # Every unit gets the fuzzer's coverage hooks; only the fuzz programs link its main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
  if(VARNO_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
  endif()

  # wxWidgets as one imported target, so only the units that need it pay for its flags.
  if(NOT TARGET varno_wx)
    add_library(varno_wx INTERFACE)
    target_include_directories(varno_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
    target_compile_definitions(varno_wx INTERFACE ${wxWidgets_DEFINITIONS})
    target_compile_options(varno_wx INTERFACE ${wxWidgets_CXX_FLAGS})
    target_link_libraries(varno_wx INTERFACE ${wxWidgets_LIBRARIES} OpenGL::GL OpenGL::GLU)
  endif()
endmacro()

# varno_library(<name> [<libs>...] [DIRS <sub>...] [EXCLUDE <sub>...]): a static library of
# every .cpp/.c under the current folder, or only under the DIRS subfolders, less the EXCLUDE
# subfolders (a folder whose subfolders lie in different layers builds one library per side).
# Headers are included by their path from the repository root ("ModulosComunes/texto/DGstring.h").
function(varno_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "DIRS;EXCLUDE")
  set(raices ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_DIRS)
    list(TRANSFORM ARG_DIRS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE raices)
  endif()
  set(srcs)
  foreach(raiz IN LISTS raices)
    file(GLOB_RECURSE s ${raiz}/*.cpp ${raiz}/*.c)
    list(APPEND srcs ${s})
  endforeach()
  foreach(sub IN LISTS ARG_EXCLUDE)
    set(quedan)
    foreach(f IN LISTS srcs)
      string(FIND "${f}" "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/" pos)
      if(NOT pos EQUAL 0)
        list(APPEND quedan ${f})
      endif()
    endforeach()
    set(srcs ${quedan})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Threads::Threads ${ARG_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  varno_unity(${name})
  varno_pch(${name} <string> <vector> <cstring> <cmath> <algorithm>)
endfunction()

# varno_link(<lib> <deps...>): links only the libraries that exist yet.
function(varno_link lib)
  if(NOT TARGET ${lib})
    return()
  endif()
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep})
      target_link_libraries(${lib} PUBLIC ${dep})
    endif()
  endforeach()
endfunction()

# Unity (jumbo) builds: a target's units are compiled a few at a time, each batch as one
# translation unit, so the headers they share are read and their inline code compiled once per
# batch instead of once per unit. Batches never cross folders and are cut evenly inside one, so
# a new unit only moves the batches of its own folder, and touching a unit rebuilds its batch
# alone. Units of one folder therefore share a translation unit: their file-local names
# (anonymous namespaces, statics, macros) must differ. A unit that cannot join a batch sets
# SKIP_UNITY_BUILD_INCLUSION with a one-line reason beside it.
option(VARNO_UNITY "Compile the units of each folder in batches (unity build)" ON)
set(VARNO_UNITY_BATCH 8 CACHE STRING "Units per unity batch")
function(varno_unity target)
  if(NOT VARNO_UNITY)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  get_target_property(base ${target} SOURCE_DIR)
  set(folders)
  foreach(f IN LISTS srcs)
    if(NOT f MATCHES "\\.(cpp|c)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY ${base} NORMALIZE OUTPUT_VARIABLE abs)
    cmake_path(GET abs PARENT_PATH dir)
    string(MAKE_C_IDENTIFIER "${dir}" key)
    if(NOT DEFINED units_${key})
      list(APPEND folders ${key})
      set(dir_${key} ${dir})
    endif()
    list(APPEND units_${key} ${f})
  endforeach()
  foreach(key IN LISTS folders)
    set(units ${units_${key}})
    list(SORT units)
    list(LENGTH units n)
    math(EXPR batches "(${n} + ${VARNO_UNITY_BATCH} - 1) / ${VARNO_UNITY_BATCH}")
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir_${key}})
    string(MAKE_C_IDENTIFIER "${rel}" name)
    set(i 0)
    foreach(f IN LISTS units)
      math(EXPR b "${i} * ${batches} / ${n}")
      set_source_files_properties(${f} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${name}_${b}")
      math(EXPR i "${i} + 1")
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC takes the batched units for headers and warns of every class of theirs that uses the
  # anonymous namespace: true of a header, meaningless for a unit.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# Precompiled headers: the headers most of a target's units read are parsed once per target
# instead of once per batch. Only headers every unit may see go here: the standard library,
# GoogleTest in the tests, and wxWidgets in the targets whose units show windows.
option(VARNO_PCH "Precompile the headers most units of a target read" ON)
# The toolkit headers the window units read most.
set(VARNO_PCH_WX <wx/app.h> <wx/frame.h> <wx/dialog.h> <wx/panel.h> <wx/menu.h> <wx/sizer.h> <wx/timer.h>
    <wx/image.h> <wx/bitmap.h> <wx/dcmemory.h> <wx/button.h> <wx/stattext.h> <wx/textctrl.h>)
function(varno_pch target)
  if(VARNO_PCH)
    set(headers)
    foreach(h IN LISTS ARGN)
      list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${h}>")
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
endfunction()
