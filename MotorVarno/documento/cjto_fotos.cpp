/*
 * Reads geotagged photos from folders or group files, keeps them in a tree and draws them on the
 * map as thumbnails or icons. A folder read collects the JPEG names, sorts them and has each photo
 * load its position, date and small picture; failures are noted per folder and later gathered into
 * one warning text. Painting, extents and searches walk the same tree downwards. The set at the
 * top holds the folders plus one inner folder for loose photos, created on first use. Parents hold
 * their children through owning lists, so an element must be taken out of its list before it is
 * deleted elsewhere.
 */
#include "MotorVarno/documento/cjto_fotos.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/fuentes_idc.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/ajustes_fotos.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"
#include "MotorVarno/elementos/campos_programa.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

// Height in pixels of the pictures scaled down here; the width follows the photo's proportions.
const int kAltoMiniatura = 120;
// Obten_Campos_Props builds field names with this prefix and the tag's key, and the field methods
// parse them back, so the form must stay the same in all of them.
const char* const kPrefijoCampoExif = "Exif::";

DString Texto_W(int n) { return Texto_Idioma("Fotos", n); }

bool Es_Jpg(const TStringNomFitx& f) { return f.es_extension("jpg"); }

// Cuts blanks and line ends from both ends: "  foto \r" has a = 2 and b = 5, so four characters
// from 2 give "foto". A text of blanks alone gives an empty string.
std::string Recorta(const std::string& t) {
  const size_t a = t.find_first_not_of(" \t\r\n"), b = t.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

// The directory iterator also lists the folder itself and its parent; following either would leave
// the folder being read or read it again.
bool Es_Punto_o_Padre(const TStringNomFitx& entrada) {
  const DString n = entrada.nom_fitx_ext();
  return std::strcmp(n.c_str(), ".") == 0 || std::strcmp(n.c_str(), "..") == 0;
}

// The fallback is static because a reference to it is returned and must outlive the call.
TFontIG& Fuente_Etiqueta() {
  TFontIG* f = Config.balizas.Balizas_Fuente.f2();
  static TFontIG vacia;
  return f ? *f : vacia;
}

// Centres the label on p.x and starts it bajo pixels below p.y. The right edge is the left edge
// plus the full width, so an odd width loses no pixel to the halving: 41 wide at x = 100 runs from
// 80 to 121.
void Pinta_Nombre(IDCcoord& dc, const TStringNomFitx& nombre, const TPointIG& p, int bajo) {
  const DString texto = nombre.nom_fitx_sinext();
  dc.SetFont(Fuente_Etiqueta());
  const TSizeIG s = dc.GetTextExtent(texto.c_str(), -1);
  TRectIG r(p.x - s.cx / 2, p.y + bajo, p.x - s.cx / 2 + s.cx, p.y + bajo + s.cy);
  dc.SetTextColor(Config.balizas.Balizas_Color.Get());
  dc.SetBkMode(4);
  dc.DrawTextA(texto.c_str(), -1, r, 0, nombre.GetCodepage());
}

// Without the icon file a small camera, its lens centred on the photo's position.
const int kMedioAnchoCamara = 9, kMedioAltoCamara = 7;
// Painting order matters: the viewfinder and body come first, then the white lens, then its black
// centre, each over the one before.
void Pinta_Camara(IDCcoord& dc, const TPointIG& p) {
  const TRectIG cuerpo(p.x - kMedioAnchoCamara, p.y - kMedioAltoCamara + 2, p.x + kMedioAnchoCamara + 1,
                       p.y + kMedioAltoCamara + 1);
  dc.SetPen(TColoresIG::Black, 1, 0);
  dc.SetBrush(TColoresIG::Black);
  dc.Rectangle(TRectIG(p.x - 4, p.y - kMedioAltoCamara, p.x + 5, p.y - kMedioAltoCamara + 3));
  dc.Rectangle(cuerpo);
  dc.SetBrush(TColoresIG::White);
  dc.CircleSolid(p, 4);
  dc.SetBrush(TColoresIG::Black);
  dc.CircleSolid(p, 2);
}

}  // namespace

// ------------------------------------------------------------------------------------ photo

TFoto::TFoto(TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_FOTO, padre) { nombre = Texto_W(27); }

TFoto::~TFoto() = default;

// Copies only the name, position and date. The thumbnail and the EXIF data stay as they were in
// the destination, and the base class is not assigned, so the destination also keeps its own
// parent.
TFoto& TFoto::operator=(const TFoto& o) {
  nombre = o.nombre;
  posicion = o.posicion;
  fecha = o.fecha;
  con_fecha = o.con_fecha;
  return *this;
}

