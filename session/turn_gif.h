// One full turn of the view kept as an animated GIF (picture/animated_gif.h):
// the window's «Сохранить вращение…» and the renderer's --turn make it here,
// so both give the same file. Each frame is the still picture at its Alpha,
// made by the commands as a click with that Alpha in Edit1 makes it; the
// frames are drawn and encoded one at a time.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "picture/picture_file.h"
#include "session/drawing.h"

namespace crystal::session {

// A full turn: `frames` frames from Alpha `startAlpha` in degrees, each
// turned `step` degrees further (form::FramesOfTurn gives the count), their
// Alphas written with `decimalSymbol` as the live turn writes Edit1
// (form::TurnedAlphaText).
struct TurnFrames {
  double startAlpha = 0;
  double step = 0;
  int frames = 0;
  char32_t decimalSymbol = U'.';
};

// Draws each frame into `drawing` by `drawFrame`, which runs the commands
// with Edit1 holding the frame's Alpha text, and adds the area's picture to
// the GIF (white before any drawing, as a still's file is) at `options`.
// Returns the file's bytes; empty when `drawFrame` returns false, which
// stops the turn. Whatever `drawFrame` or the encoder throws ends it.
[[nodiscard]] std::optional<std::string> TurnGif(Drawing& drawing, const TurnFrames& turn,
                                                 const PictureOptions& options,
                                                 const std::function<bool(const std::string& alpha)>& drawFrame);

}  // namespace crystal::session
