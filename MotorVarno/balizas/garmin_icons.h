#pragma once
// The symbol table: translates a waypoint's symbol name to and from the codes other
// receivers and programs use (Garmin symbol and Garmin 12 icon numbers, Magellan and MLR
// icon codes, OziExplorer symbol numbers, MapSource names), and holds the TCX course-point
// types. The rows are fixed; the table fills on its first lookup, once, whatever thread
// makes it, and is read-only afterwards.
#include <cstdint>
#include <mutex>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

// One row. Missing numbers are -1, a missing Magellan code is null. The texts are literals
// the row does not own.
class TGarminIcon {
 public:
  // A null MapSource name is the symbol name itself.
  TGarminIcon(int32_t garmin_id, const char* str_icon, const char* str_mapsource, int32_t ozi_id,
              int32_t garmin12_id, int32_t mlr_id, const char* mag_id);

  int32_t GarminID;
  int32_t OZI_ID;
  int32_t MLR_ID;  // a character code
  int32_t Garmin12ID;
  const char* StrIconMapsource;
  const char* StrIcon;
  const char* Mag_ID;

 private:
  friend class TGarminIcons;
  // Upper-cased once, so the any-case lookups do not convert every row on every call.
  DString may_icon, may_mapsource;
};

class TGarminIcons : public VectorP<TGarminIcon> {
 public:
  TGarminIcons() : VectorP<TGarminIcon>(100, 100) {}
  TGarminIcons(const TGarminIcons&) = delete;
  TGarminIcons& operator=(const TGarminIcons&) = delete;

  // Fills the rows the first time; later calls do nothing.
  void Init();

  // Symbol name of a Garmin number; "_garminID<n>" when no row has it.
  const char* Busca_StrIcon(int garmin_id);
  // Garmin number of a symbol name (any case); 18, "Waypoint", when none.
  int Busca_GarminID(const char* str_icon);
  const char* Busca_StrIconG12(int garmin12_id);   // empty when none
  int Busca_Garmin12ID(const char* str_icon);      // 0 when none
  const char* Busca_StrIconOZI(int ozi_id);        // empty when none
  // Symbol name of a MapSource name (any case); the given text when none.
  const char* Busca_StrIconMapsource(const char* str_mapsource);
  const char* Busca_StrIconMag(const char* mag_id);  // exact; empty when none
  const char* Busca_Mag_ID(const char* str_icon);    // "ai" when none
  // Symbol name of an MLR code; the code itself as a one-character text when none.
  const char* Busca_StrIconMLR(int mlr_id);
  int Busca_MLR_ID(const char* str_icon);  // '5' when none

  // TCX course-point types, 0 to 15: name of a number (null outside), number of a name
  // (exact; 0, "Generic", when none).
  static const char* Busca_GarminCourseTCX_Str(int id);
  static int Busca_GarminCourseTCX_ID(const char* nombre);

 private:
  std::once_flag rellenada;
  // The built fallback texts, valid until the next call of the same lookup.
  DString texto_garmin_id, texto_mlr;
};

// The table of the program.
extern TGarminIcons GarminIcons;
