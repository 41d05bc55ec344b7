// The live monitor's CPU time per polled rule against its floor: a bare
// libmodbus loop reading the same registers from the same slave, one read
// after another. The slave (libmodbus, the probe tests' slave) runs in a
// child process, so the CPU time this process spends is the client's
// alone. The monitor polls 64 rules of two registers, each with a variable
// on it, at the 50 ms floor over one connection; the loop reads as many
// times. Reported: cpu_us_per_poll (monitor), cpu_us_per_read (bare loop)
// and their ratio (target: at most 1.5).
#include <benchmark/benchmark.h>

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <modbus/modbus.h>

#include "monitor/Live_Monitor.h"
#include "probe/Modbus_Test_Slave.h"

namespace {

constexpr int Rules = 64;
constexpr auto Monitor_Run = std::chrono::milliseconds(1500);

double Cpu_Seconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A slave in a child process for as long as the object lives.
class Slave_Process {
public:
    Slave_Process()
    {
        int port_pipe[2], end_pipe[2];
        if (pipe(port_pipe) != 0 || pipe(end_pipe) != 0)
            throw std::runtime_error("no pipe");
        child_ = fork();
        if (child_ == 0) {
            close(port_pipe[0]);
            close(end_pipe[1]);
            Modbus_Test_Slave slave;
            int port = slave.Port();
            if (write(port_pipe[1], &port, sizeof port) != sizeof port)
                _exit(1);
            char byte;
            while (read(end_pipe[0], &byte, 1) > 0) {
            }
            _exit(0);
        }
        close(port_pipe[1]);
        close(end_pipe[0]);
        end_ = end_pipe[1];
        if (read(port_pipe[0], &port_, sizeof port_) != sizeof port_)
            throw std::runtime_error("the slave did not start");
        close(port_pipe[0]);
    }
    ~Slave_Process()
    {
        close(end_);
        kill(child_, SIGTERM);
        waitpid(child_, nullptr, 0);
    }
    int Port() const { return port_; }

private:
    pid_t child_ = -1;
    int end_ = -1;
    int port_ = 0;
};

// CPU seconds for `reads` reads of two holding registers.
double Bare_Loop(int port, int reads)
{
    modbus_t* context = modbus_new_tcp("127.0.0.1", port);
    if (context == nullptr || modbus_connect(context) != 0)
        throw std::runtime_error("the bare loop cannot connect");
    std::uint16_t registers[2];
    const double start = Cpu_Seconds();
    for (int i = 0; i < reads; ++i)
        if (modbus_read_registers(context, 300, 2, registers) != 2)
            throw std::runtime_error("the bare loop's read failed");
    const double spent = Cpu_Seconds() - start;
    modbus_close(context);
    modbus_free(context);
    return spent;
}

// CPU seconds and the polls answered in one run of the monitor.
std::pair<double, std::uint64_t> Monitor_Run_Of(int port)
{
    std::vector<Monitor_Rule> rules;
    std::vector<TIEC61850_Var> variables;
    for (int i = 0; i < Rules; ++i) {
        Monitor_Rule rule;
        rule.Rule.Row = i + 1;
        rule.Rule.Ip = "127.0.0.1";
        rule.Rule.Port = port;
        rule.Rule.Slave_ID = 1;
        rule.Rule.Function = Read_Holding_Registers;
        rule.Rule.Address = 300;
        rule.Rule.NPoint = 2;
        rule.Rule.Position = 4 * i;
        rule.Poll_Ms = Monitor_Poll_Floor_Ms;
        rules.push_back(rule);
        TIEC61850_Var variable;
        variable.Name = "V" + std::to_string(i);
        variable.Data_Type = 4;
        variable.Length = 2;
        variable.Position = static_cast<std::uint32_t>(4 * i + 2);
        variable.Multiplication_Factor = 1.0f;
        variables.push_back(variable);
    }
    Place_Variables(rules, variables);
    Monitor_Options options;
    options.End = Probe_Clock::now() + Monitor_Run;
    Live_Monitor monitor(rules, variables, options);
    const double start = Cpu_Seconds();
    monitor.Start();
    monitor.Wait();
    const double spent = Cpu_Seconds() - start;
    std::uint64_t answers = 0;
    for (const Rule_Status& status : monitor.Rule_States())
        answers += status.Answers;
    return {spent, answers};
}

void BM_Monitor_Against_Bare_Loop(benchmark::State& state)
{
    Slave_Process slave;
    double monitor_cpu = 0, bare_cpu = 0;
    std::uint64_t polls = 0, reads = 0;
    for (auto _ : state) {
        auto [spent, answered] = Monitor_Run_Of(slave.Port());
        monitor_cpu += spent;
        polls += answered;
        bare_cpu += Bare_Loop(slave.Port(), static_cast<int>(answered));
        reads += answered;
    }
    const double per_poll = monitor_cpu / double(polls) * 1e6;
    const double per_read = bare_cpu / double(reads) * 1e6;
    state.counters["polls"] = double(polls);
    state.counters["cpu_us_per_poll"] = per_poll;
    state.counters["cpu_us_per_read"] = per_read;
    state.counters["ratio"] = per_poll / per_read;
}
BENCHMARK(BM_Monitor_Against_Bare_Loop)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}   // namespace

BENCHMARK_MAIN();
