#include "MotorVarno/script/pagina_animacion.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

const char* const kImagenesFijas[] = {"p1.gif",        "nod.gif",      "att.gif",       "ico_ff.gif",
                                      "ico_first.gif", "ico_last.gif", "ico_pause.gif", "ico_play.gif",
                                      "ico_rew.gif",   "ico_stop.gif", "ico_toggleloop.gif"};

// Text n of "DirizAVE" with its one "%s" filled; the English wording when the dictionary
// lacks it.
DString Texto_Con_Nombre(int n, const char* defecto, const char* nombre) {
  DString t = Texto_Idioma("DirizAVE", n);
  std::string s = t.strlen() ? t.c_str() : defecto;
  size_t p = s.find("%s");
  if (p != std::string::npos) s.replace(p, 2, nombre);
  return DString(s.c_str());
}

// Pilot names go into the page as text, never as markup.
DString Escapa_HTML(const char* s) {
  DString r;
  for (; s && *s; s++) {
    switch (*s) {
      case '<': r << "&lt;"; break;
      case '>': r << "&gt;"; break;
      case '&': r << "&amp;"; break;
      case '"': r << "&quot;"; break;
      default: {
        char c[2] = {*s, 0};
        r << c;
      }
    }
  }
  return r;
}

const char* const kEstilos =
    "body {background-color: #FFFFFF; font-family: arial; font-size: 12px; margin-top: 15px; margin-left: 10px;}\r\n"
    ".splash {position: absolute; left: 0px; top: 0px; width: 100%; height: 100%; z-index: 10; "
    "background-color: #FFFFFF; font-weight: bold; text-align: center;}\r\n"
    ".buttons {position: absolute; left: 10px; top: 15px; width: 700px; height: 26px; background-color: #FFFFFF; "
    "opacity: 0.9; visibility: hidden;}\r\n"
    ".button {width: 20px; height: 20px; margin: 3px; float: left;}\r\n"
    ".buttonHover {width: 20px; height: 20px; margin: 3px; float: left; opacity: 0.7; cursor: pointer;}\r\n"
    ".buttonDisabled {width: 20px; height: 20px; margin: 4px; margin-right: 2px; float: left; "
    "filter: grayscale(100%);}\r\n"
    ".buttonPressed {width: 20px; height: 20px; margin: 4px; margin-right: 2px; float: left; "
    "filter: grayscale(100%);}\r\n"
    ".progressBar {width: 150px; height: 19px; border: 1px solid #84BD4A; float: left; margin: 3px;}\r\n"
    ".progressBarGrip {position: relative; left: 2px; top: 3px; width: 7px; height: 13px; "
    "background-color: #84BD4A;}\r\n"
    ".speed {width: 60px; height: 18px; border: 1px solid #84BD4A; font-size: 10px; color: #84BD4A;}\r\n"
    ".loop {color: #84BD4A;}\r\n"
    ".time {width: 180px; height: 18px; border: 1px solid #84BD4A; font-size: 10px; color: #066609;}\r\n"
    ".cite {position: absolute; right: 10px; bottom: 10px; font-size: 12px; visibility: hidden;}\r\n"
    ".cite a {color: #066609; text-decoration: none;}\r\n"
    ".cite a:hover {text-decoration: underline;}\r\n"
    ".imagen {z-index: 0; visibility: hidden;}\r\n"
    ".tooltip {position: absolute; border: 1px solid #000000; font-family: arial; font-size: 10px; "
    "background-color: #FFFFE1; height: 12px; z-index: 3;}\r\n"
    ".sprite {position: absolute; visibility: hidden; z-index: 2;}\r\n"
    ".nodesp {position: absolute; visibility: hidden; z-index: 1;}\r\n"
    ".aterr {position: absolute; visibility: hidden; z-index: 1;}\r\n";

