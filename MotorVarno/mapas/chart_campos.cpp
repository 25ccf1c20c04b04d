// A map's data fields, its context menu and the questions asked of it at a point. Most of
// them go to the vector data when the map has one.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/visor_grandes_bitmaps.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_mapa.h"
#include "MotorVarno/elementos/campos_xml.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts_balizas.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/geocode_raster.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/routing/indice_geocodes_mpvf.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/routing/red_mapa_redes.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"

namespace {

// Text n of a section of the language file; empty without one.
DString Texto_Lengua(const char* seccion, int n) {
  TIdiomaSeccion* s = PtrIdiomaDef ? PtrIdiomaDef->Seccion_Nombre(seccion) : nullptr;
  if (!s || !s->Existe(n)) return DString("");
  return (*s)[n];
}

void Texto_Numero(TValCampo& v, double x, const char* formato) {
  char b[64];
  std::snprintf(b, sizeof b, formato, x);
  v.texto = b;
}

}  // namespace

// ---- fields

bool TMapa::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  try {
    TMapaVectorialBase* vd = MapaVectorial;
    switch ((int)campo) {
      case CAMPOMAP_nombre_fichero:
        v.texto = nombre.c_str();
        break;
      case CAMPOMAP_nombre:
        v.texto = Name.strlen() > 0 ? DString(Name) : nombre.nom_fitx_sinext();
        break;
      case CAMPOMAP_escala:
        v.numero = Escala_Mpix();
        break;
      case CAMPOMAP_primario:
        v.numero = Primario ? 1 : 0;
        break;
      case CAMPOMAP_memoria:
        Texto_Numero(v, (double)Memoria_Total_Usada(false) / 1048576.0, "%.1f Mb");
        break;
      case CAMPOMAP_codepage:
      case CAMPOMAP_dibujo_suave:
      case CAMPOMAP_prioridad:
      case CAMPOMAP_puntos:
      case CAMPOMAP_rotado:
      case CAMPOMAP_Info_Debug:
      case CAMPOMAP_version:
        if (!vd) return false;
        return vd->Retorna_Val_Campo_Global2(campo, v, p);
      case CAMPOMAP_zoom_actual:
        v.texto = "!!!";
        break;
      case CAMPOMAP_bitmap:
        v.texto = Bitmap.c_str();
        break;
      case CAMPOMAP_tipo: {
        if (Es_Vacio())
          v.texto = Texto_Lengua("Mapas", 143);
        else
          v.texto = MapaVectorial ? "Vector Map" : "Raster Map";
        if (Modo_Desarrollador()) v.texto << " " << (int)Type;
        break;
      }
      case CAMPOMAP_proyeccion:
        v.texto = Proyeccion.Descripcion();
        v.objeto = &Proyeccion;
        break;
      case CAMPOMAP_tamanyo_pixels:
        v.texto = "";
        v.texto << (int)BitmapWidth << " x " << (int)BitmapHeight;
        break;
      case CAMPOMAP_bits_pixel:
        v.texto = "";
        if (Dib) v.texto << Dib->Bits_Per_Pixel();
        break;
      case CAMPOMAP_tamanyo_metros: {
        v.texto = "";
        const double pm = Escala_pixM(nullptr);
        if (pm > 0.00001) {
          char b[96];
          std::snprintf(b, sizeof b, "%.0fm x %.0fm", BitmapWidth / pm, BitmapHeight / pm);
          v.texto = b;
        }
        break;
      }
      case CAMPOMAP_datum:
        v.texto = Datums[vd ? vd->datum : Datum].nombre.c_str();
        break;
      case CAMPOMAP_puntos_calibracion:
        v.numero = Puntos.Numero();
        break;
      case CAMPOMAP_vect_transparente:
        v.numero = 1;
        break;
      case CAMPOMAP_Orientacion_Y:
        if (!Dib)
          v.texto = "--";
        else
          v.texto = Dib->Height() < 0 ? "Y down" : "Y up";
        break;
      case CAMPOMAP_carpeta:
        v.texto = nombre.npath();
        break;
      case CAMPOMAP_color_transparente:
        if (TransparentColor == -1) {
          v.numero = -1;
          v.texto = Texto_Lengua("DirizAVE", 163);
          return true;
        }
        v.numero = TransparentColor;
        break;
      case CAMPOMAP_tiempo_recarga:
        v.numero = (double)ReloadTime;
        break;
      case CAMPOMAP_tolerancia_transparente:
        v.numero = TolTransparentColor;
        break;
      case CAMPOMAP_zoom_min:
      case CAMPOMAP_zoom_max: {
        const float nivel = campo == CAMPOMAP_zoom_min ? MinZoomLevel : MaxZoomLevel;
        v.numero = nivel;
        if (nivel < 0.0001f) {
          v.texto = Texto_Lengua("DirizAVE", 143);
          return false;
        }
        break;
      }
      case CAMPOMAP_angulo_proyeccion: {
        char b[64];
        std::snprintf(b, sizeof b, "%.3f", Calc_Angulo_Proyeccion());
        v.texto = b;
        v.texto << Texto_Lengua("DirizAVE", 97).c_str();
        return true;
      }
      case CAMPOMAP_paleta: {
        v.texto = "";
        const uint32_t* paleta = Dib ? Dib->GetPallete() : nullptr;
        const int n = Dib ? Dib->GetNumColorsPallete() : 0;
        for (int i = 0; paleta && i < n; i++) {
          char b[16];
          std::snprintf(b, sizeof b, "%06X ", paleta[i] & 0xFFFFFFu);
          v.texto << b;
        }
        break;
      }
      case CAMPOMAP_num_colores_paleta:
        v.numero = Dib && Dib->GetPallete() ? Dib->GetNumColorsPallete() : 0;
        break;
      case CAMPOMAP_carpeta_iconos:
        // A folder's name: no number to format.
        v.texto = GetPathIcons();
        return true;
      case CAMPOMAP_proyeccion_vista:
        if (ProjectionToView) {
          v.texto = ProjectionToView->Descripcion();
          v.objeto = ProjectionToView;
        } else {
          v.texto = "..";
        }
        break;
      case CAMPOMAP_orientacion: {
        char b[64];
        std::snprintf(b, sizeof b, "%g", Orientation);
        v.texto = b;
        v.texto << Texto_Lengua("DirizAVE", 97).c_str() << " ";
        std::snprintf(b, sizeof b, "%g", OrientationRange);
        v.texto << b;
        return false;
      }
      case CAMPOMAP_matrix: {
        v.texto = "";
        for (int i = 0; i < 3; i++) {
          char b[160];
          std::snprintf(b, sizeof b, "%.8f  %.8f  %.8f\r\n", Matriz_BMP_Proy.m[i][0], Matriz_BMP_Proy.m[i][1],
                        Matriz_BMP_Proy.m[i][2]);
          v.texto << b;
        }
        break;
      }
      case CAMPOMAP_compresion:
        v.texto = "";
        if (Dib && Dib->pVisorGrandesBitmaps) Dib->pVisorGrandesBitmaps->GetCompresionStr(v.texto);
        break;
      case CAMPOMAP_tilesize:
        v.texto = "";
        if (Dib && Dib->pVisorGrandesBitmaps) {
          const TSizeIG t = Dib->pVisorGrandesBitmaps->GetTileSize();
          if (t.cx > 0) v.texto << (int)t.cx << " x " << (int)t.cy;
        }
        break;
      case CAMPOMAP_descripcion:
        v.texto = Description;
        break;
      case CAMPOMAP_extension_coords: {
        TRectCoord r;
        v.texto = "";
        if (Incre_Extremos(r)) {
          double o, s, e, n;
          r.Exporta_LatLon84(o, s, e, n);
          char b[160];
          std::snprintf(b, sizeof b, "%f, %f, %f, %f", o, s, e, n);
          v.texto = b;
        }
        break;
      }
      case CAMPOMAP_opacidad:
        v.numero = Opacidad;
        break;
      case CAMPOELEM_memoria:
        v.numero = (double)Memoria_Total_Usada(true);
        v.texto = "";
        v.texto << (long long)Memoria_Total_Usada(true);
        return true;
      case CAMPOELEM_visible:
        v.numero = (flags & FLAG_ELEM_VISIBLE) ? 1 : 0;
        break;
      default:
        v.texto = "Internal Error";
        return false;
    }
    Prepara_String_Campo(campo, v, p);
    return true;
  } catch (...) {
    v.texto = "Undef. error in TMapa::Retorna_Val_Campo_Global2";
    return false;
  }
}

