/*
 * Runs the script language's names, assignments and calls against the program's elements. A word
 * or dotted name is first resolved into a token holding a number, a text, a coordinate or a "$"
 * id, and assignments and functions then work on those tokens. Variables either own a small value
 * or remember an element's id, which is looked up again at each use and refused once marked
 * closed. Values handed out by id are kept in an adopted list until the runner ends. Failures are
 * thrown as script errors, and calls are sent to a handler by the object name before the dot.
 */
#include "MotorVarno/script/varno_script.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/programa/version.h"
#include "MotorVarno/proyecciones/proyeccion.h"

namespace {

// Being noreturn, it lets callers go on as if the tested condition held, and lets a catch block
// end a function without a return value.
[[noreturn]] void Error_Runner(const std::string& m) { throw TXErrorScript(0, m); }

// Gives a single name as one word and "a.b.c" as three; any other kind of token is an error, so
// callers can rely on a name.
void Palabras_Runner(const TTokenCS& token, std::vector<std::string>& palabras) {
  palabras.clear();
  if (token.tipo == tkWord) {
    palabras.push_back(token.texto);
  } else if (token.tipo == tkDotWord) {
    for (int i = 0; i < token.Numero(); i++)
      if (token.Existe(i)) palabras.push_back(token[i].texto);
  } else {
    Error_Runner("Internal VarnoScript Error");
  }
}

std::string Unknown_Runner(const char* fmt, const std::string& nombre) {
  std::string r = fmt;
  // Only the first "%s" is replaced, and a "%s" inside the name itself is left as it is.
  const size_t p = r.find("%s");
  if (p != std::string::npos) r.replace(p, 2, nombre);
  return r;
}

// The closed ids and their lock are shared by all runners in the process. Both are created at
// first use, which avoids depending on the order of static initialisation.
std::mutex& Cerrojo_Cerrados() {
  static std::mutex m;
  return m;
}
std::unordered_set<uint32_t>& Ids_Cerrados() {
  static std::unordered_set<uint32_t> s;
  return s;
}
bool Id_Cerrado(uint32_t id) {
  std::lock_guard<std::mutex> l(Cerrojo_Cerrados());
  return Ids_Cerrados().count(id) != 0;
}

}  // namespace

// ---- arguments

int TParametrosFunc::VerificaNumero(int n, const std::string& funcion) const {
  // The count has to match exactly, so an extra argument raises this error as well.
  if (argumentos.Numero() != n) Error_Runner(Unknown_Runner("Too few parametes in call to '%s' ", funcion));
  return n;
}

// No conversion takes place: a number is refused here, just as GetAsDouble refuses a text such as
// "5".
std::string TParametrosFunc::GetAsString(int i) const {
  const TTokenCS& t = argumentos[i];
  if (t.tipo != tkString) Error_Runner("Should be String!");
  return t.texto;
}

double TParametrosFunc::GetAsDouble(int i) const {
  const TTokenCS& t = argumentos[i];
  if (t.tipo != tkNum) Error_Runner("Should be Numeric!");
  return t.AsDouble();
}

int32_t TParametrosFunc::GetAsInteger(int i) const {
  const TTokenCS& t = argumentos[i];
  if (t.tipo == tkString) {
    // "0x1F" is hexadecimal; any other text is read as a decimal number.
    const std::string& x = t.texto;
    // For "0x1F" the part after the prefix, "1F", is read in base 16 and gives 31.
    if (x.size() >= 3 && x[1] == 'x') return (int32_t)std::strtoul(x.c_str() + 2, nullptr, 16);
    // Reading stops at the first character that is not a digit: "12abc" gives 12, and a text
    // without leading digits gives 0.
    return (int32_t)std::strtol(x.c_str(), nullptr, 10);
  }
  if (t.tipo != tkNum) Error_Runner("Should be Numeric!");
  return t.AsInteger();
}

// The leading :: is needed because the member of the same name hides the free function.
TPuntoCoord TParametrosFunc::GetAsCoord(int i) const { return ::GetAsCoord(argumentos[i]); }