const char* const kVariablesPagina[] = {"divSplash", "divButtons", "divCite",   "cmbSpeed",      "chkLoop",
                                        "txtTime",   "imgImagen",  "btnFirst",  "btnRev",        "btnFf",
                                        "btnLast",   "btnPlay",    "btnPause",  "btnStop",       "btnToggleLoop",
                                        "divProgressBar", "divProgressBarGrip"};

const char* const kFunciones =
    "function doInit() {\r\n"
    "  divSplash = document.getElementById('divSplash'); divButtons = document.getElementById('divButtons');\r\n"
    "  divCite = document.getElementById('divCite'); cmbSpeed = document.getElementById('cmbSpeed');\r\n"
    "  txtTime = document.getElementById('txtTime'); imgImagen = document.getElementById('imgImagen');\r\n"
    "  btnFirst = document.getElementById('btnFirst'); btnRev = document.getElementById('btnRev');\r\n"
    "  btnFf = document.getElementById('btnFf'); btnLast = document.getElementById('btnLast');\r\n"
    "  btnPlay = document.getElementById('btnPlay'); btnPause = document.getElementById('btnPause');\r\n"
    "  btnStop = document.getElementById('btnStop'); btnToggleLoop = document.getElementById('btnToggleLoop');\r\n"
    "  divProgressBar = document.getElementById('divProgressBar');\r\n"
    "  divProgressBarGrip = document.getElementById('divProgressBarGrip');\r\n"
    "  cmbSpeed.remove(0);\r\n"
    "  for (var i = 50; i >= -50; i--) { var o = new Option(i, i); if (i == iSpeed) o.selected = true; "
    "cmbSpeed.options[cmbSpeed.options.length] = o; }\r\n"
    "  divSplash.style.visibility = 'hidden'; divButtons.style.visibility = 'visible';\r\n"
    "  divCite.style.visibility = 'visible'; imgImagen.style.visibility = 'visible';\r\n"
    "  bPageLoaded = true; cmbSpeed.focus(); doPlay();\r\n"
    "}\r\n"
    "function doChangeSpeed(value) { if (!bPageLoaded) return; iSpeed = parseInt(value); }\r\n"
    "function doFirst() { if (!bPageLoaded) return; iCurrentSample = 0; doShowSprites(false); }\r\n"
    "function doRev() { if (!bPageLoaded) return; iCurrentSample -= 10; doShowSprites(false); }\r\n"
    "function doFf() { if (!bPageLoaded) return; iCurrentSample += 10; doShowSprites(false); }\r\n"
    "function doLast() { if (!bPageLoaded) return; iCurrentSample = iSamplesPerTrack - 1; doShowSprites(false); }\r\n"
    "function doPlay() {\r\n"
    "  if (!bPageLoaded) return;\r\n"
    "  if (iCurrentSample == iSamplesPerTrack) iCurrentSample = 0;\r\n"
    "  bAnimationStarted = true; btnPlay.style.display = 'none'; btnPause.style.display = '';\r\n"
    "  btnStop.className = 'button'; doShowSprites(true);\r\n"
    "}\r\n"
    "function doStop() {\r\n"
    "  if (!bPageLoaded) return;\r\n"
    "  iCurrentSample = 0; bAnimationStarted = false; btnPlay.style.display = ''; btnPause.style.display = 'none';\r\n"
    "  btnStop.className = 'buttonDisabled'; doShowSprites(false);\r\n"
    "}\r\n"
    "function doPause() {\r\n"
    "  if (!bPageLoaded) return;\r\n"
    "  bAnimationStarted = false; btnPlay.style.display = ''; btnPause.style.display = 'none';\r\n"
    "  doShowSprites(false);\r\n"
    "}\r\n"
    "function doToggleLoop() {\r\n"
    "  bLoop = !bLoop; btnToggleLoop.className = bLoop ? 'buttonPressed' : 'button';\r\n"
    "  btnToggleLoop.alt = bLoop ? 'Set normal mode' : 'Set loop mode';\r\n"
    "}\r\n"
    "function doProgressBarGripMouseDown(event) { if (!event) return; bProgressBarGridMove = true; }\r\n"
    "function doProgressBarSeek(event) {\r\n"
    "  var xInit = getAbsoluteLeft(divProgressBar) + 2; var xEnd = xInit + divProgressBar.offsetWidth - 15;\r\n"
    "  iCurrentSample = parseInt(iSamplesPerTrack * (event.clientX - xInit) / (xEnd - xInit)) - 30;\r\n"
    "  doShowSprites(false);\r\n"
    "}\r\n"
    "function doProgressBarClick(event) { if (!event) return; doProgressBarSeek(event); }\r\n"
    "function doProgressBarMouseMove(event) { if (!event) return; if (bProgressBarGridMove) "
    "doProgressBarSeek(event); }\r\n"
    "function doProgressBarMouseUp() { bProgressBarGridMove = false; }\r\n"
    "function doShowSprites(bSetTimeout) {\r\n"
    "  if (!bPageLoaded) return;\r\n"
    "  if (iCurrentSample < 0) { if (bProgressBarGridMove) return; if (bLoop) iCurrentSample = iSamplesPerTrack - 1; "
    "else { doStop(); return; } }\r\n"
    "  if (iCurrentSample >= iSamplesPerTrack) { if (bProgressBarGridMove) return; if (bLoop) iCurrentSample = 0; "
    "else { bAnimationStarted = false; btnPlay.style.display = ''; btnPause.style.display = 'none'; "
    "btnStop.className = 'buttonDisabled'; return; } }\r\n"
    "  for (var i = 0; i < iTracks; i++) {\r\n"
    "    var px = x[i][iCurrentSample + 1]; var py = y[i][iCurrentSample + 1];\r\n"
    "    if (px < 0) { sp[i].style.visibility = 'hidden'; tooltipArray[i].style.visibility = 'hidden'; continue; }\r\n"
    "    sp[i].style.left = (px - despX[i]) + 'px'; sp[i].style.top = (py - despY[i]) + 'px';\r\n"
    "    sp[i].style.visibility = 'visible';\r\n"
    "    tooltipArray[i].style.left = (px + sp[i].width / 2 - despX[i] / 2 - "
    "tooltipArray[i].offsetWidth / 2) + 'px';\r\n"
    "    tooltipArray[i].style.top = (py + sp[i].height - despY[i]) + 'px';\r\n"
    "    tooltipArray[i].style.visibility = 'visible';\r\n"
    "  }\r\n"
    "  doShowProgressBar();\r\n"
    "  if (bSetTimeout) setTimeout('doShowNextSprites()', getDelayBetweenSamples());\r\n"
    "}\r\n"
    "function doShowNextSprites() {\r\n"
    "  if (iSpeed > 0) iCurrentSample++; else if (iSpeed < 0) iCurrentSample--;\r\n"
    "  doShowSprites(bAnimationStarted);\r\n"
    "}\r\n"
    "function doShowProgressBar() {\r\n"
    "  if (!bPageLoaded) return;\r\n"
    "  divProgressBarGrip.style.left = (2 + parseInt((divProgressBar.offsetWidth - 15) * iCurrentSample / "
    "iSamplesPerTrack)) + 'px';\r\n"
    "  var d = new Date(iMillisecondsFirstSample + iCurrentSample * iMillisecondsBetweenSamples);\r\n"
    "  txtTime.value = d.toUTCString().replace('UTC', '').replace('GMT', '');\r\n"
    "}\r\n"
    "function getDelayBetweenSamples() { if (iSpeed == 0) return 0; "
    "return Math.abs(iMillisecondsBetweenSamples / iSpeed); }\r\n"
    "function getAbsoluteLeft(refObj) { var l = 0; for (var o = refObj; o; o = o.offsetParent) l += o.offsetLeft; "
    "return l; }\r\n"
    "function getAbsoluteTop(refObj) { var t = 0; for (var o = refObj; o; o = o.offsetParent) t += o.offsetTop; "
    "return t; }\r\n";

