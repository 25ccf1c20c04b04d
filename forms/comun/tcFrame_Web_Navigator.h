#pragma once
// The web page panel: a local page of the program's own folders (help, information, pages the
// program generates) in an HTML view docked on the right. It never shows a remote page nor
// any other file: an http or https address goes to the desktop browser as its one argument,
// and anything else is refused with a text. The HTML view lives in the toolkit layer above,
// made through the maker that layer binds; links followed inside it obey the same rule.
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "forms/comun/frame_flotante.h"

class TCFrame_Web_Navigator;
class TVarnoScriptHtml;
class wxWindow;

// The HTML view as its panel sees it.
class TFrame_Web_Base {
 public:
  virtual ~TFrame_Web_Base() = default;
  virtual wxWindow* Ventana() = 0;
  // Loads a local page already allowed by the panel.
  virtual bool Carga(const std::string& fichero) = 0;
};

typedef TFrame_Web_Base* (*TFnCrea_Frame_Web)(wxWindow* padre, TCFrame_Web_Navigator* panel);
void Enlaza_Crea_Frame_Web(TFnCrea_Frame_Web f);

// Where an address may go.
enum TDestinoWeb : int { destWebRechazada = 0, destWebPanel = 1, destWebNavegador = 2 };
// The panel takes a page of the program folder or of the application-data folder, after every
// link and ".." is resolved; "file://" is allowed in front. local: the resolved file with any
// "?" part kept. error: the refusal in the system's words.
TDestinoWeb Destino_Direccion_Web(const char* direccion, std::string& local, DString& error);

// Hands an http or https address to the desktop browser; the address is its only argument,
// no shell sees it. Bound to the toolkit's default-browser launch until replaced (null puts
// that back).
typedef bool (*TFnLanza_Navegador)(const char* direccion);
void Enlaza_Lanza_Navegador(TFnLanza_Navegador f);
bool Lanza_Navegador(const char* direccion);

class TCFrame_Web_Navigator : public TFrameFlotante {
 public:
  TCFrame_Web_Navigator() = default;

  // "$(VarnoxisData)" in front of the address becomes the application-data folder; the file it
  // names must lie inside that folder once resolved. A template ("hqvs") runs with the
  // address's query as string parameters and writes its page beside itself (pagina), which
  // url then names. False with the reason in error; other addresses pass unchanged.
  bool ParseVarnoScript(TStringNomFitx& url, TStringNomFitx& pagina, TVarnoScriptHtml& interprete, DString& error);
  // Loads a page that Destino_Direccion_Web gives to the panel; anything else is refused.
  bool Init(const char* url, const char* texto);
  // A link followed inside the page: a local page loads here, a web address goes to the
  // browser, anything else is dropped. True when the view may load it itself.
  bool Sigue_Enlace(const char* url);
  // The page shown (resolved file), empty before the first one.
  const std::string& Pagina() const { return pagina; }
  TFrame_Web_Base* Vista() const { return Ventana() ? vista : nullptr; }

  void Construct() override;
  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameDerecha; }
  void GetRecomendedSizes(int& ancho, int& alto) override;
  // "Can_Close_Web_Frame" off keeps the panel open.
  bool CanClose() override;
  void OnSize() override { ReLayout(); }
  // The HTML view fills the panel.
  void ReLayout();
  wxWindow* GetFrame() override { return Vista() ? Vista()->Ventana() : nullptr; }

  int ancho_recomendado = 350;

 private:
  TFrame_Web_Base* vista = nullptr;  // a child of the panel's window
  std::string pagina;
};
