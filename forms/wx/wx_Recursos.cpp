#include "forms/wx/wx_Recursos.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "forms/comun/wx_vcl_componentes.h"

TRecursosVarnoxis* Form_Recursos = nullptr;

namespace {
const char* const kCarpetaSkins = "symbols\\skins";

DString Ruta_Skin(const char* fichero) {
  TStringNomFitx f(fichero);
  f.Set_Path_Exe();
  f.cd(kCarpetaSkins, true);
  return f;
}
// A 32-bit picture as a toolkit image with its alpha; an invalid image for any other depth.
wxImage Con_Alfa(const TDibIG& dib) {
  if (dib.Bits_Per_Pixel() != 32 || !dib.GetBits() || dib.Width() <= 0) return wxImage();
  TDibIG copia;
  if (!copia.Asigna(dib, false)) return wxImage();
  copia.SetYDirection(false);
  const int w = copia.Width(), h = copia.AbsHeight();
  wxImage im(w, h, false);
  im.InitAlpha();
  unsigned char* rgb = im.GetData();
  unsigned char* alfa = im.GetAlpha();
  for (int y = 0; y < h; y++) {
    const uint8_t* p = copia.GetBits() + (int64_t)y * copia.LineSizeBytes();
    for (int x = 0; x < w; x++, p += 4, rgb += 3) {
      rgb[0] = p[2];
      rgb[1] = p[1];
      rgb[2] = p[0];
      *alfa++ = p[3];
    }
  }
  return im;
}

// Cuts the strip into images of the list's width, from the left, as the list itself would;
// cutting the image here copies each picture once, where the toolkit's bitmap cutting copies
// the whole strip for every picture.
void Anyade_Tira(TImageList& lista, const wxImage& tira) {
  const int w = lista.GetSize().x, h = lista.GetSize().y;
  if (w <= 0 || tira.GetWidth() < w) {
    lista.Add(wxBitmap(tira, 32));
    return;
  }
  const int alto = std::min(h > 0 ? h : tira.GetHeight(), tira.GetHeight());
  for (int x = 0; x + w <= tira.GetWidth(); x += w) lista.Add(wxBitmap(tira.GetSubImage(wxRect(x, 0, w, alto)), 32));
}

// A strip as read from its file: with alpha as a toolkit image, without it as the picture the
// main thread exports (toolkit bitmaps are made there only).
struct TTiraLeida {
  bool leida = false;
  DString error;
  wxImage con_alfa;
  std::unique_ptr<TDibIGformat> bmp;
};

TTiraLeida Lee_Tira(const char* fichero) {
  TTiraLeida t;
  t.bmp = std::make_unique<TDibIGformat>();
  const DString ruta = Ruta_Skin(fichero);
  if (!t.bmp->Lee(ruta.c_str(), t.error, nullptr, nullptr) || !t.bmp->GetBits()) {
    if (t.error.strlen() == 0) t.error = DString("Error Loading ") + ruta.c_str();
    t.bmp.reset();
    return t;
  }
  t.leida = true;
  t.con_alfa = Con_Alfa(*t.bmp);
  if (t.con_alfa.IsOk()) t.bmp.reset();
  return t;
}

// The strips the lists load at start-up, in the order they load them.
const char* const kTirasInicio[] = {"elements20.png", "tree_checks.png", "buttons24.png"};
constexpr int kNumTirasInicio = sizeof(kTirasInicio) / sizeof(kTirasInicio[0]);

// The start-up strips read ahead on a thread of their own; touched by the main thread only,
// the thread writes the strips alone until it is joined.
struct TTirasAdelantadas {
  std::thread hilo;
  TTiraLeida tiras[kNumTirasInicio];
  bool tomada[kNumTirasInicio] = {};
};
std::unique_ptr<TTirasAdelantadas> adelantadas;

// The strip read ahead for a file, once; none when nothing was read ahead for it.
bool Toma_Adelantada(const char* fichero, TTiraLeida& t) {
  if (!adelantadas) return false;
  if (adelantadas->hilo.joinable()) adelantadas->hilo.join();
  for (int i = 0; i < kNumTirasInicio; i++) {
    if (adelantadas->tomada[i] || std::strcmp(kTirasInicio[i], fichero) != 0) continue;
    adelantadas->tomada[i] = true;
    t = std::move(adelantadas->tiras[i]);
    return true;
  }
  return false;
}

}  // namespace

