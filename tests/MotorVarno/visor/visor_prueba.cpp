// The desktop viewer of the test fixtures (visor_aparte.h, visor_prueba.h), made and driven where
// its class is known, and the forwarders of its other members (visor_miembros.h).
#include "visor_aparte.h"
#include "visor_miembros.h"

#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace visor_prueba {

// A null vista chooses the default constructor, since no reference can be made from a null
// pointer. The caller owns the viewer and gives it back through Borra_Visor.
TVisor_Varnoxis* Crea_Visor(IDC_Varnoxis* vista) { return vista ? new TVisor_Varnoxis(*vista) : new TVisor_Varnoxis; }
// Makes the window class but returns it as its base. Only a viewer made here may be passed to
// Ventana, and from there to the functions that take a TVisor_Varnoxiswx.
TVisor_Varnoxis* Crea_Visor_Ventana() { return new TVisor_Varnoxiswx; }
// Defined here because delete needs the complete class; where it is only declared, the destructor
// would not be run properly. Window viewers are also deleted through this base pointer, which
// requires the base destructor to be virtual. A null pointer is accepted and does nothing.
void Borra_Visor::operator()(TVisor_Varnoxis* v) const { delete v; }
// The conversion to the base needs the class definition, which the callers do not have. The result
// is the same object, not a copy, and is valid only as long as the viewer.
TVisor_Varnoxis_Comun& Comun(TVisor_Varnoxis& v) { return v; }
TInterfaceGraficoGPSwin& Vista_Ventana(TVisor_Varnoxiswx& v) { return v.vista_win; }
void Pon_Datos(TVisor_Varnoxis& v, TDatos_Varnoxis* d) { v.SetDatos(d); }
TElementoGPS* Abre_Archivo(TVisor_Varnoxis& v, const char* fichero, const TPointIG* punto, const char* opciones,
                           bool zoom, int filtro) {
  return v.Abre_Archivo(fichero, punto, opciones, zoom, filtro);
}
void Mueve_Puntero(TVisor_Varnoxis& v, const TPointIG& p, int botones) {
  // This variable ends with the call, so whatever MouseMove leaves in it does not reach the test.
  // A test about the cursor's shape cannot be written through this function.
  int cursor = 0x7FFFFFF;
  v.MouseMove(p, botones, false, cursor);
}
// Pulsa and Suelta make the same calls as LButtonDown and LButtonUp further down, under the names
// of the other header. A change to those members' parameters has to be followed in both places. A
// drag is Pulsa, then Mueve_Puntero as often as needed, then Suelta.
void Pulsa(TVisor_Varnoxis& v, const TPointIG& p) { v.LButtonDown(p); }
void Suelta(TVisor_Varnoxis& v, const TPointIG& p) { v.LButtonUp(p); }
bool Reloj(TVisor_Varnoxis& v, int ms) { return v.EvTimer(ms); }
// Hands the caller's own variable to EvTimer, so a test can read it after the step. The shorter
// form above leaves only the returned bool to look at.
bool Reloj(TVisor_Varnoxis& v, int ms, bool& actividad) { return v.EvTimer(ms, actividad); }
// Gives the count as it is at this moment and does not reset it. To measure one action, take the
// value before and after and compare the difference.
int Avisos_Modificados(TVisor_Varnoxis& v) { return v.avisos_modificados; }
// Takes a plain function pointer: a lambda fits only if it captures nothing, so what the hook
// records has to live in a static or global variable. The earlier hook is overwritten and not
// returned.
void Pon_StartTimerPlay(TVisor_Varnoxis& v, bool (*f)(void*, bool)) { v.fn_StartTimerPlay = f; }

