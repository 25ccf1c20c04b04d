/*
 * Builds, merges and renders a tree of sizes, times and series figures. Callers reach a node by
 * name through Get() and feed it with Start()/Stop(), Add() or Anota_Serie(). ToString() and
 * ToXML() walk the tree depth first; at each node with children they merge these through
 * operator+= into a temporary node, which serves both as the optional summary and to work out what
 * the children leave unexplained. The count of a node decides its form: below 2 it shows plain
 * values, from 2 on minimum, average and maximum.
 */
#include "mapfactory/mapStats.h"

#include <cstdio>
#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRB.h"

namespace {

void Tabs(DString& t, int n) {
  for (int i = 0; i < n; i++) t << "\t";
}

// Divides without testing b, so callers check that it is above zero first. 1 of 4 gives "25.0";
// the percent sign is the caller's.
void Pct(DString& t, double a, double b) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", a / b * 100.0);
  t << buf;
}

// An n of 0 gives "0.0" instead of a division by zero.
void Media(DString& t, double a, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", n ? a / n : 0.0);
  t << buf;
}

DString Duracion_Texto(double segs) {
  DString t;
  TDifTemps(segs).A_str_Hora(t, true, true, true, true);
  return t;
}

// Node names become element names: characters XML does not allow in a name become "_".
DString Nombre_XML(const DString& n) {
  // "Red 1" becomes "Red_1". Bytes from 0xC0 up pass because the XML is declared as ISO-8859-1,
  // where accented letters lie in that range.
  std::string s = n.c_str();
  for (char& c : s) {
    const unsigned char u = (unsigned char)c;
    if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-' ||
          u == '.' || u >= 0xC0))
      c = '_';
  }
  // Digits, "-" and "." may continue an XML name but not start it, so "2D" becomes "_2D"; an empty
  // name becomes "_".
  if (s.empty() || !((s[0] >= 'a' && s[0] <= 'z') || (s[0] >= 'A' && s[0] <= 'Z') || s[0] == '_' ||
                     (unsigned char)s[0] >= 0xC0))
    s.insert(0, "_");
  return DString(s.c_str());
}

// The value is escaped here, so callers pass raw text. Control characters, tabs and line breaks
// included, turn into spaces.
void Atributo(DString& t, const char* nombre, const char* valor) {
  t << " " << nombre << "=\"";
  for (const char* p = valor; *p; p++) {
    switch (*p) {
      case '&': t << "&amp;"; break;
      case '<': t << "&lt;"; break;
      case '>': t << "&gt;"; break;
      case '"': t << "&quot;"; break;
      default:
        if ((unsigned char)*p < 0x20) t << " ";
        else t << *p;
    }
  }
  t << "\"";
}

void Atributo(DString& t, const char* nombre, long long v) {
  DString s;
  s << v;
  Atributo(t, nombre, s.c_str());
}

void Atributo_Pct(DString& t, const char* nombre, double a, double b) {
  DString s;
  Pct(s, a, b);
  s << "%";
  Atributo(t, nombre, s.c_str());
}

void Atributo_Media(DString& t, const char* nombre, double a, int n) {
  DString s;
  Media(s, a, n);
  Atributo(t, nombre, s.c_str());
}

}  // namespace

TMapStats::TMapStats(const char* n, bool startClock, int growth)
    : name(n ? n : ""), children(growth > 0 ? growth : 5, growth > 0 ? growth : 5, true) {
  // Without startClock the node waits for Start(); Stop() does nothing while startTime is null.
  if (startClock) startTime.Set_Ahora();
}

void TMapStats::Start() { startTime.Set_Ahora(); }

// Adds the time since the last Start() to what is already there, so a reused node sums its runs: 2
// s and later 3 s give 5 s. Simplifica_Red() relies on this for its two fusion passes.
void TMapStats::Stop() {
  if (startTime.Es_NULL()) return;  // never started
  TTempsLocal ahora;
  ahora.Set_Ahora();
  duration += TDifTemps(ahora - startTime);
}