struct TBoton {
  const char *id, *imagen, *accion, *alt;
};

void Pon_Boton(DString& t, const TBoton& b, const char* estilo) {
  t << "<img id=\"" << b.id << "\" class=\"button\" src=\"" << b.imagen << "\" alt=\"" << b.alt << "\" onclick=\""
    << b.accion << "();\"" << estilo
    << " onmouseover=\"if (this.className == 'button') this.className = 'buttonHover';\""
       " onmouseout=\"if (this.className == 'buttonHover') this.className = 'button';\">\r\n";
}

}  // namespace

TVolAnimacioWeb::TVolAnimacioWeb(const TVolGPS& track) {
  piloto = track.Nom_Piloto();
  const char* i = const_cast<TVolGPS&>(track).GetIconName_2D();
  icono = i ? i : "";
}

void TVolAnimacioWeb::Calcula_Posicion_Tiempo(double t, int& x, int& y) const {
  x = y = -1;
  const int n = puntos.Numero();
  if (n < 2) return;
  const double t0 = puntos[0].temps.Segs1970(), tn = puntos[n - 1].temps.Segs1970();
  if (t < t0 || t > tn) return;
  if (t == t0) {
    x = puntos[0].x;
    y = puntos[0].y;
    return;
  }
  for (int i = 1; i < n; i++) {
    const double a = puntos[i - 1].temps.Segs1970(), b = puntos[i].temps.Segs1970();
    if (a < t && t <= b) {
      const float f = (float)((t - a) / (b - a));
      x = (int)(puntos[i - 1].x + (puntos[i].x - puntos[i - 1].x) * f);
      y = (int)(puntos[i - 1].y + (puntos[i].y - puntos[i - 1].y) * f);
      return;
    }
  }
}

