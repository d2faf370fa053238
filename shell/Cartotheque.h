// The maps collection: a directory tree of vector documents whose ".car"
// headers the view outlines and names over the map, and in which a double
// click opens the document under the cursor. Both operations work on the
// current directory (the collection's), which the caller sets back to the
// start directory afterwards.
#pragma once

class CDC;

// Outlines and names every usable document of the collection, with the pen
// and font the caller selected.
void TracerCartotheque(CDC* dc);
// Opens the first document whose window holds the point (document
// coordinates), unless a document is open; 1 when one was opened.
int ChercherDocumentCartotheque(double x, double y);

// The header keys of a collection document.
struct EnteteCartotheque {
  int Version = 0;
  int Type = -1;
  char Nom[200] = "";
  double Fenetre[4] = {-1.0, -1.0, -1.0, -1.0};
  bool FenetreLue = false;

  bool Lire(const char* chemin);
  // Version 7 or more with a type; a west edge within the longitudes.
  bool Utilisable() const { return Version >= 7 && Type != -1; }
  bool FenetreValide() const {
    return FenetreLue && Fenetre[0] >= -10800.0 && Fenetre[0] <= 10800.0;
  }
};
