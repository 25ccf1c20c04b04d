#pragma once
// The settings and language texts that the coordinate, datum and unit code reads, by section
// and key. Until the settings object and the language dictionary bind themselves here at
// start-up, values live in a small in-memory store and every key answers its built-in
// default, so the geometry works (and is tested) on its own.
class DString;

// Generic text access of a settings store; lee answers false when the key is missing.
struct TAlmacenAjustes {
  bool (*lee)(const char* seccion, const char* clave, DString& valor);
  void (*escribe)(const char* seccion, const char* clave, const char* valor);
};
// Binds a store (null: back to the in-memory store).
void Enlaza_Almacen_Ajustes(const TAlmacenAjustes* almacen);

int Ajuste_Int(const char* seccion, const char* clave, int defecto);
double Ajuste_Float(const char* seccion, const char* clave, double defecto);
bool Ajuste_Bool(const char* seccion, const char* clave, bool defecto);
// The stored text, or defecto when the key is missing.
DString Ajuste_Str(const char* seccion, const char* clave, const char* defecto);
void Ajuste_Set_Int(const char* seccion, const char* clave, int valor);
void Ajuste_Set_Str(const char* seccion, const char* clave, const char* valor);
// Forgets every value of the in-memory store (tests start from the defaults).
void Ajustes_Vacia_Memoria();

// The vehicle type of the current profile: "TiempoReal"/"Vehicle_Type" holds one value per
// road mode slot ("2,2,2,2,2,2,2,2" by default), slot road mode x 4, or 6 without profiles.
int Ajuste_Tipo_Vehiculo();

// Whether the program runs in the air mode of use; land until the engine binds its answer.
bool Modo_Uso_Aire();
void Enlaza_Modo_Uso_Aire(bool (*funcion)());

// Text n of a language-dictionary section; an empty text when the dictionary lacks it.
DString Texto_Idioma(const char* seccion, int n);
// The same, or defecto when the dictionary lacks it or marks it missing ("_???_").
DString Texto_Idioma(const char* seccion, int n, const char* defecto);
void Enlaza_Textos_Idioma(bool (*funcion)(const char* seccion, int n, DString& texto));
