// The projected extent of a georeferenced image, from its description
// (".car" beside it) or its world file (".bpw") and its size.
#pragma once

// 1 with the extent in projected metres (X1, Y1 lower left, X2, Y2 upper
// right); 0 after showing why (no description, a description lacking a
// value, a size that cannot be read), or silently for an empty size.
int LireEmpriseImage(const char* chemin, double& X1, double& Y1, double& X2, double& Y2);
