// What the form tests of the Options dialog, the version check and the About
// box share: a program folder with language files and settings, the main
// window started on it with the Options dialog and About box attached, and a
// URL opener that records instead of starting a browser.
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <memory>

#include "platform/Url_Opener.h"
#include "parameters/forms/Communication_Dialog.h"
#include "state/Shell_State.h"
#include "shell/forms/About_Dialog.h"
#include "shell/forms/New_Project_Dialog.h"
#include "shell/forms/Open_Project_Dialog.h"
#include "shell/forms/Options_Dialog.h"
#include "shell/forms/Main_Window.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "tables/forms/Variables_Dialog.h"
#include "tables/forms/Modbus_Rules_Dialog.h"
#include "tables/forms/Known_Certificates_Dialog.h"
#include "update/forms/Update_Dialog.h"

struct Recording_Url_Opener : Url_Opener {
    void Open_Url(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// A short Italian language file: enough entries to see every relabelling.
inline const char* Italiano_Test_Lines = "; Italiano\n"
                                         "STR15 = Nuova Configurazione\n"
                                         "STR300 = Opzioni Software\n"
                                         "STR302 = Lingua\n"
                                         "STR304 = ¶Lingua Selezionata : ¶\n"
                                         "STR305 = ¶Pagina ¶\n"
                                         "STR306 = ¶ di ¶\n"
                                         "STR312 = OK\n"
                                         "STR313 = Annulla\n"
                                         "STR316 = ¶Vuoi cambiare la lingua da ¶\n"
                                         "STR317 = ¶ a ¶\n";

struct Options_Fixture : ::testing::Test {
    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    Recording_Url_Opener urls;
    std::unique_ptr<Main_Window> window;
    Options_Dialog* options = nullptr;
    About_Dialog* about = nullptr;
    std::string Server_At_Start;   // the main window's server before the test replaced it

    void Write_Language(const std::string& name, const std::string& lines = "STR0 = x\n")
    {
        folder.Write("LANGUAGE/" + name + ".lng", lines);
    }
    void Write_Settings(const std::string& language, bool internet, bool update)
    {
        folder.Write("Verdalis.xml", "<Conf_Settings><lastlang><language>" + language
                                         + "</language></lastlang><lastinternet><enable_internet>"
                                         + (internet ? "1" : "0") + "</enable_internet><enable_update>"
                                         + (update ? "1" : "0") + "</enable_update></lastinternet></Conf_Settings>");
    }
    void Start()
    {
        window = std::make_unique<Main_Window>(state, boxes, urls, folder.Path());
        // Tests ask only servers of their own; by default a local port where nothing listens.
        Server_At_Start = window->Maker_Server;
        window->Maker_Server = "http://127.0.0.1:9";
        Main_Window_Forms& forms = window->Forms();
        about = new About_Dialog(state, urls, window.get());
        options = new Options_Dialog(state, boxes, urls, *window, window.get());
        forms.About = about;
        forms.Options = options;
    }
    // Every other form of the tool, created as the program creates them.
    void Create_All_Forms()
    {
        Main_Window_Forms& forms = window->Forms();
        forms.New_Project = new New_Project_Dialog(state, boxes, window.get());
        forms.Open_Project = new Open_Project_Dialog(state, window.get());
        forms.Communication = new Communication_Dialog(state, boxes, window.get());
        forms.Known_Certificates = new Known_Certificates_Dialog(state, boxes, window.get());
        forms.Variables = new Variables_Dialog(state, boxes, window.get());
        forms.Update = new Update_Dialog(state, boxes, window.get(), [](const std::string&, const std::string&, bool) {
            Launch_Result ended;
            ended.status = Launch_Status::Ended;
            return ended;
        });
        forms.Modbus_Rules = new Modbus_Rules_Dialog(state, boxes, window.get());
    }
    // The main window and every dialog, by name.
    std::vector<std::pair<const char*, QWidget*>> All_Forms()
    {
        Main_Window_Forms& forms = window->Forms();
        return {{"main window", window.get()}, {"New_Project", forms.New_Project.Existing()}, {"OpenConf", forms.Open_Project.Existing()},
                {"SoftOptions", forms.Options.Existing()}, {"Boot", forms.Update.Existing()}, {"ParGen", forms.Communication.Existing()},
                {"TLS_Server_Known_Cert", forms.Known_Certificates.Existing()},
                {"IEC61850_Variables", forms.Variables.Existing()},
                {"Modbus_TCP_Master_Set_Access", forms.Modbus_Rules.Existing()}};
    }
    template <typename Widget = QLabel>
    Widget* In_Options(const char* name)
    {
        auto* widget = options->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString Options_Text(const char* label) { return In_Options<QLabel>(label)->text(); }
    void Click_In_Options(const char* button) { In_Options<QAbstractButton>(button)->click(); }
    QString Main_Text(const char* button) { return window->findChild<QAbstractButton*>(button)->text(); }
    std::string Settings() { return Temp_Folder::Read(folder / "Verdalis.xml"); }
};