void TVolAnimacioWeb::Calcula_Posiciones(double inicio, int intervalo, int n, std::vector<int>& xs,
                                         std::vector<int>& ys) const {
  xs.assign(n > 0 ? n : 0, -1);
  ys.assign(xs.size(), -1);
  const int np = puntos.Numero();
  if (np < 2 || n <= 0) return;
  const double t0 = puntos[0].temps.Segs1970(), tn = puntos[np - 1].temps.Segs1970();
  int i = 1;
  double a = t0, b = puntos[1].temps.Segs1970();
  for (int k = 0; k < n; k++) {
    const double t = inicio + (double)k * intervalo;
    if (t < t0 || t > tn) continue;
    if (t == t0) {
      xs[k] = puntos[0].x;
      ys[k] = puntos[0].y;
      continue;
    }
    // The first point at or after t closes the interval t lies in.
    while (i < np - 1 && b < t) {
      i++;
      a = b;
      b = puntos[i].temps.Segs1970();
    }
    if (!(a < t && t <= b)) {  // times out of order: the search the single lookup does
      Calcula_Posicion_Tiempo(t, xs[k], ys[k]);
      continue;
    }
    const float f = (float)((t - a) / (b - a));
    xs[k] = (int)(puntos[i - 1].x + (puntos[i].x - puntos[i - 1].x) * f);
    ys[k] = (int)(puntos[i - 1].y + (puntos[i].y - puntos[i - 1].y) * f);
  }
}