void Adelanta_Tiras_Recursos() {
  if (adelantadas) return;
  auto a = std::make_unique<TTirasAdelantadas>();
  TTirasAdelantadas* p = a.get();
  try {
    a->hilo = std::thread([p] {
      // Below the main thread, which makes the window meanwhile: the strips fill the time it
      // waits for the X server instead of taking its core.
      Baja_Prioridad_Hilo(10);
      for (int i = 0; i < kNumTirasInicio; i++) p->tiras[i] = Lee_Tira(kTirasInicio[i]);
    });
  } catch (const std::system_error&) {
    return;  // no thread: the lists read their strips themselves
  }
  adelantadas = std::move(a);
}

void Termina_Tiras_Recursos() {
  if (adelantadas && adelantadas->hilo.joinable()) adelantadas->hilo.join();
  adelantadas.reset();
}

TRecursosVarnoxis::TRecursosVarnoxis()
    : ImagesElementos(new TImageList(20, 20)),
      ImagesTreeChecks(new TImageList(20, 20)),
      ImagesBotones(new TImageList(24, 24)) {
  CargaElementos();
}

TRecursosVarnoxis::~TRecursosVarnoxis() {
  delete ImagesElementos;
  delete ImagesTreeChecks;
  delete ImagesBotones;
}

void TRecursosVarnoxis::CargaElementos() {
  elementosCargados = Carga_Tira(ImagesElementos, 20, "elements20.png", nullptr);
  if (!elementosCargados) RegistraComun("Error Loading elements20.png\n", true);
  Carga_Tira(ImagesTreeChecks, 20, "tree_checks.png", nullptr);
  Carga_Tira(ImagesBotones, 24, "buttons24.png", nullptr);
}

bool TRecursosVarnoxis::Carga_Tira(TImageList* lista, int, const char* fichero, TImageList*) {
  if (!lista) return false;
  TTiraLeida t;
  if (!Toma_Adelantada(fichero, t)) t = Lee_Tira(fichero);
  if (!t.leida) {
    Warning_Varnoxis(30001, t.error.c_str(), 1);
    return false;
  }
  // The list cuts the strip into images of its own width, from the left; a strip with alpha
  // keeps it, so that its pictures stand on the bar's or tree's own background.
  if (t.con_alfa.IsOk()) {
    Anyade_Tira(*lista, t.con_alfa);
    return true;
  }
  std::unique_ptr<wxBitmap> w(t.bmp->Exporta_a_WX(false, nullptr));
  if (w && w->IsOk()) lista->Add(*w);
  return true;
}

int TRecursosVarnoxis::BuscaImagen16(const TStringNomFitx& fichero) {
  for (int i = 0; i < iconos.Numero(); i++)
    if (iconos[i].nombre == fichero) return iconos[i].posicion;
  const int n = ImagesElementos ? ImagesElementos->GetImageCount() : 0;
  if (!Anyade_a_ImageList(ImagesElementos, fichero)) return -1;
  auto* e = new TElemsAux16;
  e->nombre = fichero;
  e->posicion = n;
  iconos.Anyade(*e);
  return n;
}

bool TRecursosVarnoxis::Anyade_a_ImageList(TImageList* lista, const TStringNomFitx& fichero) {
  if (!lista) return false;
  TDibIGyMask* cache = CacheBMP.Carga_DIB_nomfitx(fichero, false);
  if (!cache || !cache->dib.GetBits()) return false;
  TDibIG copia;
  if (!copia.Asigna(cache->dib, false)) return false;
  copia.ConvertDIB_Bits(32, -1);
  if (copia.Bits_Per_Pixel() != 32) return false;
  TDibIGrasterizable ajustada;
  TDibIG* final = &copia;
  if (copia.AbsHeight() != lista->height || copia.Width() != lista->width) {
    if (!ajustada.Crea(lista->width, -lista->height)) return false;
    // Transparent parts end on white, as a picture of the list's size does when exported.
    ajustada.SetAllPixels(TColorIG(0xFFFFFF));
    IDC dc;
    dc.BeginPaint(ajustada);
    dc.StretchDIBits(TRectIG(0, 0, lista->width, lista->height), TRectIG(0, 0, copia.Width(), copia.AbsHeight()),
                     copia);
    dc.EndPaint();
    // The rasterizer leaves the alpha bytes alone: the fitted picture is opaque, as its source.
    for (int y = 0; y < ajustada.AbsHeight(); y++) {
      uint8_t* p = ajustada.GetBits() + (int64_t)y * ajustada.LineSizeBytes();
      for (int x = 0; x < ajustada.Width(); x++) p[4 * x + 3] = 0xFF;
    }
    final = &ajustada;
  }
  std::unique_ptr<wxBitmap> w(final->Exporta_a_WX(false, nullptr));
  if (!w || !w->IsOk()) return false;
  return lista->Add(*w) >= 0;
}
