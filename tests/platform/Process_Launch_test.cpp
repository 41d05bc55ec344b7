// Starting a program and waiting for it: with stand-in programs written as
// small scripts into a temporary folder, a program that ends, one that runs
// past the time-out (left running, then reaped), one that is missing or not
// executable, and how arguments, working folder and quiet mode reach it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/Process_Launch.h"
#include "support/Temp_Folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the wall-clock time cannot stretch or shorten a measured
// wait. The result is truncated to whole milliseconds.
long Ms_Since(Clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

std::filesystem::path Script(const Temp_Folder& folder, const std::string& name, const std::string& body)
{
    // The #!/bin/sh line lets the file run directly as a shell script, and 0755 makes it
    // executable; a 0644 copy fails below with Permission denied.
    std::filesystem::path file = folder.Write(name, "#!/bin/sh\n" + body + "\n");
    ::chmod(file.c_str(), 0755);
    return file;
}

// The process state letter from /proc ('Z' for a zombie), or 0 when the process is gone.
char Process_State(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return 0;
    // The command name in /proc/<pid>/stat sits in parentheses and may itself hold ')' or blanks,
    // so the state letter is looked for two characters after the last ')'. A line too short for
    // that gives '?', which is kept apart from 0 (process gone).
    std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
}

bool Gone_Within(int pid, int ms)
{
    Clock::time_point start = Clock::now();
    while (Ms_Since(start) < ms) {
        // Signal 0 sends nothing and only checks that the pid exists. A zombie still exists, so
        // ESRCH means the process has been reaped too. Any other error, such as EPERM, keeps the
        // loop polling until ms runs out.
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A script that waits until the file `release` appears beside it (at most
// `give_up_s` seconds, then exits 9), then runs `then`.
std::string Wait_For_Release(const Temp_Folder& folder, int give_up_s, const std::string& then)
{
    const std::string release = (folder / "release").string();
    // Each round sleeps 20 ms, so give_up_s * 50 rounds is about give_up_s seconds of sleeping;
    // for example, 20 gives 1000 rounds. The test after the loop tells a release apart from
    // running out of rounds, which exits 9.
    return "n=0\nwhile [ ! -e '" + release + "' ] && [ $n -lt " + std::to_string(give_up_s * 50)
           + " ]; do sleep 0.02; n=$((n+1)); done\n[ -e '" + release + "' ] || exit 9\n" + then;
}

TEST(Start_Program, Returns_Soon_After_The_Program_Ends_With_Its_Exit_Code)
{
    // The program ends only after the caller has had control ten times
    // during the wait: a wait that never hands it over runs into the
    // script's own limit and ends with 9.
    Temp_Folder folder;
    std::filesystem::path ended = folder / "ended.txt";
    std::filesystem::path program = Script(
        folder, "Ethernet_Update", Wait_For_Release(folder, 20, "date +%s%N > '" + ended.string() + "'\nexit 3"));
    int idle_calls = 0;
    Wait_Options options;
    // idle_calls counts every call across the whole wait. Only the tenth writes the release file;
    // later calls just count.
    options.idle = [&] {
        if (++idle_calls == 10)
            folder.Write("release", "");
    };
    Launch_Result result = Start_Program(program, "", false, options);
    // Wall-clock nanoseconds, because the script stamps its end with date +%s%N, which reads the
    // same clock. A steady-clock reading could not be compared with that stamp.
    long long returned_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    EXPECT_EQ(result.status, Launch_Status::Ended);
    EXPECT_EQ(result.exit_code, 3) << "the caller gets control between polls";
    // The wait polls every 10 ms; a second is room for any load.
    long long ended_ns = std::stoll(Temp_Folder::Read(ended));
    // Both stamps are in nanoseconds and the difference is turned into milliseconds. For example,
    // a return 30 ms after the script's stamp gives 30.
    EXPECT_LT((returned_ns - ended_ns) / 1000000, 1000) << "returns soon after the program ends";
}

TEST(Start_Program, Leaves_A_Program_Running_Past_The_Time_Out_And_Reaps_It_Later)
{
    Temp_Folder folder;
    std::filesystem::path program = Script(folder, "Ethernet_Update", Wait_For_Release(folder, 60, "exit 0"));
    Wait_Options options;
    // The script waits up to 60 s for a release that only comes after Start_Program has returned,
    // so the 100 ms limit is the only way out of the wait.
    options.timeout_ms = 100;
    Clock::time_point start = Clock::now();
    Launch_Result result = Start_Program(program, "", false, options);
    long elapsed = Ms_Since(start);
    ASSERT_EQ(result.status, Launch_Status::Timed_Out);
    EXPECT_GE(elapsed, 100);
    EXPECT_LT(elapsed, 10000) << "gave up waiting at all";
    ASSERT_GT(result.pid, 0);
    // 0 would mean the process vanished, and 'Z' that it ended without being reaped; either breaks
    // the promise that the program is left running.
    char state = Process_State(result.pid);
    EXPECT_NE(state, 0) << "still running after the wait";
    EXPECT_NE(state, 'Z');
    folder.Write("release", "");
    // The test never waits on the pid itself, so the pid can only disappear because the launch
    // code reaps the script after it exits 0.
    EXPECT_TRUE(Gone_Within(result.pid, 10000)) << "reaped once it ends, no zombie left";
}

TEST(Start_Program, Kills_On_Time_Out_When_Asked)
{
    Temp_Folder folder;
    // exec makes sleep replace the shell, so the pid that is killed is the sleeping process
    // itself, not a shell whose child would outlive it.
    std::filesystem::path program = Script(folder, "long", "exec sleep 60");
    Wait_Options options;
    options.timeout_ms = 50;
    options.kill_on_timeout = true;
    Launch_Result result = Start_Program(program, "", true, options);
    ASSERT_EQ(result.status, Launch_Status::Timed_Out);
    EXPECT_TRUE(Gone_Within(result.pid, 5000)) << "killed, not left to its 60 s";
}

TEST(Start_Program, Reports_Why_A_Program_Cannot_Start)
{
    Temp_Folder folder;
    std::filesystem::path not_executable = folder.Write("Ethernet_Update", "#!/bin/sh\nexit 0\n");
    ::chmod(not_executable.c_str(), 0644);
    struct Case {
        std::filesystem::path program;
        std::string reason;
    };
    // A missing file gives the text for ENOENT, while a file without execute permission and a
    // folder both give the text for EACCES.
    const Case cases[] = {{folder / "missing", "No such file or directory"},
                          {not_executable, "Permission denied"},
                          {folder.Path(), "Permission denied"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.string());
        Clock::time_point start = Clock::now();
        Launch_Result result = Start_Program(c.program, "", false);
        EXPECT_EQ(result.status, Launch_Status::Not_Started);
        EXPECT_EQ(result.reason, c.reason);
        // The failure must be known at once, with no wait: under a second for each case.
        EXPECT_LT(Ms_Since(start), 1000);
    }
}

TEST(Start_Program, Passes_Arguments_Without_A_Shell_In_The_Working_Folder)
{
    Temp_Folder folder;
    std::filesystem::path out = folder / "out.txt";
    std::filesystem::path program = Script(
        folder, "show",
        "for a in \"$@\"; do echo \"[$a]\"; done > '" + out.string() + "'\npwd >> '" + out.string() + "'");
    // The fourth argument 0 converts to false. Double quotes group words and are removed. $HOME,
    // the semicolon and the single quotes reach the script as literal text, so no shell reads the
    // line, and the doubled blank makes no empty argument. The pwd line must show the caller's
    // current folder.
    Launch_Result result = Start_Program(program, "one \"two words\"  $HOME;x 'q'", 0);
    ASSERT_EQ(result.status, Launch_Status::Ended);
    EXPECT_EQ(Temp_Folder::Read(out),
              "[one]\n[two words]\n[$HOME;x]\n['q']\n" + std::filesystem::current_path().string() + "\n");
}

TEST(Start_Program, Shown_Keeps_The_Outputs_And_Hidden_Runs_Quietly)
{
    Temp_Folder folder;
    std::filesystem::path out = folder / "out.txt";
    // readlink on the shell's own descriptor 2 names where its error output goes; out.txt is
    // rewritten by each run.
    std::filesystem::path program =
        Script(folder, "where", "readlink /proc/$$/fd/2 > '" + out.string() + "'");
    ASSERT_EQ(Start_Program(program, "", true).status, Launch_Status::Ended);
    EXPECT_EQ(Temp_Folder::Read(out), "/dev/null\n");
    ASSERT_EQ(Start_Program(program, "", false).status, Launch_Status::Ended);
    // Checked only as not /dev/null, because where the inherited error output points depends on
    // how the test was started.
    EXPECT_NE(Temp_Folder::Read(out), "/dev/null\n");
}

TEST(Spawn_Program, Finds_A_Program_In_The_Search_Path_When_Asked)
{
    Spawn_Options options;
    options.search_path = true;
    options.quiet = true;
    // With search_path, the bare name "true" is found and started, and Await_Program with default
    // options waits for it to exit. Without search_path, the same name must not start, and an
    // empty argument list names no program at all.
    Launch_Result started = Spawn_Program({"true"}, options);
    ASSERT_EQ(started.status, Launch_Status::Running);
    EXPECT_EQ(Await_Program(started, {}).exit_code, 0);
    EXPECT_EQ(Spawn_Program({"true"}, Spawn_Options{}).status, Launch_Status::Not_Started);
    EXPECT_EQ(Spawn_Program({}, options).status, Launch_Status::Not_Started);
}

TEST(Split_Parameters, Splits_At_Blanks_Outside_Quotes)
{
    struct Case {
        std::string text;
        std::vector<std::string> args;
    };
    // Only double quotes group. A quoted part inside a word joins onto it, so x"y z"w is one
    // argument. An empty pair still makes an empty argument, and an unclosed quote runs to the end
    // of the text.
    const Case cases[] = {{"", {}},
                          {"   ", {}},
                          {"a", {"a"}},
                          {" a  b\tc ", {"a", "b", "c"}},
                          {"\"a b\" c", {"a b", "c"}},
                          {"\"\"", {""}},
                          {"x\"y z\"w", {"xy zw"}},
                          {"\"open", {"open"}}};
    for (const Case& c : cases)
        EXPECT_EQ(Split_Parameters(c.text), c.args) << c.text;
}

} // namespace
