// Placeholder until the pictures are generated.
#include "assetgen.h"
bool GenerateImages(const GenPaths&) { return true; }
bool WriteContactSheet(const GenPaths&, const std::string&) { return true; }
