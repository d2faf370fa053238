// The user's drawing and digitising settings, one process-wide record read at
// every use. Only the fields the editing engine reads so far; the preference
// pages and the init file complete the record.
#pragma once

struct PreferencesGlobales {
  // Keep shared nodes attached when moving arc ends.
  int Locked = 1;
  // Divide a new arc of a zones document at its crossings with other arcs.
  int AutoIntersection = 0;
  // Size in pixels of the vertex cross.
  int TailleCroix = 8;
};

extern PreferencesGlobales Preferences;
