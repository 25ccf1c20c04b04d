// The 3D object model: elements, textures, substitutions and the reading by extension.
#include "MotorVarno/visor/objetos_3D.h"

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "MotorVarno/visor/objeto_3D_matrix.h"

TElementoObj3D::TElementoObj3D(TObjeto3D* o, int n) : objeto(o) { Reserva_Puntos(n); }
TElementoObj3D::~TElementoObj3D() { delete[] puntos; }

void TElementoObj3D::Reserva_Puntos(int n) {
  delete[] puntos;
  puntos = nullptr;
  num_puntos_alloc = 0;
  if (n <= 0) return;
  puntos = new vector3D[n];
  for (int i = 0; i < n; i++) puntos[i] = vector3D(0, 0, 0);
  num_puntos_alloc = n;
}

TObjeto3D::TObjeto3D() : VectorP<TElementoObj3D>(100, 100), defines(new TDefines3Di), texturas(new TTexturas3Di) {}

TObjeto3D::~TObjeto3D() {
  Vacia();
  delete matriz;
  delete lista_gl;
  delete defines;
  delete texturas;
  delete icono2d;
}

// ---- provisional bodies, filled in by the readers ----
TTextura3Di::~TTextura3Di() { delete imagen; }
bool TTextura3Di::Lee(const TStringNomFitx&, DString&) { return false; }
void TTextura3Di::CargaTextura(IDCOpenGL&) {}
void TTextura3Di::CambiaBMP32alpha() {}
int TTextura3Di::Size() const { return 0; }
bool TTexturas3Di::ActivaTexturaBMP(const char*, const TStringNomFitx&, bool, int, bool, DString&) { return false; }
TTextura3Di* TTexturas3Di::TextActivada() { return lista.Existe(activa) ? &lista[activa] : nullptr; }
bool TDefines3Di::TrataLinea(DString&) { return false; }
void TDefines3Di::Anyade(const char*, const char*) {}
void TElementoObj3D::Lee_Punto(vector3D& p, const DString&) { p = vector3D(0, 0, 0); }
TElementoPolygon3D::TElementoPolygon3D(TObjeto3D* o, int n) : TElementoObj3D(o, n), num_puntos(n) {}
TElementoPolygon3D::~TElementoPolygon3D() { delete[] coords_textura; }
TElementoPush::TElementoPush(TObjeto3D* o) : TElementoObj3D(o, 0) { TMatriz4().llena16f(matriz_gl); }
void TElementoPush::SetPushMatrix(const TMatriz4& m) { m.llena16f(matriz_gl); }
void TElementoPushTurn::Lee(DString&, DString&) {}
void TElementoPushScale::Lee(DString&, DString&) {}
void TElementoPushTrans::Lee(DString&, DString&) {}
void TElementoPop::Lee(DString&, DString&) {}
TElementoPolilinea::TElementoPolilinea(TObjeto3D* o, int n) : TElementoObj3D(o, n), num_puntos(n) {}
TElementoPolilinea::~TElementoPolilinea() { delete[] distancias; }
TElementoPolilinea& TElementoPolilinea::operator=(const TElementoPolilinea&) { return *this; }
void TElementoPolilinea::Lee(DString&, DString&) {}
bool TElementoPolilinea::LeeEscalar(const DString&, Vector<double>&, DString&) { return false; }
void TElementoPolilinea::Calcula_Distancias() {}
void TElementoPolilinea::Calcula_Normal(vector3D& n) const { n = vector3D(0, 0, 0); }
void TElementoPolilinea::Deforma(const vector3D&, const vector3D&, double) {}
void TElementoPolilinea::Inserta_Interpolando(int, int, Vector<double>&) {}
void TElementoPolilinea::Set_Puntos(const vector3D*, int) {}
void TElementoTriang3D::Lee(DString&, DString&) {}
void TElementoCono3D::Lee(DString&, DString&) {}
void TElementoCylinder3D::Lee(DString&, DString&) {}
void TElementoQuad3D::Lee(DString&, DString&) {}
void TElementoElipsoide3D::Lee(DString&, DString&) {}
void TElementoEsfera3D::Lee(DString&, DString&) {}
TElementoPrisma3D::TElementoPrisma3D(TObjeto3D* o) : TElementoObj3D(o, 8) {}
void TElementoPrisma3D::Lee(DString&, DString&) {}
void TElementoPrisma3D::Calcula_Caras(const vector3D&, const vector3D&) {}
void TElementoCubo3D::Lee(DString&, DString&) {}
void TElementoLinea::Lee(DString&, DString&) {}
void TElementoCircle::Lee(DString&, DString&) {}
TElementoQuads::~TElementoQuads() {
  delete[] normales;
  delete[] coords_textura;
}
void TElementoQuads::Anyade_Puntos_AntiTrapecios(TElementoPolilinea&, Vector<double>&) {}
void TElementoQuads::Crea_Quads(VectorP<TElementoPolilinea>&, TElementoPolilinea&, TElementoPolilinea&) {}
TElementoXtrusion::TElementoXtrusion(TObjeto3D* o) : TElementoQuads(o), perfil(o), camino(o) {}
void TElementoXtrusion::Lee(DString&, DString&) {}
TElementoRevolution::TElementoRevolution(TObjeto3D* o) : TElementoQuads(o), perfil(o) {}
void TElementoRevolution::Lee(DString&, DString&) {}
bool TObjeto3D::Lee(const TStringNomFitx& n, DString& error, TMonitorProc*) {
  error = "Format unknown: ";
  error += n;
  return false;
}
bool TObjeto3D::Lee_3DI(const TStringNomFitx&, DString&, TMonitorProc*) { return false; }
bool TObjeto3D::Lee_3DI(TFicheroQRB&, TFicheroQRB*, DString&, TMonitorProc*) { return false; }
bool TObjeto3D::Lee_WRL(const TStringNomFitx&, DString&, TMonitorProc*) { return false; }
bool TObjeto3D::Lee_KML(const TStringNomFitx&, DString&, TMonitorProc*) { return false; }
void TObjeto3D::Lee_Color(TColorIG&, const DString&) {}
bool TObjeto3D::Activa_Textura(const DString&, DString&) { return false; }
TDibIGyMask* TObjeto3D::GetIcon2D() { return icono2d; }
void TObjeto3D::IncreInfoEstado(TEstadoTexturas&) const {}
void TObjeto3D::Vacia_Para_Leer() {}
void TObjeto3D::Libera_Lista_GL() {}
