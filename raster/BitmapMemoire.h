// The memory bitmap an image window draws into and copies to the screen on
// paint: a device context compatible with the window's, a bitmap of the
// size asked selected into it with the screen palette, blackened.
#pragma once

#include <memory>

class CBitmap;
class CDC;

class BitmapMemoire {
 public:
  BitmapMemoire();
  BitmapMemoire(const BitmapMemoire&) = delete;
  BitmapMemoire& operator=(const BitmapMemoire&) = delete;
  ~BitmapMemoire();

  // Makes the bitmap (the one before released); without one, Dc() stays
  // null and drawing is skipped.
  void Creer(CDC& ecran, int largeur, int hauteur);
  void Liberer();
  // The device context of the bitmap; null while there is none.
  CDC* Dc() const { return m_memoire.get(); }

 private:
  std::unique_ptr<CDC> m_memoire;
  std::unique_ptr<CBitmap> m_bitmap;
  CBitmap* m_ancien = nullptr;
};
