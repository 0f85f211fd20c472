# What the Windows cross-build takes from the build machine's Debian packages: nlohmann-json as
# headers alone, and GoogleTest built from its sources. Neither brings the machine's /usr/include
# onto the cross compiler's include path.
set(OTPIX_THIRD_PARTY_INCLUDE "${CMAKE_BINARY_DIR}/third-party/include")
file(COPY /usr/include/nlohmann DESTINATION "${OTPIX_THIRD_PARTY_INCLUDE}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM
                           INTERFACE "${OTPIX_THIRD_PARTY_INCLUDE}")

if(OTPIX_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # Defines GTest::gtest, GTest::gmock and GTest::gtest_main as the installed package does.
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
endif()
