# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (its posix thread model, for std::thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(OTPIX_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${OTPIX_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OTPIX_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${OTPIX_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW tree only, never from the build machine's /usr.
set(CMAKE_FIND_ROOT_PATH /usr/${OTPIX_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Large test sources exceed the default object format's section count.
set(CMAKE_CXX_FLAGS_INIT "-Wa,-mbig-obj")

# Built programs (the tests among them) run on the build machine under Wine.
find_program(OTPIX_WINE wine)
if(OTPIX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${OTPIX_WINE}")
endif()
