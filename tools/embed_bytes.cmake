# Turns a binary file into a C++ source that returns its bytes.
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DHEADER=core/x/y.h -DFUNCTION=Name -P embed_bytes.cmake
# The function is declared in HEADER as: std::string_view FUNCTION();
foreach(var INPUT OUTPUT HEADER FUNCTION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "embed_bytes.cmake: ${var} is not set")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
# 16 bytes per line keeps the generated file readable in a diff tool.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")

file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT} at build time; do not edit.
#include \"${HEADER}\"

namespace zvz {

namespace {
const unsigned char Bytes[${size}] = {
    ${bytes}
};
} // namespace

std::string_view ${FUNCTION}()
{
    return std::string_view(reinterpret_cast<const char*>(Bytes), sizeof Bytes);
}

} // namespace zvz
")
# Only touch the output when it changes, so an unchanged icon recompiles nothing.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
