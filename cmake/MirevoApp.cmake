# The Qt Widgets shell: windows, palette, popovers, views, companions and their resources.
file(GLOB_RECURSE MIREVO_APP_SOURCES CONFIGURE_DEPENDS
     src/app/*.cpp src/app/*.h src/app/*.ui)
file(GLOB MIREVO_APP_QRC CONFIGURE_DEPENDS resources/*.qrc)
add_library(mirevo_app STATIC ${MIREVO_APP_SOURCES} ${MIREVO_APP_QRC})
target_include_directories(mirevo_app PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(mirevo_app PUBLIC mirevo_platform Qt6::Widgets Qt6::Svg Qt6::SvgWidgets
                      Qt6::Multimedia Qt6::PrintSupport PRIVATE mirevo_warnings)
# Extra app pieces (translations, user guide, install rules) hook in here.
file(GLOB MIREVO_APP_CMAKE_PARTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/app-*.cmake)
foreach(part IN LISTS MIREVO_APP_CMAKE_PARTS)
  include(${part})
endforeach()
