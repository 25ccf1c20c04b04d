#pragma once
// CJSON: a JSON value that is at once a node of a tree, a parser and a printer. Items of
// arrays and objects are chained siblings under the first-child pointer; member names are
// found without regard to case. Texts are bytes as they come: no code-page conversion
// happens here.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ModulosComunes/texto/DGstring.h"

// The text of a node (a member name or a string value): either a copy of its own or bytes
// inside the memory of the read that made the node, freed with that tree. Changing it always
// makes a copy of its own, so the tree's memory is never written after the read.
class TTextoJSON {
 public:
  TTextoJSON() = default;
  ~TTextoJSON() {
    if (p_ & kMarcas) Libera();
  }
  TTextoJSON(const TTextoJSON&) = delete;
  TTextoJSON& operator=(const TTextoJSON& o) { return *this = o.c_str(); }
  TTextoJSON& operator=(const char* texto);  // null empties
  TTextoJSON& operator=(const CDString& texto) { return *this = texto.c_str(); }

  const char* c_str() const {
    if ((p_ & kMarcas) == 0) return p_ ? reinterpret_cast<const char*>(p_) : "";
    return TextoMarcado();
  }
  operator const char*() const { return c_str(); }
  int strlen() const { return (int)std::strlen(c_str()); }
  bool Es_Null() const { return *c_str() == 0; }
  bool operator==(const char* texto) const { return std::strcmp(c_str(), texto ? texto : "") == 0; }
  bool operator!=(const char* texto) const { return !(*this == texto); }

 private:
  friend class CJSON;
  friend struct TLectorJSON;
  // Low bits of the word: 0 a text inside a read's memory (or none), kPropio a heap copy,
  // kMemoria the memory of a read rooted at this node (its own name is kept there).
  static const uintptr_t kPropio = 1, kMemoria = 2, kMarcas = 3;
  const char* TextoMarcado() const;
  void Libera();
  uintptr_t p_ = 0;
};

class CJSON {
 public:
  enum { JSON_False = 0, JSON_True = 1, JSON_NULL = 2, JSON_Number = 3, JSON_String = 4,
         JSON_Array = 5, JSON_Object = 6 };
  // Deeper input is refused: every level costs the parser and the printer some stack.
  static const int MaxProfundidad = 512;

  int32_t type = JSON_False;
  int32_t valueint = 0;    // the number truncated toward zero (saturated)
  CJSON* next = nullptr;  // siblings inside the parent
  CJSON* prev = nullptr;
  CJSON* child = nullptr;  // first item of an array or object
  TTextoJSON valuestring;
  int64_t valueint64 = 0;
  double valuedouble = 0;
  TTextoJSON name;  // member name inside an object

  CJSON() = default;
  // Destroys the subtree and every sibling after this node: unlink a node before deleting
  // it alone.
  ~CJSON();
  CJSON(const CJSON&) = delete;
  CJSON& operator=(const CJSON&) = delete;
  // The nodes and texts of one parse live in a few large pieces of memory that the node the
  // parse was called on owns: they are freed when that node is destroyed, so a node of a
  // parsed tree must not outlive the tree's root. A tree nothing was changed in since its
  // read is freed without visiting its nodes: link nodes into a parsed tree through the
  // calls below (or the pointers, with nodes made after the read).
  static void* operator new(size_t n);
  static void operator delete(void* p) noexcept {
    // A node of its own sits 8 bytes past a 16-byte boundary; one inside a parse's memory
    // goes with that memory.
    if (reinterpret_cast<uintptr_t>(p) & 8) Suelta(p);
  }

  // --- creation (the caller owns the node until it is added to a tree)
  static CJSON* CreateObject();
  static CJSON* CreateArray();
  static CJSON* CreateString(const char* texto);
  static CJSON* CreateNumber(double x);
  static CJSON* CreateTrue();
  static CJSON* CreateFalse();
  static CJSON* CreateNull();

  // --- building (an added node belongs to the tree; a refused one stays the caller's)
  bool AddItemToArray(CJSON* item);
  bool AddItemToObject(const char* nombre, CJSON* item);
  bool AddStringToObject(const char* nombre, const char* texto);
  bool AddNumberToObject(const char* nombre, double x);
  bool AddTrueToObject(const char* nombre);
  bool AddFalseToObject(const char* nombre);
  bool AddNullToObject(const char* nombre);
  void SuffixObject(CJSON* item);
  bool DeleteItemFromArray(CJSON* item);
  bool DeleteItemFromArray(int n);
  bool DeleteItemFromObject(const char* nombre);

  // --- reading
  int GetType() const { return type; }
  int GetArraySize() const;
  CJSON* GetArrayItem(int n) const;
  CJSON* GetObjectItem(const char* nombre) const;
  int GetValueInt() const { return valueint; }
  int64_t GetValueInt64() const { return valueint64; }
  double GetValueDouble() const { return valuedouble; }
  bool GetValueTrue() const { return type == JSON_True; }
  const char* GetValueString() const { return valuestring.c_str(); }
  int GetObjectValueInt(const char* nombre) const;
  int64_t GetObjectValueInt64(const char* nombre) const;
  double GetObjectValueDouble(const char* nombre) const;
  bool GetObjectValueTrue(const char* nombre) const;
  const char* GetObjectValueString(const char* nombre) const;

  // --- text
  // Reads one value into this empty node; what follows it is ignored.
  bool Parse(const DString& texto);
  // The same; a failure also gives a text naming the line where reading stopped.
  bool Parse(const DString& texto, DString& error);
  bool Print(DString& salida) const;
  bool PrintUnformatted(DString& salida) const;

 private:
  static void Suelta(void* p) noexcept;
  static void BorraCadena(CJSON* n);
  void Append(CJSON* item);
  CJSON* Unlink(CJSON* item);
};
