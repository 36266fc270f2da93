// The entry points. The run time calls them by name, and they take their arguments and give their
// results through <hacek/host.h>.
#pragma once

extern "C" {

// Each text routine reads parameter 1 up to its first NUL and returns a new text of that length.
// A missing argument, or one that is not a text, counts as the empty text.
void CS_KAMLAT();  // Kamenický to Latin-2 (code page 852)
void CS_LATKAM();  // Latin-2 to Kamenický
void CS_REMKAM();  // Kamenický without Czech diacritics
void CS_REMLAT();  // Latin-2 without Czech diacritics
void CS_UPPKAM();  // Kamenický in upper case
void CS_ORDKAM();  // the collation key of Kamenický text; keys compare as unsigned bytes
}