TVarVarno* TParametrosFunc::GetAsVarRef(int i) const {
  const TTokenCS& t = argumentos[i];
  // An argument that was a variable holding a number or text has already been turned into its
  // value; var_origen, set by Interpreta_Word_Var, leads back to the variable so that a function
  // can change it.
  TVarVarno* v = t.var_origen ? dynamic_cast<TVarVarno*>(t.var_origen->Elemento()) : nullptr;
  if (v) return v;
  // A coordinate or rectangle passed by id is found through its "$" token instead. GetAsObject
  // throws for a dead id, while a live element of another type gives null and ends in the error
  // below.
  if (t.tipo == tkObject && !t.texto.empty() && t.texto[0] == '$') v = dynamic_cast<TVarVarno*>(::GetAsObject(t));
  if (!v) Error_Runner("Should be reference variable!");
  return v;
}

TPuntoCoord GetAsCoord(const TTokenCS& token) {
  TPuntoCoord c;
  // The first letter tells the two forms apart: "C" is followed by the coordinate's own text, as
  // written by SetAsCoordPtr, and "$" by the id of an element that holds one.
  if (token.tipo == tkObject && !token.texto.empty() && token.texto[0] == 'C') {
    if (!c.Lee_Str(DString(token.texto.c_str() + 1), ",", 1)) Error_Runner("Error reading coordinate.");
    return c;
  }
  const TVarVarno* v = dynamic_cast<const TVarVarno*>(GetAsObject(token));
  if (!v || v->clase != TVarVarno::kCoord) Error_Runner("Error reading coordinate.");
  return v->coord;
}

void SetAsCoordPtr(TTokenCS& token, const TPuntoCoord& c) {
  DString t;
  c.Graba_Str(t, ",", 1);
  token.tipo = tkObject;
  token.texto = std::string("C") + t.c_str();
}

void SetAsCoordVar(TVarnoScript& runner, TTokenCS& token, const TPuntoCoord& c) {
  auto* v = new TVarVarno();
  v->clase = TVarVarno::kCoord;
  v->coord = c;
  // The runner takes ownership, so the id put into the token stays valid after this call returns.
  runner.Adopta(v);
  token.SetAsPointer(v->Id_Ejecucion());
}

TElementoGPS* TParametrosFunc::GetAsObject(int i) const { return ::GetAsObject(argumentos[i]); }

TElementoGPS* GetAsObject(const TTokenCS& token) {
  if (token.tipo != tkObject) Error_Runner("Should be an Object!");
  if (token.texto.size() < 2 || token.texto[0] != '$') Error_Runner("Internal VarnoScript Error");
  uint32_t id = 0;
  for (size_t i = 1; i < token.texto.size(); i++) {
    const char c = token.texto[i];
    // The limit is checked before multiplying so that the id cannot overflow 32 bits: the largest
    // value let through is 429496728, and 4294967289 still fits. For "$42" the id goes 0, 4, 42.
    if (c < '0' || c > '9' || id > 429496728u) Error_Runner("Internal VarnoScript Error");
    id = id * 10 + (uint32_t)(c - '0');
  }
  // Id 0 names nothing. The closed list is consulted before the lookup, because a closed element
  // may still be found there.
  TElementoGPS* e = id && !Id_Cerrado(id) ? TElementoGPS::Busca_Id_Ejecucion(id) : nullptr;
  if (!e) Error_Runner("Internal VarnoScript Error");
  return e;
}

TElementoGPS* TVarVarnoScript::Elemento() const {
  // An owned value wins over the id. A null result means that the element is gone, and callers
  // must check for it.
  if (propio) return propio.get();
  return id && !Id_Cerrado(id) ? TElementoGPS::Busca_Id_Ejecucion(id) : nullptr;
}

void Marca_Id_Cerrado(uint32_t id) {
  std::lock_guard<std::mutex> l(Cerrojo_Cerrados());
  Ids_Cerrados().insert(id);
}

// ---- runner

TVarnoScript::TVarnoScript() { monitor = &monitor_propio; }

TVarnoScript::~TVarnoScript() {
  // The counter moves when variables are bound anew or destroyed, here and in Crea_Variable;
  // rewriting a value in place leaves it alone, as the value object stays the same.
  generacion_vars++;
  Libera_Ranuras();
  monitor_elem.reset();
  variables.clear();
  adoptados.clear();
}

