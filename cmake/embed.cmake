# Writes OUTPUT: a C++ source defining Engine::EmbeddedAssets::All() over FILES.
set(body "")
set(table "")
set(index 0)
foreach(file IN LISTS FILES)
  get_filename_component(name ${file} NAME)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "static const unsigned char kAsset${index}[] = {${bytes}0x00};\n")
  string(APPEND table "    {\"${name}\", std::string_view(reinterpret_cast<const char*>(kAsset${index}), ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Generated from data/ at build time; do not edit.
#include \"platform/resources/embedded_assets.h\"

namespace Engine {
namespace {
${body}}

std::span<const EmbeddedAsset> EmbeddedAssets::All() {
  static const EmbeddedAsset kTable[] = {
${table}    {\"\", std::string_view()},
  };
  return std::span<const EmbeddedAsset>(kTable, sizeof(kTable) / sizeof(kTable[0]) - 1);
}
}  // namespace Engine
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
