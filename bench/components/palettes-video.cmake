# Palette, film, combination and depth components beside memcpy of the frame.
halvane_bench(halvane_palettes_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/PalettesBench.cpp)
