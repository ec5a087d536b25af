# Installs the build into a fresh prefix and checks the layout a desktop
# expects: the game on the PATH (a link into its own folder beside its data),
# the desktop entry naming it and its icon, and the icon itself.
# Run with -DBUILD_DIR=... -DPREFIX=...
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(path
    share/runeglade/runeglade
    "share/runeglade/build data/levels/0.txt"
    "share/runeglade/build data/levels/4.txt"
    share/runeglade/images/tile/star.png
    share/applications/runeglade.desktop
    share/icons/hicolor/128x128/apps/runeglade.png)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "missing after install: ${path}")
  endif()
endforeach()
file(REAL_PATH ${PREFIX}/bin/runeglade game)
file(REAL_PATH ${PREFIX}/share/runeglade/runeglade expected)
if(NOT game STREQUAL expected)
  message(FATAL_ERROR "bin/runeglade leads to ${game}, not ${expected}")
endif()
file(READ ${PREFIX}/share/applications/runeglade.desktop entry)
foreach(line "Exec=runeglade" "Icon=runeglade" "Type=Application")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
