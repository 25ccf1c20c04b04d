#pragma once
// OAuth 1.0 (RFC 5849) request signing with HMAC-SHA1, parameters in the query string.
// The object holds the application's consumer pair and, after login, the user's access token.
#include <cstdint>

#include "ModulosComunes/texto/DGstring.h"

class OAuth {
 public:
  DString clave_consumidor;
  DString secreto_consumidor;
  DString token;          // empty until the user has logged in
  DString secreto_token;  // empty until the user has logged in

  OAuth(const char* key, const char* secret);
  ~OAuth();
  void SetToken(const char* token, const char* secret);

  // Appends the OAuth parameters, and the signature when there is a token secret, to url.
  // url ends with "?" or with its own parameters followed by "&"; method is "GET" or "POST".
  void CompleteRequest(DString& url, const char* method);
  // The same with a given nonce and timestamp (to compare signatures with other signers).
  void CompleteRequest(DString& url, const char* method, const char* nonce, int64_t timestamp);

  // Rewrites text for the signature base: taken as UTF-8 (converted from its code page),
  // every "?" becomes "&", the unreserved characters of RFC 3986 (letters, digits, "-", ".",
  // "_", "~") stay and every other byte becomes "%" and two upper-case hex digits.
  static void CodecBaseString(DString& text);

  // Percent-encoding of RFC 3986 over the UTF-8 form of text; keep_slash keeps "/" (paths).
  // Answers a UTF-8 tagged text.
  static DString Codifica(const DString& text, bool keep_slash);

  // The signature base of RFC 5849 for a request address: the method, the base address
  // (scheme and host lower-cased, default port dropped) and the query parameters decoded,
  // encoded again and sorted, each part encoded once more and joined by "&".
  static DString BaseFirma(const char* method, const char* url);

  // 32 hexadecimal digits of 128 bits from the kernel's random source.
  static DString Nonce();
};
