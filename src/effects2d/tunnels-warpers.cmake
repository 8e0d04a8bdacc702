target_sources(halvane_effects2d PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrbitPoint.h ${CMAKE_CURRENT_LIST_DIR}/OrbitPoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TunnelOffsets.h ${CMAKE_CURRENT_LIST_DIR}/TunnelOffsets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureCheck.h ${CMAKE_CURRENT_LIST_DIR}/TextureCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TunnelEffects.h ${CMAKE_CURRENT_LIST_DIR}/TunnelEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridWarper.h ${CMAKE_CURRENT_LIST_DIR}/GridWarper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WarperGrids.h ${CMAKE_CURRENT_LIST_DIR}/WarperGrids.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WarperEffects.h ${CMAKE_CURRENT_LIST_DIR}/WarperEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoomEffects.h ${CMAKE_CURRENT_LIST_DIR}/ZoomEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TunnelWarperKinds.cpp
)
