# Companion windows' generated resources (sounds, user guide, application icons) and the
# desktop install (executable, .desktop entry, AppStream metainfo, hicolor icons).
set(MIREVO_COMPANIONS_GEN ${CMAKE_BINARY_DIR}/companions)
set(MIREVO_ICON_SVG ${CMAKE_SOURCE_DIR}/dist/linux/icons/${MIREVO_APP_ID}.svg)
set(MIREVO_ICON_SIZES 16 22 24 32 48 64 128 256 512)
# Build-time tools are Qt programs: no display, and no leak reports from sanitizer builds. A
# runtime folder of their own keeps Qt from warning on every build where the session has none.
set(MIREVO_TOOL_RUNTIME ${CMAKE_BINARY_DIR}/tool-runtime)
file(MAKE_DIRECTORY ${MIREVO_TOOL_RUNTIME})
file(CHMOD ${MIREVO_TOOL_RUNTIME} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(MIREVO_TOOL_ENV ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
    XDG_RUNTIME_DIR=${MIREVO_TOOL_RUNTIME})

# Sounds: eight effect chimes and the about-box music, synthesized by our own generator.
add_executable(mirevo_sfxgen tools/mirevo_sfxgen.cpp)
target_link_libraries(mirevo_sfxgen PRIVATE mirevo_warnings)
set(MIREVO_SOUND_FILES)
foreach(i RANGE 7)
  list(APPEND MIREVO_SOUND_FILES ${MIREVO_COMPANIONS_GEN}/sounds/sfx-bling-${i}.aif)
endforeach()
list(APPEND MIREVO_SOUND_FILES ${MIREVO_COMPANIONS_GEN}/sounds/about-music.aif)
add_custom_command(OUTPUT ${MIREVO_SOUND_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MIREVO_COMPANIONS_GEN}/sounds
  COMMAND ${MIREVO_TOOL_ENV} $<TARGET_FILE:mirevo_sfxgen> ${MIREVO_COMPANIONS_GEN}/sounds
  DEPENDS mirevo_sfxgen
  COMMENT "Synthesizing Mirevo's sounds" VERBATIM)

# User guide: HTML source laid out by QTextDocument, written by QPdfWriter, pictures by the renderer.
# Each language's source gives a PDF (installed) and the page the guide window shows, with its
# pictures, under :/guide/<document name>/ (the document name is the kUserGuideDocName_macos text).
add_executable(mirevo_guidebuilder tools/mirevo_guidebuilder.cpp)
target_link_libraries(mirevo_guidebuilder PRIVATE mirevo_platform Qt6::Gui Qt6::Svg mirevo_warnings)
set(MIREVO_GUIDES "MirevoUserGuide=guide.html" "MirevoBenutzerhandbuch=guide_de.html")
set(MIREVO_GUIDE_PDFS)
set(MIREVO_GUIDE_PAGES)
foreach(guide IN LISTS MIREVO_GUIDES)
  string(REPLACE "=" ";" guide "${guide}")
  list(GET guide 0 docname)
  list(GET guide 1 source)
  set(source ${CMAKE_SOURCE_DIR}/resources/guide/${source})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  # The page's pictures are known from its source, so the build knows every file it makes.
  file(READ ${source} html)
  string(REGEX MATCHALL "src=\"(pattern:[0-9]+|icon:mirevo)\"[ \t\r\n]+width=\"[0-9]+\"" pictures "${html}")
  set(dir ${MIREVO_COMPANIONS_GEN}/guide/${docname})
  set(outputs ${dir}/index.html)
  foreach(picture IN LISTS pictures)
    string(REGEX REPLACE "src=\"pattern:([0-9]+)\".*width=\"([0-9]+)\"" "pattern-\\1-\\2.png" name "${picture}")
    string(REGEX REPLACE "src=\"icon:mirevo\".*width=\"([0-9]+)\"" "icon-\\1.png" name "${name}")
    list(APPEND outputs ${dir}/${name})
  endforeach()
  list(REMOVE_DUPLICATES outputs)
  set(pdf ${MIREVO_COMPANIONS_GEN}/guide/${docname}.pdf)
  add_custom_command(OUTPUT ${pdf} ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${MIREVO_TOOL_ENV} $<TARGET_FILE:mirevo_guidebuilder> ${source} ${MIREVO_ICON_SVG} ${pdf} ${dir}
    DEPENDS mirevo_guidebuilder ${source} ${MIREVO_ICON_SVG}
    COMMENT "Building the Mirevo user guide (${docname})" VERBATIM)
  list(APPEND MIREVO_GUIDE_PDFS ${pdf})
  list(APPEND MIREVO_GUIDE_PAGES ${outputs})
endforeach()

qt_add_resources(mirevo_app mirevo_companions_generated
  PREFIX "/"
  BASE ${MIREVO_COMPANIONS_GEN}
  FILES ${MIREVO_SOUND_FILES} ${MIREVO_GUIDE_PAGES})

# Application icon in the PNG sizes of the hicolor theme, drawn from the SVG.
add_executable(mirevo_iconrender tools/mirevo_iconrender.cpp)
target_link_libraries(mirevo_iconrender PRIVATE Qt6::Gui Qt6::Svg mirevo_warnings)
set(MIREVO_ICON_PNGS)
foreach(size IN LISTS MIREVO_ICON_SIZES)
  list(APPEND MIREVO_ICON_PNGS ${MIREVO_COMPANIONS_GEN}/icons/${size}x${size}/${MIREVO_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${MIREVO_ICON_PNGS}
  COMMAND ${MIREVO_TOOL_ENV} $<TARGET_FILE:mirevo_iconrender> ${MIREVO_ICON_SVG}
          ${MIREVO_COMPANIONS_GEN}/icons ${MIREVO_ICON_SIZES}
  DEPENDS mirevo_iconrender ${MIREVO_ICON_SVG}
  COMMENT "Rendering Mirevo's application icons" VERBATIM)
add_custom_target(mirevo_icons ALL DEPENDS ${MIREVO_ICON_PNGS})

include(GNUInstallDirs)
install(FILES dist/linux/${MIREVO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/linux/${MIREVO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${MIREVO_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS MIREVO_ICON_SIZES)
  install(FILES ${MIREVO_COMPANIONS_GEN}/icons/${size}x${size}/${MIREVO_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${MIREVO_GUIDE_PDFS} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mirevo)

if(MIREVO_TESTS)
  enable_testing()
  find_program(MIREVO_DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(MIREVO_APPSTREAMCLI appstreamcli)
  if(MIREVO_DESKTOP_FILE_VALIDATE)
    add_test(NAME dist.desktop-file-validate
             COMMAND ${MIREVO_DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/dist/linux/${MIREVO_APP_ID}.desktop)
    set_tests_properties(dist.desktop-file-validate PROPERTIES LABELS dist)
  endif()
  if(MIREVO_APPSTREAMCLI)
    add_test(NAME dist.appstream-validate
             COMMAND ${MIREVO_APPSTREAMCLI} validate --no-net
                     ${CMAKE_SOURCE_DIR}/dist/linux/${MIREVO_APP_ID}.metainfo.xml)
    set_tests_properties(dist.appstream-validate PROPERTIES LABELS dist)
  endif()
endif()
