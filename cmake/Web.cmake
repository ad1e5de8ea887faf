# The browser build: the libraries scripts/web-deps compiled with emscripten,
# under the names the desktop build finds through pkg-config and CMake's
# packages, so every layer links the same way on both.

if(DEFINED ENV{RUNNER_WEB_CACHE})
  set(RUNNER_WEB_PREFIX "$ENV{RUNNER_WEB_CACHE}/prefix" CACHE PATH "What scripts/web-deps built")
else()
  set(RUNNER_WEB_PREFIX "$ENV{HOME}/.cache/runner-web/prefix" CACHE PATH "What scripts/web-deps built")
endif()
if(NOT EXISTS "${RUNNER_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${RUNNER_WEB_PREFIX}; run scripts/web-deps first")
endif()

# What emscripten's C++ library lacks of C++20, before its own headers.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web)

function(runner_web_library name)
  cmake_parse_arguments(W "" "" "LIBS;INCLUDES;DEFINES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib ${W_LIBS})
    list(APPEND libs "${RUNNER_WEB_PREFIX}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${RUNNER_WEB_PREFIX}/include;${W_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_COMPILE_DEFINITIONS "${W_DEFINES}"
    INTERFACE_LINK_OPTIONS "${W_OPTIONS}")
endfunction()

set(RUNNER_WEB_INCLUDE "${RUNNER_WEB_PREFIX}/include")
runner_web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES "${RUNNER_WEB_INCLUDE}/SDL2")
runner_web_library(PkgConfig::SDL2_MIXER LIBS SDL2_mixer INCLUDES "${RUNNER_WEB_INCLUDE}/SDL2")
runner_web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath INCLUDES "${RUNNER_WEB_INCLUDE}/bullet")
runner_web_library(SQLite::SQLite3 LIBS sqlite3)
runner_web_library(nlohmann_json::nlohmann_json)
runner_web_library(glm::glm)
# spdlog and fmt as headers only: one library less to build for the browser.
runner_web_library(spdlog::spdlog DEFINES FMT_HEADER_ONLY)
# WebGL 2 is OpenGL ES 3.0; the browser has no threads here.
runner_web_library(OpenGL::GL OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
runner_web_library(Threads::Threads)

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The page around the program: assets preloaded into the virtual file system,
# the browser's main loop, the store's folder kept in IndexedDB. A change to
# the page's files links again, so that the staged copies follow.
function(runner_web_program target)
  set(page ${CMAKE_SOURCE_DIR}/app/web)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=0
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    # The renderer asks for the one extension it uses; turning on every
    # extension the browser has cost the start tens of milliseconds.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    "-sEXPORTED_RUNTIME_METHODS=['FS','callMain','ccall']"
    # SDL's audio calls these from its own JavaScript, which the linker cannot see.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/library_funcs.json
    --pre-js ${page}/pre.js
    --preload-file ${RUNNER_ASSETS_DIR}@/assets)
  file(GLOB page_files ${page}/*.js ${page}/*.html ${page}/*.py ${page}/*.webmanifest ${page}/icons/*)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS "${page_files}")
  # The files under names that carry their content's hash, the page, the
  # service worker and the manifest that name them, the icons (app/web/stage.py).
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${Python3_EXECUTABLE} ${page}/stage.py ${CMAKE_BINARY_DIR} ${page}
      ${RUNNER_ASSETS_DIR}/Atlas/UI ${page}/icons
    VERBATIM)
endfunction()
