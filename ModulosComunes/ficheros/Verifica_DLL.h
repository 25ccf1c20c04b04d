#pragma once
// Checks that a file the program needs lies in the program folder.
class DString;

// True when the file name exists in the program folder. Otherwise error gets format with
// name in place of its "%s", then "\r\n(", the full path looked for and ")\r\n"; false.
bool Verifica_DLL(const char* name, const char* format, DString& error);
