# Installs the build into a scratch root and checks that the program (and the command line, when
# built), its desktop entry and its icons land where the desktop looks for them.
#   cmake -DBUILD_DIR=<build> -DSTAGE=<scratch> -DVALIDATE=<desktop-file-validate> [-DCLI=ON]
#         -P install_check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${STAGE}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${STAGE}" ${CMAKE_COMMAND} --install "${BUILD_DIR}"
          --prefix /usr
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

set(expected usr/bin/cievka)
if(CLI)
  list(APPEND expected usr/bin/cievka-cli)
endif()
list(APPEND expected
  usr/share/applications/cievka.desktop
  usr/share/icons/hicolor/32x32/apps/cievka.png
  usr/share/icons/hicolor/scalable/apps/cievka.svg)
file(GLOB_RECURSE installed RELATIVE "${STAGE}" "${STAGE}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed:\n  ${installed}\nexpected:\n  ${expected}")
endif()

file(STRINGS "${STAGE}/usr/share/applications/cievka.desktop" entry ENCODING UTF-8)
foreach(line "Name=Výpočet vzduchovej tlmivky" "Exec=cievka" "Icon=cievka")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry lacks '${line}'")
  endif()
endforeach()
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} "${STAGE}/usr/share/applications/cievka.desktop"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
file(REMOVE_RECURSE "${STAGE}")
