#pragma once
// The XML tree of the system: TItemXML is one node (name, value, ordered children; an
// attribute is a simple child without children of its own) and TGestorXML reads such trees
// from text and writes them back. The reader is a small tokenizer, not a validating parser:
// it never fetches anything (no external entities, no DTD processing) and expands only the
// five predefined entities and numeric character references.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TFicheroQRB;
class TMonitorProc;
class TTemps;
class TItemXML;

// Child list of a node; always owning.
class TItemsGPX : public VectorP<TItemXML> {
 public:
  TItemsGPX(int maximo = 20, int incremento = 1000, bool borrar = true)
      : VectorP<TItemXML>(maximo, incremento, borrar) {}
  ~TItemsGPX() override;
};

class TItemXML {
 public:
  DString nombre;  // element or attribute name ("xml" for the declaration)
  DString valor;   // decoded value, program code page
  bool simple;     // key/value pair: without children it is written as an attribute
  bool declaracion = false;     // read from "<?" ... "?>"
  TItemsGPX* hijos = nullptr;   // created on the first child
  void* contexto = nullptr;     // the reader's item callback result; never dereferenced

  explicit TItemXML(const char* name = nullptr);
  ~TItemXML();
  TItemXML(const TItemXML&) = delete;
  TItemXML& operator=(const TItemXML&) = delete;

  // Drops the children, empties the name and resets the flags; value and context stay.
  void Vacia();
  int Numero() const;
  bool Existe(int i) const;
  TItemXML& operator[](int i);
  const TItemXML& operator[](int i) const;
  // Value of the first child of that name (case-sensitive); a null text when none.
  const CDString& operator[](const char* name) const;
  int CuentaItems(const char* name) const;
  // This node or the first match depth first; null when none.
  TItemXML* Busca_Item(const char* name);

  int AddItem(TItemXML& child);
  TItemXML& NewItem(const char* name);
  int AddStr(const char* name, const char* value, bool simple);
  int AddInt(const char* name, int value, bool simple);
  int AddFloat(const char* name, float value, int decimals, bool simple);
  int AddTempsX(const char* name, const TTemps& t, bool simple);
  int AddTempsDA(const char* name, const TTemps& t, bool simple);
  bool GetValorTempsX(TTemps& t) const;

  bool Simple() const { return hijos ? false : simple; }
  bool EsVacio() const;
  void CloneTo(TItemXML& dst) const;
  void Swap(TItemXML& other);
  int MemoriaUsada() const;
  // The value as written to a file: markup characters escaped, UTF-8.
  DString ValorCod() const;
  // Stores read text: entities decoded, converted from codepage to the program's.
  void SetValor(DString& text, int codepage);

 private:
  TItemsGPX& Lista();
};

// Reader callbacks (see TGestorXML).
typedef void* (*TOnNewItemXML)(void* usuario, void* contexto_padre, const char* nombre);
typedef void (*TOnNewPropXML)(void* usuario, void* contexto, TItemXML* item, bool& borrar,
                              int64_t inicio, int64_t fin);
typedef void (*TOnEndItemXML)(void* usuario, void* contexto);

class TGestorXML {
 public:
  // Deeper documents are refused: every level costs the reader some stack.
  static const int MaxProfundidad = 500;

  void* usuario = nullptr;
  // Streaming: a node whose item callback gave a context hands its attributes and finished
  // children to OnNewProp instead of keeping them; a finished child with a context of its
  // own whose parent has none goes to OnEndItem. Either way the tree stays one branch deep.
  TOnNewItemXML OnNewItem = nullptr;
  TOnNewPropXML OnNewProp = nullptr;
  TOnEndItemXML OnEndItem = nullptr;
  // A finished child with a context of its own whose parent has none stays in the tree
  // (holding what its callbacks kept) instead of going to OnEndItem.
  bool ConservaConContexto = false;
  bool GuardaDeclaracion = true;
  TMonitorProc* monitor = nullptr;
  int32_t codepage;  // of the document being read

  TGestorXML();

  // --- writing
  bool Guarda(TFicheroQRB& f, TItemXML& root, DString& error, TMonitorProc* monitor = nullptr);
  // Safe replace: a failed write keeps the previous file.
  bool Guarda(const TStringNomFitx& name, TItemXML& root, DString& error,
              TMonitorProc* monitor = nullptr);
  bool Guarda_aStr(DString& out, TItemXML& root, DString& error);
  void GuardaItem(TFicheroQRB& f, TItemXML& item, int depth);