bool TMapa::Campo_Global_Editable(TEnumCampo campo) const {
  switch ((int)campo) {
    case CAMPOMAP_color_transparente:
    case CAMPOMAP_tiempo_recarga:
    case CAMPOMAP_tolerancia_transparente:
    case CAMPOMAP_zoom_min:
    case CAMPOMAP_zoom_max:
    case CAMPOMAP_opacidad:
    case CAMPOELEM_visible:
      return true;
    case CAMPOMAP_escala:
    case CAMPOMAP_proyeccion:
    case CAMPOMAP_dibujo_suave:
    case CAMPOMAP_Info_Debug:
    case CAMPOMAP_carpeta_iconos:
    case CAMPOMAP_proyeccion_vista:
      return MapaVectorial && MapaVectorial->Campo_Global_Editable(campo);
    default:
      return false;
  }
}

bool TMapa::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
  switch ((int)campo) {
    case CAMPOMAP_escala:
    case CAMPOMAP_vect_transparente:
    case CAMPOMAP_dibujo_suave:
    case CAMPOMAP_carpeta_iconos:
      return MapaVectorial ? MapaVectorial->Modifica_Campo_Global2(campo, v, error) : true;
    case CAMPOMAP_bitmap:
      Bitmap = v.texto.c_str();
      return true;
    case CAMPOMAP_proyeccion:
      // The vector data follows the calibration's projection, and the map its new extent.
      if (MapaVectorial) {
        MapaVectorial->Reproyecta(Proyeccion);
        Set_Extremos_Mapa_Vectorial();
      }
      return true;
    case CAMPOMAP_proyeccion_vista:
      return true;
    case CAMPOMAP_color_transparente:
    case CAMPOMAP_tolerancia_transparente: {
      if (campo == CAMPOMAP_color_transparente)
        TransparentColor = v.AsInteger();
      else
        TolTransparentColor = (uint8_t)v.AsInteger();
      const bool ok = AplicaFiltros(error);
      TeModifique();
      return ok;
    }
    case CAMPOMAP_tiempo_recarga: {
      double s = v.numero;
      const TEnumUnidades inter = Unidades.Unidad_Internacional(MAG_TIEMPO);
      if (v.unidad != 0 && v.unidad != inter) s = Unidades.Convierte(s, MAG_TIEMPO, (TEnumUnidades)v.unidad, inter);
      ReloadTime = TDifTemps(s < 60 ? 60 : s);
      TeModifique();
      return true;
    }
    case CAMPOMAP_zoom_min:
      MinZoomLevel = (float)v.numero;
      return true;
    case CAMPOMAP_zoom_max:
      MaxZoomLevel = (float)v.numero;
      return true;
    case CAMPOMAP_opacidad:
      Opacidad = v.AsInteger();
      RecalcTransparente();
      return true;
    case CAMPOELEM_visible:
      if (v.numero > 0.5)
        flags |= FLAG_ELEM_VISIBLE;
      else
        flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
      return true;
    default:
      error = "";
      return false;
  }
}

