#pragma once
// Base-32 codes of bytes: upper-case letters and digits only, without 0, 1, L and O, so that a
// code can be read aloud or typed back without confusion.
#include "ModulosComunes/texto/DGstring.h"

// The code of length bytes (-1: up to the terminating zero byte); 8 characters for every 5
// bytes, the last group filled with zero bytes. Always answers true.
bool String_to_Cod5Str(const char* bytes, DString& code, int length);
// The code of a hexadecimal text (digits are not checked).
void Hex2Cod5(const DString& hex, DString& code);
// value in base 32 with exactly digits characters, most significant first; higher digits
// beyond the count are dropped. A positive value gets at least one digit.
void Int2Cod5(int value, int digits, DString& code);
