/*
 * Draws a turn frame by frame into one GIF, whose bytes are returned only once every frame is
 * added.
 */
#include "session/turn_gif.h"

#include "form/turn.h"
#include "picture/animated_gif.h"

namespace crystal::session {

std::optional<std::string> TurnGif(Drawing& drawing, const TurnFrames& turn, const PictureOptions& options,
                                   const std::function<bool(const std::string& alpha)>& drawFrame) {
  const PlotArea& area = drawing.Area();
  AnimatedGif gif(area.Width(), area.Height(), options, form::FrameCentiseconds(turn.frames));
  // Each Alpha from the start, as the live turn counts it: no drift.
  for (int frame = 0; frame < turn.frames; ++frame) {
    // With step 10, frame 3 is turned 30 from startAlpha; returning here discards the frames
    // already added.
    if (!drawFrame(form::TurnedAlphaText(turn.startAlpha, frame * turn.step, turn.decimalSymbol))) return std::nullopt;
    if (const Raster* picture = area.Picture()) {
      gif.Add(*picture);
    } else {
      // Keeps the number of frames equal to the count passed to FrameCentiseconds.
      gif.Add(Raster(area.Width(), area.Height()));
    }
  }
  return gif.Finish();
}

}  // namespace crystal::session
