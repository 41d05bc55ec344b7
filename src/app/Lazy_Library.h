// Shared libraries the program needs only for some of its tools (reading
// certificates, probing a Modbus device), loaded on their first call rather
// than when the program starts: loading and relocating them cost a start
// that never uses them time and memory. The program defines each entry point
// it uses (Lazy_OpenSSL.cpp, Lazy_Modbus.cpp); the first call of one loads
// the library and every later call goes straight through. The program links
// with --as-needed, so the libraries are not loaded at start; should an
// entry point lack its forwarder, the linker loads the library at start as
// before and the program still works.
#pragma once

struct Lazy_Library {
    const char* soname;
    void* handle = nullptr;
};

// The library's function `name`, loading the library on first use. A
// library or function that cannot be found ends the program with a message,
// as the dynamic linker would have refused to start it.
void* Lazy_Symbol(Lazy_Library& library, const char* name);

// Defines the C function `name` as a forwarder to the library's own.
#define LAZY_FORWARD(library, result, name, params, args)                                                  \
    extern "C" result name params                                                                          \
    {                                                                                                      \
        static const auto real = reinterpret_cast<result(*) params>(Lazy_Symbol(library, #name));        \
        return real args;                                                                                  \
    }
