#pragma once
// The maker of elements by kind code, and the document as the element model sees it. The
// document lies above the element model, which reaches it through these interfaces.
class TElementoGPS;

class TFabricaElementosGPS {
 public:
  virtual ~TFabricaElementosGPS() = default;
  // A new empty element of the kind under the parent; null for a kind it cannot make.
  virtual TElementoGPS* CreaElementoGPS(int tipo, TElementoGPS* padre) = 0;
};

// The document: the program's maker of elements and the holder of the selected element.
class TDocumentoElementosGPS : public TFabricaElementosGPS {
 public:
  virtual TElementoGPS* GetElemSelect() const = 0;
  virtual void SetElemSelect(TElementoGPS* e) = 0;
};
