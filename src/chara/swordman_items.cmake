target_sources(vantrel_game PRIVATE
)