void TPaginaAnimacion::Calcula_Tiempos_IniFin() {
  bool hay = false;
  double fin = 0;
  for (int i = 0; i < vuelos.Numero(); i++) {
    const TVolAnimacioWeb& v = vuelos[i];
    if (v.puntos.Numero() <= 2) continue;
    const double a = v.puntos[0].temps.Segs1970(), b = v.puntos[v.puntos.Numero() - 1].temps.Segs1970();
    if (!hay || a < inicio) inicio = a;
    if (!hay || b > fin) fin = b;
    hay = true;
  }
  num_muestras = 0;
  if (!hay || intervalo <= 0) return;
  const double span = fin - inicio;
  if (!(span >= 0)) return;
  constexpr int kMaxMuestras = 3000;
  // The sample at span itself when it falls on the grid, so the end is always shown.
  if (span / intervalo + 1 > kMaxMuestras) {
    // floor(span / i) + 1 <= 3000 first holds for i = floor(span / 3000) + 1.
    const double minimo = std::floor(span / kMaxMuestras) + 1;
    intervalo = minimo >= INT_MAX / 1000 ? INT_MAX / 1000 : std::max(intervalo + 1, (int)minimo);
    while (intervalo < INT_MAX / 1000 && std::floor(span / intervalo) + 1 > kMaxMuestras) intervalo++;
  }
  num_muestras = (int)std::min<double>(std::floor(span / intervalo) + 1, kMaxMuestras);
}

TStringNomFitx TPaginaAnimacion::Carpeta_Web() {
  if (carpeta_web.strlen()) return carpeta_web;
  TStringNomFitx s(TStringNomFitx::Ret_Path_Exe());
  if (s.strlen() && s.c_str()[s.strlen() - 1] != '/') s << "/";
  s << "symbols/web";
  return s;
}

TStringNomFitx TPaginaAnimacion::Ruta_Icono(const char* nombre) {
  TStringNomFitx f(nombre ? nombre : "");
  if (!std::strchr(f.c_str() ? f.c_str() : "", '/')) {
    TStringNomFitx simbolos(Carpeta_Web().npath().c_str()), zip;
    zip.Set_Path_y_Fitx(simbolos.c_str(), "movingmap.zip");
    f.Set_Path_y_Fitx(zip.c_str(), nombre);
  }
  if (!std::strrchr(f.nom_fitx_ext().c_str(), '.')) f << ".bmp";
  return f;
}

void TPaginaAnimacion::Crea_Icono_PNG(TVolAnimacioWeb& v) {
  v.icono_pagina = "p1.gif";
  const char* ajuste = nullptr;
  Config.tiempo_real.Nom_Bitmap_MovingMapAnim.GetValor(ajuste);
  const DString defecto(ajuste && *ajuste ? ajuste : "A2_green.png");
  const DString fuente = v.icono.strlen() ? DString(v.icono.c_str()) : defecto;
  // Only the icon's own name goes to lower case, and only into the page's folder.
  DString propio = TStringNomFitx(fuente.c_str()).nom_fitx_sinext();
  if (!propio.strlen()) return;
  propio << ".gif";
  propio.A_Minusculas();
  auto hecho = iconos_hechos.find(propio.c_str());
  if (hecho != iconos_hechos.end()) {
    if (hecho->second) v.icono_pagina = propio;
    return;
  }
  bool& ok = iconos_hechos[propio.c_str()];
  if (!nombre.npath().strlen()) return;  // no folder to put it in (the copies refuse it too)
  TStringNomFitx destino;
  destino.Set_Path_y_Fitx(nombre.npath().c_str(), propio.c_str());
  TDibIGformat dib;
  DString error;
  if (!dib.Lee(Ruta_Icono(fuente.c_str()).c_str(), error, nullptr, nullptr) &&
      !dib.Lee(Ruta_Icono(defecto.c_str()).c_str(), error, nullptr, nullptr))
    return;
  // The writer turns a deeper picture into one of 8-bit palette of the same size.
  ok = dib.Guarda(destino.c_str(), error, nullptr);
  if (ok) v.icono_pagina = propio;
}

