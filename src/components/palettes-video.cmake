# Palette and lookup-table components, track generators, film players,
# combination and depth-buffer components.
target_sources(halvane_components PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PaletteComponents.h ${CMAKE_CURRENT_LIST_DIR}/PaletteComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LutBuilders.h ${CMAKE_CURRENT_LIST_DIR}/LutBuilders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Oscillator.h ${CMAKE_CURRENT_LIST_DIR}/Oscillator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeytrackGenerators.h ${CMAKE_CURRENT_LIST_DIR}/KeytrackGenerators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoComponents.h ${CMAKE_CURRENT_LIST_DIR}/VideoComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Combination.h ${CMAKE_CURRENT_LIST_DIR}/Combination.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DepthComponents.h ${CMAKE_CURRENT_LIST_DIR}/DepthComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaletteVideoKinds.cpp
)