TEnumTipoMagnitudes TMapa::Magnitud_Campo(TEnumCampo campo) {
  if (campo == CAMPOMAP_carpeta_iconos && VectorialEditable()) return (TEnumTipoMagnitudes)20;
  return TElementoGPS::Magnitud_Campo(campo);
}

bool TMapa::Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) {
  if (campo != CAMPOMAP_carpeta_iconos) return TElementoGPS::Get_Lista_Campo(dc, campo, lista);
  TStringNomFitx carpeta, patron;
  carpeta.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "symbols");
  patron.Set_Path_y_Fitx(carpeta.c_str(), "*.zip");
  TIteradorFitx it(patron);
  int n = 0;
  while (it.Siguiente()) {
    if (it.Es_Carpeta() || !it.es_extension("ZIP")) continue;
    lista.Anyade(*new TValCampo(n++, it.nom_fitx_ext().c_str()));
  }
  return true;
}

void TMapa::Obten_Campos_Props(TCampos& campos) {
  const bool dev = Modo_Desarrollador();
  auto anyade = [&campos](std::initializer_list<int> l) {
    for (int c : l) campos.Anyade((TEnumCampo)c);
  };
  if (!MapaVacio) anyade({CAMPOMAP_nombre_fichero, CAMPOMAP_descripcion});
  if (Properties) static_cast<TCamposXML*>(Properties)->Obten_Campos_Props(campos, Tipo(), 0, nombre.c_str());
  anyade({CAMPOMAP_tipo, CAMPOMAP_escala, CAMPOMAP_primario, CAMPOMAP_proyeccion});
  if (dev && MapaVectorial) anyade({CAMPOMAP_proyeccion_vista});
  anyade({CAMPOMAP_tamanyo_metros});
  if (dev) anyade({CAMPOMAP_extension_coords});
  anyade({CAMPOMAP_datum});
  if (MapaVacio) return;
  anyade({CAMPOMAP_memoria});
  if (!MapaVectorial) {
    anyade({CAMPOMAP_bitmap, CAMPOMAP_tamanyo_pixels, CAMPOMAP_bits_pixel, CAMPOMAP_puntos_calibracion,
            CAMPOMAP_angulo_proyeccion, CAMPOMAP_color_transparente, CAMPOMAP_tolerancia_transparente,
            CAMPOMAP_opacidad});
    if (ModoChartRemoto() == 3) anyade({CAMPOMAP_tiempo_recarga});
  } else {
    anyade({CAMPOMAP_dibujo_suave, CAMPOMAP_prioridad, CAMPOMAP_puntos, CAMPOMAP_rotado});
  }
  anyade({CAMPOMAP_zoom_min, CAMPOMAP_zoom_max});
  if (dev) anyade({CAMPOELEM_visible, CAMPOMAP_tilesize});
  anyade({CAMPOMAP_carpeta_iconos});
  if (dev)
    anyade({CAMPOMAP_orientacion, CAMPOMAP_Orientacion_Y, CAMPOMAP_paleta, CAMPOMAP_num_colores_paleta,
            CAMPOMAP_version, CAMPOMAP_matrix, CAMPOMAP_compresion, CAMPOMAP_codepage});
}

