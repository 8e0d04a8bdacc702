# Blurs and image filters, pattern transitions and TV noise.
target_sources(halvane_effects2d PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BoxBlur.h ${CMAKE_CURRENT_LIST_DIR}/BoxBlur.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KernelFilters.h ${CMAKE_CURRENT_LIST_DIR}/KernelFilters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RadialBlur.h ${CMAKE_CURRENT_LIST_DIR}/RadialBlur.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageFilters.h ${CMAKE_CURRENT_LIST_DIR}/ImageFilters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PatternTransitions.h ${CMAKE_CURRENT_LIST_DIR}/PatternTransitions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TvNoise.h ${CMAKE_CURRENT_LIST_DIR}/TvNoise.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FilterTransitionKinds.cpp
)
