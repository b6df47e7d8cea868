# What `cmake --install` puts where, and the packages CPack makes of it:
#   skelbor-<version>-win32.zip   the gauge for the 32-bit simulator: skelbor.gau,
#                                 the sample settings, panel.cfg lines, the header
#                                 for other gauges, the manual, the changelog,
#                                 the licence and a README, text files with
#                                 Windows line ends;
#   skelbor-<version>-win64.zip   the same kit with the module for the 64-bit
#                                 simulators;
#   skelbor-bench_<version>_<arch>.deb   the substitute simulator's bench for
#                                 Debian under /usr: the tools, the native
#                                 module, the bundled data, the examples and the
#                                 documentation; its dependencies are computed
#                                 from the binaries' shared libraries.
file(GLOB manual_images ${PROJECT_SOURCE_DIR}/docs/images/*.png)

if(WIN32)
  install(TARGETS skelbor LIBRARY DESTINATION . RUNTIME DESTINATION .)
  # Old Notepad shows a file with bare LF line ends as one line.
  foreach(text kit/README.txt kit/skelbor.ini kit/panel.cfg kit/skelbor.h docs/manual.md
          CHANGELOG.md LICENSE)
    get_filename_component(name ${text} NAME)
    if(name STREQUAL "manual.md")
      set(name MANUAL.md)
    endif()
    install(CODE "
      file(READ \"${PROJECT_SOURCE_DIR}/${text}\" text)
      string(REPLACE \"\\r\\n\" \"\\n\" text \"\${text}\")
      string(REPLACE \"\\n\" \"\\r\\n\" text \"\${text}\")
      file(WRITE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${name}\" \"\${text}\")")
  endforeach()
  install(FILES ${manual_images} DESTINATION images)
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
  set(CPACK_PACKAGE_NAME skelbor)
  set(CPACK_PACKAGE_FILE_NAME skelbor-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
else()
  # The layout the bench looks for beside its executable (sim/bench/bench_files.h).
  set(doc share/doc/skelbor-bench)
  install(TARGETS skelbor LIBRARY DESTINATION lib/skelbor)
  file(GLOB module_bitmaps ${PROJECT_SOURCE_DIR}/resources/bitmaps/*.bmp)
  install(FILES ${module_bitmaps} DESTINATION lib/skelbor)
  if(TARGET skelbor-bench)
    install(TARGETS skelbor-bench skelbor-navdata-load RUNTIME DESTINATION bin)
  endif()
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION share/skelbor/data)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/sim/bench/examples/ DESTINATION share/skelbor/examples
    FILES_MATCHING PATTERN "*.skb")
  # The bench's and the live bench's READMEs keep their folders' names, so
  # that the links between them resolve here as in the sources.
  install(FILES ${PROJECT_SOURCE_DIR}/kit/debian/README.md ${PROJECT_SOURCE_DIR}/kit/debian/copyright
    ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION ${doc})
  install(FILES ${PROJECT_SOURCE_DIR}/sim/bench/README.md DESTINATION ${doc}/bench)
  install(FILES ${PROJECT_SOURCE_DIR}/sim/serve/README.md DESTINATION ${doc}/serve)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/manual.md DESTINATION ${doc} RENAME MANUAL.md)
  install(FILES ${manual_images} DESTINATION ${doc}/images)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME skelbor-bench)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_PACKAGE_CONTACT "the skelbor developers")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "substitute flight simulator bench for the skelbor airport-information gauge")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Loads the skelbor gauge module, built for Linux, over bundled navigation data,
draws its display and lets you click it: a demo that shows every page and flies
to an airport under the gauge's steering, scenario scripts, and a live page in
the web browser.")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
  # The libraries from what the binaries link (dpkg-shlibdeps); the font the
  # bench draws the display and its charts with is found at run time.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

set(CPACK_PACKAGE_VENDOR "the skelbor developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
# One archive with everything, not one per component.
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")
include(CPack)
