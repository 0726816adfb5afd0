# Id-based translations: every area keeps one .ts file per language (mirevo_<area>_<lang>.ts) in
# resources/translations; lrelease builds them into the app's resources under :/i18n. Start-up
# loads the English ones, then those of the user's language over them.
file(GLOB MIREVO_TS_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/translations/*.ts)
if(MIREVO_TS_FILES)
  qt_add_translations(mirevo_app
    TS_FILES ${MIREVO_TS_FILES}
    RESOURCE_PREFIX "/i18n"
    LRELEASE_OPTIONS -idbased -silent)
endif()
