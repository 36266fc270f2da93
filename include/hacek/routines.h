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

// Each font loader hands parameter 1 to the BIOS as the glyphs of codes 0 to 254, a byte per scan
// line, and yields NIL. Unless it is a text that holds all 255 glyphs, nothing is loaded.
void CS_LOADCGA();  // 8 bytes a glyph
void CS_LOADEGA();  // 14 bytes a glyph
void CS_LOADVGA();  // 16 bytes a glyph

// Returns the display adapter's class: 0 monochrome, 1 CGA, 2 EGA, 3 VGA.
void CS_GETCARD();

// Gives the rest of the time slice to a multitasking host, and yields NIL.
void OL_YIELD();
}
