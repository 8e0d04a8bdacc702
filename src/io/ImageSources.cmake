target_sources(halvane_io PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DecodedPicture.h
  ${CMAKE_CURRENT_LIST_DIR}/ImageLoader.h ${CMAKE_CURRENT_LIST_DIR}/ImageLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PcxDecoder.h ${CMAKE_CURRENT_LIST_DIR}/PcxDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GifDecoder.h ${CMAKE_CURRENT_LIST_DIR}/GifDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpDecoder.h ${CMAKE_CURRENT_LIST_DIR}/BmpDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JpegDecoder.h ${CMAKE_CURRENT_LIST_DIR}/JpegDecoder.cpp
)
