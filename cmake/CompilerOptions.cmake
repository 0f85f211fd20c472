# Warnings and sanitizers shared by every target of the project.
add_library(otpix_options INTERFACE)
target_compile_options(otpix_options INTERFACE -Wall -Wextra -Wpedantic)
# g++ 12 reports false -Wrestrict overlaps in optimised std::string concatenation (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(otpix_options INTERFACE -Wno-restrict)
endif()
if(OTPIX_WERROR)
  target_compile_options(otpix_options INTERFACE -Werror)
endif()
if(OTPIX_FUZZ)
  # Every library is built with the fuzzer's coverage and the sanitizers; fuzz/ links libFuzzer.
  target_compile_options(otpix_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                 -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(otpix_options INTERFACE -fsanitize=address,undefined)
elseif(OTPIX_SANITIZE)
  target_compile_options(otpix_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(otpix_options INTERFACE -fsanitize=address,undefined)
endif()

# otpix_add_library(name SOURCES... [DEPS targets...]): one library per subsystem folder, with
# the project root on the include path so headers are named "folder/File.h". DEPS names every
# library whose headers it includes; scripts/check-layers.sh holds the floors between them.
function(otpix_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC otpix_options ${ARG_DEPS})
  # The project's own code hides no name and narrows no number silently (clang's -Wconversion
  # would also take in the sign conversions, which only base/ is clean of).
  target_compile_options(${name} PRIVATE -Wshadow -Wconversion -Wno-sign-conversion)
endfunction()
