// A dialog the main window opens, created on its first use rather than at
// start: the window appears sooner and a dialog never opened costs nothing.
// A form labels itself from the text table when it is made, so one made
// late reads in the language of that moment; a language change relabels
// only the forms that exist. Tests may hand in a form made beforehand.
#pragma once
#include <functional>
#include <utility>

template <class Form>
class Lazy_Form {
public:
    Lazy_Form& operator=(Form* form)
    {
        form_ = form;
        return *this;
    }
    void Set_Maker(std::function<Form*()> make) { make_ = std::move(make); }

    // The form, made now when it does not exist yet; null only when no
    // maker was given and no form handed in.
    Form* Get()
    {
        if (!form_ && make_)
            form_ = make_();
        return form_;
    }
    // The form if it exists; never makes it.
    Form* Existing() const { return form_; }

private:
    Form* form_ = nullptr;
    std::function<Form*()> make_;
};
