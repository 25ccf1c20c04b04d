/*
 * Gives the tests free functions that reach the desktop viewer, most of them taking it by
 * reference as their first argument. Actions and queries come first; the viewer's data members and
 * hooks follow, mostly handed out as references, so a test that writes through them changes the
 * viewer's own state. Ntr and Servidor_Mapas_Fijo take no viewer, because what they return is
 * static and shared by all viewers. Overloads and parameter order follow the members, so a changed
 * signature there has to be changed here too.
 */
#pragma once
// The desktop viewer's members beyond its narrow face (visor_escritorio.h) that the tests call,
// each forwarded to the member of the same name by visor_prueba.cpp, where the viewer's class is
// known: the tests that call them do not rebuild with every change to the viewer's header.
#include <memory>

#include "visor_aparte.h"
#include "MotorVarno/visor/visor_escritorio.h"

// Forward declarations are enough here, since these types appear only by reference, by pointer or
// inside a reference to a smart pointer. A test that creates one or uses its members must include
// the type's own header.
class TApuntadorMapa;
class TBaliza;
class TCjtoPolilineasCoords;
class TDibIGyMask;
class TGeoCode;
class TMarcosPaginasPrint;
class TPerfil;
class TRuta;
class TStorageElementDocumento;
class TZonaMapa;
struct TDatosCopyToDevice;
struct TRectIGd;
struct TTipoInvalidate;

using TFnInvalidateAll = void (*)(void*, TTipoInvalidate*);

