target_sources(vantrel-assetgen PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/stubs_audio.cpp
)