// There is one sectionStart per node, so the measured sections of a node cannot be nested.
// Positions 100 at the start and 140 at the stop add 40 bytes.
void TMapStats::Start(TFicheroQRB& f) { sectionStart = f.PosActual64(); }

void TMapStats::Stop(TFicheroQRB& f) { size += f.PosActual64() - sectionStart; }

void TMapStats::Add(TMapStats& child) { children.Anyade(child); }

// noClock is the reverse of the constructor's startClock. The new node belongs to the child list
// and the caller only gets a reference.
TMapStats& TMapStats::Add(const char* n, bool noClock, int growth) {
  TMapStats* h = new TMapStats(n, !noClock, growth);
  children.Anyade(*h);
  return *h;
}

// noClock and growth matter only when the child has to be made; a child that is found keeps its
// clock as it is. A null name is looked up as an empty one.
TMapStats& TMapStats::Get(const char* n, bool noClock, int growth) {
  const char* buscado = n ? n : "";
  for (int i = 0; i < children.Numero(); i++) {
    if (!children.Existe(i) || !(children[i].name == buscado)) continue;
    if (countChildren) children[i].count++;
    return children[i];
  }
  TMapStats& h = Add(buscado, noClock, growth);
  // The flag passes on only to children made from here on, so SumarizeIt(true) has to come before
  // the first Get(). After it, three calls with the same name leave that child with a count of 3.
  if (countChildren) {
    h.count++;
    h.countChildren = true;
  }
  return h;
}

// Merges o as one more sample: totals are added up, while the extremes compare the values of each
// sample. Elements 40 and then 10 give a sum of 50, a count of 2, a maximum of 40 and a minimum of
// 10, hence an average of 25.0.
TMapStats& TMapStats::operator+=(const TMapStats& o) {
  // A node that does not count its children is one sample, whatever its own count says.
  count += o.countChildren ? o.count : 1;
  size += o.size;
  duration += o.duration;
  originalSize += o.originalSize;
  bits += o.bits;
  elements += o.elements;
  if (o.elements > elementsMax) elementsMax = o.elements;
  // A negative minimum means that no sample has come yet, so the first one is taken as it is.
  if (o.elements < elementsMin || elementsMin < 0) elementsMin = o.elements;
  if (o.bits > bitsMax) bitsMax = (short)o.bits;
  if (o.bits < bitsMin || bitsMin < 0) bitsMin = (short)o.bits;
  // A summarizing node folds all its children into a single "Total ..." child here; otherwise
  // children merge by name, level by level.
  if (o.summarize) {
    DString t("Total ");
    t << o.name.c_str();
    TMapStats& total = Get(t.c_str(), true, 5);
    for (int i = 0; i < o.children.Numero(); i++)
      if (o.children.Existe(i)) total += o.children[i];
  } else {
    for (int i = 0; i < o.children.Numero(); i++)
      if (o.children.Existe(i)) Get(o.children[i].name.c_str(), true, 5) += o.children[i];
  }
  return *this;
}

// Unlike operator+=, this takes over the flags and bits of o, adds its count unchanged and leaves
// duration and the extremes alone. A single node copied into a fresh one therefore still renders
// as a single node.
void TMapStats::Copy(const TMapStats& o) {
  size += o.size;
  originalSize += o.originalSize;
  summarize = o.summarize;
  countChildren = o.countChildren;
  hidden = o.hidden;
  bits = o.bits;
  elements += o.elements;
  count += o.count;
  for (int i = 0; i < o.children.Numero(); i++)
    if (o.children.Existe(i)) Get(o.children[i].name.c_str(), true, 5).Copy(o.children[i]);
}

