// Reading the value texts of one nominal attribute from the database's file
// "valeurs" (fixed-width texts, blank-padded).
#pragma once

#include <cstdio>

class CInternetFile;
class SessionBase;

class CurseurValeurs {
 public:
  CurseurValeurs() = default;
  ~CurseurValeurs();
  CurseurValeurs(const CurseurValeurs&) = delete;
  CurseurValeurs& operator=(const CurseurValeurs&) = delete;

  // 1 when the attribute (1-based view indexes) is nominal and its texts can
  // be read; 0 otherwise (the cursor is then closed).
  int Ouvrir(SessionBase* base, int relation, int attribut);
  // Text n (1..NombreValeurs) without its trailing blanks; texte holds
  // Largeur + 1 bytes. Out of range or unreadable: empty text and 0.
  int LireValeur(int n, char* texte);
  int LireValeurSuivante(char* texte);
  void Fermer();

  SessionBase* Base = nullptr;
  std::FILE* Fichier = nullptr;
  CInternetFile* FichierInternet = nullptr;
  int Reserve[2] = {0, 0};
  int TypeAttribut = 1;
  int NombreValeurs = 0;
  int PremiereValeur = 1;
  int Largeur = 16;
  int Distante = 0;

 private:
  int Lire(char* texte);
};
