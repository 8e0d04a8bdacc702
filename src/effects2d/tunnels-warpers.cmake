target_sources(halvane_effects2d PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrbitPoint.h ${CMAKE_CURRENT_LIST_DIR}/OrbitPoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TunnelOffsets.h ${CMAKE_CURRENT_LIST_DIR}/TunnelOffsets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureCheck.h ${CMAKE_CURRENT_LIST_DIR}/TextureCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TunnelEffects.h ${CMAKE_CURRENT_LIST_DIR}/TunnelEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridWarper.h ${CMAKE_CURRENT_LIST_DIR}/GridWarper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WarperGrids.h ${CMAKE_CURRENT_LIST_DIR}/WarperGrids.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WarperEffects.h ${CMAKE_CURRENT_LIST_DIR}/WarperEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoomEffects.h ${CMAKE_CURRENT_LIST_DIR}/ZoomEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Displace.h ${CMAKE_CURRENT_LIST_DIR}/Displace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisplaceAvx2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TunnelWarperKinds.cpp
)
# The gather variant runs only after a CPU check.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/DisplaceAvx2.cpp PROPERTIES COMPILE_OPTIONS "-mavx2")
