// The Set Communication dialog on a temporary configuration folder, for the
// form tests: the dialog, its file, the recorded message boxes, and helpers
// to find, fill and type into its fields.
#pragma once
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "parameters/forms/Communication_Dialog.h"
#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "ui/Collapsible_Section.h"

class ParGen_Form : public ::testing::Test {
protected:
    ParGen_Form()
    {
        Load_Default_Texts(state.Lang_Text);
        state.SW_Code = "CS48210";
        state.Configuration.Dir = folder.Path();
        state.Configuration.Files.ParGen = folder / "ParGen.xml";
        form = std::make_unique<Communication_Dialog>(state, boxes);
    }

    void Open()
    {
        form->show();
        Settle();
    }
    // Lets the column lay itself out after a section changed its height.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    template <typename W = QLineEdit>
    W* Field(const char* name) const
    {
        W* widget = form->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString Text(const char* name) const { return Field(name)->text(); }
    void Set(const char* name, const char* text) const { Field(name)->setText(text); }
    QCheckBox* Box(const char* name) const { return Field<QCheckBox>(name); }
    Collapsible_Section* Section(const char* name) const { return Field<Collapsible_Section>(name); }
    std::string File() const { return Temp_Folder::Read(state.Configuration.Files.ParGen); }

    // Types `keys` one by one into whichever widget has the focus.
    static void Type(const QString& keys)
    {
        for (QChar c : keys)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    std::unique_ptr<Communication_Dialog> form;
};