// Gives the file name, followed by the date when there is one, as in "a.jpg  2021-05-03 14:07:09".
// Fractions of a second are cut off, not rounded.
void TFoto::Nom__Elemento(DString& texto) {
  texto = nombre.nom_fitx_ext();
  if (!con_fecha) return;
  char t[64];
  std::snprintf(t, sizeof t, "  %04d-%02d-%02d %02d:%02d:%02d", fecha.anyo, fecha.mes, fecha.dia, fecha.hora,
                fecha.minuto, (int)fecha.segundos);
  texto << t;
}

// Loads all a photo needs to be listed and drawn. A missing position or date is no failure, but a
// photo without a usable picture is: false is returned with the reason in error. The object may
// then be half filled, and Anyade_Foto deletes it.
bool TFoto::Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc*) {
  try {
    nombre = fichero;
    // A group file may name anything: a device or a pipe would never end.
    struct stat st;
    if (stat(nombre.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      error << "Not a photo file: " << nombre.c_str();
      return false;
    }
    // The file name is added at the end, after a space; Motivo_Sin_Nombre relies on that form to
    // cut it off again.
    if (!exif.Abre(nombre, error)) {
      error << " " << nombre.c_str();
      return false;
    }
    // Collects the complaints about optional parts, so that a photo without coordinates, date or
    // embedded thumbnail does not fill the caller's error.
    DString e;
    if (!exif.GetCoordinates(posicion, e)) posicion = TPuntoCoord();
    con_fecha = exif.GetDate(fecha, e) && fecha.Es_Valido();
    bool hecha = false;
    // The embedded thumbnail is tried first, since it spares decoding the full picture. It passes
    // through a temporary file, which is released whether or not the reading worked.
    const TStringNomFitx temporal = GestorArchivosTemporales.Nuevo("thumb.jpg");
    if (temporal.strlen() > 0) {
      if (exif.Obrir_thumbnail(nullptr, temporal, e)) hecha = imagen.Lee(temporal.c_str(), e, nullptr, nullptr);
      GestorArchivosTemporales.Fin(temporal);
    }
    if (!hecha) {
      TDibIGformat entera;
      if (entera.Lee(nombre.c_str(), error, nullptr, nullptr) && entera.Width() > 0 && entera.AbsHeight() > 0) {
        // A 4000 x 3000 photo gives 4000 * 120 / 3000 = 160 pixels of width. The product is made
        // in 64 bits so that a huge width cannot overflow, and the minimum of 1 keeps a very tall,
        // narrow picture from ending with no width.
        const int ancho = std::max(1, (int)((int64_t)entera.Width() * kAltoMiniatura / entera.AbsHeight()));
        if (imagen.Crea(ancho, -kAltoMiniatura, 24, 0, nullptr, false)) {
          hecha = imagen.StretchDIBits(TRectIG(0, 0, ancho, kAltoMiniatura), entera.Rect(), entera);
        }
      }
    }
    if (!hecha) {
      // A reason already given by the picture reader is more precise, so the general text is used
      // only when there is none.
      if (error.strlen() == 0) error << "Error reading the picture " << nombre.c_str();
      return false;
    }
    TeGuarde();
    return true;
  } catch (...) {
    // An exception ends as an ordinary failure, so one bad photo does not stop the reading of its
    // whole folder.
    if (error.strlen() == 0) error << "Error reading the photo " << nombre.c_str();
    return false;
  }
}

bool TFoto::GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc*, const char*) {
  if (!exif.GuardaCoordinates(posicion)) error = "Error saving coordinates";
  // For another target the picture is copied first and the EXIF data written afterwards; in the
  // other order the copy would overwrite what was just written. The photo's own name does not
  // change, so it still refers to the file it was read from.
  if (!(fichero == nombre)) {
    if (!TFitxUtils::Copy_File(nombre.c_str(), fichero.c_str(), false)) {
      error = "Error saving file";
      return false;
    }
  }
  if (!exif.Guarda(fichero, error)) return false;
  TeGuarde();
  return true;
}

