// Start-up of the Configurator against a bare Qt window of the same size,
// both started as processes on an X server, alternately, in the same run.
// A start is timed from the fork to the moment the server reports its first
// top-level window mapped; the process is then ended and its peak resident
// memory read from the kernel's accounting. Reported: the medians of each
// and "time_ratio" and "memory_ratio", and the same against a second floor,
// the bare window with one line of text ("text_time_ratio", target at most
// 1.5; "text_memory_ratio", target at most 1.15): any window that shows text
// first starts the font system, which the bare window never does.
// Without DISPLAY the benchmark starts an Xvfb of its own on a free display.
// The Configurator starts from a program folder of its own in a temporary
// folder, assembled as ./run assembles it (the program and the shipped
// language files), with a settings file that names the language: the rounds
// take English, Italiano and Deutsch in turn, so each start reads its
// language file and, for the last two, Qt's own translation.
#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/Settings_File.h"
#include "support/Temp_Folder.h"

namespace {

namespace fs = std::filesystem;
constexpr int Rounds = 15;   // each: the Configurator, then each floor
constexpr std::chrono::seconds Map_Time_Limit(20);

struct Start_Sample {
    double milliseconds = 0;
    double peak_mib = 0;
};

fs::path Beside_Benchmark(const char* name)
{
    return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

// An Xvfb of our own, when no display is given.
class Own_Display {
public:
    Own_Display()
    {
        if (getenv("DISPLAY"))
            return;
        for (int number = 90; number < 120 && pid_ < 0; ++number) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)))
                continue;
            Start(number);
        }
        if (pid_ < 0)
            throw std::runtime_error("no Xvfb could be started");
    }
    ~Own_Display()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    void Start(int number)
    {
        const std::string display = ":" + std::to_string(number);
        pid_ = fork();
        if (pid_ == 0) {
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int tries = 0; tries < 100; ++tries) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) {
                setenv("DISPLAY", display.c_str(), 1);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
};

// Watches the root window for the first top-level window a client maps.
class Map_Watcher {
public:
    Map_Watcher() : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_))
            throw std::runtime_error("cannot connect to the X server");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~Map_Watcher() { xcb_disconnect(connection_); }

    // Waits until a window that is not override-redirect is mapped; false
    // when none is within the time limit.
    bool Wait_For_Map()
    {
        const auto limit = std::chrono::steady_clock::now() + Map_Time_Limit;
        while (std::chrono::steady_clock::now() < limit) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY
                              && !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
                free(event);
                if (mapped)
                    return true;
            }
            if (xcb_connection_has_error(connection_))
                throw std::runtime_error("the X server closed the connection");
            pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&descriptor, 1, 50);
        }
        return false;
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
};

// One connection for the whole run: an X server resets when its last
// client leaves, and the watcher keeps it from doing so between starts.
Start_Sample Start_Once(Map_Watcher& watcher, const fs::path& program, const char* argument = nullptr)
{
    auto started = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    bool shown = watcher.Wait_For_Map();
    auto mapped = std::chrono::steady_clock::now();
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!shown)
        throw std::runtime_error(program.string() + " showed no window");
    return {std::chrono::duration<double, std::milli>(mapped - started).count(), usage.ru_maxrss / 1024.0};
}

// The program folder as ./run assembles it.
void Assemble_Program(const fs::path& folder)
{
    const std::string command = "cd '" CONFIGURATOR_SOURCE_DIR "' && tools/assemble_program.sh '"
                                + Beside_Benchmark("").string() + "' '" + folder.string() + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("cannot assemble the program folder: " + command);
}

// The settings a user who chose `language` leaves behind.
void Choose_Language(const fs::path& program_folder, const char* language)
{
    Shell_State settings;
    settings.Data_Dir = program_folder;
    settings.Settings.Language_Name = language;
    if (!Save_Setting(settings))
        throw std::runtime_error("cannot write the settings file");
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_Startup_Over_Bare_Window(benchmark::State& state)
{
    Own_Display display;
    Temp_Folder program_folder;
    Assemble_Program(program_folder.Path());
    const fs::path configurator = program_folder.Path() / "Configurator";
    const char* languages[] = {"English", "Italiano", "Deutsch"};
    const fs::path bare = Beside_Benchmark("bench_bare_window");
    Map_Watcher watcher;
    std::vector<double> app_ms, bare_ms, text_ms, app_mib, bare_mib, text_mib;
    for (auto _ : state) {
        Start_Once(watcher, configurator);   // the first start creates the program's folders
        for (int round = 0; round < Rounds; ++round) {
            Choose_Language(program_folder.Path(), languages[round % 3]);
            Start_Sample app = Start_Once(watcher, configurator);
            Start_Sample floor = Start_Once(watcher, bare);
            Start_Sample text = Start_Once(watcher, bare, "text");
            app_ms.push_back(app.milliseconds);
            bare_ms.push_back(floor.milliseconds);
            text_ms.push_back(text.milliseconds);
            app_mib.push_back(app.peak_mib);
            bare_mib.push_back(floor.peak_mib);
            text_mib.push_back(text.peak_mib);
        }
    }
    state.counters["app_ms"] = Median(app_ms);
    state.counters["bare_ms"] = Median(bare_ms);
    state.counters["app_MiB"] = Median(app_mib);
    state.counters["bare_MiB"] = Median(bare_mib);
    state.counters["time_ratio"] = Median(app_ms) / Median(bare_ms);
    state.counters["memory_ratio"] = Median(app_mib) / Median(bare_mib);
    state.counters["text_time_ratio"] = Median(app_ms) / Median(text_ms);
    state.counters["text_memory_ratio"] = Median(app_mib) / Median(text_mib);
    state.counters["text_time_target"] = 1.5;
    state.counters["text_memory_target"] = 1.15;
}
BENCHMARK(BM_Startup_Over_Bare_Window)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
