# Build helpers shared by every folder.

macro(varno_dependencies)
  find_package(PkgConfig REQUIRED)
  find_package(Threads REQUIRED)
  find_package(ZLIB REQUIRED)
  pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
  find_package(CURL REQUIRED)
  set(wxWidgets_CONFIG_OPTIONS --toolkit=gtk3)
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS gl html adv core net xml base)
  find_package(OpenGL REQUIRED)

  add_compile_options(-Wall -Wextra -Wno-unused-parameter)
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

# varno_library(<name>): a static library of every .cpp/.c under the current folder.
# Headers are included by their path from the repository root ("ModulosComunes/texto/DGstring.h").
function(varno_library name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(NOT srcs)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Threads::Threads ${ARGN})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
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