// For the position and the image, v.objeto points at this photo's own members: the caller must not
// delete them, nor use them once the photo is gone.
bool TFoto::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  switch (campo) {
    case CAMPOFOTO_fichero:
      v.texto = nombre.nom_fitx_ext();
      return true;
    case CAMPOFOTO_posicion:
      v.texto = "";
      posicion.Coord_a_String(v.texto, false, -1);
      v.objeto = &posicion;
      return true;
    case CAMPOFOTO_imagen:
      v.texto = "";
      v.objeto = &imagen;
      return true;
    default:
      break;
  }
  const char* id = campo >= CAMPO_REGISTRADO_BASE ? IDCampoRegistrado(campo) : nullptr;
  if (id && std::strncmp(id, kPrefijoCampoExif, std::strlen(kPrefijoCampoExif)) == 0) {
    // The key is the number after the prefix, so "Exif::306" looks for tag 306.
    const int key = std::atoi(id + std::strlen(kPrefijoCampoExif));
    v.texto = "";
    // The same key may exist in several sectors; the loop does not stop at the first, so the text
    // from the last sector that has it remains.
    for (int s = EXIF_SECTOR_IFD0; s <= EXIF_SECTOR_GPS; s++) {
      const int i = exif.BuscaTag(s, key);
      if (i >= 0) v.texto = exif[i].StrDescriptDatos();
    }
    return false;
  }
  return TElementoGPS::Retorna_Val_Campo_Global2(campo, v, p);
}

bool TFoto::Modifica_Campo_Global2(TEnumCampo campo, TValCampo&, DString&) {
  if (campo == CAMPOFOTO_posicion) return false;
  const char* id = campo >= CAMPO_REGISTRADO_BASE ? IDCampoRegistrado(campo) : nullptr;
  return id && std::strncmp(id, kPrefijoCampoExif, std::strlen(kPrefijoCampoExif)) == 0;
}

void TFoto::Obten_Campos_Props(TCampos& campos) {
  campos.Anyade(CAMPOFOTO_fichero);
  campos.Anyade(CAMPOFOTO_posicion);
  campos.Anyade(CAMPOFOTO_imagen);
  // Each tag found in this photo becomes a registered field, so the list of fields differs from
  // photo to photo.
  for (int i = 0; i < exif.Numero(); i++) {
    DString n(kPrefijoCampoExif);
    n << (int)exif[i].key;
    campos.Anyade(RegistraCampo(n.c_str(), exif[i].TagName(), MAG_TEXTO, TIPO_OBJ_FOTO));
  }
}

// A photo without a position leaves the rectangle untouched and returns false, which tells the
// caller that it added nothing.
bool TFoto::Incre_Extremos(TRectCoord& r) {
  if (!posicion.Rellenado()) return false;
  r.Incrementa(posicion, 0, false);
  return true;
}

// The type code is the only check on destino: the caller must pass a pointer to a TFoto whenever
// it passes TIPO_OBJ_FOTO.
bool TFoto::Clonate(TTipoObjetoGPS tipo, void* destino) const {
  if (tipo != TIPO_OBJ_FOTO || !destino) return false;
  *static_cast<TFoto*>(destino) = *this;
  return true;
}

bool TFoto::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = posicion.Rellenado() ? 23 : 8;
  fichero = "";
  return false;
}

bool TFoto::Aceptas_Drag(TElementoGPS& e, bool flag) {
  return flag && (e.Tipo() == TIPO_OBJ_TRACK || e.Tipo() == TIPO_OBJ_BALIZA);
}

void TFoto::Desplaza_a(TPuntoCoord& p, int) {
  posicion = p;
  TeModifique();
}

// Draws the line from the photo's place on the map to p while dragging; without a position, or
// when it cannot be converted to a screen point, nothing is drawn.
void TFoto::Pinta_Drag(IDCcoord& dc, const TPointIG& p, int, int) {
  TPointIG q;
  if (!posicion.Rellenado() || !dc.cvar(posicion, q)) return;
  dc.SetPen(TColoresIG::Black, 1, 0);
  dc.Line(q, p, 0);
}

// Dropping a waypoint on a photo gives the photo its position and uses the waypoint up. On true
// the waypoint has been deleted and the caller must not touch it again; on false it is intact. It
// must therefore have been created with new.
bool TFoto::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString&) {
  if (pos.rechazable || hijo.Tipo() != TIPO_OBJ_BALIZA) return false;
  TPuntoCoord* c = hijo.CoordPtr(0);
  if (!c) return false;
  // Copied before the delete below, because c points into the waypoint. An altitude of 123.456
  // ends as 123.46.
  posicion = *c;
  // The altitude keeps the two decimals of its text form.
  char t[48];
  std::snprintf(t, sizeof t, "%.2f", (double)c->altura);
  posicion.altura = (float)std::atof(t);
  TeModifique();
  // A waypoint still held by its list leaves it first: deleted in place, the list would keep
  // a dangling pointer.
  if (TElementoGPS* p = hijo.Padre())
    if (p != this && p->Busca_Elemento_GPS(hijo)) p->Saca_Hijo(hijo);
  delete &hijo;
  return true;
}

