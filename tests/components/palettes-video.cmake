# Palette and lookup-table components, track generators, film players,
# combination and depth-buffer components.
halvane_test(halvane_palettes_video_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PaletteComponentsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LutBuildersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeytrackGeneratorsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VideoDepthComponentsTest.cpp
)