bool TVarnoScript::ParseScript(const std::string& comanda, std::string& script) {
  std::vector<std::string> partes;
  size_t p = 0;
  for (;;) {
    // Splitting yields at least one part, even for an empty command, so partes[0] always exists.
    const size_t q = comanda.find('|', p);
    partes.push_back(comanda.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (q == std::string::npos) break;
    p = q + 1;
  }
  std::ifstream f(partes[0], std::ios::binary);
  if (!f) return true;  // the script text stays as it was
  std::stringstream ss;
  ss << f.rdbuf();
  script = ss.str();
  for (size_t i = 1; i < partes.size(); i++) {
    const std::string& parte = partes[i];
    const size_t igual = parte.find('=');
    // Only parts with exactly one "=" count: "x=1" is used, while "x" and "x=1=2" are passed over.
    if (igual == std::string::npos || parte.find('=', igual + 1) != std::string::npos) continue;
    const std::string nombre = parte.substr(0, igual), valor = parte.substr(igual + 1);
    if (nombre.empty()) continue;
    // The search resumes after the inserted value, so a value containing its own name does not
    // loop: with a=aa, "a b a" becomes "aa b aa". Names match anywhere, also inside longer words,
    // and a later pair also acts on text inserted by an earlier one.
    for (size_t pos = script.find(nombre); pos != std::string::npos; pos = script.find(nombre, pos + valor.size())) {
      script.replace(pos, nombre.size(), valor);
    }
  }
  return true;
}

// Names are compared exactly, upper and lower case included. The index is good only until the list
// of variables changes.
int TVarnoScript::Busca_Var(const std::string& nombre) const {
  for (size_t i = 0; i < variables.size(); i++)
    if (variables[i]->nombre == nombre) return (int)i;
  return -1;
}

const TVarVarnoScript* TVarnoScript::Variable(const std::string& nombre) const {
  const int i = Busca_Var(nombre);
  return i < 0 ? nullptr : variables[i].get();
}

TValorSimpleScript* TVarnoScript::Busca_Valor_Simple(const std::string& nombre) {
  // These names stand for other things whatever variable bears them.
  if (nombre == "TBroadcast" || nombre == "Varnoxis" || nombre == "Monitor") return nullptr;
  const int i = Busca_Var(nombre);
  // A variable that only refers to an element by id owns nothing, so the cast starts from null and
  // the answer is null.
  return i < 0 ? nullptr : dynamic_cast<TVarVarno*>(variables[i]->propio.get());
}

// With propio true the variable takes ownership of elemento. With propio false only its id is
// kept, so elemento must be a live element and not null.
void TVarnoScript::Crea_Variable(const std::string& nombre, TElementoGPS* elemento, bool propio) {
  generacion_vars++;
  const int i = Busca_Var(nombre);
  TVarVarnoScript* v;
  if (i >= 0) {
    v = variables[i].get();
  } else {
    variables.push_back(std::make_unique<TVarVarnoScript>());
    v = variables.back().get();
    v->nombre = nombre;
  }
  // A coordinate or rectangle travels by id, so others may hold it: it outlives the variable's
  // next value, as long as the runner.
  const TVarVarno* previo = dynamic_cast<const TVarVarno*>(v->propio.get());
  if (previo && previo != elemento && previo->clase != TVarVarno::kNumero && previo->clase != TVarVarno::kTexto)
    adoptados.push_back(std::move(v->propio));
  if (propio) {
    // Resetting a unique_ptr to the pointer it already holds would delete the object, hence the
    // comparison. The same test in the branch below makes "a = a" harmless for a coordinate: the
    // variable goes on owning its value.
    if (v->propio.get() != elemento) v->propio.reset(elemento);
    v->id = 0;
  } else if (v->propio.get() != elemento) {
    // The replaced value goes: tokens name it by id and find it gone.
    v->propio.reset();
    v->id = elemento->Id_Ejecucion();
  }
}

TElementoGPS* TVarnoScript::Busca_Objeto(const std::string& nombre) {
  // The root names are tested before the variables, so a variable called "Varnoxis" or "Monitor"
  // is never reached here. The root object may be null if the host has not set it.
  if (nombre == "Varnoxis") return raiz;
  if (nombre == "Monitor") {
    // The element is made at first use and kept, so the name gives the same id throughout the run.
    if (!monitor_elem) monitor_elem = std::make_unique<TMonitorElemScript>();
    return monitor_elem.get();
  }
  const int i = Busca_Var(nombre);
  if (i < 0) Error_Runner(Unknown_Runner("Unknown variable '%s' ", nombre));
  TElementoGPS* e = variables[i]->Elemento();
  // The variable exists but the element it referred to has been closed.
  if (!e) Error_Runner("Internal VarnoScript Error");
  return e;
}

TElementoGPS* TVarnoScript::EjecutaComandaPpal(int comanda, const char* parametro, TMonitorProc* mon) {
  if (!hooks.ejecuta_comanda) return nullptr;
  try {
    // Whatever the command throws is turned into a script error carrying the command number, so no
    // foreign exception passes through the interpreter.
    return hooks.ejecuta_comanda(0, comanda, parametro, mon, 0);
  } catch (...) {
    Error_Runner("VarnoScript: Exception in Varnoxis Engine, command=" + std::to_string(comanda));
  }
}

bool TVarnoScript::Modifica_Config(const std::string& seccion, const std::string& clave, const std::string& valor) {
  if (!Config.SetValorStr(seccion.c_str(), clave.c_str(), valor.c_str())) Error_Runner("Error In Config");
  // The hook runs after the setting is stored, so the host reads the new value, and its answer
  // becomes the result.
  if (hooks.config_cambiada) return hooks.config_cambiada(seccion.c_str(), clave.c_str());
  return true;
}

// Replaces a name in the token by what it stands for. With resolver true, number and text
// variables become their values; with false the token refers to the variable's element itself.
// Tokens that are not names pass through unchanged.
void TVarnoScript::Interpreta_Word_Var(TTokenCS& token, bool resolver) {
  if (token.tipo == tkDotWord) {
    std::vector<std::string> palabras;
    Palabras_Runner(token, palabras);
    if (palabras.size() >= 2 && palabras[0] == "Varnoxis" && palabras[1] == "Config") {
      // A setting is addressed with exactly four words: Varnoxis, Config, section and key.
      if (palabras.size() != 4) Error_Runner("Wrong Config Property");
      DString valor;
      if (!Config.GetValorStr(palabras[2].c_str(), palabras[3].c_str(), valor)) Error_Runner("Error In Config");
      token.hijos.reset();
      token.SetAsString(valor.c_str());
      return;
    }
    // The first word is resolved on a copy and must give an object; a variable holding a number or
    // text fails in GetAsObject. The remaining words are read as a property path on that object.
    TTokenCS primero(token[0]);
    Interpreta_Word_Var(primero, true);
    TElementoGPS* e = GetAsObject(primero);
    token.hijos.reset();
    TTokenCS r;
    Lee_Propiedad_Obj(e, std::vector<std::string>(palabras.begin() + 1, palabras.end()), r);
    // Only the type and text are taken over, so the token keeps its own position in the script.
    token.tipo = r.tipo;
    token.texto = r.texto;
    return;
  }
  if (token.tipo != tkWord) return;
  if (token.texto == "TBroadcast") {
    token.SetAsString("TBroadcast");
    return;
  }
  // The two root names get no index, so a variable of the same name is not recorded as their
  // origin.
  const int i = token.texto == "Varnoxis" || token.texto == "Monitor" ? -1 : Busca_Var(token.texto);
  TElementoGPS* e = Busca_Objeto(token.texto);
  if (!e) return;
  TVarVarno* valor = dynamic_cast<TVarVarno*>(e);
  if (resolver && valor) {
    TVarVarnoScript* origen = i >= 0 ? variables[i].get() : nullptr;
    if (valor->clase == TVarVarno::kNumero)
      token.SetAsDouble(valor->numero);
    else if (valor->clase == TVarVarno::kTexto)
      token.SetAsString(valor->texto);
    else
      token.SetAsPointer(e->Id_Ejecucion());
    // Remembering the variable lets a function that takes its argument by reference write back to
    // it through GetAsVarRef.
    token.var_origen = origen;
    return;
  }
  token.SetAsPointer(e->Id_Ejecucion());
}

void TVarnoScript::Ejecuta_Asignacion3(const TTokenCS& destino, const TTokenCS& valor, TTokenCS& resultado) {
  std::vector<std::string> palabras;
  Palabras_Runner(destino, palabras);
  // The value is resolved on a copy because the caller's token must stay as it was.
  TTokenCS v(valor);
  Interpreta_Word_Var(v, true);
  if (palabras.size() == 1) {
    if (v.tipo == tkObject && (v.texto.empty() || v.texto[0] != 'C')) {
      // After "b = a" with a coordinate in a, b holds only the id of the value and a still owns
      // it. Giving a a new value later moves the old one to the adopted list, so b keeps working.
      Crea_Variable(palabras[0], GetAsObject(v), false);
    } else {
      // A text or number the variable already owns is rewritten in place: nothing else holds
      // it (such values travel as texts and numbers, never by id), and a loop stays cheap.
      const int i = Busca_Var(palabras[0]);
      // Looks only at owned values, so a variable that refers to an element by id gets a new value
      // object below.
      TVarVarno* actual = i >= 0 ? dynamic_cast<TVarVarno*>(variables[i]->propio.get()) : nullptr;
      if (actual && (actual->clase == TVarVarno::kNumero || actual->clase == TVarVarno::kTexto) &&
          (v.tipo == tkNum || v.tipo == tkString)) {
        // The class is set again because a variable may change from number to text or back without
        // a new object.
        actual->clase = v.tipo == tkNum ? TVarVarno::kNumero : TVarVarno::kTexto;
        actual->numero = v.tipo == tkNum ? v.AsDouble() : 0;
        // Converting a double outside the int range is undefined in C++, so such values,
        // infinities and NaN give 0. Otherwise the fraction is dropped: 3.9 gives 3 and -3.9 gives
        // -3.
        actual->entero = std::isfinite(actual->numero) && std::fabs(actual->numero) < 2147483648.0 ? (int)actual->numero : 0;
        if (v.tipo == tkString)
          actual->texto = v.texto;
        else
          actual->texto.clear();
        resultado = TTokenCS(tkAlfanum);
        return;
      }
      // The pointer owns the new value until it is released to Crea_Variable, so an error thrown
      // in between frees it.
      auto nuevo = std::make_unique<TVarVarno>();
      if (v.tipo == tkNum) {
        nuevo->clase = TVarVarno::kNumero;
        nuevo->numero = v.AsDouble();
        nuevo->entero = std::isfinite(nuevo->numero) && std::fabs(nuevo->numero) < 2147483648.0 ? (int)nuevo->numero : 0;
      } else if (v.tipo == tkString) {
        nuevo->texto = v.texto;
      } else if (v.tipo == tkObject && !v.texto.empty() && v.texto[0] == 'C') {
        nuevo->clase = TVarVarno::kCoord;
        nuevo->coord = GetAsCoord(v);
      } else if (v.tipo == tkBlock) {
        Error_Runner("{} Not admited in assing.");
      } else {
        Error_Runner("Value not accepted in assign.");
      }
      Crea_Variable(palabras[0], nuevo.release(), true);
    }
    resultado = TTokenCS(tkAlfanum);
    return;
  }
  // Settings are handled before the first word is resolved, since they are written by section and
  // key and not as a property of the root object.
  if (palabras.size() >= 2 && palabras[0] == "Varnoxis" && palabras[1] == "Config") {
    if (palabras.size() != 4) Error_Runner("Wrong Config Property");
    Modifica_Config(palabras[2], palabras[3], v.texto);
    return;
  }
  TTokenCS primero(destino[0]);
  Interpreta_Word_Var(primero, true);
  Modifica_Propiedad_Obj(GetAsObject(primero), std::vector<std::string>(palabras.begin() + 1, palabras.end()), v);
  resultado = TTokenCS(tkAlfanum);
}

void TVarnoScript::Ejecuta_Funcion3(const TTokenCS& nombre, TTokenCS& argumentos, TTokenCS& resultado) {
  if (nombre.tipo != tkDotWord || nombre.Numero() < 2) Error_Runner("Alone Functions not allowed");
  // Arguments are evaluated in place before the call, so the handlers see values and references,
  // with var_origen set for number and text variables.
  for (int i = 0; i < argumentos.Numero(); i++)
    if (argumentos.Existe(i)) Interpreta_Word_Var(argumentos[i], true);
  // The result token is emptied but keeps its position in the script.
  const int32_t inicio = resultado.inicio, fin = resultado.fin;
  resultado = TTokenCS();
  resultado.inicio = inicio;
  resultado.fin = fin;
  const std::string objeto = nombre[0].texto, funcion = nombre[1].texto;
  TParametrosFunc p(argumentos);
  // The three root names are tested first, so a variable with one of these names cannot receive
  // calls.
  if (objeto == "VarnoScript") {
    Ejecuta_Funcion_VarnoScript(funcion, p, resultado);
  } else if (objeto == "Monitor") {
    Ejecuta_Funcion_Monitor(funcion, p);
  } else if (objeto == "Varnoxis") {
    Ejecuta_Funcion_Varnoxis(funcion, p, resultado);
  } else {
    TTokenCS primero(nombre[0]);
    // Passing false keeps a number or text variable as an element, so that a method can be called
    // on the variable itself.
    Interpreta_Word_Var(primero, false);
    Ejecuta_Funcion_Objeto(GetAsObject(primero), funcion, p, resultado);
  }
}

void TVarnoScript::Ejecuta_Funcion_VarnoScript(const std::string& f, const TParametrosFunc& p, TTokenCS& r) {
  if (f == "RequiredVersion") {
    p.VerificaNumero(1, f);
    // The small addition offsets binary rounding: 1.15 times 100 comes out just under 115 and
    // would be cut to 114, whereas 1.1501 times 100 is cut to 115, the same scale as the program's
    // version number.
    const double pedida = std::trunc((p.GetAsDouble(0) + 0.0001) * 100);
    if (pedida > Version_Programa_100())
      Error_Runner("This VarnoScript is designed for a newer version or Varnoxis");
  } else if (f == "GetVersion") {
    p.VerificaNumero(0, f);
    r.SetAsInteger(Version_Programa_100());
  } else if (f == "CreateRandom") {
    p.VerificaNumero(2, f);
    int32_t bajo = p.GetAsInteger(0), alto = p.GetAsInteger(1);
    // The distribution requires its lower bound first. Both ends are included, so the arguments 6
    // and 1 give a number from 1 to 6.
    if (bajo > alto) std::swap(bajo, alto);
    // Seeded once and shared by all runners, so successive calls continue one sequence.
    static std::mt19937 azar{std::random_device{}()};
    r.SetAsInteger(std::uniform_int_distribution<int32_t>(bajo, alto)(azar));
  } else if (f == "Exit") {
    p.VerificaNumero(0, f);
    // Leaves the script through an exception of its own type, which sets a wanted end apart from a
    // script error.
    throw TXExitScript();
  } else if (f == "Echo") {
    p.VerificaNumero(1, f);
    DString texto(p.GetAsString(0).c_str());
    if (PtrIdiomaDef) PtrIdiomaDef->Sustituye_Id_Idioma(texto);  // dictionary references
    salida += texto.c_str();
  } else if (f == "RoundInt") {
    p.VerificaNumero(1, f);
    const double x = p.GetAsDouble(0);
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, while -2.4 becomes -2.9 and is
    // cut to -2. The result stays a double, so large values are not limited to the int range.
    r.SetAsDouble(x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5));
  } else if (f == "max" || f == "min") {
    p.VerificaNumero(2, f);
    const double a = p.GetAsDouble(0), b = p.GetAsDouble(1);
    r.SetAsDouble(f == "max" ? std::max(a, b) : std::min(a, b));
  } else if (f == "Sleep") {
    p.VerificaNumero(1, f);
    const int32_t ms = p.GetAsInteger(0);
    // Zero and negative times return at once; otherwise the calling thread is blocked.
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  } else if (f == "SetProjection") {
    p.VerificaNumero(2, f);
    DString descripcion(p.GetAsString(0).c_str()), error;
    const std::string datum = p.GetAsString(1);
    if (!proyeccion) proyeccion = std::make_unique<TProyeccion>();
    if (!proyeccion->Lee_IMP(descripcion, error)) {
      // Dropping the object makes Proyeccion() return null after a failed read instead of a
      // projection that was not fully read.
      proyeccion.reset();
      Error_Runner(error.c_str());
    }
    const int n = Datums.Obten_Datum_Str(datum.c_str());
    if (n < 0) Error_Runner(Texto_Idioma("DirizAVE", 56, "Unknown datum:").c_str());
    Ajuste_Set_Int("Coordenadas", "Datum", n);
  } else if (f == "FileExists") {
    // File names go to the file API as they are, never through a shell.
    p.VerificaNumero(1, f);
    r.SetAsInteger(TFitxUtils::Verifica_Existencia_Archivo(p.GetAsString(0).c_str()) ? 1 : 0);
  } else if (f == "FileRename") {
    p.VerificaNumero(2, f);
    const std::string de = p.GetAsString(0), a = p.GetAsString(1);
    std::error_code ec;
    // The error_code forms report failure without throwing, and u8path takes the script's names as
    // UTF-8.
    std::filesystem::rename(std::filesystem::u8path(de), std::filesystem::u8path(a), ec);
    if (ec) {
      // Another disk: copy, then remove the source only once the copy is whole.
      ec.clear();
      std::filesystem::copy_file(std::filesystem::u8path(de), std::filesystem::u8path(a),
                                 std::filesystem::copy_options::overwrite_existing, ec);
      // If the copy fails, the source is not removed. If only the removal fails, the script gets
      // the error although the copy exists.
      if (ec || !std::filesystem::remove(std::filesystem::u8path(de), ec)) Error_Runner("Error renaming file");
    }
  } else if (f == "CreateDirectory") {
    p.VerificaNumero(1, f);
    const std::string nombre = p.GetAsString(0);
    std::error_code ec;
    if (nombre.empty()) Error_Runner("Error creating folder");
    std::filesystem::create_directories(std::filesystem::u8path(nombre), ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // whether the folder is there afterwards.
    if (ec || !std::filesystem::is_directory(std::filesystem::u8path(nombre), ec)) Error_Runner("Error creating folder");
  } else if (f == "DirectoryExists") {
    p.VerificaNumero(1, f);
    r.SetAsInteger(TStringNomFitx(p.GetAsString(0).c_str()).Verifica_Existencia_Carpeta(true) ? 1 : 0);
  } else if (f == "ObjectAtPtr") {
    // A per-run id, never an address: an id that names no live element fails.
    p.VerificaNumero(1, f);
    // The sign is checked before the conversion, as a negative number would otherwise turn into a
    // large unsigned id.
    const int32_t id = p.GetAsInteger(0);
    TElementoGPS* e = id > 0 ? TElementoGPS::Busca_Id_Ejecucion((uint32_t)id) : nullptr;
    // A host that fills this hook can refuse an element that is alive; without the hook, being
    // alive is enough.
    if (!e || (hooks.verifica_objeto && !hooks.verifica_objeto(e))) Error_Runner("Error, wrong ptr at ObjectAtPtr");
    r.SetAsPointer(e->Id_Ejecucion());
  } else {
    Error_Runner(Unknown_Runner("Unknown function '%s' ", f));
  }
}

void TVarnoScript::Ejecuta_Funcion_Monitor(const std::string& f, const TParametrosFunc& p) {
  if (f == "Start") {
    p.VerificaNumero(1, f);
    const int32_t n = p.GetAsInteger(0);
    // Without a monitor the call does nothing, but its arguments are still checked and an unknown
    // function name still fails.
    if (monitor) monitor->Start(n);
  } else if (f == "Step") {
    p.VerificaNumero(0, f);
    if (monitor) monitor->Incre(1);
  } else {
    Error_Runner(Unknown_Runner("Unknown function '%s' ", f));
  }
}