bool TFoto::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  menu.Anyade_Comanda(Command_Fotos_Mostrar_Foto, true, Texto_W(23).c_str(), nullptr, nullptr, -1, false);
  for (int c :
       {Command_Popup_Vistas_Ver_Propiedades, Command_Vistas_Zoom_To_it, Command_Archivo_Finaliza_Edit_Track,
        Command_Popup_Archivo_Guardar_Como, Command_Popup_Archivo_FileExplorer})
    menu.Anyade_Comanda(c);
  return true;
}

// The selection marks are drawn only on this path: TFotos::Pinta_Elemento calls Pinta directly
// with a mask of 0.
void TFoto::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels* sels) {
  Pinta(dc, sels ? sels->GetSelMask(this) : 0);
}

// Draws either the thumbnail or the icon, according to the settings, and stores half the drawn
// size in medio_ancho and medio_alto, so these follow the latest painting. When nothing is drawn
// they keep their earlier values.
void TFoto::Pinta(IDCcoord& dc, int seleccion) {
  TPointIG p;
  if (!posicion.Rellenado() || !dc.cvar(posicion, p)) return;
  if (Config.fotos.Pinta_thumbnail.Get()) {
    if (imagen.Width() <= 5) return;
    int ancho = imagen.Width();
    const int modo = Config.fotos.Thumbnail.Get();
    const int tope = modo == 2 ? 64 : modo == 3 ? 32 : 0;
    // Shrinks in steps of 1.1 until the width fits, so the result may lie below the limit: 160
    // with a limit of 64 goes 145, 131, 119, 108, 98, 89, 80, 72, 65 and ends at 59. Cutting to
    // int makes every step smaller, so the loop ends.
    if (tope > 0)
      while (ancho > tope) ancho = (int)(ancho / 1.1);
    // Applies the same ratio to the height: for a picture 160 x 120 drawn 59 wide, 120 / (160 /
    // 59) gives 44.
    const int alto = (int)(imagen.AbsHeight() / ((double)imagen.Width() / ancho));
    medio_ancho = ancho / 2;
    medio_alto = alto / 2;
    TRectIG r(p.x - ancho / 2, p.y - alto / 2, p.x - ancho / 2 + ancho, p.y - alto / 2 + alto);
    dc.StretchDIBits(r, imagen.Rect(), imagen, 0);
    dc.SetPen(TColoresIG::Black, 2, 0);
    dc.Rectangle_Vacio(r);
    // The label starts two pixels below the lower edge: with a height of 44 that is 44 - 22 + 2 =
    // 24 below the point.
    if (Config.fotos.Pinta_Nom_Fotos.Get()) Pinta_Nombre(dc, nombre, p, alto - alto / 2 + 2);
    if (seleccion & 1) {
      dc.SetPen(TColoresIG::LtRed, 3, 0);
      dc.Rectangle_Vacio(r);
    }
    // Drawn after the red frame, so the blue one covers it when both bits are set.
    if (seleccion & 2) {
      dc.SetPen(TColoresIG::LtBlue, 3, 0);
      dc.Rectangle_Vacio(r);
    }
    return;
  }
  TStringNomFitx icono;
  icono.Set_Path_y_Fitx(TCacheBMP::Carpeta_Simbolos().c_str(), "internal");
  icono << "/foto.bmp";
  TDibIGyMask* bmp = CacheBMP.Carga_DIB_nomfitx(icono, false);
  // The marks come before the icon so that it stays visible on top of them. With both bits set,
  // the second disc covers the first and the black rings remain.
  if (seleccion & 2) {
    dc.SetPen(TColoresIG::LtRed, 1, 0);
    dc.SetBrush(TColoresIG::LtRed);
    dc.CircleSolid(p, 12);
  }
  if (seleccion & 1) {
    dc.SetPen(TColoresIG::LtRed, 1, 0);
    dc.SetBrush(TColoresIG::LtRed);
    dc.CircleSolid(p, 12);
    dc.SetPen(TColoresIG::Black, 1, 0);
    for (int radio : {12, 10, 8}) dc.Circle(p, (float)radio);
  }
  int bajo = 8;
  if (bmp && bmp->Width() > 0) {
    const int w = bmp->Width(), h = bmp->AHeight();
    TRectIG r(p.x - w / 2, p.y - h / 2, p.x - w / 2 + w, p.y - h / 2 + h);
    dc.StretchDIBits_Mask(r, TRectIG(0, 0, w, h), *bmp);
    medio_ancho = w / 2;
    medio_alto = h / 2;
    // Half the icon rounded up, plus two pixels of gap: a height of 15 gives 15 - 7 + 2 = 10.
    bajo = h - h / 2 + 2;
  } else {
    Pinta_Camara(dc, p);
    medio_ancho = kMedioAnchoCamara;
    medio_alto = kMedioAltoCamara;
    bajo = kMedioAltoCamara + 2;
  }
  if (Config.fotos.Pinta_Nom_Fotos.Get()) Pinta_Nombre(dc, nombre, p, bajo);
}

