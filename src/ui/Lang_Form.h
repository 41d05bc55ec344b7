// A form that labels itself from the text table; the main window's
// Change_Language calls Set_Lang of every form after a language change.
#pragma once

class Lang_Form {
public:
    virtual ~Lang_Form() = default;
    virtual void Set_Lang() = 0;
};
