# Turns every file under resources/ into a compiled-in table of (name, bytes).
# The name is the file name without folder and extension; lookup ignores letter case.
function(otpix_embed_resources target resource_dir)
  file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS "${resource_dir}/*")
  list(SORT resource_files)
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/EmbeddedResourceTable.cpp")
  add_custom_command(
    OUTPUT "${generated}"
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${generated} -DRESOURCE_DIR=${resource_dir}
            -P "${PROJECT_SOURCE_DIR}/cmake/GenerateResourceTable.cmake"
    DEPENDS ${resource_files} "${PROJECT_SOURCE_DIR}/cmake/GenerateResourceTable.cmake"
    COMMENT "Embedding resources"
    VERBATIM)
  target_sources(${target} PRIVATE "${generated}")
endfunction()
