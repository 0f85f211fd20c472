# Script mode: writes a C++ source with one byte array per resource file and the table
# that devicedata/EmbeddedResources.cpp searches.
file(GLOB_RECURSE resource_files "${RESOURCE_DIR}/*")
list(SORT resource_files)
set(arrays "")
set(entries "")
set(index 0)
foreach(path IN LISTS resource_files)
  get_filename_component(name "${path}" NAME_WE)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "static const unsigned char resource${index}[] = {${bytes}0};\n")
  string(APPEND entries "    {\"${name}\", {resource${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Generated from the files under resources/; do not edit.\n"
"#include \"devicedata/EmbeddedResources.h\"\n\n"
"namespace otpix::devicedata {\n\n"
"${arrays}\n"
"const std::vector<EmbeddedResource>& EmbeddedResourceTable() {\n"
"  static const std::vector<EmbeddedResource> table = {\n${entries}  };\n"
"  return table;\n"
"}\n\n"
"}  // namespace otpix::devicedata\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
