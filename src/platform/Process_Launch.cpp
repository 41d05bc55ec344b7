// fork and exec on POSIX systems. The child reports a failed exec through a
// close-on-exec pipe, so the caller learns the system's reason instead of
// seeing a program that "ended" at once. Everything the child needs is
// prepared before the fork: after it, the child only calls functions that
// are safe in a copy of a multi-threaded process.
#include "platform/Process_Launch.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The file to execute: argv[0] itself, or its first executable match in PATH.
std::string Program_File(const std::string& name, bool search_path)
{
    // A name holding '/' is a path and is executed as given, as is any name when the search is
    // off; only a bare name such as "make" is looked up.
    if (!search_path || name.find('/') != std::string::npos)
        return name;
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to a fixed list of folders.
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t begin = 0;
    // The test is <= so that a trailing ':' still yields a last, empty entry; "a::b" gives "a", ""
    // and "b", and an empty entry stands for the working directory.
    while (begin <= folders.size()) {
        std::size_t end = folders.find(':', begin);
        if (end == std::string::npos)
            end = folders.size();
        std::string folder = folders.substr(begin, end - begin);
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        begin = end + 1;
    }
    // Without an executable match the bare name is returned, execv then fails on it, and the child
    // reports the system's reason through the pipe.
    return name;
}

[[noreturn]] void Run_Child(const char* file, char* const* argv, bool quiet, int report_fd)
{
    // The signal mask survives fork and exec, so the child clears it before executing; otherwise
    // the program would start with signals blocked.
    sigset_t all;
    sigemptyset(&all);
    sigprocmask(SIG_SETMASK, &all, nullptr);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &standard, nullptr);   // an ignored SIGPIPE would be inherited through exec
    if (quiet) {
        int null_fd = ::open("/dev/null", O_RDWR);
        // If /dev/null cannot be opened, the child keeps the parent's standard streams.
        if (null_fd >= 0) {
            ::dup2(null_fd, 0);
            ::dup2(null_fd, 1);
            ::dup2(null_fd, 2);
            // When descriptors 0 to 2 were closed, open can return one of them; closing that
            // descriptor would undo the dup2 just made.
            if (null_fd > 2)
                ::close(null_fd);
        }
    }
    ::execv(file, argv);
    // execv returns only on failure; errno goes to the parent as raw int bytes. On success the
    // close-on-exec write end closes with nothing written.
    int error = errno;
    ssize_t ignored = ::write(report_fd, &error, sizeof error);
    (void)ignored;
    ::_exit(127);
}

int Exit_Code(int status)
{
    // A child killed by SIGKILL (9) gives 128 + 9 = 137, as shells report it.
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// Waits for the process in a thread of its own, so that it is reaped when it ends.
void Reap_Later(int pid)
{
    // The thread is detached, so nothing joins it; waitpid is retried when a signal interrupts it.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

Launch_Result Spawn_Program(const std::vector<std::string>& argv, const Spawn_Options& options)
{
    Launch_Result result;
    if (argv.empty() || argv[0].empty()) {
        result.reason = "no program named";
        return result;
    }
    std::string file = Program_File(argv[0], options.search_path);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    int report[2];
    // O_CLOEXEC makes a successful exec close the child's write end, which is how the parent tells
    // success apart from failure.
    if (::pipe2(report, O_CLOEXEC) != 0) {
        result.reason = std::strerror(errno);
        return result;
    }
    pid_t pid = ::fork();
    if (pid < 0) {
        result.reason = std::strerror(errno);
        ::close(report[0]);
        ::close(report[1]);
        return result;
    }
    if (pid == 0)
        Run_Child(file.c_str(), args.data(), options.quiet, report[1]);
    ::close(report[1]);
    int error = 0;
    ssize_t got;
    // The parent closes its own write end first, or this read would never end after a successful
    // exec. The read returns 0 on success, or the errno bytes the child wrote.
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    // A full errno means the child has already reached _exit(127); it is reaped here so that no
    // zombie remains, and the result stays Not_Started.
    if (got == static_cast<ssize_t>(sizeof error)) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.reason = std::strerror(error);
        return result;
    }
    result.status = Launch_Status::Running;
    result.pid = pid;
    return result;
}

Launch_Result Await_Program(const Launch_Result& started, const Wait_Options& options)
{
    // A Not_Started result from Spawn_Program passes through unchanged.
    if (started.status != Launch_Status::Running)
        return started;
    Launch_Result result = started;
    const Clock::time_point start = Clock::now();
    for (;;) {
        int status = 0;
        // With WNOHANG the call returns 0 while the program still runs.
        pid_t done = ::waitpid(started.pid, &status, WNOHANG);
        if (done == started.pid) {
            result.status = Launch_Status::Ended;
            result.exit_code = Exit_Code(status);
            return result;
        }
        if (done < 0 && errno != EINTR) {   // reaped elsewhere: nothing left to wait for
            result.status = Launch_Status::Ended;
            return result;
        }
        // The time is checked after a poll, so even a time-out of 0 polls once. With 150000 ms and
        // 10 ms there are about 15000 polls, each stretched by the idle callback.
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        if (elapsed >= options.timeout_ms)
            break;
        if (options.idle)
            options.idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(options.poll_ms));
    }
    result.status = Launch_Status::Timed_Out;
    // exit_code keeps the -1 it had from Spawn_Program, so a timed-out result never carries an
    // exit code.
    if (options.kill_on_timeout) {
        ::kill(started.pid, SIGKILL);
        int status = 0;
        while (::waitpid(started.pid, &status, 0) < 0 && errno == EINTR) {
        }
    } else {
        Reap_Later(started.pid);
    }
    return result;
}

std::vector<std::string> Split_Parameters(const std::string& parameter)
{
    std::vector<std::string> args;
    std::string current;
    bool in_argument = false;
    bool quoted = false;
    for (char c : parameter) {
        // A quote sets in_argument, so "" yields an empty argument; `a "b c" x"y z"` gives a, "b
        // c" and "xy z". An unclosed quote runs to the end of the text.
        if (c == '"') {
            quoted = !quoted;
            in_argument = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (in_argument)
                args.push_back(current);
            current.clear();
            in_argument = false;
        } else {
            current += c;
            in_argument = true;
        }
    }
    if (in_argument)
        args.push_back(current);
    return args;
}

Launch_Result Start_Program(const std::filesystem::path& program_path, const std::string& Parameter, bool hidden,
                            const Wait_Options& options)
{
    // search_path stays false, so program_path is used as given, and a relative path is resolved
    // against the working directory.
    std::vector<std::string> argv{program_path.string()};
    for (std::string& arg : Split_Parameters(Parameter))
        argv.push_back(std::move(arg));
    Spawn_Options spawn;
    spawn.quiet = hidden;
    Launch_Result started = Spawn_Program(argv, spawn);
    if (started.status == Launch_Status::Not_Started)
        return started;
    return Await_Program(started, options);
}
