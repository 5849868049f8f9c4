# The content pack once more as one zip archive, build/content.zip, the way an app package
# carries its assets; the game reads either (--content). Remade whenever the folder's art or maps
# change.
if(TARGET content_art AND TARGET content_maps)
  file(GLOB content_map_sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/content/maps/*.tmx ${CMAKE_SOURCE_DIR}/content/maps/*.tsx)
  add_custom_command(
    OUTPUT ${SKARNOX_CONTENT_ZIP}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${SKARNOX_CONTENT_DIR} -DARCHIVE=${SKARNOX_CONTENT_ZIP}
            -P ${CMAKE_SOURCE_DIR}/cmake/PackContent.cmake
    DEPENDS ${CMAKE_BINARY_DIR}/tools/contentgen/content_art.stamp ${content_map_sources}
            ${CMAKE_SOURCE_DIR}/cmake/PackContent.cmake
    COMMENT "Packing the content folder into content.zip"
    VERBATIM)
  add_custom_target(content_zip ALL DEPENDS ${SKARNOX_CONTENT_ZIP})
  add_dependencies(content_zip content_art content_maps)
endif()
