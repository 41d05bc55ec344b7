// Loading a library on the first call of one of its functions.
#include "app/Lazy_Library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// dlerror names why the last dlopen or dlsym failed; without a reason the message says "not
// found".
[[noreturn]] void Cannot_Load(const char* what)
{
    const char* reason = dlerror();
    std::fprintf(stderr, "Configurator: %s cannot be loaded: %s\n", what, reason ? reason : "not found");
    std::abort();
}

std::mutex& Loading()
{
    // Built on first use, so the lock exists before any forwarder can need it.
    static std::mutex mutex;
    return mutex;
}

} // namespace

void* Lazy_Symbol(Lazy_Library& library, const char* name)
{
    // Held over the null check and the dlopen, so threads making their first calls together open
    // the library only once.
    std::lock_guard<std::mutex> lock(Loading());
    if (!library.handle) {
        library.handle = dlopen(library.soname, RTLD_NOW | RTLD_LOCAL);
        if (!library.handle)
            Cannot_Load(library.soname);
    }
    void* symbol = dlsym(library.handle, name);
    if (!symbol)
        Cannot_Load(name);
    return symbol;
}
