target_sources(vantrel_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/swordman.cpp
  ${CMAKE_CURRENT_LIST_DIR}/swordman_shots.cpp
)