  // --- reading; errors carry the line where the reader stopped
  bool Lee(const TStringNomFitx& name, TItemXML& root, DString& error,
           TMonitorProc* monitor = nullptr);
  bool Lee(TFicheroQRB& f, TItemXML& root, DString& error, TMonitorProc* monitor = nullptr);
  bool Lee_Str(DString& text, TItemXML& root, DString& error, TMonitorProc* monitor = nullptr);
  bool LeeItem(TFicheroQRB& f, TItemXML& item, DString& error, void* contexto);
  bool LeeTag(TFicheroQRB& f, TItemXML& item, bool& cerrado, DString& error, void* contexto);
  // modo 0: content, 1: inside a tag.
  bool LeeToken(TFicheroQRB& f, DString& token, int modo, DString& error);
  // juntar 0 skips blanks; 1 gives one space for a run of blanks. 0 at the end.
  char LeeCarac(TFicheroQRB& f, int juntar);
  bool LeeStrHasta(TFicheroQRB& f, DString& out, const char* fin, DString& error);
  // Appends the bytes before the next byte of paradas (which is consumed and answered);
  // n counts the bytes appended. 0 at the end.
  char LeeFitxTodosStrHastaUno(TFicheroQRB& f, DString& out, int& n, const char* paradas);
  bool SaltaComentario(TFicheroQRB& f, DString& error);
  bool Lee_Key_Valor(DString& token, DString& clave, DString& valor, TFicheroQRB& f,
                     DString& error);
  void LeeItemDefXML(TItemXML& declaration);

 private:
  int LeeByte(TFicheroQRB& f);  // -1 at the end (a zero byte ends the data too)
  void Devuelve(TFicheroQRB& f, int c);
  void Devuelve(TFicheroQRB& f, const char* text);
  int LeeNoBlanco(TFicheroQRB& f);
  int64_t PosLogica(TFicheroQRB& f);
  bool SaltaDeclaracion(TFicheroQRB& f, DString& error);
  bool LeeTokenS(TFicheroQRB& f, std::string& token, int modo, DString& error);
  bool LeeHasta(TFicheroQRB& f, std::string& out, const char* fin, DString& error);
  char LeeHastaUno(TFicheroQRB& f, std::string& out, const char* paradas);
  bool LeeDocumento(TFicheroQRB& f, TItemXML& root, DString& error, TMonitorProc* monitor);
  bool ErrorFin(TFicheroQRB& f, DString& error);
  // a and b: the names the text of the error shows (the element expected and the one found).
  bool ErrorSintaxis(TFicheroQRB& f, int numero, DString& error, const char* a = nullptr, const char* b = nullptr);
  void Texto_Error(const DString& que, DString& error);

  // The bytes being read come from a block of the file (or from a memory file's own bytes),
  // with the bytes pushed back on top; they are scanned in place and handed back to the file
  // when the read ends.
  struct TEnganche;
  void Engancha(TFicheroQRB& f);
  void Suelta();
  bool Rellena();
  void Avanza(const char* p);
  void PonValor(TItemXML& item, const std::string& texto);
  void PonValor(TItemXML& item, const char* texto, size_t n);
  bool LeeTagS(TFicheroQRB& f, TItemXML& item, bool& cerrado, DString& error, void* contexto,
               const std::string* nombre, bool abierto = false);
  bool LeeItemS(TFicheroQRB& f, TItemXML& item, DString& error, void* contexto,
                const std::string* nombre, bool abierto = false);
  void Toma(const char* menor, const char* hasta, int saltos);
  TItemXML* Nuevo_Hijo(bool con_nulo);
  bool LeeAtributoDirecto(std::string& token);
  const char* SaltaBlancos(const char* p, int& saltos) const;
  int LeeDirecto(TFicheroQRB& f, TItemXML& item, bool juntar, TItemXML*& hijo, int64_t& p0,
                 DString& error);
  TFicheroQRB* entrada = nullptr;
  int modoEntrada = 0;  // 0 blocks of a cached file, 1 a memory file's bytes, 2 byte by byte
  std::string bloque;
  const char* ini = nullptr;  // window of unread bytes: [cur, fin), starting at file position
  const char* cur = nullptr;  // posIni + (cur - ini)
  const char* fin = nullptr;
  int64_t posIni = 0;
  const char* alto = nullptr;  // furthest byte read in the block, when cur stepped back
  bool alFinal = false;        // a memory file's end was met
  int64_t total = 0;
  std::string pila;  // pushed-back bytes, the next one last
  std::string tA, tB, tC, tD;  // tokens, kept for their capacity
  // Streaming: the item lent for attributes, and finished children (with the children they
  // held) kept for the next ones.
  std::unique_ptr<TItemXML> atributo;
  std::vector<std::unique_ptr<TItemXML>> libres;
  void Recicla(TItemXML* item);

  DString nombreDoc;    // for the error texts
  bool ultimoCDATA = false;   // the last token was the text of a CDATA section
  bool codepageFijo = false;  // the text was converted before reading: no declaration applies
  int64_t posMenor = 0;       // where the last "<" token started
  int lineas = 1;       // line of the next byte
  int pendientes = 0;   // bytes pushed back into the file
  int profundidad = 0;  // elements open
};

// GPX date-time text: "2009-03-05T07:04:09Z" (fields as held, seconds truncated).
DString Set_Temps_GPX(const TTemps& t);
bool Lee_Temps_GPX(const DString& text, TTemps& t);
// Plain text from an HTML description.
void Remove_HTML_Tags_Str(DString& text);
void Remove_HTML_Tags(TItemXML& node);
