# Installs the build into an empty folder and checks that the program, its
# emulator, the desktop entry, the icon and the README land where a Linux
# desktop looks for them, that nothing of the build's own (tests, benchmarks,
# the icon tool) comes along, and that the desktop entry is valid and names
# the installed program and icon.
#   cmake -DBUILD_DIR=… -DPREFIX=… -P install_layout.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(result)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(file
        bin/gc7comm
        bin/gc7emu
        share/applications/gc7comm.desktop
        share/icons/hicolor/16x16/apps/gc7comm.png
        share/icons/hicolor/48x48/apps/gc7comm.png
        share/icons/hicolor/256x256/apps/gc7comm.png
        share/doc/gc7comm/README.md)
    if(NOT EXISTS "${PREFIX}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

file(GLOB programs RELATIVE "${PREFIX}/bin" "${PREFIX}/bin/*")
if(NOT programs STREQUAL "gc7comm;gc7emu")
    message(FATAL_ERROR "bin/ should hold gc7comm and gc7emu, holds: ${programs}")
endif()
file(GLOB_RECURSE icons RELATIVE "${PREFIX}/share/icons" "${PREFIX}/share/icons/*")
foreach(icon ${icons})
    if(NOT icon MATCHES "^hicolor/([0-9]+)x([0-9]+)/apps/gc7comm\\.png$" OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2)
        message(FATAL_ERROR "not a hicolor icon of the program: ${icon}")
    endif()
endforeach()

set(entry "${PREFIX}/share/applications/gc7comm.desktop")
foreach(line "Exec=gc7comm" "Icon=gc7comm" "Name=Klimacomputer")
    file(STRINGS "${entry}" found REGEX "^${line}$")
    if(NOT found)
        message(FATAL_ERROR "the desktop entry lacks the line ${line}")
    endif()
endforeach()
execute_process(COMMAND desktop-file-validate "${entry}" RESULT_VARIABLE result OUTPUT_VARIABLE report
                ERROR_VARIABLE report)
if(result OR report)
    message(FATAL_ERROR "desktop-file-validate: ${result} ${report}")
endif()
