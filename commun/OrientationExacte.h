// The side of a line on which a point lies, decided exactly: a point on the
// line gives 0 whatever the rounding of the coordinates' differences, so
// that collinear segments are told from nearly collinear ones.
#pragma once

// +1 when C lies to the left of the line from A to B, -1 to the right, 0 on
// it (or when A = B): the sign of (B - A) x (C - A) computed without error.
int SigneOrientation(double ax, double ay, double bx, double by, double cx, double cy);
