# Sounds, music, scripts, maps and the check of what was written.
target_sources(vantrel-assetgen PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/wav_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/synth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_synth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mp3_encode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/music.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scripts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_check.cpp
)

# The data check, the Shift_JIS conversion and the note text, in a library
# that the tests link too (the check runs on small fixture folders there).
add_library(vantrel_assetgen_content STATIC
  ${CMAKE_CURRENT_LIST_DIR}/script_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/english_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reach_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/check_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sjis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/music_notation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/smf_writer.cpp
)
target_include_directories(vantrel_assetgen_content PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# Only the header-only list of class words is taken from the game, not its classes.
target_include_directories(vantrel_assetgen_content PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vantrel_assetgen_content PUBLIC vantrel_warnings PRIVATE PkgConfig::SDL2)
target_link_libraries(vantrel-assetgen PRIVATE vantrel_assetgen_content)
