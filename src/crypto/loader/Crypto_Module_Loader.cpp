// The Configurator's provider of Crypto(): the module libcs48210_crypto.so,
// loaded on the first call from the external updater's folder
// (PREFIX/lib/cs48210 for an installed program, where the package puts it)
// or the program's folder (where tools/assemble_program.sh puts it and a
// build makes it). Once loaded it stays loaded.
#include <dlfcn.h>

#include <system_error>

#include "crypto/Crypto_Module.h"
#include "state/Data_Folders.h"

namespace fs = std::filesystem;

namespace {

// The functions of the module in `file`; the reason in Unavailable when it
// gives none.
Crypto_Functions Load_From(const fs::path& file)
{
    Crypto_Functions none;
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        none.Unavailable = reason ? reason : file.string() + ": not loaded";
        return none;
    }
    auto entry = reinterpret_cast<Crypto_Module_Entry_Point>(dlsym(module, Crypto_Module_Entry));
    const Crypto_Functions* functions = entry ? entry(Crypto_Module_Version) : nullptr;
    if (!functions) {
        none.Unavailable = file.string() + ": built for another version of the program";
        return none;
    }
    return *functions;
}

Crypto_Functions Load_Module()
{
    std::string failures, searched;
    const Data_Folders running = Running_Data_Folders();
    for (const fs::path& folder : Module_Folders(running.Updater_Dir, running.Program_Dir)) {
        const fs::path file = folder / Crypto_Module_File;
        searched += (searched.empty() ? "" : ", ") + folder.string();
        std::error_code error;
        if (!fs::is_regular_file(file, error))
            continue;
        Crypto_Functions loaded = Load_From(file);
        if (loaded.Unavailable.empty())
            return loaded;
        failures += (failures.empty() ? "" : "; ") + loaded.Unavailable;
    }
    Crypto_Functions none;
    none.Unavailable = std::string("OpenSSL is not available: the module ") + Crypto_Module_File
                       + (failures.empty() ? " is in none of " + searched : " did not load: " + failures);
    return none;
}

} // namespace

const Crypto_Functions& Crypto()
{
    static const Crypto_Functions functions = Load_Module();
    return functions;
}
