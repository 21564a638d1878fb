# motorway_library(<folder> SOURCES ... DEPENDS ...): the one library target of a
# source folder, named motorway_<folder>, whose headers are included as
# "<folder>/<file>.h" from src/.
function(motorway_library folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(motorway_${folder} STATIC ${ARG_SOURCES})
  target_include_directories(motorway_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(motorway_${folder} PUBLIC ${ARG_DEPENDS})
endfunction()

# motorway_embed(<target> <output.cpp> <files...>): compiles the files into the
# target as byte arrays, looked up by file name through Engine::EmbeddedAssets.
function(motorway_embed target output)
  set(files ${ARGN})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} "-DFILES=${files}" -P ${PROJECT_SOURCE_DIR}/cmake/embed.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/embed.cmake
    COMMENT "Embedding default assets"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()

# Links every motorway_<folder> library that exists (programs, tests, benchmarks).
# Called after all source folders are added.
function(motorway_link_all_libraries target scope)
  foreach(folder IN ITEMS platform core settings app audio crypto localization ui_animation ads rewards services
                          garage decals content)
    if(TARGET motorway_${folder})
      target_link_libraries(${target} ${scope} motorway_${folder})
    endif()
  endforeach()
endfunction()
