# `kov`: one shared library holding the platform layer and the types both programs share, so the lobby,
# the module runner and the module use one definition of each (one display tree, one event loop).
get_property(kov_areas GLOBAL PROPERTY VANTOR_KOV_AREAS)
add_library(kov SHARED ${PROJECT_SOURCE_DIR}/cmake/kov_library.cpp)
target_link_libraries(kov PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${kov_areas}>")
target_include_directories(kov PUBLIC ${PROJECT_SOURCE_DIR})
set_target_properties(kov PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${VANTOR_DIST_DIR}/lib)
