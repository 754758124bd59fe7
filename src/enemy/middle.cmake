target_sources(vantrel_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/big_slime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tank_slime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toge.cpp
)