// ---- context menu

bool TMapa::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags_menu, int) {
  const int f = (int)flags_menu;
  const bool f2 = (f & 2) != 0, f4 = (f & 4) != 0;
  const bool dev = Modo_Desarrollador();
  if (f & 0x80) return false;
  if (padre && padre->Tipo() == TIPO_OBJ_MAPA) {
    menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades_Mapa);
    menu.Anyade_Comanda(Command_Vistas_Zoom_To_it_Fichero);
    if (!padre->EsSoloLectura()) menu.Anyade_Comanda(Command_Popup_Mapas_Quitar);
    return true;
  }
  DString visible;
  Nom__Elemento(visible);
  const bool sinNombre = visible.strlen() == 0 || std::strcmp(visible.c_str(), Texto_Lengua("Mapas", 143).c_str()) == 0;
  if (sinNombre && f2) return false;
  if (f & 0x40) {
    for (int c :
         {Command_Mapas_Show_All_Maps, Command_Popup_Vistas_Ver_Propiedades_Mapa, Command_Vistas_Zoom_To_it_Fichero})
      menu.Anyade_Comanda(c);
    return true;
  }
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades_Mapa);
  if (dev && VectorialEditable()) {
    menu.Anyade_Comanda(Command_EditPol_Edit_Linea);
    menu.Anyade_Comanda(Command_Popup_Mapas_Lista_Entidades);
  }
  if (!sinNombre) {
    DString cerrar = Texto_Lengua("Menu", 52);
    if (!f2) cerrar << "  (" << visible.c_str() << ")";
    menu.Anyade_Comanda(Command_Popup_Mapas_Cerrar, cerrar.c_str());
    if (!nombre.es_extension("MPVF")) {
      if (Modificado()) menu.Anyade_Comanda(Command_Popup_Mapas_Guardar);
      menu.Anyade_Comanda(Command_Popup_Mapas_Guardar_Como);
    }
    menu.Anyade_Comanda(Command_Popup_Archivo_FileExplorer);
    if (ModoChartRemoto() == 3) menu.Anyade_Comanda(Command_Popup_Mapas_Recargar);
  }
  menu.Anyade_Comanda(TVectorComandas::SEPARADOR);
  if (!f4 && !f2) {
    menu.Anyade_Comanda(Command_Mapas_Recuadros_Mapas);
    menu.Anyade_Comanda(Command_Mapas_Contornos_Mapas);
  }
  if (f2) menu.Anyade_Comanda(Command_Vistas_Zoom_To_it_Fichero);
  if (!f4 && Es_Raster()) menu.Anyade_Comanda(Command_Mapas_Muestra_Frame_Transparencias);
  menu.Anyade_Comanda(TVectorComandas::SEPARADOR);
  if (!f4) {
    TVectorComandas sub;
    if (!MapaVectorial) {
      for (int c : {Command_Popup_Mapas_Recalibrar, Command_Popup_Mapas_Guardar_Como_Manchando,
                    Command_Popup_Mapas_MoverCalibracion})
        sub.Anyade_Comanda(c);
    } else {
      sub.Anyade_Comanda(Command_Popup_Mapas_Editar);
    }
    menu.Anyade_Popup(Texto_Lengua("Windows", 23).c_str(), sub);
  }
  Anyade_Popup_SendTo(menu, this, -1);
  if (!f4 || dev) {
    TVectorComandas sub;
    for (int c : {Command_Popup_Mapas_SetPrimario, Command_Popup_Mapas_Enviar_Delante, Command_Popup_Mapas_Enviar_Atras,
                  Command_Separador})
      sub.Anyade_Comanda(c);
    if (!f2) sub.Anyade_Comanda(Command_Mapas_Muestra_Lista);
    menu.Anyade_Popup(Texto_Lengua("Mapas", 91).c_str(), sub);
  }
  if (ContextMenu) menu.Anyade_Vector_Copia(*ContextMenu);
  return true;
}

