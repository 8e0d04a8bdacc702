halvane_test(halvane_tunnels_warpers_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TunnelEffectsTest.cpp
)