namespace visor_prueba {

void Aborta2(TVisor_Varnoxis& visor);
int AbreMapas_Indice_Rect(TVisor_Varnoxis& visor, const TRectCoord& rect);
// This overload starts from a file and has an error text to fill; the one below takes a profile
// already built and reports only through its result.
bool Abrir_Perfil(TVisor_Varnoxis& visor, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                  bool limpiar);
bool Abrir_Perfil(TVisor_Varnoxis& visor, TPerfil& perfil, TMonitorProc* monitor);
void ActuFormAlternativas(TVisor_Varnoxis& visor, bool todo);
bool AddFile_To_CopyObjectToDevice(TVisor_Varnoxis& visor, TElementoGPS& e, const DString& carpeta,
                                   TStorageElementDocumento* storage, TDatosCopyToDevice& lista, DString& error);
// The point is not const here, nor in the Ctrl and Shift versions, so it may come back changed and
// a temporary can't be passed. LButtonDown and LButtonUp take it const.
void AltButtonDown(TVisor_Varnoxis& visor, TPointIG& p);
void Anyade_Punto_Edicion(TVisor_Varnoxis& visor, const TPointIG& p);
bool Anyadir_DirTracks_Mapa(TVisor_Varnoxis& visor, const TStringNomFitx& carpeta, TCjtoPolilineasCoords& cjto,
                            TMonitorProc* monitor, bool tracks, bool waypoints);
void Bajarse_Track(TVisor_Varnoxis& visor);
bool Busca_Objetos_en_P(TVisor_Varnoxis& visor, const TPointIG& p, VectorP<TElementoGPS>& lista);
bool CanCloseV(TVisor_Varnoxis& visor);
void Carga_AutoOpen(TVisor_Varnoxis& visor);
// Two results: the returned bool and none, which needs a variable of the caller's.
bool Carga_Mejor_DEM_Aqui_I(TVisor_Varnoxis& visor, bool& none);
void Carga_Menus(TVisor_Varnoxis& visor);
void Cierra_Todos_Mapas_Ext(TVisor_Varnoxis& visor, const char* extension);
bool Click_Alternativa(TVisor_Varnoxis& visor, const TPointIG& p);
void Click_Command_EditPol_CrearPolilinea_Anyadir(TVisor_Varnoxis& visor);
void Click_Command_EditPol_Insertar_Puntos(TVisor_Varnoxis& visor);
void Click_Command_EditPol_Usar_Red_Vectorial(TVisor_Varnoxis& visor);
void Click_Command_Edit_Paste_2(TVisor_Varnoxis& visor, TElementoGPS* destino, int posicion, TElementoGPS* e);
void Click_Command_Edit_Redo(TVisor_Varnoxis& visor);
void Click_Command_Edit_Undo(TVisor_Varnoxis& visor);
void Click_Command_Popup_Mapas_Guardar_Como(TVisor_Varnoxis& visor, TElementoGPS* e);
void Click_Command_Vistas_Demora_Distancia(TVisor_Varnoxis& visor);
void CntrButtonDown(TVisor_Varnoxis& visor, TPointIG& p);
void CntrButtonUp(TVisor_Varnoxis& visor, const TPointIG& p);
// destino is not const and may come back different from what was passed, so use it after the call
// and not a copy made before. The error text may be left out.
bool Convierte_Mapa_MPVF(TVisor_Varnoxis& visor, TMapa& mapa, TStringNomFitx& destino, const char* opciones, bool a3,
                         TMonitorProc* monitor, DString* error_salida = nullptr);
TVolGPS* CreaNuevoTrack(TVisor_Varnoxis& visor, const TPuntoCoord* primero);
// The two overloads differ in more than their arguments: this one returns a map, while the next
// fills in one supplied by the caller and reports through its bool, necesita_calibracion and
// error.
TMapa* Crea_Imagen_Total(TVisor_Varnoxis& visor, const char* parametros, TRectCoord* area);
bool Crea_Imagen_Total(TVisor_Varnoxis& visor, const TStringNomFitx& imagen, TMapa& mapa, bool& necesita_calibracion,
                       DString& error, double compresion, bool superposiciones, int valor, DString& texto);
void CrearSubmapaSelect(TVisor_Varnoxis& visor, bool pda);
void Direccion_Descargador(TVisor_Varnoxis& visor, DString& direccion);
// The last argument here is servidor, but in the String version below it is error. Both are
// DString pointers, so the compiler won't notice if they are confused.
bool DownloadInternetUrl_File_Dialog(TVisor_Varnoxis& visor, const DString& direccion, const TStringNomFitx& local,
                                     const char* titulo, DString* servidor);
bool DownloadInternetUrl_String_Dialog(TVisor_Varnoxis& visor, const DString& direccion, DString& texto,
                                       const char* titulo, DString* error);
bool DropIconHere(TVisor_Varnoxis& visor, const TPointIG& pixel, const TDibIGyMask& icono);
void Edita_Polilinea_Click(TVisor_Varnoxis& visor, const TPointIG& p, int modo_puntero, bool agarrado);
void Edita_Polilinea_Mueve(TVisor_Varnoxis& visor, const TPointIG& p, int botones);
void Edita_Polilinea_Pulsa(TVisor_Varnoxis& visor, const TPointIG& p);
bool Edita_Track(TVisor_Varnoxis& visor, TVolGPS* track);
bool Edita_Track(TVisor_Varnoxis& visor, TVolGPS* track, int punto);
bool Ejecuta_Funcion_Script_Mapas(TVisor_Varnoxis& visor, const char* nombre, const char* param, DString& error);
bool Exporta_Imagen(TVisor_Varnoxis& visor, const TStringNomFitx& fichero, DString& error);
// rect is not const, so pass a copy if the original area is needed afterwards.
bool Exporta_Imagen_Ex(TVisor_Varnoxis& visor, TRectCoord& rect, int ancho, int alto, TDibIG& dib, DString& error);
void FinManchaPincelRelieve(TVisor_Varnoxis& visor);
void Fin_Calibracion_Mapa(TVisor_Varnoxis& visor);
void Fin_Dibujo_A_Mano(TVisor_Varnoxis& visor, const TPointIG& p);
bool GetRectSelector(TVisor_Varnoxis& visor, TRectIGd& r);
bool Guardar_WEB(TVisor_Varnoxis& visor, TStringNomFitx& nombre);
bool Hint_Mapa_2D(TVisor_Varnoxis& visor, DString& text, bool flag);
void Imprimir_Rect(TVisor_Varnoxis& visor, const TRectCoord& rect);
// Gives three results: the bool, the text in error and the fatal flag. Set fatal before the call,
// since nothing in the signature promises that it is written on every path.
bool Inicializa1(TVisor_Varnoxis& visor, DString& error, bool& fatal);
void LButtonDown(TVisor_Varnoxis& visor, const TPointIG& p);
void LButtonUp(TVisor_Varnoxis& visor, const TPointIG& p);
void ManchaPincelRelieve(TVisor_Varnoxis& visor, TPointIG& punto, int radio);
void Muestra_Aviso_Edit_Track(TVisor_Varnoxis& visor);
bool Navega_TrackEdit_Hasta(TVisor_Varnoxis& visor, const TPuntoCoord& destino);
void Pinta2(TVisor_Varnoxis& visor);
void Pinta_Edicion_MouseMove(TVisor_Varnoxis& visor, IDC_Varnoxis& v);
// The monitor is a reference here, so a caller must have a real one; the functions that take a
// pointer leave room for null in their signature.
void Pinta_Elementos_Fijos(TVisor_Varnoxis& visor, TMonitorProc& monitor, IDC_Varnoxis& v, bool tracks_flag,
                           bool con_brujula);
void Pinta_GadgetEscalaColorVariable(TVisor_Varnoxis& visor, IDC_Varnoxis& view, int coloured);
void Pinta_Objeto_Focus_Seleccionado(TVisor_Varnoxis& visor);
void Pinta_Rect_Iposometrico(TVisor_Varnoxis& visor, const TRectIG& rect);
int Pinta_Vuelos(TVisor_Varnoxis& visor, IDC_Varnoxis& v, bool tracks_flag);
bool Pon_Frame_EditorRuta(TVisor_Varnoxis& visor, TRuta& route);
bool Selecciona_Punt_RutaEdit(TVisor_Varnoxis& visor, const TPointIG& point);
void Selecciona_Rect(TVisor_Varnoxis& visor, const TRectIG& r);
void Selecciona_Subtrack(TVisor_Varnoxis& visor, const TPointIG& p);
void SetEditMarcosMapa(TVisor_Varnoxis& visor, TZonaMapa* marcos, TMapa& mapa);
void ShiftButtonDown(TVisor_Varnoxis& visor, TPointIG& p);
void StartRectSelector(TVisor_Varnoxis& visor, const TRectIGd& r, DString& proyeccion, int a, double b,
                       const char* texto, double c);
DString Texto_Modo(TVisor_Varnoxis& visor);
bool Unifica_Vectoriales(TVisor_Varnoxis& visor);
bool Verifica_Objetos_SenySelec(TVisor_Varnoxis& visor);
void ZoomDins(TVisor_Varnoxis& visor, const TPointIG* p, bool empila, float factor, int t);
void ZoomFora(TVisor_Varnoxis& visor, const TPointIG* p, bool empila, float factor, int t);
bool Zoom_To_it(TVisor_Varnoxis& visor, TElementoGPS* e, float mpix, float margen, bool animar);
bool CursorFlechas_KeyUp(TVisor_Varnoxis& visor, int tecla, int t);
bool CreateTileWMS(TMapa& mapa, DString& peticion, TStringNomFitx& fichero, DString& error);
// datos is untyped, so the compiler can't check that the caller passes the kind of object the
// function expects.
bool func_Imprimir(void* datos, DString& error, TMonitorProc* monitor);
DString Id_Instalacion();
// The result of the lookup comes in as carretera and hallada, so a test can try both the found and
// the not found case without making a lookup. The class keyword names the global TGeoCode only
// because it is declared above; otherwise it would declare a new type inside this namespace.
void Aplica_Carretera_Baliza(TBaliza& w, const class TGeoCode& carretera, bool hallada);
float Tolerancia_Puntero();
bool Muestra_Libro_Vuelo(TVisor_Varnoxis& visor);
bool Muestra_Graficas(TVisor_Varnoxis& visor, TElementoGPS* e);
bool Muestra_Image_Library(TVisor_Varnoxis& visor);
bool Muestra_Frame_Transparencias(TVisor_Varnoxis& visor);
// The overload taking a file name reports success; the one taking a map returns nothing, so a test
// must look at the viewer to see what it did.
bool Calibrar_Mapa(TVisor_Varnoxis& visor, const TStringNomFitx& fichero);
void Calibrar_Mapa(TVisor_Varnoxis& visor, TMapa* mapa);
void Click_Command_EditPol_Borra_Punto(TVisor_Varnoxis& visor, TElementoGPS* e);
void Click_Command_EditPol_Borra_Punto(TVisor_Varnoxis& visor);
TBalizas* Click_Command_Waypoints_Import_TXT(TVisor_Varnoxis& visor, const char* param);
void Click_Command_Vuelos_Importar(TVisor_Varnoxis& visor, const char* param);
bool isFormMiniaturaOn(TVisor_Varnoxis& visor);
TRectIG Rect_Miniatura(TVisor_Varnoxis& visor);
bool Click_Command_Popup_Waypoint_Proyectar_Nuevo(TVisor_Varnoxis& visor, TElementoGPS* e);
void Pinta_Objs_Encima(TVisor_Varnoxis& visor);
// Returned by reference, so changes made by the test are not made to a copy.
TAlternativasRuta& Alternativas(TVisor_Varnoxis& visor);
bool SetFocus_Objeto_Coords(TVisor_Varnoxis& visor, const TPointIG& p, bool anyadir);

// The members that are not functions.
TApuntadorMapa& Apuntador_Mapa(TVisor_Varnoxis& visor);
// A reference to the smart pointer itself, so a test can see whether it is empty, or replace or
// reset what it holds. Doing that destroys the old object, which needs the full definition of
// TMarcosPaginasPrint.
std::unique_ptr<TMarcosPaginasPrint>& Marcos_Print(TVisor_Varnoxis& visor);
// Shared by all viewers, so a value changed in one test is still there in the next unless it is
// put back; the same holds for the server below.
int& Ntr();                      // TVisor_Varnoxis::ntr
DString& Servidor_Mapas_Fijo();  // TVisor_Varnoxis::servidor_mapas
// Returns the options by value from the text alone, so the reading of that text can be checked
// without converting a map.
TVisor_Escritorio::TOpcionesConversion Lee_Opciones_Conversion(const char* opciones);
TMapa* Abre_Chart_Visor(void* visor, const TStringNomFitx& fichero);  // FuncAbrirChartVisor
// The parameter type accepts any viewer, so the compiler won't catch one that was made in another
// way.
TVisor_Varnoxiswx& Ventana(TVisor_Varnoxis& visor);                   // a viewer of Crea_Visor_Ventana
// A reference to the hook pointer, so a test can put in its own function. The type is a plain
// function pointer: a lambda fits only if it captures nothing.
TFnInvalidateAll& Fn_InvalidateAll(TVisor_Varnoxis& visor);
// Takes the window type, which a test gets from Ventana, and not the viewer reference used by most
// of the functions above.
bool Fn_isFramePropsVisibible(TVisor_Varnoxiswx& visor, void* ctx);  // calls the hook

}  // namespace visor_prueba
