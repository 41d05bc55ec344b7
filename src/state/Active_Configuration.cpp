// The file paths of a configuration folder.
#include "state/Active_Configuration.h"

#include "parameters/ParGen_File.h"
#include "tables/IEC61850_Variables_File.h"
#include "tables/ModbusTCPM_SetAccess_File.h"
#include "tables/TLS_Known_Cert_File.h"

// Joins conf_dir with each of the four file names, in the order of Configuration_Files' members;
// an empty conf_dir gives bare file names. Set_Files applies this to a configuration's Dir, so it
// has to be called again whenever Dir changes.
Configuration_Files Configuration_Files_In(const std::filesystem::path& conf_dir)
{
    return {conf_dir / ParGen_File_Name, conf_dir / IEC61850_Variables_File_Name,
            conf_dir / ModbusTCPM_SetAccess_File_Name, conf_dir / TLS_Known_Cert_File_Name};
}

void Set_Files(Active_Configuration& configuration)
{
    configuration.Files = Configuration_Files_In(configuration.Dir);
}
