// Running a piece of a test in a network namespace of its own: a child
// process unshares its network, brings its loopback up and sets the given
// ICMP switches there (for example ignoring every echo request), runs the
// piece and hands back its text. The host's network is never touched. Needs
// root and the right to make network namespaces (a container may withhold
// it from root); tests skip with a message without them.
#pragma once
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <net/if.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

struct Private_Network_Run {
    bool made = false;      // the namespace could be set up
    std::string output;     // what the piece returned, or why the set-up failed
};

namespace private_network_detail {

inline bool Loopback_Up()
{
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ifreq request{};
    std::snprintf(request.ifr_name, IFNAMSIZ, "lo");
    bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags |= IFF_UP | IFF_RUNNING;
    up = up && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    ::close(fd);
    return up;
}

inline bool Write_Setting(const std::string& name, const std::string& value)
{
    int fd = ::open(("/proc/sys/net/ipv4/" + name).c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool written = ::write(fd, value.data(), value.size()) == static_cast<ssize_t>(value.size());
    ::close(fd);
    return written;
}

inline std::string Set_Up(const std::vector<std::pair<std::string, std::string>>& settings)
{
    if (::unshare(CLONE_NEWNET) != 0)
        return "cannot make a network namespace";
    if (!Loopback_Up())
        return "cannot bring the namespace's loopback up";
    for (const auto& [name, value] : settings)
        if (!Write_Setting(name, value))
            return "cannot set net.ipv4." + name;
    return {};
}

} // namespace private_network_detail

// `settings`: names under net.ipv4 with their values, e.g. {"icmp_echo_ignore_all", "1"}.
inline Private_Network_Run Run_In_Private_Network(const std::vector<std::pair<std::string, std::string>>& settings,
                                                  const std::function<std::string()>& piece)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {false, "cannot make a pipe"};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        std::string failure = private_network_detail::Set_Up(settings);
        std::string text = failure.empty() ? piece() : failure;
        ssize_t ignored = ::write(channel[1], text.data(), text.size());
        (void)ignored;
        ::_exit(failure.empty() ? 0 : 1);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[512];
    ssize_t got;
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    bool made = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return {made, made || !text.empty() ? text : "the test process ended abnormally"};
}

// Why a private network with `settings` cannot be made here, or nothing when
// it can: tried once in a child process, as the tests will make it.
inline std::string Private_Network_Refusal(const std::vector<std::pair<std::string, std::string>>& settings)
{
    if (::geteuid() != 0)
        return "needs root: makes a private network namespace";
    Private_Network_Run run = Run_In_Private_Network(settings, [] { return std::string(); });
    return run.made ? std::string() : "no private network namespace here: " + run.output;
}
