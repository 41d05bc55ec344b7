// File-system conditions that keep a file from being read although a name is
// there: a link loop, a folder or a FIFO in the file's place, and a link into
// a folder the user may not search. The last needs a user without
// privileges: as root, Run_Unprivileged runs the check in a child process
// that has given its privileges up; otherwise the owner's own permissions
// already stop it.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

enum class Unreachable_Kind { Link_Loop, Folder, Fifo, Link_Into_Locked_Folder };

struct Unreachable_Case {
    Unreachable_Kind kind;
    const char* name;
};

inline const std::vector<Unreachable_Case>& Unreachable_Cases()
{
    static const std::vector<Unreachable_Case> cases = {
        {Unreachable_Kind::Link_Loop, "link loop"},
        {Unreachable_Kind::Folder, "folder in the file's place"},
        {Unreachable_Kind::Fifo, "FIFO in the file's place"},
        {Unreachable_Kind::Link_Into_Locked_Folder, "link into a folder the user may not search"},
    };
    return cases;
}

// Puts the condition at `file` (which must not exist yet); a link into a
// locked folder points at a file holding `content`.
inline void Make_Unreachable(const std::filesystem::path& file, Unreachable_Kind kind, const std::string& content = "<a/>")
{
    namespace fs = std::filesystem;
    switch (kind) {
    case Unreachable_Kind::Link_Loop: fs::create_symlink(file.filename(), file); break;
    case Unreachable_Kind::Folder: fs::create_directory(file); break;
    case Unreachable_Kind::Fifo: ::mkfifo(file.c_str(), 0644); break;
    case Unreachable_Kind::Link_Into_Locked_Folder: {
        fs::path locked = file.parent_path() / (file.filename().string() + ".locked");
        fs::create_directory(locked);
        { std::FILE* out = std::fopen((locked / "real").c_str(), "wb"); std::fputs(content.c_str(), out); std::fclose(out); }
        fs::permissions(locked, fs::perms::none);
        fs::create_symlink(locked / "real", file);
        break;
    }
    }
}

// Runs `check` as a user without privileges (in a child process when the
// test runs as root) and returns its result; the child's result travels as
// its exit code, so it must lie in 0 to 255.
inline int Run_Unprivileged(const std::function<int()>& check)
{
    if (::geteuid() != 0)
        return check();
    pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t Nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(254);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// True when the condition needs a user without privileges to show.
inline bool Needs_Unprivileged(Unreachable_Kind kind)
{
    return kind == Unreachable_Kind::Link_Into_Locked_Folder;
}
