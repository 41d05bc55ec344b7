/* The code a start runs, placed together at the front of the program's
   code: the kernel maps code in 64 KiB runs around each page first used,
   so code spread over the whole program made every start map most of it.
   Added to the linker's own script (INSERT); a name that no longer matches
   only places that code with the rest again. */
SECTIONS
{
  .text.start_first :
  {
    *(.text.startup .text.startup.*)
    *crtbegin*.o(.text .text.*)
    *main.cpp.o(.text .text.*)
    *libui_shell.a:UVerdaliseFirmWare.cpp.o(.text .text.*)
    *libui_shell.a:UButton_Pictures.cpp.o(.text .text.*)
    *libui_shell.a:ULink_Look.cpp.o(.text .text.*)
    *libui_shell.a:qrc_*.o(.text .text.*)
    *libui_shell.a:mocs_compilation.cpp.o(.text .text.*)
    *libui_widgets.a:mocs_compilation.cpp.o(.text .text.*)
    *libui_widgets.a:Form_Style.cpp.o(.text .text.*)
    *libui_widgets.a:Click_Label.cpp.o(.text .text.*)
    *libui_widgets.a:Qt_Translations.cpp.o(.text .text.*)
    *libui_data_map.a:UData_Map_Actions.cpp.o(.text .text.*)
    *libcore_state.a:Shell_State.cpp.o(.text .text.*)
    *libcore_shell.a:Settings_File.cpp.o(.text .text.*)
    *libcore_shell.a:Configurations.cpp.o(.text .text.*)
    *libcore_localisation.a:Lang_Text.cpp.o(.text .text.*)
    *libcore_localisation.a:Default_Texts.cpp.o(.text .text.*)
    *libcore_localisation.a:Language_Locale.cpp.o(.text .text.*)
    *libcore_platform.a:File_Read.cpp.o(.text .text.*)
    *libcore_platform.a:Text_Encoding.cpp.o(.text .text.*)
    *libcore_platform.a:Xml_Doc.cpp.o(.text .text.*)
    *libcore_platform.a:Xml_Well_Formed.cpp.o(.text .text.*)
    *libcore_platform.a:Whole_Number.cpp.o(.text .text.*)
    *libpugixml.a:*(.text .text.*)
    *(.text._ZNSt7__cxx1112basic_string*)
    *(.text._ZNSt10filesystem*)
    *(.text._ZNSt6vector*)
  }
}
INSERT BEFORE .text;
