# Reads a resource script and writes a C++ source holding every resource it
# lists, as a table that registers itself with the window-table stand-in for
# the module it is linked into (the native build's counterpart of windres).
#
#   cmake -DRC=lumenfold.rc -DOUT=table.cpp -P EmbedResources.cmake
#
# Understood lines: `LANGUAGE primary, sub` and `ID TYPE "file"`; comments
# and blank lines are skipped.

if(NOT RC OR NOT OUT)
  message(FATAL_ERROR "EmbedResources.cmake needs -DRC=... and -DOUT=...")
endif()

get_filename_component(rc_dir "${RC}" DIRECTORY)
file(STRINGS "${RC}" lines)

set(language 0)
set(arrays "")
set(entries "")
set(count 0)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^//")
    continue()
  endif()
  if(line MATCHES "^LANGUAGE[ \t]+([0-9]+)[ \t]*,[ \t]*([0-9]+)")
    math(EXPR language "(${CMAKE_MATCH_2} << 10) | ${CMAKE_MATCH_1}")
  elseif(line MATCHES "^([0-9]+)[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+\"([^\"]+)\"")
    set(id ${CMAKE_MATCH_1})
    set(type ${CMAKE_MATCH_2})
    set(file "${rc_dir}/${CMAKE_MATCH_3}")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${RC}: resource ${id}: no file ${file}")
    endif()
    file(READ "${file}" hex HEX)
    string(LENGTH "${hex}" hex_length)
    math(EXPR size "${hex_length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){32})" "\\1\n    " bytes "${bytes}")
    string(APPEND arrays "const unsigned char resource_${id}[${size}] = {\n    ${bytes}\n};\n\n")
    string(APPEND entries "    {${id}, \"${type}\", ${language}, resource_${id}, ${size}},\n")
    math(EXPR count "${count} + 1")
  else()
    message(FATAL_ERROR "${RC}: cannot read the line: ${line}")
  endif()
endforeach()

set(source "// Generated from ${RC} by EmbedResources.cmake; do not edit.

#include \"win32/Win32.h\"

namespace {

${arrays}const LfwResource resources[${count}] = {
${entries}};

// Registers the table for this module while the module is loaded.
struct Registration {
    HMODULE module;
    Registration() : module(lfw_ModuleOfAddress(resources)) {
        lfw_RegisterModuleResources(module, resources, ${count});
    }
    ~Registration() { lfw_UnregisterModuleResources(module); }
} registration;

}  // namespace
")

# Rewrite only on change, so that dependants are not rebuilt for nothing.
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL source)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${source}")
