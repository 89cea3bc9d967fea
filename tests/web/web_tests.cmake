# The browser build's tests: each driver (a script in tests/web/) builds its page with emscripten
# and drives it in the system's headless chromium. A driver exits 77 when scripts/setup-deps has
# not installed the web tools, which CTest reports as skipped.
function(airport_web_test name driver)
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/web/${driver} ${CMAKE_BINARY_DIR}/web/${name} ${ARGN})
  # A browser and emscripten's linker: two of CTest's jobs.
  set_tests_properties(${name} PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 900 PROCESSORS 2)
endfunction()

airport_web_test(web_libraries run-fixture)
airport_web_test(web_helpers run-helpers)
# The game itself: built for the browser with scripts/run-web (the whole game, on two jobs), then
# played by clicks.
airport_web_test(web_game run-game)
set_tests_properties(web_game PROPERTIES TIMEOUT 2400)