void TPaginaAnimacion::Escribe_Pagina(DString& t) {
  t << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
       "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
    << "<html>\r\n<head>\r\n<title>Varno - GPS</title>\r\n"
    << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n"
    << "<meta http-equiv=\"imagetoolbar\" content=\"no\">\r\n"
    << "<style type=\"text/css\">\r\n" << kEstilos << "</style>\r\n</head>\r\n"
    << "<body onload=\"doInit();\" onmouseup=\"try { doProgressBarMouseUp(); } catch (e) {}\""
       " onmousemove=\"try { doProgressBarMouseMove(event); } catch (e) {}\">\r\n";
  t << "<div id=\"divSplash\" class=\"splash\"><br>Loading data, please wait ...</div>\r\n";
  t << "<div id=\"divButtons\" class=\"buttons\">\r\n";
  Pon_Boton(t, {"btnFirst", "ico_first.gif", "doFirst", "Move to start"}, "");
  Pon_Boton(t, {"btnRev", "ico_rew.gif", "doRev", "Rewind"}, "");
  t << "<div id=\"divProgressBar\" class=\"progressBar\" onclick=\"doProgressBarClick(event);\">"
       "<div id=\"divProgressBarGrip\" class=\"progressBarGrip\" "
       "onmousedown=\"doProgressBarGripMouseDown(event);\"></div></div>\r\n";
  Pon_Boton(t, {"btnFf", "ico_ff.gif", "doFf", "Forward"}, "");
  Pon_Boton(t, {"btnLast", "ico_last.gif", "doLast", "Move to end"}, "");
  Pon_Boton(t, {"btnPlay", "ico_play.gif", "doPlay", "Start animation"}, "");
  Pon_Boton(t, {"btnPause", "ico_pause.gif", "doPause", "Pause animation"},
            " style=\"margin: 4px; margin-right: 2px;\"");
  Pon_Boton(t, {"btnStop", "ico_stop.gif", "doStop", "Stop animation"}, "");
  Pon_Boton(t, {"btnToggleLoop", "ico_toggleloop.gif", "doToggleLoop", "Set loop mode"}, "");
  t << "&nbsp;Speed: <select id=\"cmbSpeed\" class=\"speed\" onchange=\"doChangeSpeed(this.value);\">"
       "<option></option></select>\r\n"
    << "&nbsp;Time: <input id=\"txtTime\" class=\"time\" type=\"text\" readonly>\r\n</div>\r\n";
  t << "<div id=\"divCite\" class=\"cite\">Made with <a href=\"#\">Varnoxis</a></div>\r\n";
  t << "   <!-- //track specific map -->\r\n"
    << "<img id=\"imgImagen\" class=\"imagen\" src=\"" << Escapa_HTML(imagen.c_str()) << "\" border=\"0\" alt=\"\">\r\n"
    << "\r\n";
  iconos_hechos.clear();
  for (int i = 0; i < vuelos.Numero(); i++) {
    TVolAnimacioWeb& v = vuelos[i];
    Crea_Icono_PNG(v);
    const DString icono = Escapa_HTML(v.icono_pagina.c_str());
    t << "   <!-- //track specific pilot " << i << " -->\r\n";
    t << "<img id=\"sprite" << i << "\" class=\"sprite\" src=\"" << icono
      << "\" height=\"32\" width=\"37\" alt=\"\">\r\n";
    t << "<img id=\"nodesp" << i << "\" class=\"nodesp\" src=\"nod.gif\" height=\"32\" width=\"37\" alt=\"\">\r\n";
    t << "<img id=\"aterr" << i << "\" class=\"aterr\" src=\"att.gif\" height=\"32\" width=\"37\" alt=\"\">\r\n";
    t << "<div id=\"tooltip" << i << "\" class=\"tooltip\"> " << Escapa_HTML(v.piloto.c_str()) << " </div>\r\n";
  }
  t << "<script language=\"javascript\" type=\"text/javascript\">\r\n<!--\r\n\r\n";
  intervalo = 10;
  inicio = 0;
  Calcula_Tiempos_IniFin();
  DString ms;
  ms << inicio * 1000.0;
  t << "    //track variables\r\n"
    << "var bPageLoaded = false;\r\nvar bAnimationStarted = false;\r\nvar bProgressBarGridMove = false;\r\n"
    << "var bLoop = false;\r\nvar iCurrentSample = 0;\r\nvar iSpeed = 20;\r\n"
    << "var iMillisecondsFirstSample = " << ms << "; // track specific\r\n"
    << "var iMillisecondsBetweenSamples = " << (long long)intervalo * 1000 << "; // track specific\r\n"
    << "var iSamplesPerTrack = " << num_muestras << "; // track specific\r\n"
    << "var iTracks = " << vuelos.Numero() << "; // track specific\r\n";
  for (const char* a : {"x", "y", "despX", "despY", "sp", "spd", "spa", "tooltipArray"})
    t << "var " << a << " = new Array ();\r\n";
  std::vector<int> xs, ys;
  for (int i = 0; i < vuelos.Numero(); i++) {
    vuelos[i].Calcula_Posiciones(inicio, intervalo, num_muestras, xs, ys);
    int primero = 0;
    while (primero < num_muestras && xs[primero] == -1) primero++;
    const bool hay = primero < num_muestras;
    DString lx, ly;
    lx << "x[" << i << "] = new Array (" << (hay ? xs[primero] : -1) << ",";
    ly << "y[" << i << "] = new Array (" << (hay ? ys[primero] : -1) << ",";
    for (int k = 0; k < num_muestras; k++) {
      lx << xs[k] << ",";
      ly << ys[k] << ",";
    }
    t << lx << "-1);\r\n" << ly << "-1);\r\n";
  }
  for (int i = 0; i < vuelos.Numero(); i++) t << "despX[" << i << "] = 8;\r\ndespY[" << i << "] = 4;\r\n";
  const char* const ids[][2] = {{"sp", "sprite"}, {"spd", "nodesp"}, {"spa", "aterr"}, {"tooltipArray", "tooltip"}};
  for (auto& par : ids)
    for (int i = 0; i < vuelos.Numero(); i++)
      t << par[0] << "[" << i << "] = document.getElementById('" << par[1] << i << "');\n\r";
  for (const char* v : kVariablesPagina) t << "var " << v << " = null;\n\r";
  t << kFunciones;
  t << "// -->\r\n</script>\r\n</body>\r\n</html>\r\n";
}

