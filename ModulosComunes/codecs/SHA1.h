#pragma once
// SHA-1 (FIPS 180) and HMAC-SHA1 (RFC 2104) with Base64 output (RFC 4648, "=" padding),
// as the request signer needs them. Data travels as arrays of 32-bit words filled most
// significant byte first, the order in which SHA-1 reads its input.
class DString;

class SHA1 {
 public:
  // Longest message in bytes: bit counts are signed 32-bit numbers and the inner HMAC block
  // adds 512 bits in front of the data.
  static const int MaxBytes = (0x7FFFFFFF - 1024) / 8;

  // Appends to out the Base64 text of HMAC-SHA1(key, the len bytes at data): 28 characters.
  // A message that is too long (or len < 0, or no data for len > 0) appends nothing and
  // answers false.
  static bool ToString(DString& key, const char* data, int len, DString& out);
  bool CoreHmacSHA1(DString& key, const char* data, int len, DString& out);

  // SHA-1 of the first bits bits of the count words; writes five digest words.
  static void CoreSHA1(const int* words, int count, int bits, int* digest);
  // A new zero-filled array (delete[]) of max(ceil(len/4), min_words) words holding the len
  // bytes big-endian; count receives its size.
  static int* Str2Binb(const char* data, int len, int min_words, int& count);
  // Appends the Base64 text of the 4*count bytes of the words, high byte of each word first.
  static void Binb2b64(const int* words, int count, DString& out);

  // Round function and constant of round t (0..79), and a 32-bit left rotation.
  static int FT(int t, int b, int c, int d);
  static int KT(int t);
  static int Rol(int x, int n);
};