void TMapStats::ToString(DString& text, bool full, int indent, TMapStats* parent, TMapStats* total) {
  text << "\r\n";
  Tabs(text, indent);
  text << name.c_str();
  if (bits > 0) {
    text << " :: Bits: ";
    // From the second sample on, bits and elements hold sums, which only make sense as an average
    // between the extremes. Bits 3 and 6 print as "[3/4.5/6]".
    if (count < 2) {
      text << bits;
    } else {
      text << "[" << (int)bitsMin << "/";
      Media(text, bits, count);
      text << "/" << (int)bitsMax << "]";
    }
    text << " Elements Serie: ";
    if (count < 2) {
      text << elements;
    } else {
      text << "[" << elementsMin << "/";
      Media(text, elements, count);
      text << "/" << elementsMax << "]";
    }
  }
  if (count > 1) text << " [Num Elements: " << count << "]";
  if (size != 0) {
    text << "\r\n";
    Tabs(text, indent);
    text << " Size: " << (long long)size;
    // The ratio is coded size over original size: 25 bytes from 100 print as 25.0%.
    if (originalSize > 0 && originalSize != size) {
      text << " Original Size: " << (long long)originalSize << " %Compression Ratio: ";
      Pct(text, (double)size, (double)originalSize);
      text << "%";
    }
    if (parent && parent->size > 0) {
      text << " %Size (Parent): ";
      Pct(text, (double)size, (double)parent->size);
      text << "%";
    }
    if (total && total->size > 0) {
      text << " %Size (Total): ";
      Pct(text, (double)size, (double)total->size);
      text << "%";
    }
  }
  if (duration.segs > 0) {
    text << "\r\n";
    Tabs(text, indent);
    text << " Time: " << Duracion_Texto(duration.segs).c_str();
    if (parent && parent->duration.segs > 0) {
      text << " %Time (Parent): ";
      Pct(text, duration.segs, parent->duration.segs);
      text << "%";
    }
    if (total && total->duration.segs > 0) {
      text << " %Time (Total): ";
      Pct(text, duration.segs, total->duration.segs);
      text << "%";
    }
  }
  // Children are rendered into a buffer of their own, since the "Unknown" line printed above them
  // needs the sum of them all.
  DString buffer;
  DString n_total("Total ");
  n_total << name.c_str();
  TMapStats resumen(n_total.c_str(), true, 5);
  // The root gets no total, so it prints no share of it, and hands itself down as the total of its
  // descendants.
  TMapStats* su_total = total ? total : this;
  for (int i = 0; i < children.Numero(); i++) {
    if (!children.Existe(i)) continue;
    TMapStats& c = children[i];
    if (!c.hidden || full) c.ToString(buffer, full, indent + 1, this, su_total);
    // Hidden children are added too, so that their bytes and time do not turn up as unknown.
    resumen += c;
  }
  // resumen also holds the grandchildren merged by name, so the summary prints as a subtree. Its
  // own summarize is false, which keeps it from adding a further summary.
  if (summarize) resumen.ToString(buffer, full, indent + 1, this, su_total);
  if (children.Numero() > 0) {
    // What the node measured beyond its children: size 100 with children of 60 and 30 leaves 10.
    // It is negative when the children add up to more. Time alone brings out the line only if some
    // child was timed.
    const double t_desc = duration.segs - resumen.duration.segs;
    const int64_t s_desc = size - resumen.size;
    if ((t_desc != 0 && resumen.duration.segs != 0) || s_desc != 0) {
      text << "\r\n";
      Tabs(text, indent);
      text << " Unknown";
      if (s_desc != 0) text << " Size: " << (long long)s_desc;
      if (t_desc != 0) text << " Time: " << Duracion_Texto(t_desc).c_str();
    }
  }
  text << buffer.c_str();
}

