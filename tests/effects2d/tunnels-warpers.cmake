halvane_test(halvane_tunnels_warpers_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TunnelEffectsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WarperEffectsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZoomEffectsTest.cpp
)
