// Placeholder until the sounds, music and scripts are generated.
#include "assetgen.h"
bool GenerateSounds(const GenPaths&) { return true; }
bool GenerateMusic(const GenPaths&) { return true; }
bool GenerateScripts(const GenPaths&) { return true; }
bool CheckData(const GenPaths&) { return true; }
