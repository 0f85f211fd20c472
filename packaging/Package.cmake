# The otpix .deb: everything the install rules place under /usr, its dependencies computed from the
# binaries, maintainer scripts that apply the udev rule at once. 'cpack -G DEB' in a build tree
# makes it; scripts/package.sh does so from a release build.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME otpix)
set(CPACK_PACKAGE_VENDOR Kelvra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${OTPIX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "configure and burn the option fuses of Kelvra touch and proximity sensor chips")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Otpix configures and burns the one-time-programmable option fuses of Kelvra
touch and proximity sensor chips through Kelvra's USB configuration tools
(UT520, UT530, UT530A, UT540, UD900), or prepares a configuration offline and
exports an order for factory-programmed chips. The command line otpix-cli does
the same from scripts; both also run against a built-in simulated tool.
.
The package lets the user logged in at the seat open the tools without root
rights.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/postinst
                                       ${CMAKE_CURRENT_SOURCE_DIR}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