// ------------------------------------------------------------------------------------ folder

TFotos::TFotos(TElementoGPS* padre, uint8_t flag) : TElementoGPS(TIPO_OBJ_FOTOS, padre), flag(flag) {
  nombre = Texto_W(27);
  flags |= FLAG_ELEM_VISIBLE;
}

TFotos::~TFotos() = default;

void TFotos::Vacia() { fotos.Vacia(true); }

// A folder has no file of its own to write here, so this call fails every time; photos are saved
// one by one through TFoto::GravateComo.
bool TFotos::GravateComo(const TStringNomFitx&, DString& error, TMonitorProc*, const char*) {
  error = "_!!! TFotos::Gravate";
  return false;
}

// The photo joins the list only after it has been read, so the list never receives a half-loaded
// one from here. A failure is stored with the path exactly as given, which Motivo_Sin_Nombre later
// compares with the end of the reason.
bool TFotos::Anyade_Foto(const TStringNomFitx& fichero, DString& error) {
  TFoto* f = new TFoto(this);
  DString e;
  if (!f->Lee(fichero, e, nullptr)) {
    error = e;
    no_leidas.emplace_back(fichero.c_str(), e.c_str() ? e.c_str() : "");
    delete f;
    return false;
  }
  fotos.Anyade(*f);
  return true;
}

namespace {

// The reader's reason without the file name it ends with.
std::string Motivo_Sin_Nombre(const std::string& fichero, const std::string& error) {
  const std::string cola = " " + fichero;
  if (error.size() > cola.size() && error.compare(error.size() - cola.size(), cola.size(), cola) == 0)
    return error.substr(0, error.size() - cola.size());
  return error;
}

// What the reader's terse texts mean to whoever took the photo; empty for the texts that say
// it themselves.
DString Explicacion(const std::string& motivo) {
  // Matched by the beginning of the reason, first entry wins. texto is the number in the "Fotos"
  // language table and defecto the English wording passed along with it.
  struct TExplicacion {
    const char* inicio;
    int texto;
    const char* defecto;
  };
  static const TExplicacion kExplicaciones[] = {
      {"Error in SOI", 68, "it is not a JPEG picture"},
      {"File not found!", 69, "the file cannot be opened"},
      {"Error APP1", 70, "its EXIF block is damaged"},
      {"Error in EXIF", 70, "its EXIF block is damaged"},
      {"Error TIF", 70, "its EXIF block is damaged"},
      {"Error 0th IFD", 70, "its EXIF block is damaged"},
      {"ptrNext", 70, "its EXIF block is damaged"},
      {"Error en Lee_Tags", 70, "its EXIF block is damaged"},
      {"Tagtype", 70, "its EXIF block is damaged"},
  };
  for (const TExplicacion& e : kExplicaciones)
    if (motivo.compare(0, std::strlen(e.inicio), e.inicio) == 0) return Texto_Idioma("Fotos", e.texto, e.defecto);
  return DString();
}

// Adds one line per failure, here and in the subfolders, and counts them in n, which the caller
// must set to 0. A known reason shows both texts, as in "a.jpg: it is not a JPEG picture (Error in
// SOI)"; an unknown one shows only the reader's.
void Lista_No_Leidas(const TFotos& f, DString& texto, int& n) {
  for (const auto& nl : f.no_leidas) {
    const TStringNomFitx nombre(nl.first.c_str());
    const std::string motivo = Motivo_Sin_Nombre(nl.first, nl.second);
    texto << "\n" << nombre.nom_fitx_ext().c_str() << ": ";
    const DString e = Explicacion(motivo);
    if (e.strlen())
      texto << e.c_str() << " (" << motivo.c_str() << ")";
    else
      texto << motivo.c_str();
    n++;
  }
  for (int i = 0; i < f.subcarpetas.Numero(); i++) Lista_No_Leidas(f.subcarpetas[i], texto, n);
}

}  // namespace

// Returns an empty text when nothing failed. The lines are gathered first because the heading
// needs their total.
DString TFotos::Aviso_No_Leidas() const {
  DString lineas, t;
  int n = 0;
  Lista_No_Leidas(*this, lineas, n);
  if (n == 0) return t;
  t.Dsprintf_Verificado("is", "%d photos of %s could not be read:", Texto_Idioma("Fotos", 64).c_str(), n,
                        nombre.nom_fitx_ext().c_str());
  t << lineas.c_str();
  return t;
}

