// Appending a record: each file gets the record in one write() on a file
// opened for appending, then fsync(), so that a record is either whole on
// disk or (at worst) a torn last line that the reader skips.
#include "campaign/Campaign_Log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "exchange/Csv_Guard.h"
#include "exchange/Csv_Writer.h"
#include "platform/Json_Output.h"

namespace {

constexpr char Csv_Separator = ',';

// The summary's image columns, one per piece the updater may write.
constexpr std::pair<const char*, const char*> Image_Columns[] = {
    {"Dod48210.sim", "firmware_sha256"},
    {"bank1.bin", "bank1_sha256"},
    {"bank2.bin", "bank2_sha256"},
};

// `fields`: each text, and whether it is free text (a name, a message) that
// gets the apostrophe guard where a spreadsheet would run or rewrite it.
std::string Csv_Record(const std::vector<std::pair<std::string, bool>>& fields)
{
    // Fields are joined by the separator with none after the last, and each record ends with CRLF,
    // the same line end Open uses to end a torn summary line.
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += Csv_Separator;
        const auto& [text, free_text] = fields[i];
        Append_Csv_Field(out, text, Csv_Separator, free_text && Needs_Csv_Guard(text));
    }
    return out + "\r\n";
}

std::string System_Reason(const std::filesystem::path& file)
{
    return file.string() + ": " + std::strerror(errno);
}

// The whole text written and flushed to disk, or the system's reason.
bool Write_And_Flush(int fd, std::string_view text)
{
    // write may take only part of the text, so the loop writes the remainder until none is left;
    // EINTR retries, and a return of zero counts as failure so the loop cannot spin.
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return ::fsync(fd) == 0;
}

// Opens `file` for appending; a file that does not end its last line gets
// the line ended, and an empty one gets `header`.
// With `exclusive`, the file is locked first (see Log_Opened::in_use).
int Open_For_Appending(const std::filesystem::path& file, std::string_view header, std::string_view line_end,
                       bool exclusive = false)
{
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    struct stat status {};
    // The lock is taken without waiting, so a second campaign on the same log fails at once with
    // EWOULDBLOCK, which Open reports as in_use; the lock lasts until the descriptor is closed.
    bool ok = (!exclusive || ::flock(fd, LOCK_EX | LOCK_NB) == 0) && ::fstat(fd, &status) == 0;
    // A new or empty file gets the header; the JSON log's header is empty, so there only the fsync
    // runs.
    if (ok && status.st_size == 0) {
        ok = Write_And_Flush(fd, header);
    } else if (ok) {
        // The descriptor above is write-only, so the last byte is read through a second one; pread
        // at size minus one returns exactly that byte.
        int reader = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        char last = '\n';
        ok = reader >= 0 && ::pread(reader, &last, 1, status.st_size - 1) == 1;
        if (reader >= 0)
            ::close(reader);
        // A file ending mid-line, say {"configuration":"a after a crash, gets the line end, so the
        // next record starts a line of its own and the torn one stays unparsable.
        if (ok && last != '\n')
            ok = Write_And_Flush(fd, line_end);
    }
    if (!ok) {
        // close may change errno; it is put back so the caller's EWOULDBLOCK check and
        // System_Reason see the original failure.
        int saved = errno;
        ::close(fd);
        errno = saved;
        return -1;
    }
    return fd;
}

} // namespace

const char* Outcome_Name(Device_Outcome outcome)
{
    switch (outcome) {
    case Device_Outcome::Refused_By_Check: return "refused by check";
    case Device_Outcome::Not_Compiled: return "not compiled";
    case Device_Outcome::No_Echo: return "no echo";
    case Device_Outcome::Updater_Failed: return "updater failed";
    case Device_Outcome::Done: return "done";
    case Device_Outcome::Dry_Run: return "dry run";
    }
    return "";
}

std::string Log_Time_Now()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[40];
    std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // strftime writes 19 characters and this appends five more, ".123Z" for 123 ms, well within
    // the 40.
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

