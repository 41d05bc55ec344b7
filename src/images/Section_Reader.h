// Reading the IEC 61850 section of bank 2 back into the server record: the
// header, the known-certificate and variable tables, the zero byte, and the
// pool, each text found where its address says and nowhere else.
#pragma once
#include "compiler/Bank_Records.h"
#include "images/Image_Bytes.h"

// Decodes the section from its fixed offset to the end of the file; throws
// Image_Read_Failure naming the field and offset of the first inconsistency.
void Read_IEC61850_Section(const Image_Bytes& bank2, TIEC61850& server);
