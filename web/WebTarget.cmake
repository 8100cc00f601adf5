# The browser build: railbox.js, railbox.wasm and railbox.data (the assets, the clips and the
# font, preloaded into the page's file system), with our own page beside them.
if(NOT RAILBOX_WEB_CLIPS_DIR OR NOT EXISTS ${RAILBOX_WEB_CLIPS_DIR}/Sounds)
  message(FATAL_ERROR "RAILBOX_WEB_CLIPS_DIR must name the desktop build's clips folder "
    "(build/release/assets); ./dev web makes it")
endif()
set(railbox_web_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(NOT EXISTS ${railbox_web_font})
  message(FATAL_ERROR "${railbox_web_font} is missing: ./dev setup installs fonts-dejavu-core")
endif()

add_executable(railbox_web WebMain.cpp WebBench.cpp WebProbe.cpp)
target_link_libraries(railbox_web PRIVATE railbox_app)
# The page's folder is what a static host serves: build/web beside the other builds.
set(RAILBOX_WEB_SITE_DIR ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page is written")
set_target_properties(railbox_web PROPERTIES OUTPUT_NAME railbox SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${RAILBOX_WEB_SITE_DIR})
target_link_options(railbox_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sFETCH=1
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','UTF8ToString']"
  # SDL built on its own calls these from its JavaScript; emscripten's port would add them.
  # (read from a file: a '$' on the command line would meet the shell.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-library-funcs.json
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/railbox-pre.js"
  # The authors' folders are not played: solutions and layouts stay out of the page's data.
  "SHELL:--preload-file ${RAILBOX_ASSETS_DIR}@/assets"
  "SHELL:--exclude-file ${RAILBOX_ASSETS_DIR}/Levels/Solutions"
  "SHELL:--exclude-file ${RAILBOX_ASSETS_DIR}/Levels/Layouts"
  "SHELL:--preload-file ${RAILBOX_WEB_CLIPS_DIR}/Sounds@/build-assets/Sounds"
  "SHELL:--preload-file ${railbox_web_font}@${railbox_web_font}")
# The data file is packed at link time: a changed asset links the page again.
file(GLOB_RECURSE railbox_web_assets CONFIGURE_DEPENDS ${RAILBOX_ASSETS_DIR}/*)
set_property(TARGET railbox_web APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/railbox-pre.js ${railbox_web_assets})
add_custom_command(TARGET railbox_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html $<TARGET_FILE_DIR:railbox_web>/index.html)

# The stored solutions replayed by the wasm build under node, reading the files of the machine
# (NODERAWFS): the same plays and digests as the desktop's `railbox play`.
add_executable(railbox_replay ReplayMain.cpp SolutionPlayer.cpp)
target_link_libraries(railbox_replay PRIVATE railbox_app railbox_solver_tool)
target_compile_definitions(railbox_replay PRIVATE RAILBOX_VERSION="${RAILBOX_VERSION}")
set_target_properties(railbox_replay PROPERTIES SUFFIX .js)
target_link_options(railbox_replay PRIVATE -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1 -sEXIT_RUNTIME=1
  -sFETCH=1 -sENVIRONMENT=node "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/replay-pre.js")

# The empty page the benchmarks set the game beside: an SDL window and renderer that clears and
# presents, built with the same flags, with no data.
add_executable(railbox_empty_page ${CMAKE_SOURCE_DIR}/bench/web/EmptyPage.cpp)
target_link_libraries(railbox_empty_page PRIVATE SDL2::SDL2)
set_target_properties(railbox_empty_page PROPERTIES OUTPUT_NAME empty SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-site)
target_link_options(railbox_empty_page PRIVATE -sALLOW_MEMORY_GROWTH=1
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-library-funcs.json)
add_custom_command(TARGET railbox_empty_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/bench/web/empty.html
    $<TARGET_FILE_DIR:railbox_empty_page>/index.html)