std::string Record_Json_Line(const Device_Record& record)
{
    Json line = Json::object();
    line["configuration"] = record.Configuration;
    line["address"] = record.Address;
    line["wave"] = record.Wave;
    line["started"] = record.Started;
    line["ended"] = record.Ended;
    line["outcome"] = Outcome_Name(record.Outcome);
    line["updater_exit"] = record.Updater_Exit ? Json(*record.Updater_Exit) : Json(nullptr);
    line["images"] = Json::object();
    for (const auto& [file, digest] : record.Images)
        line["images"][file] = digest;
    line["detail"] = record.Detail;
    return Json_Report(line, Json_Layout{false});
}

std::string Campaign_Csv_Header()
{
    std::vector<std::pair<std::string, bool>> fields;
    for (const char* name : {"configuration", "address", "wave", "started", "ended", "outcome", "updater_exit"})
        fields.push_back({name, false});
    for (const auto& [file, column] : Image_Columns)
        fields.push_back({column, false});
    fields.push_back({"detail", false});
    return Csv_Record(fields);
}

std::string Record_Csv_Line(const Device_Record& record)
{
    std::vector<std::pair<std::string, bool>> fields = {
        {record.Configuration, true},
        {record.Address, false},
        {std::to_string(record.Wave), false},
        {record.Started, false},
        {record.Ended, false},
        {Outcome_Name(record.Outcome), false},
        {record.Updater_Exit ? std::to_string(*record.Updater_Exit) : std::string(), false},
    };
    // One column per entry of Image_Columns in its order, empty when the record has no such image;
    // an image under any other file name appears only in the JSON line.
    for (const auto& [file, column] : Image_Columns) {
        auto digest = record.Images.find(file);
        fields.push_back({digest == record.Images.end() ? std::string() : digest->second, false});
    }
    // Configuration and Detail are the two free-text fields that may get the guard.
    fields.push_back({record.Detail, true});
    return Csv_Record(fields);
}

std::set<Device_Key> Devices_Done(std::string_view log_bytes)
{
    std::set<Device_Key> done;
    while (!log_bytes.empty()) {
        std::size_t end = log_bytes.find('\n');
        std::string_view line = log_bytes.substr(0, end);
        // A last line without a newline is taken whole and empties the view, so the loop ends.
        log_bytes.remove_prefix(end == std::string_view::npos ? log_bytes.size() : end + 1);
        // Parsed without exceptions: a torn or malformed line gives a value that is not an object
        // and is skipped below.
        Json record = Json::parse(line, nullptr, false);
        // Only "done" counts; a dry run or any failure leaves the device out, and repeated records
        // of one device collapse into one set entry.
        if (!record.is_object() || record.value("outcome", "") != Outcome_Name(Device_Outcome::Done))
            continue;
        done.insert({record.value("configuration", ""), record.value("address", "")});
    }
    return done;
}

std::filesystem::path Summary_File_For(const std::filesystem::path& log_file)
{
    std::filesystem::path summary = log_file;
    // replace_extension swaps the last extension: "run.jsonl" becomes "run.csv", and a name
    // without one gets ".csv" appended.
    return summary.replace_extension(".csv");
}

Campaign_Log::~Campaign_Log()
{
    if (json_fd_ >= 0)
        ::close(json_fd_);
    if (csv_fd_ >= 0)
        ::close(csv_fd_);
}

Log_Opened Campaign_Log::Open(const std::filesystem::path& log_file)
{
    // Only the JSON log is locked; it has no header, and a torn line is ended with "\n".
    json_fd_ = Open_For_Appending(log_file, "", "\n", true);
    if (json_fd_ < 0)
        return {false, errno == EWOULDBLOCK, System_Reason(log_file)};
    const std::filesystem::path summary = Summary_File_For(log_file);
    // If this fails, the JSON log stays open and locked until the destructor closes it.
    csv_fd_ = Open_For_Appending(summary, Campaign_Csv_Header(), "\r\n");
    if (csv_fd_ < 0)
        return {false, false, System_Reason(summary)};
    return {};
}

Write_Result Campaign_Log::Append(const Device_Record& record)
{
    // Held for both writes, so records from several threads neither interleave within a file nor
    // come in different orders in the two files.
    std::lock_guard<std::mutex> hold(lock_);
    if (!Write_And_Flush(json_fd_, Record_Json_Line(record)))
        return {false, std::strerror(errno)};
    // A failure here leaves the record in the JSON log but not in the summary.
    if (!Write_And_Flush(csv_fd_, Record_Csv_Line(record)))
        return {false, std::strerror(errno)};
    return {};
}
