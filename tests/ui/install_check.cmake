# Installs the build into a scratch root and checks that the programs, the desktop entry, the
# icons, the software centre's entry, the man pages and the package's documents land where the
# desktop and the package manager look for them.
#   cmake -DBUILD_DIR=<build> -DSTAGE=<scratch> -DAPP_ID=<id> -DCLI=<ON|OFF>
#         -DVALIDATE=<desktop-file-validate> -DDETAILS_MODULE=<its path under the prefix>
#         -P install_check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${STAGE}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${STAGE}" ${CMAKE_COMMAND} --install "${BUILD_DIR}"
          --prefix /usr
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

set(expected
  usr/bin/cievka
  usr/${DETAILS_MODULE}
  usr/share/applications/${APP_ID}.desktop
  usr/share/doc/cievka/changelog.gz
  usr/share/doc/cievka/copyright
  usr/share/icons/hicolor/scalable/apps/cievka.svg
  usr/share/man/man1/cievka.1.gz
  usr/share/metainfo/${APP_ID}.metainfo.xml)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/cievka.png)
endforeach()
if(CLI)
  list(APPEND expected usr/bin/cievka-cli usr/share/man/man1/cievka-cli.1.gz)
endif()
list(SORT expected)
file(GLOB_RECURSE installed RELATIVE "${STAGE}" "${STAGE}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed:\n  ${installed}\nexpected:\n  ${expected}")
endif()

set(entry_file "${STAGE}/usr/share/applications/${APP_ID}.desktop")
file(STRINGS "${entry_file}" entry ENCODING UTF-8)
foreach(line "Name[sk]=Výpočet vzduchovej tlmivky" "Exec=cievka" "Icon=cievka")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry lacks '${line}'")
  endif()
endforeach()
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} "${entry_file}" COMMAND_ERROR_IS_FATAL ANY)
endif()

# The software centre finds the entry by its file name and the icon by the name in the entry.
file(READ "${STAGE}/usr/share/metainfo/${APP_ID}.metainfo.xml" metainfo)
foreach(part "<id>${APP_ID}</id>" "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
        "<binary>cievka</binary>")
  string(FIND "${metainfo}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the metainfo lacks '${part}'")
  endif()
endforeach()

# Each PNG is drawn at the size its folder names.
foreach(size 16 22 24 32 48 64 128 256)
  file(READ "${STAGE}/usr/share/icons/hicolor/${size}x${size}/apps/cievka.png" header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "the ${size}x${size} icon is ${width}x${height}")
  endif()
endforeach()
# The scratch root stays until the next run: the installed program is run from it.