// ---- point queries

void TMapa::Hint_Elemento(DString& texto, long long subobjeto, TPuntoCoord* punto, long long extra) {
  if (MapaVectorial) {
    MapaVectorial->Hint_Elemento(texto, subobjeto, punto, extra);
    return;
  }
  texto = "";
  if (!Dib) return;
  texto = nombre.nom_fitx_ext();
  vector2D b;
  if (!punto || !Dib->pVisorGrandesBitmaps || !Coord_a_bitmap(*punto, b)) return;
  if (b.x < 0 || b.y < 0 || b.x > BitmapWidth || b.y > BitmapHeight) return;
  DString pixel;
  if (Dib->pVisorGrandesBitmaps->GetHint_Pixel(TPointIG((int)b.x, (int)b.y), pixel) && pixel.strlen() > 0)
    texto << "\r\n" << pixel.c_str();
}

TColorIG TMapa::GetColor(const TPuntoCoord& p, TParamsSubTDib* params) {
  vector2D b;
  if (!Dib || !Coord_a_bitmap(p, b) || b.x < 0 || b.y < 0 || b.x >= BitmapWidth || b.y >= BitmapHeight)
    return TColoresIG::White;
  return params ? Dib->GetPixelL((int)b.x, (int)b.y, params) : Dib->GetPixel((int)b.x, (int)b.y);
}

