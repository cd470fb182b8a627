# Install rules and the Debian package of the program (included from the top-level list once
# the program target exists). Every destination is relative to the prefix, so the install
# works with any --prefix and with DESTDIR, and the program finds its data from where it is.

set(zentorak_data ${CMAKE_CURRENT_LIST_DIR})
set(zentorak_generated ${CMAKE_CURRENT_BINARY_DIR}/data)

install(TARGETS zentorak RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ZENTORAK_ROOT}/nothing.bmp DESTINATION ${CMAKE_INSTALL_DATADIR}/zentorak)
install(FILES ${zentorak_data}/${ZENTORAK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${zentorak_data}/${ZENTORAK_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The plot file type (application/x-zentorak-plot, *.zplot); the system's mime cache is built
# from it by update-mime-database (a dpkg trigger for the package).
install(FILES ${zentorak_data}/${ZENTORAK_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${ZENTORAK_APP_ID}.xml)

# The metainfo and the man page carry the project's version and summary.
configure_file(${zentorak_data}/${ZENTORAK_APP_ID}.metainfo.xml.in
               ${zentorak_generated}/${ZENTORAK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${zentorak_generated}/${ZENTORAK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${zentorak_data}/zentorak.1 ${zentorak_generated}/zentorak.1 @ONLY)
configure_file(${zentorak_data}/changelog.in ${zentorak_generated}/changelog @ONLY)

# Bitmap icons drawn from the one SVG at build time, where rsvg-convert (librsvg2-bin) is
# there; the man page and the changelog gzipped as Debian keeps them (-n: no time stamp, so
# the package is reproducible).
set(zentorak_icon_sizes 48 128 256)
find_program(ZENTORAK_RSVG_CONVERT rsvg-convert)
find_program(ZENTORAK_GZIP gzip REQUIRED)
set(zentorak_built_data)
foreach(file zentorak.1 changelog)
  add_custom_command(
    OUTPUT ${zentorak_generated}/${file}.gz
    COMMAND ${ZENTORAK_GZIP} -9nf -k ${zentorak_generated}/${file}
    DEPENDS ${zentorak_generated}/${file}
    COMMENT "Compressing ${file}")
  list(APPEND zentorak_built_data ${zentorak_generated}/${file}.gz)
endforeach()
if(ZENTORAK_RSVG_CONVERT)
  foreach(size ${zentorak_icon_sizes})
    set(png ${zentorak_generated}/icons/${size}x${size}/${ZENTORAK_APP_ID}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${zentorak_generated}/icons/${size}x${size}
      COMMAND ${ZENTORAK_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
              ${zentorak_data}/${ZENTORAK_APP_ID}.svg
      DEPENDS ${zentorak_data}/${ZENTORAK_APP_ID}.svg
      COMMENT "Drawing the ${size} px icon")
    list(APPEND zentorak_built_data ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(STATUS "rsvg-convert not found (librsvg2-bin): only the scalable icon is installed")
endif()
add_custom_target(zentorak_data ALL DEPENDS ${zentorak_built_data})
add_dependencies(zentorak zentorak_data)

install(FILES ${zentorak_generated}/zentorak.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${zentorak_data}/copyright ${zentorak_generated}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(PROJECT_IS_TOP_LEVEL)
  # cpack -G DEB in the release build: zentorak_<version>_amd64.deb.
  set(CPACK_PACKAGE_NAME zentorak)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_VENDOR "Zentorak developers")
  set(CPACK_PACKAGE_CONTACT ${ZENTORAK_MAINTAINER})
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${ZENTORAK_SUMMARY})
  set(CPACK_RESOURCE_FILE_LICENSE ${ZENTORAK_ROOT}/LICENSE)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZENTORAK_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_SECTION math)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Qt's SVG plugin draws the icon compiled into the program; no library links it.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6svg6)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # The synopsis is the metainfo's summary; the extended description follows it.
  set(CPACK_PACKAGE_DESCRIPTION "\
Zentorak plots real functions of one variable: one formula in X per line,
an X interval, a number of samples, degrees or radians, and an automatic or
typed value range. Every formula is drawn as a curve of its own colour, with
axes, numeric labels and a legend; a click on the plot shows X and Y there.
The user interface and the built-in help are Hungarian.")
  include(CPack)
endif()
