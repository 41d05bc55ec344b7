// The trend's module: found, loaded with QLibrary and asked for a trend.
#include "monitor/forms/Trend_Loader.h"

#include <QLibrary>
#include <system_error>

#include "state/Data_Folders.h"
#include "state/Shell_State.h"
#include "ui/Qt_Text.h"

namespace fs = std::filesystem;

// A QLibrary going out of scope does not unload its library, so the module's code stays loaded for
// the view made from it.
std::vector<fs::path> Trend_Module_Folders(const Shell_State& state)
{
    return Module_Folders(state.Updater_Dir, state.Program_Dir);
}

namespace {

// The module in `file` asked for a trend; the reason when it gives none.
Trend_Load Load_From(const fs::path& file, QWidget* parent)
{
    QLibrary library(Q(file.string()));
    if (!library.load())
        return {nullptr, true, S(library.errorString())};
    auto make = reinterpret_cast<Trend_Factory>(library.resolve(Trend_Factory_Name));
    if (make == nullptr)
        return {nullptr, true, S(library.errorString())};
    // The module is given the interface version it must match, and a null answer means it was
    // built for another one.
    Trend_View* view = make(Trend_Interface_Version, parent);
    if (view == nullptr)
        return {nullptr, true, file.string() + ": built for another version of the program"};
    return {view, true, {}};
}

}   // namespace

Trend_Load Load_Trend_View(const std::vector<fs::path>& folders, QWidget* parent)
{
    std::string failures;
    for (const fs::path& folder : folders) {
        const fs::path file = folder / Trend_Module_File;
        std::error_code error;
        // The error_code form makes a folder that is missing or cannot be read count as having no
        // module, instead of throwing.
        if (!fs::is_regular_file(file, error))
            continue;
        Trend_Load load = Load_From(file, parent);
        if (load.View != nullptr)
            return load;
        // A file that fails does not stop the search; its reason is kept, joined to the earlier
        // ones with "; ".
        failures += (failures.empty() ? "" : "; ") + load.Detail;
    }
    if (!failures.empty())
        return {nullptr, true, failures};
    std::string searched;
    for (const fs::path& folder : folders)
        searched += (searched.empty() ? "" : ", ") + folder.string();
    // Found stays false only when no folder held the file; Detail then lists the folders searched,
    // joined with ", ".
    return {nullptr, false, searched};
}