bool TMapa::Busca_Objetos_en(const TPuntoCoord& p, float radio, VectorP<TElementoGPS>& encontrados) {
  if (!(flags & FLAG_ELEM_VISIBLE)) return false;
  if (MapaVectorial) return MapaVectorial->Busca_Objetos_en(p, radio, encontrados);
  return TElementoGPS::Busca_Objetos_en(p, radio, encontrados);
}

void TMapa::ApoyaSuelo(TAltServer& alturas, int* n) {
  if (MapaVectorial) MapaVectorial->ApoyaSuelo(alturas, n);
}

bool TMapa::Asocia_Icono(const TDibIGyMask& icono, long long subobjeto, const TPuntoCoord& p) {
  return MapaVectorial && MapaVectorial->Asocia_Icono(icono, subobjeto, p);
}

bool TMapa::Coords_a_Geocode(const TPuntoCoord& p, float radio, TGeoCode& g, int n, unsigned short modo, float a,
                             float b) {
  // A compiled map answers from its cells and its address index.
  if (auto* fast = dynamic_cast<TMapaVectorialFast*>(MapaVectorial))
    return fast->Coords_a_Geocode(p, radio, g, n, modo, a, b);
  if (MapaVectorial) {
    DString direccion, error;
    if (auto* zona = dynamic_cast<TZonaMapa*>(MapaVectorial))
      if (TIndiceGeoCodesMPVF* indice = zona->Indice_Zona())
        if (indice->Coord_a_Geocode(p, g)) {
          g.posicion = p;
          return true;
        }
    if (!MapaVectorial->Coords_a_Geocode(p, direccion, error)) return false;
    g.nombre = direccion;
    g.posicion = p;
    return true;
  }
  if (Dib && Dib->pVisorGrandesBitmaps)
    if (auto* r = dynamic_cast<TGeocodeRaster*>(Dib->pVisorGrandesBitmaps))
      return r->Coords_a_Geocode(p, radio, g, n, modo, a, b);
  return false;
}

namespace {

// The roads leaving a node of a map's network as the map set's joined view sees them (so that
// roads of a neighbouring map meet the street too). The view is only borrowed when free: a
// route search holding it may itself be waiting for the index; the map's own network answers
// then.
void Alternativas_Por_Redes(void* contexto, TRedMapa* red, int nodo, TAlternativasRuta& salida) {
  TRedMapaRedes* redes = static_cast<TCjtoCharts*>(contexto)->GetRedes();
  if (red && redes && redes->TryEntra()) {
    struct Sal {
      TRedMapaRedes* r;
      ~Sal() { r->Sale(); }
    } sal{redes};
    redes->InitPreCalc(0, red, red);
    redes->GetAlternativasNodo(red, nodo, salida, true);
    return;
  }
  if (red) red->GetAlternativasNodo(nodo, salida);
}

// The map set this map belongs to, null when none.
TCjtoCharts* Cjto_De(TElementoGPS* e) {
  for (; e; e = e->Padre())
    if (auto* c = dynamic_cast<TCjtoCharts*>(e)) return c;
  return nullptr;
}

void Enlaza_Cruces(TIndiceGeoCodesMPVF* indice, TElementoGPS* mapa) {
  if (!indice) return;
  TCjtoCharts* c = Cjto_De(mapa);
  indice->ev_alternativas_nodo = c ? Alternativas_Por_Redes : nullptr;
  indice->contexto_alternativas = c;
}

}  // namespace