// Writes the start tag, then the children, then the end tag straight to the file, so the order of
// the calls is the nesting of the document. A failed write does not stop the walk; it only makes
// the result false.
bool TMapStats::ToXML(TFicheroQRB& file, bool full, int indent, TMapStats* parent, TMapStats* total) {
  DString t;
  const bool raiz = !total;
  if (raiz) {
    t << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n";
    // With total pointing to the root itself, the tests below need no null check and "total !=
    // this" keeps the root from stating its share of itself.
    total = this;
  }
  const DString etiqueta = Nombre_XML(name);
  Tabs(t, indent);
  // A merged node becomes a "Total" element with its name as an attribute. The end tag below must
  // apply the same test on count, or the tags would not match.
  if (count < 2) {
    t << "<" << etiqueta.c_str();
  } else {
    t << "<Total";
    Atributo(t, "Element", name.c_str());
    Atributo(t, "Count", (long long)count);
  }
  if (size != 0) {
    Atributo(t, "Size", (long long)size);
    if (originalSize > 0 && originalSize != size) {
      Atributo(t, "OriginalSize", (long long)originalSize);
      Atributo_Pct(t, "CompressionRatio", (double)size, (double)originalSize);
    }
    if (parent && parent->size > 0) Atributo_Pct(t, "ParentSize", (double)size, (double)parent->size);
    if (total != this && total->size > 0) Atributo_Pct(t, "TotalSize", (double)size, (double)total->size);
  }
  if (duration.segs > 0) {
    Atributo(t, "Time", Duracion_Texto(duration.segs).c_str());
    if (parent && parent->duration.segs > 0)
      Atributo_Pct(t, "ParentTime", duration.segs, parent->duration.segs);
    if (total != this && total->duration.segs > 0)
      Atributo_Pct(t, "TotalTime", duration.segs, total->duration.segs);
  }
  if (bits > 0) {
    if (count < 2) {
      Atributo(t, "Bits", (long long)bits);
      Atributo(t, "NumElements", (long long)elements);
    } else {
      Atributo(t, "BitsMin", (long long)bitsMin);
      Atributo_Media(t, "BitsAverage", bits, count);
      Atributo(t, "BitsMax", (long long)bitsMax);
      Atributo(t, "NumElementsMin", (long long)elementsMin);
      Atributo_Media(t, "NumElementsAverage", elements, count);
      Atributo(t, "NumElementsMax", (long long)elementsMax);
    }
  }
  const bool con_hijos = children.Numero() > 0;
  t << (con_hijos ? ">" : "/>") << "\r\n";
  bool ok = file.PonTokenBin(t.c_str(), t.strlen());
  // A node without children was closed by "/>" and is complete.
  if (!con_hijos) return ok;

  DString n_total("Total");
  n_total << name.c_str();
  TMapStats resumen(n_total.c_str(), true, 5);
  for (int i = 0; i < children.Numero(); i++) {
    if (!children.Existe(i)) continue;
    TMapStats& c = children[i];
    // The call stands before "&& ok" so that the child is written even after an earlier failure.
    if (!c.hidden || full) ok = c.ToXML(file, full, indent + 1, this, total) && ok;
    resumen += c;
  }
  if (summarize) ok = resumen.ToXML(file, full, indent + 1, this, total) && ok;

  DString fin;
  const double t_desc = duration.segs - resumen.duration.segs;
  const int64_t s_desc = size - resumen.size;
  if ((t_desc != 0 && resumen.duration.segs != 0) || s_desc != 0) {
    Tabs(fin, indent);
    fin << "\t<Unknown";
    Atributo(fin, "Element", name.c_str());
    if (s_desc != 0) Atributo(fin, "Size", (long long)s_desc);
    // Time is left out when no child was timed, even if the size difference alone brought out this
    // element.
    if (t_desc != 0 && resumen.duration.segs != 0) Atributo(fin, "Time", Duracion_Texto(t_desc).c_str());
    fin << "/>\r\n";
  }
  Tabs(fin, indent);
  if (count < 2) fin << "</" << etiqueta.c_str() << ">";
  else fin << "</Total>";
  fin << "\r\n";
  return file.PonTokenBin(fin.c_str(), fin.strlen()) && ok;
}

// The bytes go both to the series node and to its algorithm child, so the sizes of the children
// add up to that of the series.
void TMapStats::Anota_Serie(const char* n, int algorithm, int coded, int original, int b, int cuenta) {
  TMapStats& nodo = Get(n, true, 5);
  DString nombre_hijo("Algorithm");
  nombre_hijo << algorithm;
  TMapStats& hijo = nodo.Get(nombre_hijo.c_str(), true, 5);
  nodo.Add(coded);
  nodo.AddOriginalSize(original);
  hijo.Add(coded);
  hijo.AddOriginalSize(original);
  // Bits and elements are replaced, not summed: two calls with 30 and 50 coded bytes leave a size
  // of 80 but the element count of the second.
  hijo.SetBits((short)b);
  hijo.SetElements(cuenta);
}
