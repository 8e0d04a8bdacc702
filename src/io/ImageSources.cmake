target_sources(halvane_io PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DecodedPicture.h
  ${CMAKE_CURRENT_LIST_DIR}/ImageLoader.h ${CMAKE_CURRENT_LIST_DIR}/ImageLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PcxDecoder.h ${CMAKE_CURRENT_LIST_DIR}/PcxDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GifDecoder.h ${CMAKE_CURRENT_LIST_DIR}/GifDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpDecoder.h ${CMAKE_CURRENT_LIST_DIR}/BmpDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JpegDecoder.h ${CMAKE_CURRENT_LIST_DIR}/JpegDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BgrRowsSsse3.h ${CMAKE_CURRENT_LIST_DIR}/BgrRowsSsse3.cpp
)
# Chosen at run time when the processor has SSSE3.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/BgrRowsSsse3.cpp PROPERTIES COMPILE_OPTIONS "-mssse3")
