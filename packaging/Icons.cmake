# The application icon in the hicolor theme: the picture the window shows as its own icon and PNGs
# of the usual sizes, made from it at build time.
set(icon_svg ${PROJECT_SOURCE_DIR}/resources/pictures/OtpixIcon.svg)
set(icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${icon_svg} DESTINATION ${icon_theme}/scalable/apps RENAME ${OTPIX_APP_ID}.svg)

find_program(OTPIX_RSVG_CONVERT rsvg-convert)
if(NOT OTPIX_RSVG_CONVERT)
  message(WARNING "rsvg-convert is missing, so the icon is installed as SVG only; "
                  "scripts/install-deps.sh installs it (librsvg2-bin)")
  return()
endif()

set(icon_pngs "")
foreach(size 16 22 24 32 48 64 128 256)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
  add_custom_command(
    OUTPUT ${folder}/${OTPIX_APP_ID}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${OTPIX_RSVG_CONVERT} --width=${size} --height=${size}
            --output=${folder}/${OTPIX_APP_ID}.png ${icon_svg}
    DEPENDS ${icon_svg}
    VERBATIM)
  install(FILES ${folder}/${OTPIX_APP_ID}.png DESTINATION ${icon_theme}/${size}x${size}/apps)
  list(APPEND icon_pngs ${folder}/${OTPIX_APP_ID}.png)
endforeach()
add_custom_target(otpix_icons ALL DEPENDS ${icon_pngs})
