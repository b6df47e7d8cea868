# 64-bit Windows; programs run under 64-bit Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_triplet x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-cross.cmake)
# Debian's `wine` picks the 32-bit loader whenever it is installed, even where
# the machine cannot run it; 64-bit programs need only this one.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
