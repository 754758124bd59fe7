target_sources(vantrel-assetgen PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/pixel_canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/images.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contact_sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites_heroes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites_player_shots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites_enemies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites_bosses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites_shots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tiles_deco.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_brushes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures_scenes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures_places.cpp
  ${CMAKE_CURRENT_LIST_DIR}/portrait_figure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/portraits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_cards.cpp
)
