// Build_Report: reads the folder once into Report_Inputs, then lays out the
// sections in their order (see Report_Build.h).
#include "report/Report_Build.h"

#include "images/Bank_Reader.h"
#include "localisation/Lang_Text.h"
#include "parameters/ParGen_File.h"
#include "report/Report_Inputs.h"
#include "report/Report_Probe.h"
#include "report/Report_Texts.h"
#include "table_kit/Table_File.h"
#include "tls_check/Tls_Sources.h"

namespace {

// The folder's name, also when it is given as "Plant_A/" or ".".
std::string Configuration_Name(const std::filesystem::path& conf_dir)
{
    // Worked: "Plant_A/" normalises to an absolute path ending in a separator, whose filename is
    // empty, so the parent's name Plant_A is taken. "." ends the same way and gives the current
    // folder's name.
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(conf_dir, error).lexically_normal();
    if (folder.filename().empty())
        folder = folder.parent_path();
    return folder.filename().string();
}

void Read_Parameters(Report_Inputs& inputs, const Configuration_Files& files, std::vector<std::string>& problems)
{
    // The values are kept even when the file is unreadable; the problem line added here stops the
    // report later in Build_Report.
    ParGen_Read_Result read = Read_ParGen_File(files.ParGen);
    if (read.Unreadable())
        problems.push_back(ParGen_Not_Readable_Message(files.ParGen.filename().string(), read.load.reason));
    inputs.parameters = std::move(read.values);
}

void Read_Tls(Report_Inputs& inputs, const Configuration_Files& files, std::vector<std::string>& problems,
              std::time_t now)
{
    // The TLS inputs are derived from inputs.parameters, so Read_Parameters must run first. A
    // failed known-certificate read leaves inputs.known as it was and adds a problem.
    Outcome<std::vector<Tls_Known_Row>> known = Read_Known_Rows(files.TLS_Known_Cert);
    if (!known)
        problems.push_back(Not_Readable_Message(files.TLS_Known_Cert, known.error().message));
    else
        inputs.known = std::move(*known);
    Tls_Inputs tls = Tls_Inputs_From(inputs.parameters);
    tls.known = inputs.known;
    inputs.tls = Inspect_Tls(tls, now);
}

void Read_Images(Report_Inputs& inputs, const Configuration_Files& files)
{
    Bank_Images written;
    // Problems reading the written images or rebuilding them are kept as texts for the images
    // section and never stop the report.
    Bank_Read_Result read = Read_Bank_Folder(Bank_Folder(inputs.conf_dir), written);
    if (read)
        inputs.written = std::move(written);
    else
        inputs.written_problem = read.error.Text();
    Bank_Result built = Build_Bank_Images(files, inputs.compiled);
    if (!built)
        inputs.compile_problem = built.message;
    inputs.since_update = Changes_Since_Last_Update(inputs.conf_dir);
}

} // namespace

Report_Build_Result Build_Report(const Report_Request& request, const Text_Table& texts)
{
    Report_Build_Result result;
    Report_Inputs inputs;
    inputs.conf_dir = request.conf_dir;
    inputs.name = Configuration_Name(request.conf_dir);
    const Configuration_Files files = Configuration_Files_In(request.conf_dir);
    Read_Parameters(inputs, files, result.problems);
    for (std::string& problem : Load_Map_Sources(files, inputs.sources))
        result.problems.push_back(std::move(problem));
    Read_Tls(inputs, files, result.problems, std::time(nullptr));
    // Any unreadable file ends the build here, with the document still empty; the map and the
    // images are read only after every file has been read.
    if (!result.problems.empty())
        return result;
    inputs.map = Map_Of(inputs.sources);
    Read_Images(inputs, files);
    inputs.probe_lines = request.probe_lines;
    // With probe set, the slaves' fresh answers replace any lines the request brought.
    if (request.probe)
        inputs.probe_lines = Report_Probe_Lines(inputs.sources.Rules, files, texts);

    Report_Document& document = result.document;
    document.configuration_name = inputs.name;
    document.title = texts[Report_Text::Title];
    document.page_label = texts[Report_Text::Page];
    // An empty language code falls back to "en" for the HTML lang attribute.
    document.language = request.language_code.empty() ? "en" : request.language_code;
    // The report's sections appear in this order; the probe section is appended last, and only
    // when there are lines.
    document.sections = {Title_Section(inputs, request.made_on, texts),
                         Parameters_Section(inputs.parameters, texts),
                         Variables_Section(inputs.sources.Variables, texts),
                         Rules_Section(inputs.sources.Rules, texts),
                         Map_Section(inputs.map, texts),
                         Tls_Section(inputs.tls, texts),
                         Images_Section(inputs, texts)};
    if (!inputs.probe_lines.empty())
        document.sections.push_back(Probe_Section(inputs.probe_lines, texts));
    return result;
}
