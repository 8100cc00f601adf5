# The web build's libraries: built by web/build-libs into RAILBOX_WEB_LIBS (static, for
# emscripten); the header-only ones were copied there from the machine's Debian packages, whose
# own CMake files name host libraries and are not used.
if(NOT RAILBOX_WEB_LIBS OR NOT EXISTS ${RAILBOX_WEB_LIBS}/.complete)
  message(FATAL_ERROR "RAILBOX_WEB_LIBS must name a folder made by web/build-libs "
    "(found '${RAILBOX_WEB_LIBS}'); ./dev web sets it")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${RAILBOX_WEB_LIBS})
list(APPEND CMAKE_PREFIX_PATH ${RAILBOX_WEB_LIBS})

# Named outright: emscripten's own folder holds an SDL2 package file for its downloaded port.
foreach(package SDL2 SDL2_ttf SDL2_mixer SDL2_image box2d)
  set(${package}_DIR ${RAILBOX_WEB_LIBS}/lib/cmake/${package} CACHE PATH "" FORCE)
endforeach()
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# SDL2_image reads PNG and JPEG with its bundled stb code, yet its installed CMake file still asks
# for libpng and libjpeg unless targets of those names exist.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
# The static builds name their targets NAME::NAME-static; the project links NAME::NAME.
foreach(lib SDL2 SDL2_ttf SDL2_mixer SDL2_image)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

function(railbox_header_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} INTERFACE ${RAILBOX_WEB_LIBS}/include)
  target_compile_definitions(${target} INTERFACE ${ARGN})
endfunction()
railbox_header_library(nlohmann_json::nlohmann_json)
railbox_header_library(fmt::fmt FMT_HEADER_ONLY)
railbox_header_library(spdlog::spdlog SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
railbox_header_library(CLI11::CLI11)

add_library(SQLite::SQLite3 STATIC IMPORTED GLOBAL)
set_target_properties(SQLite::SQLite3 PROPERTIES
  IMPORTED_LOCATION ${RAILBOX_WEB_LIBS}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${RAILBOX_WEB_LIBS}/include)
set(TWEENY_INCLUDE_DIR ${RAILBOX_WEB_LIBS}/include)

# Exceptions are caught by WebAssembly's own, and a routine's resumption of its parent is a
# tail call, which needs the proposal's instructions.
add_compile_options(-fwasm-exceptions -mtail-call)
add_link_options(-fwasm-exceptions -mtail-call)
# emscripten puts its own SDL 1 headers ahead of ours unless told not to: <SDL.h> must be SDL 2's.
add_compile_options(-sUSE_SDL=0)
add_link_options(-sUSE_SDL=0)
# The coroutine types of libc++ 13 are std::experimental's, which clang 14 warns of at every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
