# Blurs and image filters, pattern transitions and TV noise beside memcpy.
halvane_bench(halvane_filters_transitions_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FiltersTransitionsBench.cpp)
