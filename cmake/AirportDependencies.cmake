# The libraries the game's code links against (Debian packages; scripts/setup-deps installs them),
# found the same way by the main build and by the fuzz build. Defines airport_link_dependencies().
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

function(airport_link_dependencies target)
  target_link_libraries(${target} PUBLIC
    PkgConfig::SDL2 PkgConfig::GMP PkgConfig::SQLITE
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
