# The browser build (scripts/run-web; `emcmake cmake -DAIRPORT_WEB_PREFIX=...`): the game's sources
# with the browser host, linked with the libraries scripts/web-deps builds for the browser, as a
# page (airport.html), its script, its program (airport.wasm) and its data package (airport.data:
# the shipped data in /assets and the cut fonts in /fonts). No curl and no fontconfig: their headers
# only, from the system, for the code that opens them on the desktop and is never asked to here.
# The toolchain file of scripts/web-deps sets it; by hand, -DAIRPORT_WEB_PREFIX=... with emcmake.
if(NOT DEFINED AIRPORT_WEB_PREFIX)
  set(AIRPORT_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser (scripts/web-deps)")
endif()
if(NOT AIRPORT_WEB_PREFIX OR NOT EXISTS "${AIRPORT_WEB_PREFIX}/include")
  message(FATAL_ERROR "AIRPORT_WEB_PREFIX must name the prefix that scripts/web-deps printed")
endif()

# The system's headers of the two libraries the browser build never calls, alone in a folder (the
# whole of /usr/include would bring the system's C library in).
set(AIRPORT_WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${AIRPORT_WEB_HOST_HEADERS})
set(AIRPORT_WEB_SYSTEM_HEADERS /usr/include/x86_64-linux-gnu/curl /usr/include/curl /usr/include/fontconfig)
# The header-only JSON, fmt and spdlog: the prefix's, else the system's (the same sources).
foreach(name nlohmann fmt spdlog)
  if(NOT EXISTS ${AIRPORT_WEB_PREFIX}/include/${name})
    list(APPEND AIRPORT_WEB_SYSTEM_HEADERS /usr/include/${name})
  endif()
endforeach()
foreach(dir ${AIRPORT_WEB_SYSTEM_HEADERS})
  get_filename_component(name ${dir} NAME)
  if(EXISTS ${dir} AND NOT EXISTS ${AIRPORT_WEB_HOST_HEADERS}/${name})
    file(CREATE_LINK ${dir} ${AIRPORT_WEB_HOST_HEADERS}/${name} SYMBOLIC)
  endif()
endforeach()

file(GLOB_RECURSE AIRPORT_CORE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
add_library(airport_core STATIC ${AIRPORT_CORE_SOURCES})
target_include_directories(airport_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_include_directories(airport_core SYSTEM PUBLIC
  ${CMAKE_SOURCE_DIR}/web/compat ${AIRPORT_WEB_PREFIX}/include ${AIRPORT_WEB_PREFIX}/include/SDL2 ${AIRPORT_WEB_HOST_HEADERS})
target_compile_options(airport_core PUBLIC -fexceptions "SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/float_charconv.h")
target_compile_options(airport_core PRIVATE -Wall -Wextra -Wno-deprecated-experimental-coroutine)
target_compile_definitions(airport_core PUBLIC
  AIRPORT_VERSION="${PROJECT_VERSION}" AIRPORT_SOURCE_DATA_DIR="/assets"
  SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY=1)

# Static archives in link order: a library before the ones it calls.
set(AIRPORT_WEB_LIBRARIES)
foreach(lib SDL2_ttf harfbuzz freetype SDL2_image png16 png z SDL2 gmpxx gmp sqlite3)
  find_library(AIRPORT_WEB_LIB_${lib} NAMES lib${lib}.a PATHS ${AIRPORT_WEB_PREFIX}/lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(AIRPORT_WEB_LIB_${lib})
    list(APPEND AIRPORT_WEB_LIBRARIES ${AIRPORT_WEB_LIB_${lib}})
  elseif(lib MATCHES "^(SDL2_ttf|harfbuzz|freetype|SDL2_image|SDL2|gmpxx|gmp|sqlite3)$")
    message(FATAL_ERROR "lib${lib}.a is missing in ${AIRPORT_WEB_PREFIX}/lib")
  endif()
endforeach()

# The data package: the shipped data less its design sources, and the fonts cut to the game's texts.
set(AIRPORT_WEB_STAGE ${CMAKE_BINARY_DIR}/package)
file(GLOB_RECURSE AIRPORT_WEB_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/package.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${AIRPORT_WEB_STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${AIRPORT_WEB_STAGE}/assets
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${AIRPORT_WEB_STAGE}/assets/Design ${AIRPORT_WEB_STAGE}/assets/README.md
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py --data ${CMAKE_SOURCE_DIR}/data
          --src ${CMAKE_SOURCE_DIR}/src --out ${AIRPORT_WEB_STAGE}/fonts
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/package.stamp
  DEPENDS ${AIRPORT_WEB_DATA_FILES} ${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py
  COMMENT "Data package: the game's data and its fonts cut to its texts")
add_custom_target(airport_web_package DEPENDS ${CMAKE_BINARY_DIR}/package.stamp)

add_executable(airport app/airport_main.cpp)
set_target_properties(airport PROPERTIES SUFFIX ".html")
target_link_libraries(airport PRIVATE airport_core ${AIRPORT_WEB_LIBRARIES})
add_dependencies(airport airport_web_package)
set_property(TARGET airport APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_BINARY_DIR}/package.stamp ${CMAKE_SOURCE_DIR}/web/pre.js ${CMAKE_SOURCE_DIR}/web/shell.html)
target_link_options(airport PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sMINIFY_HTML=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  # The tests read the saved game through FS.
  -sEXPORTED_RUNTIME_METHODS=FS -sFETCH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  "SHELL:--preload-file ${AIRPORT_WEB_STAGE}@/"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html")
