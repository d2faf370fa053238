// The preview of an editor's Apply: the drawing goes straight into the
// view's device context, clipped to the screen, and stays until the view's
// next repaint.
#pragma once

#include <functional>

class CDC;

// Takes the view's device context (nothing happens without one), clips it
// to (0, 0, largeur, hauteur) (the screen's size when 0), draws and gives
// the context back. A null drawing only takes and releases the context.
void TracerApercu(const std::function<void(CDC*)>& dessin, int largeur = 0, int hauteur = 0);