// The extension decides: FGRP is read as a group file, anything else as a folder. The set of
// visited folders starts empty here and is shared by the whole descent.
bool TFotos::Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  nombre = fichero;
  fotos.Vacia(true);
  no_leidas.clear();
  flag = 1;
  if (fichero.es_extension("FGRP")) return Lee_Grupo(fichero, error);
  TCarpetasVisitadas visitadas;
  return Lee_Carpeta(fichero, error, monitor, visitadas);
}

bool TFotos::Lee_Grupo(const TStringNomFitx& fichero, DString& error) {
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfTexto)) {
    char t[1024];
    std::snprintf(t, sizeof t, Texto_Idioma("DirizAVE", 50).c_str(), fichero.c_str());
    error = t;
    return false;
  }
  const TStringNomFitx carpeta = fichero.Obten_Carpeta();
  DString linea, ultimo_error;
  bool alguna = false;
  // A last line without a line end may come back with false but with text in linea; the second
  // condition lets it be processed, and the eof test below then ends the loop.
  while (f.get_linea_CR(linea) || linea.strlen() > 0) {
    const std::string l(linea.c_str());
    // Split at the first equals sign only, so a file name may contain one: "foto=a=b.jpg" gives
    // the value "a=b.jpg". Lines with another key, or with no equals sign, are ignored.
    const size_t igual = l.find('=');
    if (igual != std::string::npos) {
      const std::string clave = Recorta(l.substr(0, igual)), valor = Recorta(l.substr(igual + 1));
      if (strcasecmp(clave.c_str(), "foto") == 0 && !valor.empty()) {
        TStringNomFitx foto(valor.c_str());
        // A relative entry lies beside the group file.
        if (!foto.Path_Absoluto()) {
          foto = carpeta;
          foto << valor.c_str();
        }
        if (Anyade_Foto(foto, ultimo_error)) alguna = true;
      }
    }
    if (f.eof()) break;
  }
  // One photo read is enough for success; the failures of the others remain in no_leidas. The
  // general text serves when the group names no photo at all.
  if (!alguna) error = ultimo_error.strlen() > 0 ? ultimo_error : Texto_Idioma("Fotos", 52, "No photos could be read");
  return alguna;
}

bool TFotos::Lee_Carpeta(const TStringNomFitx& carpeta, DString& error, TMonitorProc* monitor,
                         TCarpetasVisitadas& visitadas) {
  nombre = carpeta;
  TIdCarpeta id;
  // The folder enters its own identity before descending, so a link inside it that leads back here
  // is recognised.
  if (Id_Carpeta(carpeta.c_str(), id)) visitadas.insert(id);
  TStringNomFitx patron;
  patron.Set_Path_y_Fitx(carpeta.c_str(), "*.*");

  Vector<TStringNomFitx> jpgs(0, 100);
  {
    TIteradorFitx it(patron);
    while (it.Siguiente2()) {
      if (Es_Punto_o_Padre(it) || it.Es_Carpeta()) continue;
      if (Es_Jpg(it)) jpgs.Anyade(TStringNomFitx(it));
    }
  }
  // In name order, whatever order the file system lists them in.
  std::vector<std::string> orden;
  for (int i = 0; i < jpgs.Numero(); i++) orden.push_back(jpgs[i].c_str());
  // Plain byte order, so capitals come before small letters: "B.jpg" precedes "a.jpg".
  std::sort(orden.begin(), orden.end());
  for (int i = 0; i < jpgs.Numero(); i++) jpgs[i] = TStringNomFitx(orden[(size_t)i].c_str());
  DString ultimo_error;
  bool algo = false;
  // The total covers this folder's own photos; subfolders are read without a monitor so as not to
  // upset the count.
  if (monitor) monitor->Start(jpgs.Numero());
  for (int i = 0; i < jpgs.Numero(); i++) {
    if (monitor && !monitor->Incre(1)) break;
    if (Anyade_Foto(jpgs[i], ultimo_error)) algo = true;
  }
  if (Config.fotos.Abre_Subdirectorios_Fotos.Get()) {
    // The names are collected first and the iterator closed at the end of the block, so the
    // descent does not keep a directory open at every level.
    Vector<TStringNomFitx> subs(0, 10);
    {
      TIteradorFitx it(patron);
      while (it.Siguiente2()) {
        if (Es_Punto_o_Padre(it)) continue;
        TIdCarpeta sid;
        // A folder met again (a link back up, or one reached twice) is not read again.
        if (Id_Carpeta(it.c_str(), sid) && visitadas.insert(sid).second) subs.Anyade(TStringNomFitx(it));
      }
    }
    for (int i = 0; i < subs.Numero(); i++) {
      TFotos* s = new TFotos(this);
      DString e;
      // A subfolder is kept only if it, or something below it, gave a photo. That also counts as
      // success for this folder, even when it has no photos of its own.
      if (s->Lee_Carpeta(subs[i], e, nullptr, visitadas)) {
        subcarpetas.Anyade(*s);
        algo = true;
      } else {
        delete s;
      }
    }
  }
  if (!algo) error = ultimo_error.strlen() > 0 ? ultimo_error : Texto_Idioma("Fotos", 52, "No photos could be read");
  return algo;
}