bool TPaginaAnimacion::Copia_Archivo(const char* archivo, DString& error) {
  const TStringNomFitx carpeta = nombre.Obten_Carpeta();
  if (carpeta.strlen() == 0) {
    error = "Error: path de destino nulo.";
    return false;
  }
  TStringNomFitx origen, destino;
  origen.Set_Path_y_Fitx(Carpeta_Web().c_str(), archivo);
  destino.Set_Path_y_Fitx(carpeta.c_str(), archivo);
  if (!TFitxUtils::Verifica_Existencia_Archivo(origen.c_str())) {
    error = "No se encuentra el archivo ";
    error << origen;
    return false;
  }
  if (origen == destino) return true;
  errno = 0;
  if (!TFitxUtils::Copy_File(origen.c_str(), destino.c_str(), false)) {
    error = "Error al copiar archivo: Copy_File(";
    error << origen << " , " << destino << ");   LastError()=" << errno;
    return false;
  }
  return true;
}

bool TPaginaAnimacion::Create(const TStringNomFitx& fichero, DString& error) {
  nombre = fichero;
  DString texto;
  Escribe_Pagina(texto);
  TFicheroQRB f;
  if (!f.Abre(fichero, mfEscritura | mfBinario | mfTemporal | mfSinBOM, nullptr)) {
    error = Texto_Con_Nombre(51, "The file %s cannot be written", fichero.c_str());
    return false;
  }
  const bool escrito = f.PonTokenBin(texto.c_str(), (int)texto.strlen());
  if (!f.CierraEx(escrito, nullptr) || !escrito) {
    error = Texto_Con_Nombre(51, "The file %s cannot be written", fichero.c_str());
    return false;
  }
  for (const char* a : kImagenesFijas)
    if (!Copia_Archivo(a, error)) return false;
  return true;
}
