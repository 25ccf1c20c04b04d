// The program's language dictionary.
#include "MotorVarno/config/idioma_gps.h"

#include <cstring>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

const char* Titulo_Varno_GPS = "Varnoxis LAND";
const char* Titulo_Varno_GPS_Dominant = "";
bool Modo_Plotter_Varnoxis = false;

TIdiomaDefGPS* PtrIdiomaDef = new TIdiomaDefGPS();

namespace {

// The position in this table is the language number kept in "num_idioma", so a new code belongs at
// the end; one inserted earlier would shift the languages already stored.
const char* const Codigos[] = {"en", "es", "fr", "it", "de", "ja", "pt", "pl", "ca",
                               "ar", "eu", "zh", "tk", "fi", "he", "gl", "hu"};
const int NumCodigos = sizeof(Codigos) / sizeof(Codigos[0]);

// On false texto is left untouched, so the caller decides the fallback.
bool Texto_Para_Coordenadas(const char* seccion, int n, DString& texto) {
  if (!PtrIdiomaDef) return false;
  TIdiomaSeccion* s = PtrIdiomaDef->Seccion_Nombre(seccion);
  if (!s || !s->Existe(n)) return false;
  texto = (*s)[n];
  return true;
}

}  // namespace

const char* Texto_Diccionario(const char* seccion, int n, const char* defecto) {
  return Texto_Seccion(PtrIdiomaDef ? PtrIdiomaDef->Seccion_Nombre(seccion) : nullptr, n, defecto);
}

TIdiomaDefGPS::TIdiomaDefGPS() : TIdiomaDefGPS("idioma.def") {}

TIdiomaDefGPS::TIdiomaDefGPS(const char* f) : TIdiomaDef(f) {}

// Runs from Seccion_Nombre and from Init2, whichever comes first; the count test stops a later
// call from adding the sections again.
void TIdiomaDefGPS::Registra_Secciones() {
  if (secciones.Numero() > 0) return;
  TIdiomaSeccion* todas[] = {&Idiomas,  &Windows,  &Printer,   &Macros,    &Gps,   &Varno,
                             &Opciones, &Menu,     &Vuelos,    &Rutas,     &Mapas, &Balizas,
                             &Comm,     &Relieves, &Race,      &OLC,       &Trailhub,
                             &Movingmap, &Graficas, &PocketVarnoComm, &Capas, &V3D, &Fotos,
                             &Video,    &Project1, &MapFactory};
  for (TIdiomaSeccion* s : todas) secciones_Anyade(*s);
}

TIdiomaSeccion* TIdiomaDefGPS::Seccion_Nombre(const char* nombre) {
  Registra_Secciones();
  for (int i = 0; i < secciones.Numero(); i++)
    if (std::strcmp(secciones[i].Nombre(), nombre) == 0) return &secciones[i];
  return nullptr;
}

// The two variant arguments are ignored: the base gets 0 in air mode and 1 on land. False comes
// back only when the read failed for a reason other than the unwritten cache.
bool TIdiomaDefGPS::Init2(int n, DString& error, int, int) {
  TIdiomaDef::Init2(n, error, Modo_Uso_Aire() ? 0 : 1, -1);
  Registra_Secciones();
  DString activos = Config.general.ActivatedLanguages.Get();
  if (!Lee(error, true)) {
    if (!CacheSinGrabar()) return false;
    // The texts are in place; only their cache could not be written (a full disk, a folder
    // that cannot be written). The program starts, the log tells.
    Error_Idioma(error.c_str());
    error = "";
  }
  Windows.SetCodepage(0);
  Idiomas.SeleccionaIdiomas(activos);
  TFicheroQRB::SetErrMsgs(Gps[50], Gps[51]);
  return true;
}

bool TIdiomaDefGPS::Lee(DString& error, bool) {
  Idiomas.codepage_forzado = Config.CodepageTexto;
  bool ok = TIdiomaDef::Lee(error, true);
  Gps.Modifica_Linea(1, Titulo_Varno_GPS);
  // A failed read keeps the previous caption; a dictionary without text 20 empties it.
  if (ok || CacheSinGrabar()) titulo_coordenadas = Gps.Existe(20) ? Gps.Linea(20).texto : DString("");
  const char* dom = Titulo_Varno_GPS_Dominant;
  if (dom && *dom && !std::strstr(dom, "Varnoxis"))
    for (int s = 0; s < secciones.Numero(); s++) {
      TIdiomaSeccion& sec = secciones[s];
      for (int i = 0; i < sec.Numero(); i++)
        if (sec.Existe(i)) sec.Linea(i).Sustituye("Varnoxis", dom);
    }
  return ok;
}

// A negative n asks for the configured language; 0 and numbers past the table give "en", so the
// result is never null.
const char* TIdiomaDefGPS::NomCurtIdioma2(int n) const {
  if (n < 0) n = Config.general.num_idioma.Get();
  if (n >= 1 && n < NumCodigos) return Codigos[n];
  return "en";
}

// Changes its argument: "pt_BR" is cut at the underscore and lower-cased to "pt", which gives 6. A
// form such as "pt-BR" stays whole and gives -1.
int TIdiomaDefGPS::NomCurt2Idioma(DString& codigo) const {
  int p = codigo.strchr('_');
  if (p >= 0) codigo.Get_str()[p] = 0;
  codigo.A_Minusculas();
  for (int i = 0; i < NumCodigos; i++)
    if (codigo == Codigos[i]) return i;
  return -1;
}

int TIdiomaDefGPS::DeviceLanguage() const {
  DString codigo("");  // this platform gives no device language
  return NomCurt2Idioma(codigo);
}

// The two tests are independent: plotter mode on land runs both blocks, adding "track" after
// "ploteo", while air mode alone adds nothing.
void TIdiomaDefGPS::Revisa_Macros(TMacrosIdiomaDef& m) {
  if (Modo_Plotter_Varnoxis) {
    m.Anyade("%VUELO%", "ploteo");
    m.Anyade("%VUELOS%", "ploteos");
    m.Anyade("%MAPA%", "carta");
    m.Anyade("%MAPAS%", "cartas");
  }
  if (!Modo_Uso_Aire()) {
    m.Anyade("%VUELO%", "track");
    m.Anyade("%VUELOS%", "tracks");
  }
}

void TIdiomaDefGPS::Error_Idioma(const char* texto) { Warning_Varnoxis(34001, texto, 1); }

// The hooks are bound even when the load fails. They look up PtrIdiomaDef at each call instead of
// keeping the dictionary they were bound with.
bool Inicia_Idioma_Varnoxis(DString& error) {
  bool ok = PtrIdiomaDef->Init2(Config.general.num_idioma.Get(), error, -1, -1);
  Enlaza_Textos_Idioma(Texto_Para_Coordenadas);
  // The foundation's messages (file errors and the like) in the chosen language too.
  Enlaza_Texto_Lengua(Texto_Para_Coordenadas);
  // Texts such as "{V42}" (option lists, element names) resolve through this dictionary.
  Enlaza_Referencias_Lengua([](DString& t) {
    if (PtrIdiomaDef) PtrIdiomaDef->Sustituye_Id_Idioma(t);
  });
  return ok;
}
