// Loading the images of a folder for inspect and diff.
#include "images/Image_Source.h"

namespace {

// The error_code overload turns a failed query, such as a folder that cannot be read, into
// "absent" instead of an exception.
bool Exists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// True as soon as any one of the four files is present; a configuration with some of them missing
// still goes to the compiler.
bool Holds_Configuration_Files(const Configuration_Files& files)
{
    return Exists(files.ParGen) || Exists(files.IEC61850_Variables)
           || Exists(files.ModbusTCPM_SetAccess) || Exists(files.TLS_Known_Cert);
}

Image_Source Read_Folder(const std::filesystem::path& folder)
{
    Image_Source source;
    source.folder = folder;
    Bank_Read_Result read = Read_Bank_Folder(folder, source.images);
    if (!read) {
        // A failure on the "file" field is shown as the file and its problem alone; any other
        // failure uses the full text the reader builds.
        source.message = read.error.field == "file" ? read.error.file + ": " + read.error.problem : read.error.Text();
        return source;
    }
    source.records = std::move(read.records);
    source.ok = true;
    return source;
}

Image_Source Compile_Folder(const std::filesystem::path& dir)
{
    const Configuration_Files files = Configuration_Files_In(dir);
    Bank_Images images;
    // On a failed build only the folder and the compiler's message are set, so `ok` and `compiled`
    // stay false.
    if (Bank_Result built = Build_Bank_Images(files, images); !built) {
        Image_Source source;
        source.folder = dir;
        source.message = built.message;
        return source;
    }
    // The built images go through the same read-back as files on disk, and the folder's text is
    // what a read-back failure names.
    Image_Source source = Read_Built_Images(std::move(images), dir.string());
    source.folder = dir;
    source.compiled = true;
    // The rules' Mnemonics are only read when the images read back.
    if (source.ok)
        source.origins = Read_Modbus_Rule_Origins(files.ModbusTCPM_SetAccess);
    return source;
}

} // namespace

bool Holds_Bank_Files(const std::filesystem::path& folder)
{
    return Exists(folder / Bank1_File_Name) || Exists(folder / Bank2_File_Name);
}

Image_Source Read_Built_Images(Bank_Images images, const std::string& what)
{
    Image_Source source;
    source.images = std::move(images);
    Bank_Read_Result read = Read_Bank_Images(source.images.Bank1, source.images.Bank2);
    if (!read) {
        source.message = what + ": the compiled images do not read back: " + read.error.Text();
        return source;
    }
    source.records = std::move(read.records);
    source.ok = true;
    return source;
}

Image_Source Load_Image_Source(const std::filesystem::path& dir, Configuration_Use use)
{
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        Image_Source source;
        source.folder = dir;
        source.message = dir.string() + ": not a folder";
        return source;
    }
    // Bank files lying directly in `dir` win whatever `use` asks for; the "bin" folder and
    // compiling are tried only after that, in this order.
    if (Holds_Bank_Files(dir))
        return Read_Folder(dir);
    if (use == Configuration_Use::Written_Images && Holds_Bank_Files(Bank_Folder(dir)))
        return Read_Folder(Bank_Folder(dir));
    if (use == Configuration_Use::Compile && Holds_Configuration_Files(Configuration_Files_In(dir)))
        try {
            return Compile_Folder(dir);
        } catch (const std::exception& failure) {   // the Mnemonics' file went away after compiling
            Image_Source source;
            source.message = dir.string() + ": " + failure.what();
            return source;
        }
    // Reached when nothing above applied, including a Compile request for a folder with none of
    // the configuration's files.
    Image_Source source;
    source.folder = dir;
    source.message = dir.string() + ": holds neither bank1.bin and bank2.bin nor "
                     + std::string(use == Configuration_Use::Compile ? "a configuration's files"
                                                                      : "a \"bin\" folder with them");
    return source;
}
