#pragma once
// Text ciphers chosen by name behind one interface, and the Twofish and RC5 block
// ciphers in cipher-block-chaining form over caller buffers.
#include <cstdint>

#include "ModulosComunes/texto/DGstring.h"

class TLlaveQRB;

// Interface of the text ciphers; every default does nothing.
class TCryptBase {
 public:
  virtual void Carga_Llaves(TLlaveQRB& publica, TLlaveQRB& privada) {}
  virtual void Carga_Llave(const char* key) { llave = key; }
  virtual void Encripta(const DString& plain, DString& out) {}
  virtual bool Desencripta(const DString& coded, DString& out) { return false; }
  virtual bool Firma(const DString& text, DString& out) { return false; }
  virtual ~TCryptBase() = default;

 protected:
  DString llave;
};

// Front end: the cipher is chosen by its exact name ("TwoFish", "crypt23", "QRB7", "MD5",
// "NSM"); any other name gives the cipher that does nothing.
class TCryptQRB : public TCryptBase {
 public:
  explicit TCryptQRB(const char* name);
  ~TCryptQRB() override;
  TCryptQRB(const TCryptQRB&) = delete;
  TCryptQRB& operator=(const TCryptQRB&) = delete;

  void Carga_Llaves(TLlaveQRB& publica, TLlaveQRB& privada) override;
  void Carga_Llave(const char* key) override;
  void Encripta(const DString& plain, DString& out) override;
  bool Desencripta(const DString& coded, DString& out) override;
  bool Firma(const DString& text, DString& out) override;

 private:
  TCryptBase* cifrado;
};

class TCryptNulo : public TCryptBase {};

// Random vector, then the text with its terminator, zero-padded to 16 bytes and enciphered;
// all as upper-case hexadecimal.
class TCryptTwoFishQRB : public TCryptBase {
 public:
  void Encripta(const DString& plain, DString& out) override;
  bool Desencripta(const DString& coded, DString& out) override;
};

// Position-dependent byte shift shared with the zone-map texts.
class TCrypt23 : public TCryptBase {
 public:
  void Encripta(const DString& plain, DString& out) override;
  bool Desencripta(const DString& coded, DString& out) override;
};

class TCryptQRB7 : public TCryptBase {
 public:
  void Encripta(const DString& plain, DString& out) override;
  bool Desencripta(const DString& coded, DString& out) override;
};

class TCryptMD5 : public TCryptBase {
 public:
  bool Firma(const DString& text, DString& out) override;
};

class TCryptNSM : public TCryptBase {
 public:
  void Encripta(const DString& plain, DString& out) override;
  bool Desencripta(const DString& coded, DString& out) override;
};

// Twofish, 128-bit blocks, 256-bit key (the key bytes zero-padded to 32), CBC.
class TCryptTwoFish {
 public:
  // length is clamped to 0..255; iv (16 bytes) null: the MD5 digest of the key bytes.
  TCryptTwoFish(const char* key, int length, const char* iv);
  // In place; length a multiple of 16, else false and the buffer is untouched.
  bool EncriptaB(void* buffer, int length);  // also false with an empty key
  bool DesencriptaB(void* buffer, int length);

 private:
  void CifraBloque(uint32_t b[4]) const;
  void DescifraBloque(uint32_t b[4]) const;
  uint32_t G(uint32_t x) const { return sbox[0][x & 0xFF] ^ sbox[1][(x >> 8) & 0xFF] ^ sbox[2][(x >> 16) & 0xFF] ^ sbox[3][x >> 24]; }

  unsigned char vector_ini[16];
  int long_llave;
  uint32_t k[40];
  uint32_t sbox[4][256];  // key-dependent S-boxes with the MDS column folded in
};

// RC5-32 with r rounds on 8-byte blocks, CBC.
class TCryptRC5 {
 public:
  // length is clamped to 0..255; iv (8 bytes) null: the first 8 bytes of the key's MD5 digest.
  TCryptRC5(const char* key, int length, const char* iv, int rounds);
  ~TCryptRC5();
  TCryptRC5(const TCryptRC5&) = delete;
  TCryptRC5& operator=(const TCryptRC5&) = delete;
  // In place; length a multiple of 8, else false and the buffer is untouched.
  bool EncriptaB(void* buffer, int length);  // also false with an empty key
  bool DesencriptaB(void* buffer, int length);

 private:
  void CifraBloque(uint32_t& a, uint32_t& b) const;
  void DescifraBloque(uint32_t& a, uint32_t& b) const;

  unsigned char vector_ini[8];
  int rondas;
  int long_llave;
  uint32_t* tabla;
  int long_tabla;
};
