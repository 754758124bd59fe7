// Text rendered ahead of time: for screens whose first frame would otherwise
// pay for rendering all of their strings at once.
#pragma once

// Renders the text (lines split at line feeds) in the font ahead of its first
// draw and keeps it until the font is deleted. 0, or -1 on a bad font or text.
int PrepareStringToHandle(const char* text, int font);