void TFotos::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) {
  // Hiding a folder hides its subfolders too, since they are painted from here.
  if (!(flags & FLAG_ELEM_VISIBLE)) return;
  for (int i = 0; i < fotos.Numero(); i++) fotos[i].Pinta(dc, 0);
  for (int i = 0; i < subcarpetas.Numero(); i++) subcarpetas[i].Pinta_Elemento(dc, params, sels);
}

bool TFotos::Incre_Extremos(TRectCoord& r) {
  bool algo = false;
  // The call stands to the left of the ||; the other way round, the first success would skip the
  // remaining photos and the extent would be too small.
  for (int i = 0; i < fotos.Numero(); i++) algo = fotos[i].Incre_Extremos(r) || algo;
  for (int i = 0; i < subcarpetas.Numero(); i++) algo = subcarpetas[i].Incre_Extremos(r) || algo;
  return algo;
}

// Replaces the destination's photos with copies whose parent is the destination; its name and
// subfolders are not touched. destino must not be this same folder, because its photos are emptied
// before the copying starts.
bool TFotos::Clonate(TTipoObjetoGPS tipo, void* destino) const {
  if (tipo != TIPO_OBJ_FOTOS || !destino) return false;
  TFotos* d = static_cast<TFotos*>(destino);
  d->fotos.Vacia(true);
  for (int i = 0; i < fotos.Numero(); i++) {
    TFoto* f = new TFoto(d);
    *f = fotos[i];
    d->fotos.Anyade(*f);
  }
  return true;
}

// Appends without clearing the list, and the result is the length of the whole list, including
// whatever the caller already had in it.
int TFotos::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  for (int i = 0; i < fotos.Numero(); i++) lista.Anyade(fotos[i]);
  for (int i = 0; i < subcarpetas.Numero(); i++) lista.Anyade(subcarpetas[i]);
  return lista.Numero();
}

bool TFotos::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = 9;
  fichero = "";
  return false;
}

// Compares addresses, not contents, at any depth. The folder itself does not count as found, so
// callers test for it separately.
bool TFotos::Busca_Elemento_GPS(const TElementoGPS& e) const {
  for (int i = 0; i < fotos.Numero(); i++)
    if (&fotos[i] == &e) return true;
  for (int i = 0; i < subcarpetas.Numero(); i++)
    if (&subcarpetas[i] == &e || subcarpetas[i].Busca_Elemento_GPS(e)) return true;
  return false;
}

// Looks only among this folder's direct photos, by full equality of the stored name.
TElementoGPS* TFotos::Busca_Elemento_GPS_nom(const TStringNomFitx& f) {
  for (int i = 0; i < fotos.Numero(); i++)
    if (fotos[i].nombre == f) return &fotos[i];
  return nullptr;
}

void TFotos::Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros, Vector<TStringNomFitx>& otros) {
  ficheros.Anyade(nombre);
  for (int i = 0; i < fotos.Numero(); i++) ficheros.Anyade(fotos[i].nombre);
  for (int i = 0; i < subcarpetas.Numero(); i++) subcarpetas[i].Lista_Todos_Archivos(ficheros, otros);
}

// Computed from the photos each time, so changing a photo is enough for all the folders above it
// to report it.
bool TFotos::Modificado() const {
  for (int i = 0; i < fotos.Numero(); i++)
    if (fotos[i].Modificado()) return true;
  for (int i = 0; i < subcarpetas.Numero(); i++)
    if (subcarpetas[i].Modificado()) return true;
  return false;
}

// Detaches the element without deleting it, searching the subfolders as well; on true the caller
// becomes its owner. On false nothing has changed.
bool TFotos::Saca_Hijo(TElementoGPS& hijo) {
  if (TFoto* f = dynamic_cast<TFoto*>(&hijo))
    if (fotos.EliminaP_sinDelete(f)) return true;
  if (TFotos* s = dynamic_cast<TFotos*>(&hijo))
    if (subcarpetas.EliminaP_sinDelete(s)) return true;
  for (int i = 0; i < subcarpetas.Numero(); i++)
    if (subcarpetas[i].Saca_Hijo(hijo)) return true;
  return false;
}

