#pragma once
// MD5 message digest (RFC 1321): incremental, or over a text in one call.
#include <cstdint>

struct MD5Context {
  uint32_t buf[4];       // chaining words
  uint32_t bits[2];      // bytes hashed so far, low word first
  unsigned char in[64];  // current block
};

void MD5Init(MD5Context* ctx);
void MD5Update(MD5Context* ctx, const unsigned char* data, unsigned int length);
// Pads, writes the 16-byte digest and wipes the context.
void MD5Final(unsigned char* digest, MD5Context* ctx);
// Digest of length bytes of text (length < 0: up to the terminating zero) into 16 bytes.
void MD5_String(const char* text, int length, char* digest);
