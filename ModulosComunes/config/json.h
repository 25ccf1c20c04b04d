#pragma once
// CJSON: a JSON value that is at once a node of a tree, a parser and a printer. Items of
// arrays and objects are chained siblings under the first-child pointer; member names are
// found without regard to case. Texts are DString bytes as they come: no code-page
// conversion happens here.
#include <cstddef>
#include <cstdint>

#include "ModulosComunes/texto/DGstring.h"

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
  DString valuestring;
  int64_t valueint64 = 0;
  double valuedouble = 0;
  DString name;  // member name inside an object

  CJSON() = default;
  // Destroys the subtree and every sibling after this node: unlink a node before deleting
  // it alone.
  ~CJSON();
  CJSON(const CJSON&) = delete;
  CJSON& operator=(const CJSON&) = delete;
  // The nodes of one parse come from a few shared blocks, each freed with its last node: a
  // large text then costs one allocation per block rather than one per value.
  static void* operator new(size_t n);
  static void operator delete(void* p) noexcept;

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
  void Append(CJSON* item);
  CJSON* Unlink(CJSON* item);
};
