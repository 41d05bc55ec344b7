// Text-table entries of the main window, the New and Open Configuration
// dialogs and the options (see localisation/Text_Index.h for the style).
#pragma once
#include "localisation/Text_Index.h"

namespace Shell_Text {
// Main window
inline constexpr Text_Index Main_Begin = 0;
// Step n sits at index n, so the steps take 1 to 8 and the next free index is 9.
// UUpdate_Device.cpp reads "Step 2" through its own literal 2 rather than through this name.
inline constexpr Text_Index Main_Step_First = 1;   // "Step 1" ... "Step 8": 1 ... 8
inline constexpr Text_Index Main_No_Configuration = 9;
// The hint is read beside Main_No_Configuration, at index 10, one after it.
inline constexpr Text_Index Main_No_Configuration_Hint = 10;   // "Use Step1 to open or create ..."
inline constexpr Text_Index Main_Opened_Configuration = 11;
inline constexpr Text_Index Main_Information_Hint = 12;
inline constexpr Text_Index Main_Options_Hint = 13;
inline constexpr Text_Index Main_Close_Hint = 14;
inline constexpr Text_Index Main_New = 15;
inline constexpr Text_Index Main_Open = 16;
inline constexpr Text_Index Main_Update = 17;
// UUpdate_Device.cpp uses the literal 18 for this entry and the literal 20 for Main_Communication.
// Renumbering either one here would leave those literals pointing at other texts.
inline constexpr Text_Index Main_Project_Not_Valid = 18;   // "Error! Project not Valid"
inline constexpr Text_Index Main_New_Version = 19;
inline constexpr Text_Index Main_Communication = 20;
inline constexpr Text_Index Main_IEC61850 = 21;
inline constexpr Text_Index Main_New_Hint = 22;
inline constexpr Text_Index Main_Open_Hint = 23;
inline constexpr Text_Index Main_Communication_Hint = 24;
inline constexpr Text_Index Main_IEC61850_Hint = 25;
inline constexpr Text_Index Main_Update_Hint = 26;
// The certificate and Modbus entries continue the main window's run at 27 to 30. The New
// Configuration dialog starts its own run at 100.
inline constexpr Text_Index Main_Known_Certificates = 27;
inline constexpr Text_Index Main_Known_Certificates_Hint = 28;
inline constexpr Text_Index Main_Modbus = 29;
inline constexpr Text_Index Main_Modbus_Hint = 30;

// New Configuration dialog
inline constexpr Text_Index New_Caption = 100;
// Each dialog has its own hundred: New from 100, Open from 200 and Options from 300. The numbers
// between these runs are left unused by these constants.
inline constexpr Text_Index New_Desc = 101;
inline constexpr Text_Index New_Name_Label = 102;
inline constexpr Text_Index New_Ok = 103;
inline constexpr Text_Index New_Cancel = 104;
// TFNew_Project::Btn_OKClick shows the entry that New_Project_Message picks for a refused name.
inline constexpr Text_Index New_Name_Not_Valid = 105;
inline constexpr Text_Index New_Name_Exists = 106;
inline constexpr Text_Index New_Name_Empty = 107;
inline constexpr Text_Index New_Name_Hint = 108;
inline constexpr Text_Index New_Ok_Hint = 109;
inline constexpr Text_Index New_Cancel_Hint = 110;

// Open Configuration dialog
inline constexpr Text_Index Open_Caption = 200;
// The Open dialog's entries are set once, by TFOpenConf::Set_Lang when the dialog is created.
inline constexpr Text_Index Open_Desc = 201;
inline constexpr Text_Index Open_List_Label = 202;
inline constexpr Text_Index Open_Ok = 203;
inline constexpr Text_Index Open_Cancel = 204;
inline constexpr Text_Index Open_List_Hint = 205;
inline constexpr Text_Index Open_Ok_Hint = 206;
inline constexpr Text_Index Open_Cancel_Hint = 207;

// Options
inline constexpr Text_Index Options_Caption = 300;
inline constexpr Text_Index Options_Desc = 301;
inline constexpr Text_Index Options_Language_Page = 302;
inline constexpr Text_Index Options_Connection_Page = 303;
// The language name is appended directly to this text, so any separator has to be inside the entry
// itself, as its trailing " : " shows.
inline constexpr Text_Index Options_Selected_Language = 304;   // "Selected Language : " + name
// The page indicator is built from entry 305, then n, then entry 306, then m. For example, "Page "
// + 2 + " / " + 5 gives "Page 2 / 5".
inline constexpr Text_Index Options_Page = 305;                // "Page " n
inline constexpr Text_Index Options_Page_Of = 306;             // " / " m
inline constexpr Text_Index Options_Previous = 307;
inline constexpr Text_Index Options_Next = 308;
inline constexpr Text_Index Options_Internet = 309;
inline constexpr Text_Index Options_Check_At_Start = 310;
inline constexpr Text_Index Options_Check_Update = 311;
inline constexpr Text_Index Options_Ok = 312;
inline constexpr Text_Index Options_Cancel = 313;
inline constexpr Text_Index Options_New_Version = 314;
inline constexpr Text_Index Options_No_Update = 315;
// The question is assembled from three entries around two language names: 316 + a + 317 + b + 318,
// for example "Do you want to change the Language from " + a + " to " + b + "?".
inline constexpr Text_Index Options_Change_Language = 316;      // "Do you want to change the Language from " a
inline constexpr Text_Index Options_Change_Language_To = 317;   // " to " b
inline constexpr Text_Index Options_Change_Language_End = 318;  // "?"
inline constexpr Text_Index Options_Software_Page = 319;
inline constexpr Text_Index Options_Enter_Jumps = 320;
// The next entry used, About_Data_Folder at 2650, lies far beyond this run. About_Dialog fills its
// "%1" with the data folder through Fill_Text.
inline constexpr Text_Index Options_Double_Click_Sizes = 321;
// About box
inline constexpr Text_Index About_Data_Folder = 2650;   // "Data folder: %1"
}   // namespace Shell_Text
