#pragma once
// Linux side of the program folders: where the executable, the program data and the
// per-user folders are, folder creation, mounted volumes and showing a file in the file
// browser. The shared code calls these by the names it always used; the answers follow
// the XDG base-directory conventions.
#include <string>
#include <vector>

// Path of the running executable (/proc/self/exe resolved); empty when it cannot be read.
void Mac_GetPathExe(std::string& path);
// Base folder of per-user application data: $XDG_DATA_HOME, else <home>/.local/share.
void Mac_GetPathAppData(std::string& path);
// The user's documents folder: the one "user-dirs.dirs" names (as xdg-user-dir DOCUMENTS reads it),
// else <home>/Documents.
void Mac_GetPathDocs(std::string& path);
// Base folder of per-user caches: $XDG_CACHE_HOME, else <home>/.cache.
void Mac_GetPathCache(std::string& path);

// When nothing exists at path, makes that one folder (owner only, 0700). Missing parents
// are not made and a failure is not reported.
void VerificaCreaCarpeta(const char* path);

// Empties list and fills it, and text (names joined by ","), with the mounted volumes:
// the entries of /media/<user> and then of /run/media/<user>, in listing order.
void Mac_GetLogicalDriveStringsC(std::vector<std::string>& list, std::string& text);

// Shows path in the file browser: through the file manager's D-Bus interface (ShowItems,
// which selects the item) on a running session bus, else xdg-open of the folder itself or of
// the file's folder. Programs are started by their argument lists, never through a shell.
void Mac_RevealInFinder(const char* path);
void Mac_WebBrowser(const char* url);
bool iPhone_IsIPad();

// Linux additions ------------------------------------------------------------------

// The program data folder: $VARNOXIS_DATA_DIR when set, else the folder "data" beside the
// executable. No final "/".
void Linux_GetPathDatos(std::string& path);
// The user's home folder: $HOME when set, else the password entry's home.
void Linux_GetPathHome(std::string& path);
// Makes path and its missing parents (each made owner only, 0700); true when path is a
// folder afterwards.
bool Linux_CreaCarpetas(const char* path);
// The volume listing of Mac_GetLogicalDriveStringsC over the given folders ("." and ".."
// left out); null-terminated array of folder names.
void Linux_ListaVolumenes(const char* const* carpetas, std::vector<std::string>& list, std::string& text);
// Whether path, with every link followed, lies inside folder (itself resolved) or is it;
// false when either cannot be resolved.
bool Linux_DentroDeCarpeta(const char* path, const char* folder);

// A text with every byte but the unreserved ones and "/" percent-encoded (a path that stands in
// a URI or in an HTML src attribute).
std::string Linux_Codifica_Porcentaje(const char* texto);
// The one percent-encoder: ASCII letters and digits and the bytes of conserva stay, and bytes
// from 0x80 up when conserva_altos; every other byte becomes "%XX" in upper-case hex.
std::string Linux_Codifica_Porcentaje(const char* texto, const char* conserva, bool conserva_altos = false);
