#pragma once
// Reader operations added on top of minizip. An archive opened with unzQRBOpen keeps its C
// stream reachable, so stored members can be read straight from the file once positioned.
// A number and a position noted while walking the central directory make that member current
// later without walking again.
#include <cstdint>
#include <cstdio>
#include <string>

#include <minizip/unzip.h>

// The library's parameter error.
const int UNZ_QRB_PARAMERROR = -102;

extern "C" {
// Opens an archive by name; null when it cannot be opened or is not a zip archive.
unzFile unzQRBOpen(const char* path);
// Closes an archive opened with unzQRBOpen (any other handle goes to unzClose).
int unzQRBClose(unzFile file);
// Offset in the archive file of the current member's data; valid once the member was opened
// for reading and before it is read (it then follows the reads).
// UNZ_QRB_PARAMERROR for a null handle or no open member.
int64_t unzQRBFileStartPos(unzFile file);
// The archive's C stream; null for a null handle or an archive not opened by unzQRBOpen.
FILE* unzQRBFilePointer(unzFile file);
// Position of the current member's record in the central directory.
int64_t unzQRBFileGetPCent(unzFile file);
// Makes the member with that index and directory position current; 0, or the error.
int unzQRBGoToFile(unzFile file, int64_t number, int64_t position);
}

// The current member's record and its whole stored name, however long: the library leaves a
// name that fills the caller's buffer unterminated. The name keeps any zero byte it holds, so
// its size is the stored length. False when the record cannot be read.
bool unzQRBCurrentFileInfo(unzFile file, unz_file_info64& info, std::string& name);
