# configurator_button_pictures(TARGET LIST): from the list of the main
# window's button pictures (see src/shell/Button_Pictures.txt), the resource
# file that embeds their copies and the header that lists them for the
# program and its tests (shell/Button_Picture_List.h), both made when CMake
# runs and made again when the list changes.
function(configurator_button_pictures target list_file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  get_filename_component(icons ${list_file} DIRECTORY)
  set(icons ${icons}/icons)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/generated)
  file(STRINGS ${list_file} lines REGEX "^SP_")
  set(qrc "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/button_pictures\">\n")
  set(table "")
  foreach(line ${lines})
    string(REGEX MATCH "^(SP_[A-Za-z]+)[ \t]+([0-9,]+)[ \t]+([0-9]+)[ \t]*$" matched "${line}")
    if(NOT matched)
      message(FATAL_ERROR "${list_file}: not a picture line: ${line}")
    endif()
    set(name ${CMAKE_MATCH_1})
    set(sizes ${CMAKE_MATCH_2})
    set(drawn ${CMAKE_MATCH_3})
    string(REPLACE "," ";" size_list ${sizes})
    foreach(size ${size_list})
      set(file ${icons}/${name}-${size}.png)
      if(NOT EXISTS ${file})
        message(FATAL_ERROR "${list_file}: no copy ${file}")
      endif()
      string(APPEND qrc "  <file alias=\"${name}-${size}.png\">${file}</file>\n")
    endforeach()
    string(REPLACE "," ", " sizes_text ${sizes})
    string(APPEND table "    {QStyle::${name}, \"${name}\", {${sizes_text}}, ${drawn}},\n")
  endforeach()
  string(APPEND qrc "</qresource>\n</RCC>\n")
  file(CONFIGURE OUTPUT ${out}/Button_Pictures.qrc CONTENT "${qrc}" @ONLY)
  file(CONFIGURE OUTPUT ${out}/shell/Button_Picture_List.h CONTENT
"// Made by cmake/Button_Pictures.cmake from src/shell/Button_Pictures.txt.
#pragma once
#include \"shell/forms/Button_Pictures.h\"

inline const Button_Picture_Copies Button_Picture_List[] = {
${table}};
" @ONLY)
  target_sources(${target} PRIVATE ${out}/Button_Pictures.qrc)
  target_include_directories(${target} PUBLIC ${out})
endfunction()
