// Pictures decoded ahead, on worker threads. A window's renderer turns this
// on: from then on a sprite that is found has its file decoded, with every
// smaller level of its mipmap chain, while the frame that asked for it goes on
// being built (a canvas finds its sprites before anything is drawn), and the
// renderer takes the result when it uploads the texture instead of decoding
// on the drawing thread. A result nobody takes by the end of the next frame
// is dropped, so pictures found and never drawn hold no memory.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Image.h"

namespace engine::render {

struct DecodedPicture {
  std::vector<Image> levels;  // the picture, then each HalfSize of the one before, down to 1x1
  bool opaque = false;        // every pixel at full alpha
};

// The picture and its smaller levels down to 1x1 (in storage's room for
// each level, where given).
std::vector<Image> MipChain(Image picture, std::vector<std::vector<uint8_t>> storage = {});
bool AllOpaque(const Image& image);

class PictureDecoder {
 public:
  static constexpr int WORKERS = 3;
  // The workers stop decoding while this much is decoded and not yet taken.
  static constexpr size_t MAX_HELD_BYTES = size_t{2} << 20;

  // Off: the workers finish what they are decoding and stop; results are dropped.
  static void SetEnabled(bool on);
  static bool Enabled();
  // Queues the decoding of image's file (by its source and decoding number);
  // nothing for an image that has its pixels or no file.
  static void Start(const Image& image);
  // The decoding started for image, waited for if a worker has it in hand and
  // done here if none has started it yet; nothing when none was started, the
  // file could not be decoded or it no longer has image's size (the caller
  // then decodes it itself, and says what is wrong).
  static std::optional<DecodedPicture> Take(const Image& image);
  // Called once a frame: drops the results started before the last call that
  // nobody took.
  static void EndFrame();
  // Decodings queued, under way or done and not taken.
  static int Pending();
};

}  // namespace engine::render
