#pragma once
// Plain ustar archives (voice packs): the member list is read from the 512-byte headers, and
// "pack.tar/member" (or "pack.tar!/member") opens a member for reading through the file class,
// as zip members do; the member's name may hold folders.
// Every size and position read from a header is checked against the archive's size, so a
// damaged archive is refused with a message and never makes a huge allocation.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

struct TMiembroTar {
  DString nombre;       // as stored (prefix, "/" and name)
  int64_t inicio = 0;   // first data byte in the archive
  int64_t tamanyo = 0;  // bytes
  char tipo = '0';      // the header's type flag
};

class TLectorTar {
 public:
  // Lists the regular members; false with the error text for a missing, truncated or
  // damaged archive.
  bool Abre(const TStringNomFitx& archivo, DString& error);
  int Numero() const { return (int)miembros.size(); }
  const TMiembroTar& Miembro(int i) const { return miembros[i]; }
  // The entries that are not regular files (folders, links, devices, extended headers), in
  // archive order, for an extraction to judge.
  const std::vector<TMiembroTar>& Otros() const { return otros; }
  // The member of that name (letter case ignored, a leading "./" ignored); null when none.
  const TMiembroTar* Busca(const char* nombre) const;
  // The whole member into bytes; false with the error text when it is missing or unreadable.
  bool Lee_Miembro(const char* nombre, std::vector<unsigned char>& bytes, DString& error) const;
  const TStringNomFitx& Archivo() const { return archivo; }
  int64_t Tamanyo_Archivo() const { return tamanyo_archivo; }

 private:
  TStringNomFitx archivo;
  int64_t tamanyo_archivo = 0;
  std::vector<TMiembroTar> miembros;
  std::vector<TMiembroTar> otros;
};

// Whether the name has the extension of the archives this reader takes ("tar").
bool Es_Extension_Tar(const char* nombre);

// The file-class backend of "pack.tar/member" (reading only).
class TFicheroQRB_tar : public TFicheroQRB_Base {
 public:
  ~TFicheroQRB_tar() override;
  // Whether a leading part of the name is a tar archive on disk.
  static bool Smell(const TStringNomFitx& nombre);
  bool Abre(const TStringNomFitx& nombre, int& modo, DString* err) override;
  bool Cierra(DString* err) override;
  bool Abierto() override { return fp != nullptr; }
  bool LeeBytes(void* buffer, int n) override;
  bool GuardaBytes(const void*, int) override { return false; }
  bool Posicionate64(int64_t pos) override;
  bool eof() override { return !fp || pos >= tamanyo; }
  int64_t PosActual64() override { return pos; }
  int64_t FileSize64() override { return tamanyo; }

 private:
  FILE* fp = nullptr;
  int64_t inicio = 0, tamanyo = 0, pos = 0;
};
