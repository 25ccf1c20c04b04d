#pragma once
// The navigation-event logger. Here only what the language dictionary needs of it: the code
// of the last text shown, kept as the pending warning code.
class TQuarnLogger {
 public:
  // Records letter and number as "%c%03d"; E1, the program title, changes nothing.
  void SetWarningCode(char letra, int n);
  const char* PendingWarningCode() const { return codigo; }

 private:
  char codigo[16] = {0};
};

// Created by a static initialiser, so it is never null when texts are fetched.
extern TQuarnLogger* QuarnLogger;

// Makes the language dictionary hand the code of every text it gives out to the logger, as
// its pending warning code (at start-up).
void Enlaza_QuarnLogger_Idioma();
