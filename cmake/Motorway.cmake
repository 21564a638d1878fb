include(${CMAKE_CURRENT_LIST_DIR}/LayerTable.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
motorway_read_layers(${MOTORWAY_LAYERS})
if(MOTORWAY_LAYER_ERRORS)
  list(JOIN MOTORWAY_LAYER_ERRORS "\n  " layerErrors)
  message(FATAL_ERROR "cmake/Layers.cmake:\n  ${layerErrors}")
endif()

# motorway_target_of(<folder> <var>): the library target of a source folder
# (ads/huawei -> motorway_ads_huawei).
function(motorway_target_of folder out)
  string(REPLACE "/" "_" id "${folder}")
  set(${out} motorway_${id} PARENT_SCOPE)
endfunction()

# motorway_library(<folder> SOURCES ... [DEPENDS ...]): the one library target of a
# source folder, whose headers are included as "<folder>/<file>.h" from src/. It
# links platform and every existing folder it builds on by cmake/Layers.cmake
# (directly or through a folder that may not exist yet); DEPENDS adds outside
# libraries.
function(motorway_library folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  motorway_target_of(${folder} target)
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  if(NOT folder STREQUAL "platform")
    string(REPLACE "/" "_" id "${folder}")
    target_link_libraries(${target} PUBLIC motorway_platform)
    foreach(dep IN LISTS MOTORWAY_LAYER_${id}_REACHES)
      if(EXISTS ${PROJECT_SOURCE_DIR}/src/${dep}/CMakeLists.txt)
        motorway_target_of(${dep} depTarget)
        target_link_libraries(${target} PUBLIC ${depTarget})
      endif()
    endforeach()
  endif()
endfunction()

# motorway_folder_library(<folder> [DEPENDS ...]): motorway_library over every .cpp
# directly in the folder.
function(motorway_folder_library folder)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  motorway_library(${folder} SOURCES ${sources} ${ARGN})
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
  foreach(folder IN LISTS MOTORWAY_FOLDERS ITEMS platform)
    motorway_target_of(${folder} library)
    if(TARGET ${library})
      target_link_libraries(${target} ${scope} ${library})
    endif()
  endforeach()
endfunction()
