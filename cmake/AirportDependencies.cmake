# The libraries the game's code links against (Debian packages; scripts/setup-deps installs them),
# found the same way by the main build and by the fuzz build. Defines airport_link_dependencies() and
# airport_static_cxx_runtime().
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# Pictures and texts: opened when first needed (engine/ImageLibrary, engine/render/TtfLibrary and
# FontconfigLibrary), so the game takes only their headers; tests that read pictures back link them.
pkg_check_modules(SDL2_MEDIA REQUIRED IMPORTED_TARGET SDL2_image SDL2_ttf)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(GMP REQUIRED IMPORTED_TARGET gmpxx gmp)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(Threads REQUIRED)

# GMP and SQLite are linked from their static archives where the system has them (Debian's -dev
# packages ship them): two shared libraries fewer for the loader to map and bind at every start.
option(AIRPORT_STATIC_ARCHIVES "Link GMP and SQLite from their static archives when they are installed" ON)
set(AIRPORT_NUMBER_AND_STORE_LIBRARIES PkgConfig::GMP PkgConfig::SQLITE)
if(AIRPORT_STATIC_ARCHIVES)
  find_library(AIRPORT_GMPXX_ARCHIVE NAMES libgmpxx.a HINTS ${GMP_LIBRARY_DIRS})
  find_library(AIRPORT_GMP_ARCHIVE NAMES libgmp.a HINTS ${GMP_LIBRARY_DIRS})
  find_library(AIRPORT_SQLITE_ARCHIVE NAMES libsqlite3.a HINTS ${SQLITE_LIBRARY_DIRS})
  if(AIRPORT_GMPXX_ARCHIVE AND AIRPORT_GMP_ARCHIVE AND AIRPORT_SQLITE_ARCHIVE)
    add_library(airport_number_and_store INTERFACE)
    target_link_libraries(airport_number_and_store INTERFACE
      ${AIRPORT_GMPXX_ARCHIVE} ${AIRPORT_GMP_ARCHIVE} ${AIRPORT_SQLITE_ARCHIVE} m ${CMAKE_DL_LIBS} Threads::Threads)
    target_include_directories(airport_number_and_store INTERFACE ${GMP_INCLUDE_DIRS} ${SQLITE_INCLUDE_DIRS})
    set(AIRPORT_NUMBER_AND_STORE_LIBRARIES airport_number_and_store)
  else()
    message(STATUS "GMP or SQLite has no static archive here: both are linked as shared libraries")
  endif()
endif()

# The game's own programs carry the C++ runtime in them: libstdc++ binds thousands of symbols at
# every start when it is shared. Only programs that link no C++ shared library can: the tests link
# googletest's, whose objects would cross between two runtimes, so they keep the shared one.
function(airport_static_cxx_runtime target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()

function(airport_link_dependencies target)
  target_link_libraries(${target} PUBLIC
    PkgConfig::SDL2 ${AIRPORT_NUMBER_AND_STORE_LIBRARIES}
    nlohmann_json::nlohmann_json Threads::Threads)
  target_include_directories(${target} PUBLIC
    $<TARGET_PROPERTY:PkgConfig::SDL2_MEDIA,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:PkgConfig::FONTCONFIG,INTERFACE_INCLUDE_DIRECTORIES>)
  # libcurl is opened when the first request needs it (engine/CurlLibrary): only its headers here.
  target_include_directories(${target} PUBLIC $<TARGET_PROPERTY:PkgConfig::CURL,INTERFACE_INCLUDE_DIRECTORIES>)
  # spdlog and fmt are compiled in from their headers (in the game and in whatever includes them):
  # two shared libraries fewer to load at every start.
  target_compile_definitions(${target} PUBLIC SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY=1)
  target_include_directories(${target} PUBLIC
    $<TARGET_PROPERTY:spdlog::spdlog_header_only,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:fmt::fmt-header-only,INTERFACE_INCLUDE_DIRECTORIES>)
endfunction()
