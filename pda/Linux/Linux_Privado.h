#pragma once
// Linux side of the files that only their owner may read (settings, installation keys) and
// of the kernel's random source used for keys and initial vectors.
#include <string>

// Fills n bytes from the kernel's random source (getrandom); false when it cannot answer.
// Never falls back to a guessable source.
bool Linux_BytesAleatorios(void* buffer, int n);

// Creates path with mode 0600 holding exactly the n bytes; fails when the file already
// exists (so two starts cannot both write it) or any byte cannot be written.
bool Linux_CreaFicheroPrivado(const char* path, const void* bytes, int n);

// Makes sure path exists with mode 0600 without changing its content (created empty when
// missing); a file written later over the same name keeps the mode.
bool Linux_PreparaFicheroPrivado(const char* path);

// Restricts an existing file to its owner (0600); false when it does not exist.
bool Linux_FijaPrivado(const char* path);

// Makes a new folder that only its owner may enter (0700) inside base, named prefix and six
// random characters (mkdtemp); answers its path, "" when it cannot be made.
std::string Linux_CreaCarpetaPrivada(const char* base, const char* prefijo);
