# The two bosses, their projectiles and the laser they share.
target_sources(vantrel_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tama_slot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/laser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dark_dragon_shots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dark_dragon.cpp
)