bool TFotos::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  menu.Anyade_Comanda(Command_Fotos_Crear_Waypoints, false, Texto_W(22).c_str(), nullptr, nullptr, -1, false);
  menu.Anyade_Comanda(Command_Fotos_Recargar_Carpeta, false, Texto_W(5).c_str(), nullptr, nullptr, -1, false);
  menu.Anyade_Comanda(Command_Fotos_Geoetiquetar, false, Texto_W(51).c_str(), nullptr, nullptr, -1, false);
  menu.Anyade_Comanda(Command_Popup_Archivo_FileExplorer);
  return true;
}

// ------------------------------------------------------------------------------------ set

TCjtoFotos::TCjtoFotos(TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_CJTO_FOTOS, padre) { nombre = "Fotos"; }

TCjtoFotos::~TCjtoFotos() { delete sueltas; }

// Takes ownership of the photo. Its parent becomes the set and not the inner folder, so removing
// it through its parent goes to TCjtoFotos::Saca_Hijo, which passes the request on to the inner
// folder.
void TCjtoFotos::Anyade_Suelta(TFoto& foto) {
  if (!sueltas) sueltas = new TFotos(this, 0);
  sueltas->fotos.Anyade(foto);
  foto.Set_Padre(this);
}

void TCjtoFotos::Nom__Elemento(DString& texto) { texto = Texto_W(27); }

void TCjtoFotos::Vacia() {
  delete sueltas;
  // Must be null again, because Anyade_Suelta creates a new inner folder only when it finds none.
  sueltas = nullptr;
  carpetas.Vacia(true);
}

bool TCjtoFotos::Incre_Extremos(TRectCoord& r) {
  bool algo = false;
  for (int i = 0; i < carpetas.Numero(); i++) algo = carpetas[i].Incre_Extremos(r) || algo;
  if (sueltas) algo = sueltas->Incre_Extremos(r) || algo;
  return algo;
}

int TCjtoFotos::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) {
  for (int i = 0; i < carpetas.Numero(); i++) lista.Anyade(carpetas[i]);
  // The loose photos are listed as direct children of the set; the inner folder that holds them
  // does not appear.
  if (sueltas) sueltas->ObtenHijos_Adv(lista, params);
  return lista.Numero();
}

bool TCjtoFotos::TieneHijos() const { return carpetas.Numero() + (sueltas ? sueltas->NumeroHijos() : 0) > 0; }

bool TCjtoFotos::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = 10;
  fichero = "";
  return false;
}

bool TCjtoFotos::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  for (int i = 0; i < carpetas.Numero(); i++)
    if (&carpetas[i] == &e || carpetas[i].Busca_Elemento_GPS(e)) return true;
  return sueltas && (&e == sueltas || sueltas->Busca_Elemento_GPS(e));
}

// Folders come before loose photos, and a folder's own name is compared before the photos in it.
TElementoGPS* TCjtoFotos::Busca_Elemento_GPS_nom(const TStringNomFitx& f) {
  for (int i = 0; i < carpetas.Numero(); i++) {
    if (carpetas[i].nombre == f) return &carpetas[i];
    if (TElementoGPS* e = carpetas[i].Busca_Elemento_GPS_nom(f)) return e;
  }
  return sueltas ? sueltas->Busca_Elemento_GPS_nom(f) : nullptr;
}

// On true the set owns the folder, which must have been created with new and belong to no other
// list. Nothing checks whether a folder of the same name is already present.
bool TCjtoFotos::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString&) {
  if (pos.rechazable || hijo.Tipo() != TIPO_OBJ_FOTOS) return false;
  TFotos* f = dynamic_cast<TFotos*>(&hijo);
  if (!f) return false;
  carpetas.Anyade(*f);
  f->Set_Padre(this);
  return true;
}

// Tries the set's own folders, then their contents, then the loose photos. The element is only
// detached, so the caller must delete it or place it elsewhere.
bool TCjtoFotos::Saca_Hijo(TElementoGPS& hijo) {
  if (TFotos* f = dynamic_cast<TFotos*>(&hijo))
    if (carpetas.EliminaP_sinDelete(f)) return true;
  for (int i = 0; i < carpetas.Numero(); i++)
    if (carpetas[i].Saca_Hijo(hijo)) return true;
  return sueltas && sueltas->Saca_Hijo(hijo);
}

bool TCjtoFotos::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  menu.Anyade_Comanda(Command_Fotos_Abrir_Carpeta, false, Texto_W(21).c_str(), nullptr, nullptr, -1, false);
  menu.Anyade_Comanda(Command_Fotos_Carpetas, false, Texto_Idioma("Menu", 293).c_str(), nullptr, nullptr, -1, false);
  return true;
}
