#pragma once
// Folders as the disk knows them (device, inode), so a walk that follows symbolic links
// recognises a folder it reaches again and ends.
#include <cstdint>
#include <set>
#include <utility>

typedef std::pair<uint64_t, uint64_t> TIdCarpeta;
// The folders a walk has entered.
typedef std::set<TIdCarpeta> TCarpetasVisitadas;

// The folder's device and inode; false when the name is no folder (links are followed).
bool Id_Carpeta(const char* nombre, TIdCarpeta& id);
