// The status prompts of the tool modes, in the interface language: the one
// shown when a mode is entered, and the one shown when a temporary tool ends
// and a mode is taken back (some differ, some are empty).
#pragma once

const char* TexteChoixModeOutil(int mode, int langue);
const char* TexteRetourModeOutil(int mode, int langue);
