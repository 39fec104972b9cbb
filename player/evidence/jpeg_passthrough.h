// Qt's PDF writer encodes every image itself. This puts the recorder's own JPEG bytes
// back: each image of the PDF, in the order drawn, becomes the JPEG given for it,
// unchanged, as a DCTDecode stream.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace evidence {

// Rewrites `pdf` in place (through a new file renamed over it). An error text when
// the PDF does not hold exactly one image per JPEG, or cannot be rewritten.
std::string EmbedOriginalJpegs(const std::filesystem::path& pdf,
                               const std::vector<std::string>& jpegs);

} // namespace evidence
