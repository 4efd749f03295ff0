# Each layer's public headers, as the code above it sees them.
#
# A layer's headers are linked (symbolic links to the files in src/) into a
# folder of its own, build/layer_headers/<layer>/<layer>/..., which holds
# only that layer's headers: not those of a layer nested in its folder
# (dos/shell under dos, archive/commands under archive). That folder is the
# include path that the layer's libraries export. A library therefore sees
# its own headers and those of the libraries it links, all of them lower
# layers; an include of a layer above its own, or of one it does not link,
# fails to compile. The layer table (ZOLT_LAYERS) stays the one list.

# zolt_export_layer(LAYER): after add_subdirectory(src/LAYER), every library
# defined there gets the layer's header folder as its include path.
function(zolt_export_layer layer)
  string(REPLACE "/" "_" id "${layer}")
  set(root "${CMAKE_BINARY_DIR}/layer_headers/${id}")
  file(REMOVE_RECURSE "${root}")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}/src"
    "${CMAKE_SOURCE_DIR}/src/${layer}/*.h")
  foreach(header IN LISTS headers)
    set(nested FALSE)
    foreach(other IN LISTS ZOLT_LAYERS)
      string(LENGTH "${layer}/" n)
      string(SUBSTRING "${other}/" 0 ${n} other_head)
      string(LENGTH "${other}/" m)
      string(SUBSTRING "${header}" 0 ${m} header_head)
      if(NOT other STREQUAL layer AND other_head STREQUAL "${layer}/"
         AND header_head STREQUAL "${other}/")
        set(nested TRUE)
      endif()
    endforeach()
    if(NOT nested)
      get_filename_component(dir "${root}/${header}" DIRECTORY)
      file(MAKE_DIRECTORY "${dir}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${header}" "${root}/${header}" SYMBOLIC)
    endif()
  endforeach()
  get_property(targets DIRECTORY "${CMAKE_SOURCE_DIR}/src/${layer}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_include_directories(${t} INTERFACE "${root}")
    elseif(type MATCHES "LIBRARY$")
      target_include_directories(${t} PUBLIC "${root}")
    endif()
  endforeach()
endfunction()
