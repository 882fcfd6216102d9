// The ".mxq" file type under HKEY_CLASSES_ROOT, so that record files open in the record
// viewer ("Dravo.exe" in the base directory). An existing ".mxq" key is left alone, whoever
// it belongs to.
#pragma once

// False only when ".mxq" or "mxq_MorrowGame" cannot be created.
bool RegisterRecordFileType(const char* baseDirectory);