// visor_miembros.h
void Aborta2(TVisor_Varnoxis& visor) { visor.Aborta2(); }
int AbreMapas_Indice_Rect(TVisor_Varnoxis& visor, const TRectCoord& rect) { return visor.AbreMapas_Indice_Rect(rect); }
bool Abrir_Perfil(TVisor_Varnoxis& visor, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                  bool limpiar) {
  return visor.Abrir_Perfil(fichero, error, monitor, limpiar);
}
// The argument's type picks the overload: a file name above, a profile already in memory here.
// This one has no error text, so the returned bool is the only direct sign of failure.
bool Abrir_Perfil(TVisor_Varnoxis& visor, TPerfil& perfil, TMonitorProc* monitor) {
  return visor.Abrir_Perfil(perfil, monitor);
}
void ActuFormAlternativas(TVisor_Varnoxis& visor, bool todo) { visor.ActuFormAlternativas(todo); }
bool AddFile_To_CopyObjectToDevice(TVisor_Varnoxis& visor, TElementoGPS& e, const DString& carpeta,
                                   TStorageElementDocumento* storage, TDatosCopyToDevice& lista, DString& error) {
  return visor.AddFile_To_CopyObjectToDevice(e, carpeta, storage, lista, error);
}
// The point is a non-const reference, as in CntrButtonDown and ShiftButtonDown. Tests must pass a
// named variable, not a temporary, and should not count on it being unchanged afterwards. The
// release and left-button calls take it const.
void AltButtonDown(TVisor_Varnoxis& visor, TPointIG& p) { visor.AltButtonDown(p); }
void Anyade_Punto_Edicion(TVisor_Varnoxis& visor, const TPointIG& p) { visor.Anyade_Punto_Edicion(p); }
bool Anyadir_DirTracks_Mapa(TVisor_Varnoxis& visor, const TStringNomFitx& carpeta, TCjtoPolilineasCoords& cjto,
                            TMonitorProc* monitor, bool tracks, bool waypoints) {
  return visor.Anyadir_DirTracks_Mapa(carpeta, cjto, monitor, tracks, waypoints);
}
void Bajarse_Track(TVisor_Varnoxis& visor) { visor.Bajarse_Track(); }
bool Busca_Objetos_en_P(TVisor_Varnoxis& visor, const TPointIG& p, VectorP<TElementoGPS>& lista) {
  return visor.Busca_Objetos_en_P(p, lista);
}
bool CanCloseV(TVisor_Varnoxis& visor) { return visor.CanCloseV(); }
void Carga_AutoOpen(TVisor_Varnoxis& visor) { visor.Carga_AutoOpen(); }
// Two answers come back, the returned bool and none, and the caller has to look at both to tell
// the outcomes apart.
bool Carga_Mejor_DEM_Aqui_I(TVisor_Varnoxis& visor, bool& none) { return visor.Carga_Mejor_DEM_Aqui_I(none); }
void Carga_Menus(TVisor_Varnoxis& visor) { visor.Carga_Menus(); }
void Cierra_Todos_Mapas_Ext(TVisor_Varnoxis& visor, const char* extension) { visor.Cierra_Todos_Mapas_Ext(extension); }
bool Click_Alternativa(TVisor_Varnoxis& visor, const TPointIG& p) { return visor.Click_Alternativa(p); }
void Click_Command_EditPol_CrearPolilinea_Anyadir(TVisor_Varnoxis& visor) {
  visor.Click_Command_EditPol_CrearPolilinea_Anyadir();
}
void Click_Command_EditPol_Insertar_Puntos(TVisor_Varnoxis& visor) { visor.Click_Command_EditPol_Insertar_Puntos(); }
void Click_Command_EditPol_Usar_Red_Vectorial(TVisor_Varnoxis& visor) {
  visor.Click_Command_EditPol_Usar_Red_Vectorial();
}
// destino and e have the same type, so exchanging them compiles without a warning. The order is
// target, position in it, then element.
void Click_Command_Edit_Paste_2(TVisor_Varnoxis& visor, TElementoGPS* destino, int posicion, TElementoGPS* e) {
  visor.Click_Command_Edit_Paste_2(destino, posicion, e);
}
void Click_Command_Edit_Redo(TVisor_Varnoxis& visor) { visor.Click_Command_Edit_Redo(); }
void Click_Command_Edit_Undo(TVisor_Varnoxis& visor) { visor.Click_Command_Edit_Undo(); }
void Click_Command_Popup_Mapas_Guardar_Como(TVisor_Varnoxis& visor, TElementoGPS* e) {
  visor.Click_Command_Popup_Mapas_Guardar_Como(e);
}
void Click_Command_Vistas_Demora_Distancia(TVisor_Varnoxis& visor) { visor.Click_Command_Vistas_Demora_Distancia(); }
void CntrButtonDown(TVisor_Varnoxis& visor, TPointIG& p) { visor.CntrButtonDown(p); }
void CntrButtonUp(TVisor_Varnoxis& visor, const TPointIG& p) { visor.CntrButtonUp(p); }
// destino may be changed by the conversion, as it is passed by non-const reference. Read the
// file's name from it after the call instead of keeping the one passed in.
bool Convierte_Mapa_MPVF(TVisor_Varnoxis& visor, TMapa& mapa, TStringNomFitx& destino, const char* opciones, bool a3,
                         TMonitorProc* monitor, DString* error_salida) {
  return visor.Convierte_Mapa_MPVF(mapa, destino, opciones, a3, monitor, error_salida);
}
TVolGPS* CreaNuevoTrack(TVisor_Varnoxis& visor, const TPuntoCoord* primero) { return visor.CreaNuevoTrack(primero); }
TMapa* Crea_Imagen_Total(TVisor_Varnoxis& visor, const char* parametros, TRectCoord* area) {
  return visor.Crea_Imagen_Total(parametros, area);
}
// Unlike the overload above, which returns a map, this one works on a map the caller supplies and
// returns success. necesita_calibracion, error and texto are the caller's variables too, so they
// can be read once it returns.
bool Crea_Imagen_Total(TVisor_Varnoxis& visor, const TStringNomFitx& imagen, TMapa& mapa, bool& necesita_calibracion,
                       DString& error, double compresion, bool superposiciones, int valor, DString& texto) {
  return visor.Crea_Imagen_Total(imagen, mapa, necesita_calibracion, error, compresion, superposiciones, valor, texto);
}
void CrearSubmapaSelect(TVisor_Varnoxis& visor, bool pda) { visor.CrearSubmapaSelect(pda); }
void Direccion_Descargador(TVisor_Varnoxis& visor, DString& direccion) { visor.Direccion_Descargador(direccion); }
bool DownloadInternetUrl_File_Dialog(TVisor_Varnoxis& visor, const DString& direccion, const TStringNomFitx& local,
                                     const char* titulo, DString* servidor) {
  return visor.DownloadInternetUrl_File_Dialog(direccion, local, titulo, servidor);
}
// Its partner above is given a const file name as target; here the target is the caller's string,
// so nothing has to be read from disk to check the result.
bool DownloadInternetUrl_String_Dialog(TVisor_Varnoxis& visor, const DString& direccion, DString& texto,
                                       const char* titulo, DString* error) {
  return visor.DownloadInternetUrl_String_Dialog(direccion, texto, titulo, error);
}
bool DropIconHere(TVisor_Varnoxis& visor, const TPointIG& pixel, const TDibIGyMask& icono) {
  return visor.DropIconHere(pixel, icono);
}
void Edita_Polilinea_Click(TVisor_Varnoxis& visor, const TPointIG& p, int modo_puntero, bool agarrado) {
  visor.Edita_Polilinea_Click(p, modo_puntero, agarrado);
}
void Edita_Polilinea_Mueve(TVisor_Varnoxis& visor, const TPointIG& p, int botones) {
  visor.Edita_Polilinea_Mueve(p, botones);
}
void Edita_Polilinea_Pulsa(TVisor_Varnoxis& visor, const TPointIG& p) { visor.Edita_Polilinea_Pulsa(p); }
bool Edita_Track(TVisor_Varnoxis& visor, TVolGPS* track) { return visor.Edita_Track(track); }
bool Edita_Track(TVisor_Varnoxis& visor, TVolGPS* track, int punto) { return visor.Edita_Track(track, punto); }
bool Ejecuta_Funcion_Script_Mapas(TVisor_Varnoxis& visor, const char* nombre, const char* param, DString& error) {
  return visor.Ejecuta_Funcion_Script_Mapas(nombre, param, error);
}
bool Exporta_Imagen(TVisor_Varnoxis& visor, const TStringNomFitx& fichero, DString& error) {
  return visor.Exporta_Imagen(fichero, error);
}
bool Exporta_Imagen_Ex(TVisor_Varnoxis& visor, TRectCoord& rect, int ancho, int alto, TDibIG& dib, DString& error) {
  return visor.Exporta_Imagen_Ex(rect, ancho, alto, dib, error);
}
void FinManchaPincelRelieve(TVisor_Varnoxis& visor) { visor.FinManchaPincelRelieve(); }
void Fin_Calibracion_Mapa(TVisor_Varnoxis& visor) { visor.Fin_Calibracion_Mapa(); }
void Fin_Dibujo_A_Mano(TVisor_Varnoxis& visor, const TPointIG& p) { visor.Fin_Dibujo_A_Mano(p); }
// The rectangle goes in through StartRectSelector and is read back here into the caller's
// variable. Check the returned bool before using r.
bool GetRectSelector(TVisor_Varnoxis& visor, TRectIGd& r) { return visor.GetRectSelector(r); }
bool Guardar_WEB(TVisor_Varnoxis& visor, TStringNomFitx& nombre) { return visor.Guardar_WEB(nombre); }
bool Hint_Mapa_2D(TVisor_Varnoxis& visor, DString& text, bool flag) { return visor.Hint_Mapa_2D(text, flag); }
void Imprimir_Rect(TVisor_Varnoxis& visor, const TRectCoord& rect) { visor.Imprimir_Rect(rect); }
// Besides success there are two outputs: the error text and fatal, which is passed separately so
// that a test can check the kind of failure and not just its message.
bool Inicializa1(TVisor_Varnoxis& visor, DString& error, bool& fatal) { return visor.Inicializa1(error, fatal); }
void LButtonDown(TVisor_Varnoxis& visor, const TPointIG& p) { visor.LButtonDown(p); }
void LButtonUp(TVisor_Varnoxis& visor, const TPointIG& p) { visor.LButtonUp(p); }
void ManchaPincelRelieve(TVisor_Varnoxis& visor, TPointIG& punto, int radio) {
  visor.ManchaPincelRelieve(punto, radio);
}
void Muestra_Aviso_Edit_Track(TVisor_Varnoxis& visor) { visor.Muestra_Aviso_Edit_Track(); }
bool Navega_TrackEdit_Hasta(TVisor_Varnoxis& visor, const TPuntoCoord& destino) {
  return visor.Navega_TrackEdit_Hasta(destino);
}
void Pinta2(TVisor_Varnoxis& visor) { visor.Pinta2(); }
// The view is an argument here and in the painting calls below that take one; it is not looked up
// in the viewer. The caller decides which view is passed.
void Pinta_Edicion_MouseMove(TVisor_Varnoxis& visor, IDC_Varnoxis& v) { visor.Pinta_Edicion_MouseMove(v); }
void Pinta_Elementos_Fijos(TVisor_Varnoxis& visor, TMonitorProc& monitor, IDC_Varnoxis& v, bool tracks_flag,
                           bool con_brujula) {
  visor.Pinta_Elementos_Fijos(monitor, v, tracks_flag, con_brujula);
}
void Pinta_GadgetEscalaColorVariable(TVisor_Varnoxis& visor, IDC_Varnoxis& view, int coloured) {
  visor.Pinta_GadgetEscalaColorVariable(view, coloured);
}
void Pinta_Objeto_Focus_Seleccionado(TVisor_Varnoxis& visor) { visor.Pinta_Objeto_Focus_Seleccionado(); }
void Pinta_Rect_Iposometrico(TVisor_Varnoxis& visor, const TRectIG& rect) { visor.Pinta_Rect_Iposometrico(rect); }
int Pinta_Vuelos(TVisor_Varnoxis& visor, IDC_Varnoxis& v, bool tracks_flag) {
  return visor.Pinta_Vuelos(v, tracks_flag);
}
bool Pon_Frame_EditorRuta(TVisor_Varnoxis& visor, TRuta& route) { return visor.Pon_Frame_EditorRuta(route); }
bool Selecciona_Punt_RutaEdit(TVisor_Varnoxis& visor, const TPointIG& point) {
  return visor.Selecciona_Punt_RutaEdit(point);
}
void Selecciona_Rect(TVisor_Varnoxis& visor, const TRectIG& r) { visor.Selecciona_Rect(r); }
void Selecciona_Subtrack(TVisor_Varnoxis& visor, const TPointIG& p) { visor.Selecciona_Subtrack(p); }
void SetEditMarcosMapa(TVisor_Varnoxis& visor, TZonaMapa* marcos, TMapa& mapa) {
  visor.SetEditMarcosMapa(marcos, mapa);
}
void ShiftButtonDown(TVisor_Varnoxis& visor, TPointIG& p) { visor.ShiftButtonDown(p); }
// a, b and c convert silently between int and double, so an exchanged pair would still compile.
// Keep the order the same in the declaration, in this definition and in the call. proyeccion is
// non-const and needs a named string.
void StartRectSelector(TVisor_Varnoxis& visor, const TRectIGd& r, DString& proyeccion, int a, double b,
                       const char* texto, double c) {
  visor.StartRectSelector(r, proyeccion, a, b, texto, c);
}
// The text is returned by value and does not follow later changes of mode. Keep it in a variable
// before taking c_str(), because a temporary ends with its statement.
DString Texto_Modo(TVisor_Varnoxis& visor) { return visor.Texto_Modo(); }
bool Unifica_Vectoriales(TVisor_Varnoxis& visor) { return visor.Unifica_Vectoriales(); }
bool Verifica_Objetos_SenySelec(TVisor_Varnoxis& visor) { return visor.Verifica_Objetos_SenySelec(); }
void ZoomDins(TVisor_Varnoxis& visor, const TPointIG* p, bool empila, float factor, int t) {
  visor.ZoomDins(p, empila, factor, t);
}
void ZoomFora(TVisor_Varnoxis& visor, const TPointIG* p, bool empila, float factor, int t) {
  visor.ZoomFora(p, empila, factor, t);
}
bool Zoom_To_it(TVisor_Varnoxis& visor, TElementoGPS* e, float mpix, float margen, bool animar) {
  return visor.Zoom_To_it(e, mpix, margen, animar);
}
bool CursorFlechas_KeyUp(TVisor_Varnoxis& visor, int tecla, int t) { return visor.CursorFlechas_KeyUp(tecla, t); }
// Called on the class, so no viewer has to be made for it. peticion, fichero and error are all
// non-const references to the caller's variables, which is where a test finds more than success or
// failure.
bool CreateTileWMS(TMapa& mapa, DString& peticion, TStringNomFitx& fichero, DString& error) {
  return TVisor_Varnoxis::CreateTileWMS(mapa, peticion, fichero, error);
}
// datos has lost its type, so the compiler cannot check it. The caller must pass a pointer to
// exactly what func_Imprimir expects.
bool func_Imprimir(void* datos, DString& error, TMonitorProc* monitor) {
  return TVisor_Varnoxis::func_Imprimir(datos, error, monitor);
}
DString Id_Instalacion() { return TVisor_Varnoxis::Id_Instalacion(); }
// The word class in the parameter finds TGeoCode only if it was declared earlier. Otherwise it
// would declare a new type inside visor_prueba, different from the one the member takes, so the
// includes above must keep bringing it in.
void Aplica_Carretera_Baliza(TBaliza& w, const class TGeoCode& carretera, bool hallada) {
  TVisor_Varnoxis::Aplica_Carretera_Baliza(w, carretera, hallada);
}
float Tolerancia_Puntero() { return TVisor_Varnoxis::Tolerancia_Puntero(); }
bool Muestra_Libro_Vuelo(TVisor_Varnoxis& visor) { return visor.Muestra_Libro_Vuelo(); }
bool Muestra_Graficas(TVisor_Varnoxis& visor, TElementoGPS* e) { return visor.Muestra_Graficas(e); }
bool Muestra_Image_Library(TVisor_Varnoxis& visor) { return visor.Muestra_Image_Library(); }
bool Muestra_Frame_Transparencias(TVisor_Varnoxis& visor) { return visor.Muestra_Frame_Transparencias(); }
bool Calibrar_Mapa(TVisor_Varnoxis& visor, const TStringNomFitx& fichero) { return visor.Calibrar_Mapa(fichero); }
// The overload for a map already open returns nothing, unlike the one for a file. A test has to
// judge it by the state of the viewer or the map.
void Calibrar_Mapa(TVisor_Varnoxis& visor, TMapa* mapa) { visor.Calibrar_Mapa(mapa); }
void Click_Command_EditPol_Borra_Punto(TVisor_Varnoxis& visor, TElementoGPS* e) {
  visor.Click_Command_EditPol_Borra_Punto(e);
}
void Click_Command_EditPol_Borra_Punto(TVisor_Varnoxis& visor) { visor.Click_Command_EditPol_Borra_Punto(); }
TBalizas* Click_Command_Waypoints_Import_TXT(TVisor_Varnoxis& visor, const char* param) {
  return visor.Click_Command_Waypoints_Import_TXT(param);
}
void Click_Command_Vuelos_Importar(TVisor_Varnoxis& visor, const char* param) {
  visor.Click_Command_Vuelos_Importar(param);
}
bool isFormMiniaturaOn(TVisor_Varnoxis& visor) { return visor.isFormMiniaturaOn(); }
TRectIG Rect_Miniatura(TVisor_Varnoxis& visor) { return visor.Rect_Miniatura(); }
bool Click_Command_Popup_Waypoint_Proyectar_Nuevo(TVisor_Varnoxis& visor, TElementoGPS* e) {
  return visor.Click_Command_Popup_Waypoint_Proyectar_Nuevo(e);
}
void Pinta_Objs_Encima(TVisor_Varnoxis& visor) { visor.Pinta_Objs_Encima(); }
TAlternativasRuta& Alternativas(TVisor_Varnoxis& visor) { return visor.Alternativas(); }
bool SetFocus_Objeto_Coords(TVisor_Varnoxis& visor, const TPointIG& p, bool anyadir) {
  return visor.SetFocus_Objeto_Coords(p, anyadir);
}
// The member itself, not a copy: what a test writes here is the viewer's state at once, without
// passing through the viewer's own methods.
TApuntadorMapa& Apuntador_Mapa(TVisor_Varnoxis& visor) { return visor.apuntador_mapa; }
// A reference to the owning pointer, so a test can see whether it is empty, put an object in or
// reset it. The viewer stays the owner unless the test moves the pointer out. Test for null before
// using what it points to.
std::unique_ptr<TMarcosPaginasPrint>& Marcos_Print(TVisor_Varnoxis& visor) { return visor.marcos_print; }
// Belongs to the class, as does servidor_mapas below, so one value serves all the viewers in the
// process. A test that changes either must put it back, or later tests start from the changed
// value.
int& Ntr() { return TVisor_Varnoxis::ntr; }
DString& Servidor_Mapas_Fijo() { return TVisor_Varnoxis::servidor_mapas; }
TVisor_Escritorio::TOpcionesConversion Lee_Opciones_Conversion(const char* opciones) {
  return TVisor_Varnoxis::Lee_Opciones_Conversion(opciones);
}
// The viewer travels as a void pointer, so its static type at the call matters. With several base
// classes, a pointer to a base and one to the whole object can hold different addresses, and
// nothing here adjusts them.
TMapa* Abre_Chart_Visor(void* visor, const TStringNomFitx& fichero) { return FuncAbrirChartVisor(visor, fichero); }
// The cast is not checked at run time. Given a viewer from Crea_Visor, which is no window viewer,
// using the result is undefined behaviour.
TVisor_Varnoxiswx& Ventana(TVisor_Varnoxis& visor) { return static_cast<TVisor_Varnoxiswx&>(visor); }
// Returns the hook's own slot, so a test can save the present value, set another and restore it.
// Pon_StartTimerPlay can only set its hook.
TFnInvalidateAll& Fn_InvalidateAll(TVisor_Varnoxis& visor) { return visor.fn_InvalidateAll; }
bool Fn_isFramePropsVisibible(TVisor_Varnoxiswx& visor, void* ctx) { return visor.fn_isFramePropsVisibible(ctx); }

}  // namespace visor_prueba
