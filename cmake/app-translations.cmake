# Id-based translations: every area keeps its own .ts file in resources/translations; lrelease
# builds them into the app's resources under :/i18n, and start-up loads every .qm found there.
file(GLOB MIREVO_TS_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/translations/*.ts)
if(MIREVO_TS_FILES)
  qt_add_translations(mirevo_app
    TS_FILES ${MIREVO_TS_FILES}
    RESOURCE_PREFIX "/i18n"
    LRELEASE_OPTIONS -idbased -silent)
endif()