int TMapa::Geocode_a_Coords(TGeoCode& g, VectorP<TGeoCode>& lista, int opciones, int limite, DString& error,
                            TPuntoCoord& p) {
  if (auto* fast = dynamic_cast<TMapaVectorialFast*>(MapaVectorial)) {
    Enlaza_Cruces(fast->indice.get(), this);
    return fast->Geocode_a_Coords(g, lista, opciones, limite, error, p) ? lista.Numero() : 0;
  }
  if (!MapaVectorial) return 0;
  // A zone map with an address index of its own.
  if (auto* zona = dynamic_cast<TZonaMapa*>(MapaVectorial))
    if (TIndiceGeoCodesMPVF* indice = zona->Indice_Zona()) {
      Enlaza_Cruces(indice, this);
      return indice->Geocode_a_Coords(g, lista, opciones, limite, error, p) > 0 ? lista.Numero() : 0;
    }
  DString direccion;
  g.A_StrTot(direccion, true);
  if (!MapaVectorial->Geocode_a_Coords(direccion.c_str(), p, error)) return 0;
  TGeoCode* r = new TGeoCode();
  r->nombre = g.nombre;
  r->pais = g.pais;
  r->mapa = nombre.nom_fitx_ext();
  r->posicion = p;
  lista.Anyade(*r);
  return 1;
}

// ---- marine-chart queries through the format plug-ins

namespace {

// "/posX=... /posY=... /rad=... /readMode=..." with the point in degrees.
DString Consulta_Punto(const TPuntoCoord& p, double radio, int modo) {
  char b[200];
  std::snprintf(b, sizeof b, "/posX=%f /posY=%f /rad=%f /readMode=%d", p.Lon(), p.Lat(), radio, modo);
  return DString(b);
}

}  // namespace

bool TMapa::Lee_Profundidad_En_Coord(const TStringNomFitx& fichero, const TPuntoCoord* p, float& minimo,
                                     float& maximo) {
  const TEnlacesBalizasCharts& e = Enlaces_Balizas_Charts();
  if (!p || !e.lee_profundidad) return false;
  return e.lee_profundidad(fichero, Consulta_Punto(*p, 15, 1).c_str(), minimo, maximo);
}

bool TMapa::Lee_POIs_En_Coord(const TStringNomFitx& fichero, const TPuntoCoord* p, TBalizas& lista, int modo,
                              TUltimaConsultaPOIs* ultima) {
  const TEnlacesBalizasCharts& e = Enlaces_Balizas_Charts();
  if (!p || !e.lee_pois) return false;
  std::unique_lock<std::mutex> bloqueo;
  if (ultima) {
    bloqueo = std::unique_lock<std::mutex>(ultima->cerrojo);
    if (ultima->hay && ultima->punto == *p && modo == 0 && e.numero && e.numero(lista) > 0) return true;
    // A failed reading must not make the next query at this point look answered.
    ultima->hay = false;
  }
  if (modo == 0 && e.vacia) e.vacia(lista);
  const bool ok = e.lee_pois(fichero, Consulta_Punto(*p, p->altura, modo).c_str(), lista);
  if (ok && ultima) {
    ultima->punto = *p;
    ultima->hay = true;
  }
  return ok;
}

// ---- the waypoint layer's links

namespace {
TEnlacesBalizasCharts enlaces_balizas;
}

void Enlaza_Balizas_Charts(const TEnlacesBalizasCharts& enlaces) { enlaces_balizas = enlaces; }
const TEnlacesBalizasCharts& Enlaces_Balizas_Charts() { return enlaces_balizas; }
