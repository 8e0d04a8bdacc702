# Blurs and image filters, pattern transitions and TV noise.
halvane_test(halvane_filters_transitions_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FilterFixture.h
    ${CMAKE_CURRENT_LIST_DIR}/BlurFiltersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageFiltersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PatternTransitionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TvNoiseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FilterHostileInputTest.cpp
)
